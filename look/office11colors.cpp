/*
 * Computes the shared colour set and three glyph images and keeps them in file-level variables
 * that the accessors hand out by reference. A computation detects the Luna variant, fills a fresh
 * local set from the tables or the system colours, derives the members common to both branches and
 * then overwrites the shared set. The images are drawn after the colours because the sub-menu
 * glyph is recoloured with the bar colours. The use count governs the images alone: the colours
 * keep their last values after the final release.
 */
#include "look/office11colors.h"

#include <QRegularExpression>

#include "look/colormix.h"
#include "look/thememanager.h"
#include "platform/core/muldiv.h"

namespace {

TOffice11Colors colors;
TOffice11Bitmaps bitmaps;
int uses = 0;
int lunaVariant = 0;
bool lunaActive = false;

// The Luna variants' colours, one row per member: NormalColor, HomeStead, Metallic.
struct TLunaRow {
  TColor TOffice11Colors::*Member;
  int Index;  // into an array member, else 0
  TColor Colors[3];
};

TColor* Slot(TOffice11Colors& c, const TLunaRow& row) { return &(c.*(row.Member)) + row.Index; }

#define M(name) &TOffice11Colors::name
// Members missing here are set in CalculateLunaColors, derived in CalculateOffice11Colors or, like
// the expand button corner colours, left at their header defaults. A colour added here needs a
// counterpart in CalculateSystemColors, or it stays at its default without Luna.
const TLunaRow kLunaTable[] = {
    {M(BarColor1), 0, {RGB(221, 236, 254), RGB(244, 247, 222), RGB(243, 244, 250)}},
    {M(BarColor2), 0, {RGB(129, 169, 226), RGB(183, 198, 145), RGB(153, 151, 181)}},
    {M(DockColor1), 0, {RGB(158, 190, 245), RGB(217, 217, 167), RGB(215, 215, 229)}},
    {M(DockColor2), 0, {RGB(195, 218, 249), RGB(242, 240, 228), RGB(243, 243, 247)}},
    {M(BarShadowColor), 0, {RGB(59, 97, 156), RGB(96, 128, 88), RGB(124, 124, 148)}},
    {M(BarCornerColor), 0, {RGB(123, 164, 224), RGB(181, 196, 143), RGB(147, 145, 176)}},
    {M(GripDarkColor), 0, {RGB(39, 65, 118), RGB(81, 94, 51), RGB(84, 84, 117)}},
    {M(GripLightColor), 0, {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)}},
    {M(SeparatorDarkColor), 0, {RGB(106, 140, 203), RGB(96, 128, 88), RGB(110, 109, 143)}},
    {M(SeparatorLightColor), 0, {RGB(241, 249, 255), RGB(244, 247, 222), RGB(255, 255, 255)}},
    {M(FloatingBarBorderColor1), 0, {RGB(42, 102, 201), RGB(116, 134, 94), RGB(122, 121, 153)}},
    {M(FloatingBarBorderColor2), 0, {RGB(196, 219, 249), RGB(225, 222, 173), RGB(219, 218, 228)}},
    {M(MenuBorderColor), 0, {RGB(0, 45, 150), RGB(117, 141, 94), RGB(124, 124, 148)}},
    {M(MenuColor), 0, {RGB(246, 246, 246), RGB(244, 244, 238), RGB(253, 250, 255)}},
    {M(SelectedColor), 0, {RGB(255, 238, 194), RGB(255, 238, 194), RGB(255, 238, 194)}},
    {M(SelectedFrameColor), 0, {RGB(0, 0, 128), RGB(63, 93, 56), RGB(75, 75, 111)}},
    {M(HotColor1), 0, {RGB(255, 244, 204), RGB(255, 244, 204), RGB(255, 244, 204)}},
    {M(HotColor2), 0, {RGB(255, 208, 145), RGB(255, 208, 145), RGB(255, 208, 145)}},
    {M(DownColor1), 0, {RGB(255, 211, 142), RGB(255, 211, 142), RGB(255, 211, 142)}},
    {M(DownColor2), 0, {RGB(254, 145, 78), RGB(254, 145, 78), RGB(254, 145, 78)}},
    {M(LightColor), 0, {RGB(203, 225, 252), RGB(216, 227, 182), RGB(214, 211, 231)}},
    {M(CheckedColor), 0, {RGB(255, 192, 111), RGB(255, 192, 111), RGB(255, 192, 111)}},
    {M(DownColor), 0, {RGB(254, 128, 62), RGB(254, 128, 62), RGB(254, 128, 62)}},
    {M(MediumColor), 0, {RGB(169, 199, 240), RGB(197, 212, 159), RGB(192, 192, 211)}},
    {M(TextColor), 0, {RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0)}},
    {M(DisabledTextColor), 0, {RGB(141, 141, 141), RGB(141, 141, 141), RGB(141, 141, 141)}},
    {M(ElementColor1), 0, {RGB(190, 218, 251), RGB(175, 186, 145), RGB(229, 229, 235)}},
    {M(ElementColor2), 0, {RGB(251, 230, 148), RGB(251, 230, 148), RGB(251, 230, 148)}},
    {M(ElementColor4), 0, {RGB(196, 218, 250), RGB(242, 241, 228), RGB(243, 243, 247)}},
    {M(ElementColor3), 0, {RGB(0, 45, 150), RGB(96, 128, 88), RGB(124, 124, 148)}},
};
#undef M

