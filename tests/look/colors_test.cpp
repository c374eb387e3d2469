/*
 * Checks the Office-2003 colour set and the drawing helpers around it: colour mixing, gradients,
 * arrow sizes, the use count of the bitmaps and the recolouring of the expand glyph. Expected
 * colours come from the test's own formulas, fed with fixed numbers, and are compared with what
 * the set computed. The set is shared between tests and takes up a new visual style through
 * RecalcOffice11Resources, so whatever a test does to the style, the palette or the use count has
 * to be undone, by the test or by the fixture.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "look/colormix.h"
#include "look/office11colors.h"
#include "look/office11drawing.h"
#include "look/thememanager.h"
#include "platform/style/syscolors.h"
#include "tests/look/fixture.h"
#include "tests/support/fake_visual_style.h"

namespace {

using LookColors = TOffice11Test;

// The formulas worked out apart from the code under test: rounding through doubles.
int Round(double v) { return static_cast<int>(std::lround(v)); }
// Lays p percent of a over b. Both parts are rounded before they are added: 212 over 255 at 22
// percent is 199 + 47 = 246. Two halves of 255 each round up to 128, so the sum 256 needs the
// limit.
TColor Blend(TColor a, TColor b, int p) {
  auto ch = [&](int ca, int cb) {
    return std::min(255, Round(cb * (100 - p) / 100.0) + Round(ca * p / 100.0));
  };
  return RGB(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)),
             ch(GetBValue(a), GetBValue(b)));
}
// Fixed numbers instead of lookups, so the expectations do not move along with the palette.
constexpr TColor BF = RGB(212, 208, 200), W = RGB(255, 255, 255), BS = RGB(128, 128, 128),
                 BT = RGB(0, 0, 0), HL = RGB(10, 36, 106), GT = RGB(128, 128, 128);
// The weights are percentages that may be negative and need not add up to 100, hence a limit at
// both ends. Mix(-2, 30, 72) has red -4 + 3 + 184 = 183.
TColor Mix(int f, int h, int w) {
  auto ch = [&](int cf, int chl, int cw) {
    return std::clamp(Round(cf * f / 100.0) + Round(chl * h / 100.0) + Round(cw * w / 100.0), 0,
                      255);
  };
  return RGB(ch(GetRValue(BF), GetRValue(HL), GetRValue(W)),
             ch(GetGValue(BF), GetGValue(HL), GetGValue(W)),
             ch(GetBValue(BF), GetBValue(HL), GetBValue(W)));
}

TEST_F(LookColors, ClassicSystemColoursGiveEveryMemberItsFormula) {
  const TOffice11Colors& c = Office11Colors();
  const TColor bar1 = Blend(BF, W, 22), bar2 = Blend(BF, W, 96), selected = Mix(-2, 30, 72);
  const struct {
    const char* name;
    TColor actual, expected;
  } members[] = {
      {"DockColor1", c.DockColor1, BF},
      {"DockColor2", c.DockColor2, Blend(BF, W, 20)},
      {"BarColor1", c.BarColor1, bar1},
      {"BarColor2", c.BarColor2, bar2},
      {"ChevronColor2 normal", c.ChevronColor2[o11Normal], BS},
      {"ChevronColor1 normal", c.ChevronColor1[o11Normal], Blend(BS, W, 74)},
      {"ChevronColor1 hot", c.ChevronColor1[o11Hot], Mix(-15, 29, 86)},
      {"ChevronColor2 pressed", c.ChevronColor2[o11Pressed], Mix(42, 11, 47)},
      {"BarShadowColor", c.BarShadowColor, Blend(BF, W, 85)},
      {"BarCornerColor", c.BarCornerColor, BF},
      {"ChevronShadeColor1 hot", c.ChevronShadeColor1[o11Hot], Blend(Mix(-15, 29, 86), W, 50)},
      {"ChevronShadeColor2 normal", c.ChevronShadeColor2[o11Normal], Blend(BS, BF, 50)},
      {"GripDarkColor", c.GripDarkColor, Blend(BS, W, 76)},
      {"GripLightColor", c.GripLightColor, W},
      {"SeparatorDarkColor", c.SeparatorDarkColor, Blend(BS, W, 70)},
      {"SeparatorLightColor", c.SeparatorLightColor, clWhite},
      {"ChevronArrowDarkColor", c.ChevronArrowDarkColor, BT},
      {"ChevronArrowLightColor", c.ChevronArrowLightColor, W},
      {"FloatingBarBorderColor1", c.FloatingBarBorderColor1, BS},
      {"FloatingBarBorderColor2", c.FloatingBarBorderColor2, bar2},
      {"FloatingBarCaptionTextColor", c.FloatingBarCaptionTextColor, W},
      {"FloatingBarButtonColor1", c.FloatingBarButtonColor1, BT},
      {"MenuBorderColor", c.MenuBorderColor, BS},
      {"MenuColor", c.MenuColor, W},
      {"SelectedColor", c.SelectedColor, selected},
      {"SelectedFrameColor", c.SelectedFrameColor, HL},
      {"HotColor1", c.HotColor1, selected},
      {"LightColor", c.LightColor, bar2},
      {"CheckedColor", c.CheckedColor, Mix(41, 11, 48)},
      {"DownColor", c.DownColor, Mix(14, 44, 40)},
      {"DownColor2", c.DownColor2, Mix(14, 44, 40)},
      {"MediumColor", c.MediumColor, bar2},
      {"TextColor", c.TextColor, BT},
      {"DisabledTextColor", c.DisabledTextColor, GT},
      {"ElementColor1", c.ElementColor1, BF},
      {"ElementColor2", c.ElementColor2, Mix(41, 11, 48)},
      {"ElementColor3", c.ElementColor3, BS},
      {"ElementColor4", c.ElementColor4, BF},
      {"FloatingBarColor", c.FloatingBarColor, bar1},
      {"FloatingBarCaptionColor", c.FloatingBarCaptionColor, BS},
      {"DroppedButtonColor2", c.DroppedButtonColor2, bar2},
      {"MenuBandColor1", c.MenuBandColor1, bar1},
      {"MenuRareBandColor1", c.MenuRareBandColor1, Blend(bar1, clBlack, 92)},
      {"MenuRareBandColor2", c.MenuRareBandColor2, Blend(bar2, clBlack, 92)},
      {"PanelColor", c.PanelColor, BF},
      {"EdgeColor", c.EdgeColor, Blend(BS, BF, 50)},
      {"LightTextColor", c.LightTextColor, W},
      {"BorderColor", c.BorderColor, BS},
  };
  // EXPECT lets the loop go on, so one run names all members that differ.
  for (const auto& m : members) EXPECT_EQ(m.actual, m.expected) << m.name;
  EXPECT_EQ(c.MidpointGradientPercent, 75);
  EXPECT_EQ(GetLunaColorScheme(), 0);
}

TEST_F(LookColors, LunaNormalColorThemeTakesTheVariantTable) {
  TRecordingVisualStyle fake;
  fake.themeFile = "C:\\WINDOWS\\Resources\\Themes\\Luna\\luna.msstyles";
  fake.themeColor = "NormalColor";
  // The layer is kept by address: the change to themeFile below takes effect through the next
  // recalculation. Being a local, it must be uninstalled before the body ends; the checks here are
  // EXPECT, so a failing one does not leave early and skip that.
  InstallVisualStyle(&fake);
  RecalcOffice11Resources();
  EXPECT_EQ(GetLunaColorScheme(), 1);
  EXPECT_TRUE(IsLunaColorSchemeActive());
  EXPECT_EQ(Office11Colors().BarColor1, RGB(221, 236, 254));
  EXPECT_EQ(Office11Colors().ChevronColor2[o11Normal], RGB(0, 53, 145));
  EXPECT_EQ(Office11Colors().MidpointGradientPercent, 41);
  // Another theme file, or no layer: back to the system colours.
  fake.themeFile = "C:\\Themes\\Royale\\royale.msstyles";
  // The colour name is still NormalColor, so the theme file alone must turn the scheme off.
  RecalcOffice11Resources();
  EXPECT_EQ(GetLunaColorScheme(), 0);
  InstallVisualStyle(nullptr);
  RecalcOffice11Resources();
  EXPECT_EQ(Office11Colors().BarColor1, Blend(BF, W, 22));
  EXPECT_EQ(Office11Colors().MidpointGradientPercent, 75);
}

TEST_F(LookColors, BlackButtonFaceMixesToTheHighlightColour) {
  QPalette contrast = ClassicPalette();
  contrast.setColor(QPalette::Button, Qt::black);
  QApplication::setPalette(contrast);
  // On a black face the formula would give red 0 + 4 + 102 = 106; the highlight colour itself,
  // with red 10, is expected instead.
  EXPECT_EQ(MixSystemColors(14, 44, 40), HL);
  EXPECT_EQ(MixSystemColors(-2, 30, 72), HL);
  EXPECT_TRUE(IsBtnFaceBlack());
  contrast.setColor(QPalette::Button, Qt::white);
  QApplication::setPalette(contrast);
  // A white face leads to the highlight colour too, where the formula would give red 105 + 1 + 122
  // = 228.
  EXPECT_EQ(MixSystemColors(41, 11, 48), HL);
}

TEST_F(LookColors, BlendClampsItsChannels) {
  // At 150 percent the second colour weighs -50 percent: 300 - 50 = 250 still fits, while the next
  // two cases come to -128 and 510 and are cut to 0 and 255.
  EXPECT_EQ(BlendColors(RGB(200, 0, 0), RGB(100, 0, 0), 150), RGB(250, 0, 0));
  EXPECT_EQ(BlendColors(RGB(0, 0, 0), RGB(255, 255, 255), 150), RGB(0, 0, 0));  // not negative
  EXPECT_EQ(BlendColors(RGB(255, 255, 255), RGB(0, 0, 0), 200), RGB(255, 255, 255));
}

TEST_F(LookColors, GradientBandPlans) {
  const TColor from = RGB(0, 100, 200), to = RGB(255, 0, 50);
  auto wide = GradientBands({0, 0, 600, 10}, from, to, true);
  // The 600 pixels are shared among 256 bands without gaps, so 88 bands are 3 wide and 168 are 2
  // wide.
  ASSERT_EQ(wide.size(), 256u);
  EXPECT_EQ(wide.front().Start, 0);
  EXPECT_EQ(wide.back().End, 600);
  for (std::size_t i = 0; i < wide.size(); ++i) {
    EXPECT_TRUE(wide[i].End - wide[i].Start == 2 || wide[i].End - wide[i].Start == 3) << i;
    if (i) {
      EXPECT_EQ(wide[i].Start, wide[i - 1].End);
    }
  }
  EXPECT_EQ(wide.front().Color, from);
  EXPECT_EQ(wide.back().Color, to);
  auto narrow = GradientBands({5, 3, 15, 4}, from, to, true);
  ASSERT_EQ(narrow.size(), 10u);
  for (std::size_t i = 0; i < narrow.size(); ++i) EXPECT_EQ(narrow[i].End - narrow[i].Start, 1);
  EXPECT_EQ(narrow.front().Color, from);
  EXPECT_EQ(narrow.back().Color, to);
}

TEST_F(LookColors, GradientColourAtAgreesWithTheBandPlanEverywhere) {
  const TColor from = RGB(10, 200, 30), to = RGB(250, 20, 130);
  // The extents lie on both sides of 256, the band count of the wide gradient above, and of its
  // double; an extent of 1 has no distance between first and last pixel.
  for (int extent : {1, 2, 3, 7, 255, 256, 257, 300, 511, 513, 600, 1000, 1920}) {
    for (bool horizontal : {true, false}) {
      // Starts other than 0, here -17 and 9, show whether positions are counted from the
      // rectangle's own edge.
      TRect rect = horizontal ? TRect{-17, 0, -17 + extent, 4} : TRect{0, 9, 4, 9 + extent};
      const int origin = horizontal ? rect.Left : rect.Top;
      for (const TGradientBand& band : GradientBands(rect, from, to, horizontal))
        for (int pos = band.Start; pos < band.End; ++pos)
          ASSERT_EQ(GetGradientColorAt(rect, pos, from, to, horizontal), band.Color)
              << "extent " << extent << " offset " << pos - origin;
    }
  }
}

TEST_F(LookColors, GradientPaintsItsBands) {
  QImage image(20, 2, QImage::Format_RGB32);
  QPainter painter(&image);
  TDC dc(painter);
  FillGradientRect(dc, {0, 0, 20, 2}, RGB(0, 0, 0), RGB(190, 0, 0), true);
  EXPECT_EQ(qRed(image.pixel(0, 1)), 0);
  EXPECT_EQ(qRed(image.pixel(19, 0)), 190);
  // The 190 is spread over the 19 steps between 20 pixels, 10 each, so pixel 10 has 100.
  EXPECT_EQ(qRed(image.pixel(10, 0)), 100);
}

TEST_F(LookColors, MidpointGradientOfOnePixelIsTheMiddleColour) {
  QImage image(1, 1, QImage::Format_RGB32);
  QPainter painter(&image);
  TDC dc(painter);
  // Three quarters of the way from 200 to 0 is 50; the single pixel takes the middle between 200
  // and 50, which is 125.
  FillMidpointGradientRect(dc, {0, 0, 1, 1}, RGB(200, 0, 0), RGB(0, 0, 0), true);
  // 75 percent: half of it from 200 towards 0.
  EXPECT_EQ(qRed(image.pixel(0, 0)), 200 - 75);
}

TEST_F(LookColors, ArrowSizeFollowsTheRectangle) {
  // With false only the height varies, with true only the width. More room does not always mean a
  // larger arrow: a width of 18 gives 4, one of 17 gives 5.
  EXPECT_EQ(Office11ArrowSize({0, 0, 10, 16}, false), 4);
  EXPECT_EQ(Office11ArrowSize({0, 0, 10, 17}, false), 6);
  EXPECT_EQ(Office11ArrowSize({0, 0, 10, 5}, false), 3);
  EXPECT_EQ(Office11ArrowSize({0, 0, 18, 5}, true), 4);
  EXPECT_EQ(Office11ArrowSize({0, 0, 17, 5}, true), 5);
}

TEST_F(LookColors, UseCountKeepsBitmapsUntilTheLastRelease) {
  EXPECT_FALSE(Office11Bitmaps().ExpandButtonPlus.isNull());
  RetainOffice11Resources();
  ReleaseOffice11Resources();
  EXPECT_FALSE(Office11Bitmaps().SubMenuExpand.isNull());
  // Includes the use taken by the fixture, so the loop below brings the count down to nothing and
  // the bitmaps go.
  const int uses = Office11ResourceUses();
  for (int i = 0; i < uses; ++i) ReleaseOffice11Resources();
  EXPECT_TRUE(Office11Bitmaps().SubMenuExpand.isNull());
  RecalcOffice11Resources();  // unretained: nothing is drawn
  EXPECT_TRUE(Office11Bitmaps().SubMenuExpand.isNull());
  // The same number is taken back, so that the release in TearDown has a use to give up.
  for (int i = 0; i < uses; ++i) RetainOffice11Resources();
}

TEST_F(LookColors, ExpandGlyphRecolouringSurvivesASingleShade) {
  // Background at (0, 0), black kept, every other pixel one grey: no span of reds to divide by.
  QImage glyph(4, 1, QImage::Format_RGB32);
  glyph.setPixel(0, 0, qRgb(255, 0, 255));
  glyph.setPixel(1, 0, qRgb(0, 0, 0));
  glyph.setPixel(2, 0, qRgb(160, 160, 160));
  glyph.setPixel(3, 0, qRgb(160, 160, 160));
  RecolorExpandGlyph(glyph, RGB(10, 20, 30), RGB(200, 210, 220));
  EXPECT_EQ(glyph.pixel(0, 0), qRgb(255, 0, 255));
  EXPECT_EQ(glyph.pixel(1, 0), qRgb(0, 0, 0));
  // The lightest and the darkest grey are the same here, and the first colour is taken.
  EXPECT_EQ(glyph.pixel(2, 0), qRgb(10, 20, 30));
  EXPECT_EQ(glyph.pixel(3, 0), qRgb(10, 20, 30));
  // Shades from dark to light run from the second colour to the first.
  glyph.setPixel(2, 0, qRgb(100, 100, 100));
  glyph.setPixel(3, 0, qRgb(200, 200, 200));
  RecolorExpandGlyph(glyph, RGB(10, 20, 30), RGB(200, 210, 220));
  EXPECT_EQ(glyph.pixel(2, 0), qRgb(200, 210, 220));
  EXPECT_EQ(glyph.pixel(3, 0), qRgb(10, 20, 30));
}

}  // namespace
