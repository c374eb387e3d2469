/*
 * Paints with frames of one colour in place of bevels and shows button state chiefly by colour.
 * Colours are fetched through virtual methods such as ButtonFaceColor, ButtonBorderColor and
 * TabFrameColor, so a derived look can recolour controls without repeating the drawing.
 * Neighbouring header cells avoid double lines through HeaderSidesFor, whose mask suits the sides
 * argument of PaintHeaderFrame.
 */
#include "look/lfultraflatpainter.h"

#include "look/colormix.h"
#include "look/lfflatpainter.h"
#include "look/lfstandardpainter.h"

TColor TlkUltraFlatLookAndFeelPainter::DefaultColor(int slot) const {
  if (slot == 11) return RGB(0, 0, 128);
  if (slot == 42) return clBtnShadow;
  return TlkCustomLookAndFeelPainter::DefaultColor(slot);
}

TColor TlkUltraFlatLookAndFeelPainter::ButtonFaceColor(TlkPaintButtonState state) const {
  if (state == cxbsHot) return GetSystemSelectedColor();
  if (state == cxbsPressed) return GetSystemPressedColor();
  return clBtnFace;
}

TRect TlkUltraFlatLookAndFeelPainter::ButtonFocusBounds(const TRect& r) const {
  // A button too small for the three-pixel inset keeps its full bounds: at 5 pixels wide, Left
  // would become 3 and Right 2, which is empty.
  const TRect focus = r.Inflated(-3, -3);
  return focus.IsEmpty() ? r : focus;
}

// The result holds four border widths, not a position. With three buttons, index 0 gives {2, 2, 1,
// 2}, index 1 {1, 2, 1, 2} and index 2 {1, 2, 2, 2}; the ends are wider because the group's outer
// frame runs there.
TRect TlkUltraFlatLookAndFeelPainter::GroupButtonFrameWidths(int count, int index) const {
  return {index == 0 ? 2 : 1, 2, index == count - 1 ? 2 : 1, 2};
}

TColor TlkUltraFlatLookAndFeelPainter::ButtonGlyphColor(TlkPaintButtonState state) const {
  return state == cxbsPressed ? clHighlightText
                              : TlkCustomLookAndFeelPainter::ButtonGlyphColor(state);
}

void TlkUltraFlatLookAndFeelPainter::PaintButtonFrame(TlkPaintCanvas& c, const TRect& r,
                                                      TlkPaintButtonState state) const {
  if (state == cxbsDefault) {
    c.FrameRect(r, clWindowFrame);
    c.FrameRect(r.Inflated(-1, -1), clWindowFrame);
    return;
  }
  c.FrameRect(r, state == cxbsNormal     ? clBtnText
                 : state == cxbsDisabled ? clBtnShadow
                                         : clHighlight);
}

void TlkUltraFlatLookAndFeelPainter::PaintTreeExpandButton(TlkPaintCanvas& c, const TRect& r,
                                                           TColor color, bool expanded) const {
  c.FrameRect(r, clBtnShadow);
  c.SetBrushColor(color == clDefault || color == clNone ? clBtnFace : color);
  c.FillRect(r.Inflated(-1, -1));
  PlusMinus(c, r, clBtnText, expanded);
  // Background painted later must not cover the button, so its area leaves the clip region.
  c.ExcludeClipRect(r);
}

void TlkUltraFlatLookAndFeelPainter::PaintCheckBoxFrame(TlkPaintCanvas& c, const TRect& r,
                                                        TlkPaintButtonState state) const {
  c.FrameRect(r, clBtnText);
  // The second ring has the face colour, so the border looks one pixel wide although two are
  // painted.
  c.FrameRect(r.Inflated(-1, -1), CheckBoxFaceColor(state));
}

void TlkUltraFlatLookAndFeelPainter::PaintHeaderFrame(TlkPaintCanvas& c, const TRect& r, unsigned,
                                                      unsigned sides) const {
  // Right and bottom are drawn in any case, left and top only if sides asks for them.
  c.FrameRect(r, clBtnText, (sides & (BF_LEFT | BF_TOP)) | BF_RIGHT | BF_BOTTOM);
}

// Where a left or upper neighbour exists, its right or bottom line serves as the shared border, so
// this cell leaves out its own. A cell with neither keeps all four sides.
unsigned TlkUltraFlatLookAndFeelPainter::HeaderSidesFor(unsigned neighbours) const {
  unsigned sides = BF_RECT;
  if (neighbours & BF_LEFT) sides &= ~BF_LEFT;
  if (neighbours & BF_TOP) sides &= ~BF_TOP;
  return sides;
}