struct TLunaChevronRow {
  bool Second;  // ChevronColor2, else ChevronColor1
  int State;
  TColor Colors[3];
};

const TLunaChevronRow kLunaChevrons[] = {
    {true, o11Normal, {RGB(0, 53, 145), RGB(96, 119, 107), RGB(118, 116, 146)}},
    {false, o11Normal, {RGB(117, 166, 241), RGB(176, 194, 140), RGB(179, 178, 200)}},
    {true, o11Hot, {RGB(255, 193, 118), RGB(255, 193, 118), RGB(255, 193, 118)}},
    {false, o11Hot, {RGB(255, 248, 211), RGB(255, 248, 211), RGB(255, 248, 211)}},
    {true, o11Pressed, {RGB(255, 221, 152), RGB(255, 221, 152), RGB(255, 221, 152)}},
    {false, o11Pressed, {RGB(254, 149, 82), RGB(254, 149, 82), RGB(254, 149, 82)}},
};

// How far the midpoint gradient has moved from its first colour to its second at the middle, on a
// scale where 200 is the whole way: 41 means 20.5 percent and 125 means 62.5.
constexpr int kLunaMidpointPercents[3] = {41, 125, 40};

// Gives 0, and thereby the system colours, when themes are off, the name query fails, another
// style file is in use or the colour name is unknown.
int DetectLunaVariant() {
  if (!CanUseThemes()) return 0;
  QString file, color, size;
  if (InstalledVisualStyle()->GetCurrentThemeName(file, color, size) != S_OK) return 0;
  // Takes the part after the last slash of either kind and ignores case, so the folder the theme
  // lies in does not matter.
  QString name = file.section(QRegularExpression("[\\\\/]"), -1).toUpper();
  if (name != "LUNA.MSSTYLES") return 0;
  color = color.toUpper();
  if (color == "NORMALCOLOR") return 1;
  if (color == "HOMESTEAD") return 2;
  if (color == "METALLIC") return 3;
  return 0;
}

// Needs a variant from 1 to 3, since variant - 1 picks the table column; the caller handles 0
// separately. The tables are copied first because the shades below read the chevron colours,
// BarColor1 and BarCornerColor back from c.
void CalculateLunaColors(TOffice11Colors& c, int variant) {
  for (const TLunaRow& row : kLunaTable) *Slot(c, row) = row.Colors[variant - 1];
  for (const TLunaChevronRow& row : kLunaChevrons)
    (row.Second ? c.ChevronColor2 : c.ChevronColor1)[row.State] = row.Colors[variant - 1];
  for (int s = 0; s < 3; ++s) {
    // The percentage is the weight of the first colour: 90 stays close to the chevron colour,
    // while 50 lies halfway to the corner colour.
    c.ChevronShadeColor1[s] = BlendColors(c.ChevronColor1[s], c.BarColor1, 90);
    c.ChevronShadeColor2[s] = BlendColors(c.ChevronColor2[s], c.BarCornerColor, 50);
  }
  c.ChevronArrowDarkColor = clBlack;
  c.ChevronArrowLightColor = clWhite;
  c.FloatingBarCaptionTextColor = clWhite;
  c.FloatingBarButtonColor1 = c.FloatingBarButtonColor2 = clBlack;
  c.MidpointGradientPercent = kLunaMidpointPercents[variant - 1];
}

