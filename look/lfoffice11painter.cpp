/*
 * Paints headers, buttons, tree buttons and captions in the colours of the set that Office11Colors
 * returns. A header cell is built from a frame with separators that fade at their ends, a face
 * with a gradient along the bottom, a stripe when hot, and the text on top. The header colours
 * pass through four virtual methods, so frame and content stay matched when a subclass changes
 * one. Scroll bars are handed to another painter altogether.
 */
#include "look/lfoffice11painter.h"

#include "look/colormix.h"
#include "look/office11colors.h"
#include "look/office11drawing.h"
#include "look/thememanager.h"

namespace {

// The painter keeps no copy of a colour; each use asks for the set again.
const TOffice11Colors& O() { return Office11Colors(); }

}  // namespace

TColor TlkOffice11LookAndFeelPainter::DefaultColor(int slot) const {
  switch (slot) {
    case 9:
    case 27:
    case 31:
      return O().EdgeColor;
    case 19:
      return O().FloatingBarBorderColor1;
    case 20:
      return O().FloatingBarCaptionTextColor;
    case 22:
    case 29:
    case 37:
      return O().DockColor1;
    case 23:
      // Asked through the virtual method, so a subclass that changes slot 30 changes 23 with it.
      return DefaultColor(30);
    case 25:
      return O().ElementColor1;
    case 28:
      return O().BarColor1;
    case 38:
      return O().ElementColor2;
    case 39:
      return clWindowText;
    case 42:
      return O().ElementColor3;
    case 43:
      return O().ElementColor4;
    case 49:
    case 51:
      return O().DockColor2;
    default:
      return TlkUltraFlatLookAndFeelPainter::DefaultColor(slot);
  }
}

TColor TlkOffice11LookAndFeelPainter::HotFrameColor() const { return O().SelectedFrameColor; }

void TlkOffice11LookAndFeelPainter::PaintContent(TlkPaintCanvas& c, const TRect& bounds, bool solid,
                                                 const TlkCellContent& content,
                                                 TlkPaintButtonState state) const {
  const bool hot = state == cxbsHot;
  // When hot, face and shade are the same colour, so the gradient below comes out flat.
  const TColor face = hot ? O().BarColor1 : HeaderFaceColor(),
               shade = hot ? O().BarColor1 : HeaderShadeColor();
  // A hook that returns true has painted the background itself; the hot stripe and the text still
  // follow.
  if (!content.Hook || !content.Hook(c, bounds)) {
    if (solid) {
      c.DC().FillRect(bounds, face);
    } else {
      // In bounds 20 high the face fills rows 0 to 16 and the gradient rows 16 to 19. The gradient
      // comes second, so the shared row is its own.
      c.DC().FillRect({bounds.Left, bounds.Top, bounds.Right, bounds.Bottom - 3}, face);
      FillGradientRect(c.DC(), {bounds.Left, bounds.Bottom - 4, bounds.Right, bounds.Bottom}, face,
                       shade, false);
    }
  }
  // Three rows high, the stripe reaches one pixel beyond the bounds at the left and at the bottom,
  // over the frame. This works because PaintHeaderCell paints the frame before the content.
  if (hot)
    FillGradientRect(c.DC(), {bounds.Left - 1, bounds.Bottom - 2, bounds.Right, bounds.Bottom + 1},
                     O().HotColor1, O().HotColor2, false);
  PaintCellText(c, content, content.TextBounds, CellTextFlags(content));
}

void TlkOffice11LookAndFeelPainter::PaintFrame(TlkPaintCanvas& c, const TRect& r) const {
  c.FrameRect(r, O().BorderColor);
}

TColor TlkOffice11LookAndFeelPainter::ButtonFaceColor(TlkPaintButtonState state) const {
  switch (state) {
    case cxbsHot:
      return O().HotColor1;
    case cxbsPressed:
      return O().DownColor1;
    case cxbsDisabled:
      return clBtnFace;
    default:
      return O().DockColor1;
  }
}

TColor TlkOffice11LookAndFeelPainter::ButtonGlyphColor(TlkPaintButtonState state) const {
  // Outside the Luna schemes a pressed button takes the text colour of the system selection; under
  // Luna it falls through to TextColor.
  if (state == cxbsPressed && !IsLunaColorSchemeActive()) return clHighlightText;
  return state == cxbsDisabled ? O().DisabledTextColor : O().TextColor;
}

void TlkOffice11LookAndFeelPainter::PaintButtonFrame(TlkPaintCanvas& c, const TRect& r,
                                                     TlkPaintButtonState state) const {
  // The default state keeps the inherited frame; below, hot and pressed share the last colour.
  if (state == cxbsDefault) return TlkUltraFlatLookAndFeelPainter::PaintButtonFrame(c, r, state);
  c.FrameRect(r, state == cxbsNormal     ? clBtnText
                 : state == cxbsDisabled ? O().DisabledTextColor
                                         : O().SelectedFrameColor);
}

void TlkOffice11LookAndFeelPainter::PaintTreeExpandButton(TlkPaintCanvas& c, const TRect& r, TColor,
                                                          bool expanded) const {
  const TOffice11Bitmaps& bitmaps = Office11Bitmaps();
  // A copy of a shared bitmap: QImage detaches at the first setPixelColor, so the original keeps
  // its corners for the next call.
  QImage image = expanded ? bitmaps.ExpandButtonMinus : bitmaps.ExpandButtonPlus;
  if (image.isNull()) return;
  // A quarter corner colour and three quarters background: a channel of 200 over 100 gives 125.
  // When the background is clNone, the corner colour is mixed with itself and stays as it is.
  auto blend = [&](TColor corner, TColor under) {
    return ColorToQColor(BlendColors(corner, under == clNone ? corner : under, 25));
  };
  image.setPixelColor(0, 0, blend(O().ExpandButtonCornerColor1, c.Pixel(r.Left, r.Top)));
  // One background sample at the bottom right serves three corners. Index 10 relies on a bitmap of
  // 11 by 11, and the samples have to be read before Draw covers them.
  const QColor far = blend(O().ExpandButtonCornerColor2, c.Pixel(r.Right - 1, r.Bottom - 1));
  image.setPixelColor(10, 10, far);
  image.setPixelColor(0, 10, far);
  image.setPixelColor(10, 0, far);
  c.Draw(r.Left, r.Top, image);
}