void TlkUltraFlatLookAndFeelPainter::PaintFooterFrame(TlkPaintCanvas& c, const TRect& r) const {
  c.FrameRect(r, FooterSeparatorColor(), BF_RIGHT | BF_BOTTOM);
}

void TlkUltraFlatLookAndFeelPainter::PaintScrollBarPart(TlkPaintCanvas& c, const TRect& r,
                                                        bool horizontal, TlkPaintButtonState state,
                                                        TlkScrollBarPart part) const {
  PaintCaptionScrollBarPart(*this, c, r, horizontal, state, part);
}

void TlkUltraFlatLookAndFeelPainter::PaintSplitter(TlkPaintCanvas& c, const TRect& r,
                                                   bool horizontal,
                                                   const TlkDrawParams& params) const {
  const TRect rest = SplitterStep(c, r, horizontal, DefaultColor(42), DefaultColor(42));
  c.FillRectWithBorder(rest, params, 0, clDefault, 0);
}

void TlkUltraFlatLookAndFeelPainter::PaintGroupButton(TlkPaintCanvas& c, const TRect& r,
                                                      TColor frameColor, int index, int count,
                                                      TlkPaintButtonState state) const {
  const bool first = index == 0, last = index == count - 1;
  // Leaves one pixel for the group's outer frame at the top, the bottom and the two ends. For
  // index 0 of 3 and r {0, 0, 30, 20} the face is {1, 1, 30, 19}; in the normal state its own
  // frame shrinks it to {2, 2, 29, 18}, the insets that GroupButtonFrameWidths reports.
  TRect face{r.Left + (first ? 1 : 0), r.Top + 1, r.Right - (last ? 1 : 0), r.Bottom - 1};
  if (state == cxbsNormal || state == cxbsDisabled) {
    c.FrameRect(face, frameColor);
    face = face.Inflated(-1, -1);
  } else {
    if (!first) c.DC().FillRect({face.Left, face.Top, face.Left + 1, face.Bottom}, HotFrameColor());
    if (!last)
      c.DC().FillRect({face.Right - 1, face.Top, face.Right, face.Bottom}, HotFrameColor());
  }
  c.DC().FillRect(face, ButtonFaceColor(state));
}

void TlkUltraFlatLookAndFeelPainter::PaintHeaderCellPlain(TlkPaintCanvas& c, const TRect& bounds,
                                                          unsigned neighbours, unsigned sides,
                                                          TlkPaintButtonState state,
                                                          const TlkCellContent& content) const {
  // The copy lets the text bounds shrink by one while the caller's content stays as it was. The
  // frame comes after the content so that the content can't cover it.
  TlkCellContent inner = content;
  inner.TextBounds = content.TextBounds.Inflated(-1, -1);
  PaintContent(c, bounds, false, inner, state);
  PaintHeaderFrame(c, bounds.Inflated(-1, -1), neighbours, sides);
}

void TlkUltraFlatLookAndFeelPainter::PaintHeaderSectionFace(TlkPaintCanvas& c, const TRect& r,
                                                            TlkPaintButtonState state,
                                                            const TlkCellContent& content) const {
  TlkCellContent face = content;
  // Normal and default sections keep the caller's colours; the other states replace face and text
  // together so that they stay a matching pair.
  if (state == cxbsHot || state == cxbsPressed || state == cxbsDisabled) {
    face.Color = ButtonFaceColor(state);
    face.TextColor = ButtonGlyphColor(state);
  }
  TlkCustomLookAndFeelPainter::PaintHeaderSectionFace(c, r, state, face);
}

void TlkUltraFlatLookAndFeelPainter::PaintFilterDropDownButton(TlkPaintCanvas& c, const TRect& r,
                                                               TlkPaintButtonState state,
                                                               bool active) const {
  c.FrameRect(r, ButtonBorderColor(state));
  const TRect face = r.Inflated(-1, -1);
  c.DC().FillRect(face, ButtonFaceColor(state));
  PaintDropDownArrow(c, face, active ? RGB(0, 0, 255) : ButtonGlyphColor(state));
}

void TlkUltraFlatLookAndFeelPainter::PaintTabFrame(TlkPaintCanvas& c, const TRect& r, bool vertical,
                                                   unsigned, int edge, bool selected) const {
  TRect strip = r;
  // Horizontal tabs leave the bottom TabFrameWidth rows free, so a strip 24 rows high fills 23.
  if (!vertical) strip.Bottom -= TabFrameWidth(vertical);
  const bool selectedSide = selected && edge == (vertical ? 0 : 1);
  c.DC().FillRect(strip, selectedSide ? TabSideColor() : TabFrameColor());
}