// Resolves the system colours to RGB values up front and builds on them. Later members copy or
// blend earlier ones, so the order matters: LightColor needs BarColor2, MediumColor needs
// LightColor and ElementColor3 needs MenuBorderColor.
void CalculateSystemColors(TOffice11Colors& c) {
  const TColor BF = ColorToRGB(clBtnFace), W = ColorToRGB(clWindow), BS = ColorToRGB(clBtnShadow),
               BT = ColorToRGB(clBtnText), BH = ColorToRGB(clBtnHighlight),
               HL = ColorToRGB(clHighlight), GT = ColorToRGB(clGrayText);
  c.DockColor1 = BF;
  // Mostly window colour: with a face channel of 240 and a window channel of 255 the result is
  // about 252.
  c.DockColor2 = BlendColors(BF, W, 20);
  c.BarColor1 = BlendColors(BF, W, 22);
  c.BarColor2 = BlendColors(BF, W, 96);
  c.ChevronColor2[o11Normal] = BS;
  c.ChevronColor1[o11Normal] = BlendColors(BS, W, 74);
  c.ChevronColor1[o11Hot] = c.ChevronColor2[o11Hot] =
      NearestScreenColor(MixSystemColors(-15, 29, 86));
  c.ChevronColor1[o11Pressed] = c.ChevronColor2[o11Pressed] =
      NearestScreenColor(MixSystemColors(42, 11, 47));
  c.BarShadowColor = BlendColors(BF, W, 85);
  c.BarCornerColor = BF;
  for (int s = 0; s < 3; ++s) {
    c.ChevronShadeColor1[s] = BlendColors(c.ChevronColor2[s], W, 50);
    c.ChevronShadeColor2[s] = BlendColors(c.ChevronColor2[s], c.BarCornerColor, 50);
  }
  c.GripDarkColor = BlendColors(BS, W, 76);
  c.GripLightColor = W;
  c.SeparatorDarkColor = BlendColors(BS, W, 70);
  c.SeparatorLightColor = clWhite;
  c.ChevronArrowDarkColor = BT;
  c.ChevronArrowLightColor = W;
  c.FloatingBarBorderColor1 = BS;
  c.FloatingBarBorderColor2 = c.BarColor2;
  c.FloatingBarCaptionTextColor = BH;
  c.FloatingBarButtonColor1 = c.FloatingBarButtonColor2 = BT;
  c.MenuBorderColor = BS;
  c.MenuColor = W;
  c.SelectedColor = NearestScreenColor(MixSystemColors(-2, 30, 72));
  c.SelectedFrameColor = HL;
  c.HotColor1 = c.HotColor2 = c.SelectedColor;
  c.LightColor = c.BarColor2;
  c.CheckedColor = MixSystemColors(41, 11, 48);
  c.DownColor = c.DownColor1 = c.DownColor2 = NearestScreenColor(MixSystemColors(14, 44, 40));
  c.MediumColor = c.LightColor;
  c.TextColor = BT;
  c.DisabledTextColor = GT;
  c.MidpointGradientPercent = 75;
  c.ElementColor1 = BF;
  c.ElementColor2 = c.CheckedColor;
  c.ElementColor3 = c.MenuBorderColor;
  c.ElementColor4 = c.DockColor1;
}

// Starts from a default set so that no value of the previous theme survives, and assigns the
// result in place at the end, so references obtained from Office11Colors stay valid and show the
// new values.
void CalculateOffice11Colors() {
  TOffice11Colors c;
  lunaVariant = DetectLunaVariant();
  lunaActive = CanUseThemes() && lunaVariant != 0;
  if (lunaVariant)
    CalculateLunaColors(c, lunaVariant);
  else
    CalculateSystemColors(c);
  // From here on the members are derived from base members that either branch has filled.
  c.FloatingBarColor = c.BarColor1;
  c.FloatingBarCaptionColor = c.FloatingBarBorderColor1;
  c.DroppedButtonColor1 = c.MenuBandColor1 = c.BarColor1;
  c.DroppedButtonColor2 = c.MenuBandColor2 = c.BarColor2;
  // Needs the band colours assigned just above; at 92 percent against black, a channel of 250
  // falls to about 230.
  c.MenuRareBandColor1 = BlendColors(c.MenuBandColor1, clBlack, 92);
  c.MenuRareBandColor2 = BlendColors(c.MenuBandColor2, clBlack, 92);
  c.PanelColor = c.DockColor1;
  c.EdgeColor = c.ChevronShadeColor2[o11Normal];
  c.LightTextColor = c.FloatingBarCaptionTextColor;
  c.BorderColor = c.MenuBorderColor;
  colors = c;
}

QColor Q(TColor c) { return ColorToQColor(c); }