TColor TlkOffice11LookAndFeelPainter::CheckBoxFaceColor(TlkPaintButtonState state) const {
  // These three states borrow the button faces, so a box lights up and greys out together with the
  // buttons.
  if (state == cxbsHot || state == cxbsPressed || state == cxbsDisabled)
    return ButtonFaceColor(state);
  return TlkUltraFlatLookAndFeelPainter::CheckBoxFaceColor(state);
}

// A side with a neighbour gets a shorter separator than an outer side. Later pixels cover earlier
// ones where they meet, so the order of the calls decides the ends of the lines.
void TlkOffice11LookAndFeelPainter::PaintHeaderFrame(TlkPaintCanvas& c, const TRect& r,
                                                     unsigned neighbours, unsigned sides) const {
  const TColor light = HeaderFaceColor(), shade = HeaderShadeColor(), dark = HeaderDarkLineColor(),
               lightLine = HeaderLightLineColor();
  TDC& dc = c.DC();
  auto column = [&](int x, int from, int to, TColor color) {
    dc.FillRect({x, from, x + 1, to}, color);
  };
  if (sides & BF_TOP) dc.FillRect({r.Left, r.Top, r.Right, r.Top + 1}, light);
  if (sides & BF_BOTTOM) dc.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, dark);
  if (sides & BF_LEFT) {
    c.SetPixel(r.Left, r.Top + 1, light);
    if (neighbours & BF_LEFT) {
      c.SetPixel(r.Left, r.Top + 2, light);
      // With Top 0 and Bottom 20 the column fills rows 2 to 16, this blend row 17 and the shade
      // row 18, above the dark bottom line in row 19. The line thus fades out before the edge.
      c.SetPixel(r.Left, r.Bottom - 3, BlendColors(light, shade, 25));
      c.SetPixel(r.Left, r.Bottom - 2, shade);
      column(r.Left, r.Top + 2, r.Bottom - 3, lightLine);
    } else {
      c.SetPixel(r.Left, r.Bottom - 2, shade);
      column(r.Left, r.Top + 1, r.Bottom - 2, lightLine);
    }
  }
  if (sides & BF_RIGHT) {
    const int x = r.Right - 1;
    if (neighbours & BF_RIGHT) {
      c.SetPixel(x, r.Top + 1, light);
      c.SetPixel(x, r.Top + 2, light);
      c.SetPixel(x, r.Bottom - 3, BlendColors(light, shade, 25));
      c.SetPixel(x, r.Bottom - 2, shade);
      column(x, r.Top + 2, r.Bottom - 3, dark);
    } else {
      // At an outer edge the half-mixed pixels at both ends soften the dark line, which in a cell
      // 20 high runs from row 1 to row 17.
      c.SetPixel(x, r.Top, BlendColors(light, dark, 50));
      c.SetPixel(x, r.Bottom - 2, BlendColors(shade, dark, 50));
      column(x, r.Top + 1, r.Bottom - 2, dark);
    }
  }
}

void TlkOffice11LookAndFeelPainter::PaintScrollBarPart(TlkPaintCanvas& c, const TRect& r,
                                                       bool horizontal, TlkPaintButtonState state,
                                                       TlkScrollBarPart part) const {
  // Chosen at each call, so scroll bars follow the themes being switched on or off.
  const auto& painter = CanUseThemes(ThemeClasses({tcScrollBar})) ? NativeLookAndFeelPainter()
                                                                  : LookAndFeelPainter(lfStandard);
  painter.PaintScrollBarPart(c, r, horizontal, state, part);
}

TColor TlkOffice11LookAndFeelPainter::ButtonBorderColor(TlkPaintButtonState state) const {
  return state == cxbsNormal ? HeaderDarkLineColor() : O().SelectedFrameColor;
}

TColor TlkOffice11LookAndFeelPainter::HeaderShadeColor() const { return O().BarColor2; }
TColor TlkOffice11LookAndFeelPainter::HeaderDarkLineColor() const { return O().SeparatorDarkColor; }
TColor TlkOffice11LookAndFeelPainter::HeaderLightLineColor() const {
  return O().SeparatorLightColor;
}
TColor TlkOffice11LookAndFeelPainter::HeaderFaceColor() const {
  // Halfway between the bar colours: channels 200 and 100 give 150.
  return BlendColors(O().BarColor1, O().BarColor2, 50);
}

void TlkOffice11LookAndFeelPainter::PaintCaptionWithArrows(TlkPaintCanvas& c, const TRect& r,
                                                           unsigned, int arrows, int sideWidth,
                                                           const TlkCellContent& content) const {
  const TRect inner = r.Inflated(-1, -1);
  // The outermost pixel of r is left unpainted here. The text is centred on one line whatever
  // alignment the content asks for, and the arrows come last, over face and text.
  if (!content.Hook || !content.Hook(c, inner)) c.DC().FillRect(inner, content.Color);
  PaintCellText(c, content, inner, tfAlignHCenter | tfAlignVCenter | tfSingleLine);
  CaptionArrows(c, r, arrows, sideWidth);
}