// The sub-menu expand glyph: two downward chevrons in black on a rounded grey button whose
// shades run from light to dark; the magenta corner pixel is the background.
QImage DrawSubMenuExpand() {
  QImage image(16, 16, QImage::Format_RGB32);
  // RecolorExpandGlyph takes pixel (0, 0) as the background, so this colour must differ from the
  // button's shades.
  image.fill(QColor(255, 0, 255));
  for (int y = 2; y < 14; ++y)
    for (int x = 2; x < 14; ++x) {
      // The four corner pixels stay magenta, which rounds the button. The rows darken by 8 each,
      // from 250 at y = 2 to 162 at y = 13, and recolouring stretches that range over the two bar
      // colours.
      bool corner = (x == 2 || x == 13) && (y == 2 || y == 13);
      if (!corner)
        image.setPixelColor(x, y, QColor(250 - 8 * (y - 2), 250 - 8 * (y - 2), 250 - 8 * (y - 2)));
    }
  for (int chevron : {4, 8})
    for (int i = 0; i < 3; ++i) {
      image.setPixelColor(5 + i, chevron + i, Qt::black);
      image.setPixelColor(10 - i, chevron + i, Qt::black);
    }
  return image;
}

// An expand button: a dark frame round a light face with a plus or a minus.
QImage DrawExpandButton(bool plus) {
  QImage image(11, 11, QImage::Format_RGB32);
  image.fill(QColor(128, 140, 160));
  for (int y = 1; y < 10; ++y)
    for (int x = 1; x < 10; ++x)
      image.setPixelColor(x, y, QColor(255 - 4 * y, 255 - 4 * y, 250 - 4 * y));
  for (int x = 3; x < 8; ++x) image.setPixelColor(x, 5, Qt::black);
  if (plus)
    for (int y = 3; y < 8; ++y) image.setPixelColor(5, y, Qt::black);
  return image;
}

}  // namespace

// Needs two passes, since each blend depends on the lowest and highest red of the whole image. In
// the sub-menu glyph, row y = 9 has red 194, which is 32 of the 88 steps above 162 and so takes 36
// percent of c1. The image must have at least one pixel.
void RecolorExpandGlyph(QImage& image, TColor c1, TColor c2) {
  const QRgb background = image.pixel(0, 0), black = qRgb(0, 0, 0);
  if (c1 == c2) c2 = c1 != clBlack ? clBlack : clWhite;
  int smallest = 255, largest = 1;
  auto shaded = [&](QRgb p) { return p != background && (p & 0xFFFFFF) != (black & 0xFFFFFF); };
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (QRgb p = image.pixel(x, y); shaded(p)) {
        smallest = std::min(smallest, qRed(p));
        largest = std::max(largest, qRed(p));
      }
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (QRgb p = image.pixel(x, y); shaded(p)) {
        // A single shade has no range, and the blend would divide by zero.
        TColor c = largest == smallest
                       ? c1
                       : BlendColors(c1, c2, MulDiv(qRed(p) - smallest, 100, largest - smallest));
        image.setPixelColor(x, y, Q(c));
      }
}

namespace {

void CreateOffice11Resources() {
  bitmaps.SubMenuExpand = DrawSubMenuExpand();
  RecolorExpandGlyph(bitmaps.SubMenuExpand, colors.BarColor1, colors.BarColor2);
  bitmaps.ExpandButtonMinus = DrawExpandButton(false);
  bitmaps.ExpandButtonPlus = DrawExpandButton(true);
}

// Leaves null images in the set; a QImage copied from it earlier keeps its shared pixel data.
void FreeOffice11Resources() { bitmaps = TOffice11Bitmaps{}; }

}  // namespace

const TOffice11Colors& Office11Colors() { return colors; }
const TOffice11Bitmaps& Office11Bitmaps() { return bitmaps; }

void RetainOffice11Resources() {
  if (uses == 0) {
    CalculateOffice11Colors();
    CreateOffice11Resources();
  }
  ++uses;
}

// The colours are refreshed even without users, so the accessors and Luna queries follow the
// current theme; the images are redrawn only while they are retained.
void RecalcOffice11Resources() {
  CalculateOffice11Colors();
  if (uses > 0) {
    FreeOffice11Resources();
    CreateOffice11Resources();
  }
}

void ReleaseOffice11Resources() {
  if (uses <= 0) return;
  if (--uses == 0) FreeOffice11Resources();
}

int Office11ResourceUses() { return uses; }
int GetLunaColorScheme() { return lunaVariant; }
bool IsLunaColorSchemeActive() { return lunaActive; }
