/*
 * Holds the drawing steps that the looks share and leaves frames, widths and many of the colours
 * to virtual methods. The usual path for a button or cell is the frame, then the rectangle shrunk
 * by the frame width, then the face, and last the glyph or text. Methods set the brush, pen and
 * font they need on the canvas, and those that clear the brush for text switch it back before
 * returning. Glyphs are worked out in whole pixels on half-open rectangles, so rounding decides
 * where they sit.
 */
#include "look/lfpainter.h"

#include "look/painterresources.h"
#include "look/radioimages.h"
#include "platform/core/muldiv.h"

namespace {

TRect Shrunk(const TRect& r, int d) { return r.Inflated(-d, -d); }

// The longer side shrinks to the shorter, centred.
TRect Squared(TRect r) {
  // An odd remainder goes to the right or bottom: 20 by 11 leaves 9 columns, 4 before the square
  // and 5 after, so it spans 4 to 15.
  const int w = r.Width(), h = r.Height();
  if (w > h) {
    r.Left += (w - h) / 2;
    r.Right = r.Left + h;
  } else if (h > w) {
    r.Top += (h - w) / 2;
    r.Bottom = r.Top + w;
  }
  return r;
}

// Rounds up, 8 to 9, so that a triangle's base has a middle pixel for the tip to stand over.
int Odd(int n) { return n % 2 == 0 ? n + 1 : n; }

}  // namespace

TlkLookAndFeelKind LookAndFeelStyleToKind(TlkLookAndFeelStyle style) {
  switch (style) {
    case lfsFlat:
      return lfFlat;
    case lfsUltraFlat:
      return lfUltraFlat;
    case lfsOffice11:
      return lfOffice11;
    // Any style without a case of its own, the standard one included, ends up here; this kind also
    // selects the radio button images.
    default:
      return lfStandard;
  }
}

unsigned CellTextFlags(const TlkCellContent& content) {
  // Values other than those tested fall back to left and top. Word break and single line exclude
  // each other, so one of the two is set in every result.
  unsigned flags = content.HAlign == haRight    ? tfAlignRight
                   : content.HAlign == haCenter ? tfAlignHCenter
                                                : tfAlignLeft;
  flags |= content.VAlign == vaBottom   ? tfAlignBottom
           : content.VAlign == vaCenter ? tfAlignVCenter
                                        : tfAlignTop;
  flags |= content.MultiLine ? tfWordBreak : tfSingleLine;
  if (content.EndEllipsis) flags |= tfEndEllipsis;
  return flags;
}

void TlkCustomLookAndFeelPainter::PaintDropDownArrow(TlkPaintCanvas& c, const TRect& r,
                                                     TColor color) const {
  // The height of w / 2 + 1 makes the sides run at 45 degrees: a rectangle 16 wide gives w 9 and h
  // 5, so each row is two pixels shorter than the one above.
  const int w = Odd(r.Width() / 2), h = w / 2 + 1;
  const int x = (r.Left + r.Right - w) / 2, y = MulDiv(r.Top + r.Bottom - h, 1, 2);
  const QPoint points[] = {{x, y}, {x + w - 1, y}, {x + w / 2, y + h - 1}};
  c.SetBrushColor(color);
  c.SetPenColor(color);
  c.Polygon(points, 3);
}

void TlkCustomLookAndFeelPainter::PaintContent(TlkPaintCanvas& c, const TRect& bounds, bool,
                                               const TlkCellContent& content,
                                               TlkPaintButtonState) const {
  // A hook that returns true replaces the background fill. The text is drawn in either case, and
  // in content.TextBounds, which need not equal bounds.
  if (!content.Hook || !content.Hook(c, bounds)) {
    c.SetBrushColor(content.Color);
    c.FillRect(bounds);
  }
  PaintCellText(c, content, content.TextBounds, CellTextFlags(content));
}

void TlkCustomLookAndFeelPainter::PaintCellText(TlkPaintCanvas& c, const TlkCellContent& content,
                                                const TRect& bounds, unsigned flags, bool enabled) {
  if (content.Text.isEmpty()) return;
  c.SetFont(content.Font);
  c.SetFontColor(content.TextColor);
  // A clear brush keeps the text from painting a background over the face. It is switched back
  // below because later fills count on a solid brush.
  c.SetBrushClear(true);
  c.DrawText(content.Text, bounds, flags, enabled);
  c.SetBrushClear(false);
}

TRect TlkCustomLookAndFeelPainter::FooterCellInnerBounds(const TRect& r) const {
  return Shrunk(r, FooterCellFrameWidth());
}

TRect TlkCustomLookAndFeelPainter::FooterCellTextBounds(const TRect& r) const {
  // With a frame of 1, a cell from 0 to 100 has its inner part from 1 to 99 and its text from 3 to
  // 97.
  return Shrunk(FooterCellInnerBounds(r), 2);
}

TColor TlkCustomLookAndFeelPainter::DefaultColor(int slot) const {
  static constexpr TColor kColors[] = {
      RGB(255, 251, 240), clWindowText,       RGB(255, 251, 240),
      clWindowText,       clBtnShadow,  // 5-9
      clWindowText,       clWindowText,       clWindowText,
      clWindow,           clWindow,  // 10-14
      clWindow,           clWindowText,       clWindow,
      clWindowText,       clBtnShadow,  // 15-19
      clBtnHighlight,     clBtnText,          clBtnFace,
      clBtnText,          clBtnShadow,  // 20-24
      clBtnFace,          clBtnText,          clBtnShadow,
      clBtnFace,          clBtnFace,  // 25-29
      clBtnText,          clBtnShadow,        clBtnFace,
      clBtnFace,          clBtnText,  // 30-34
      RGB(0, 0, 255),     clBtnShadow,        clBtnFace,
      clHighlight,        clHighlightText,  // 35-39
      clWindow,           clWindowText,       RGB(255, 0, 0),
      clBtnFace,          RGB(255, 255, 213),  // 40-44
      clWindowText,       clHighlight,        clHighlightText,
      clBtnFace,          clBtnFace,  // 45-49
      clBtnText,          clBtnFace,  // 50-51
  };
  // Slot 36 follows 24 through the virtual method, so an override of 24 reaches both. The table's
  // own entry for 36 just holds the place.
  if (slot == 36) return DefaultColor(24);
  // The table starts at slot 5, so slot 24 is entry 19. Both limits have to move along with any
  // change to its length.
  return slot >= 5 && slot <= 51 ? kColors[slot - 5] : clNone;
}

// Up and down arrows take their size from the width alone, sideways ones from the height alone. In
// a long rectangle the arrow can therefore outgrow the shorter side, which is why several callers
// square it first.
void TlkCustomLookAndFeelPainter::Triangle(TlkPaintCanvas& c, TRect r, TColor color,
                                           TlkArrowDirection direction) {
  QPoint points[3];
  if (direction == adUp || direction == adDown) {
    // A square of 16 gives base 7 and height 4. Pointing down, the corners are (4, 6), (10, 6) and
    // (7, 9), so the rows shrink from 7 pixels to 1.
    const int b = Odd((r.Width() - 1) / 2), h = b / 2 + 1;
    const int x = r.Left + (r.Width() - b) / 2, y = r.Top + (r.Height() - h) / 2;
    if (direction == adDown) {
      points[0] = {x, y};
      points[1] = {x + b - 1, y};
      points[2] = {x + b / 2, y + h - 1};
    } else {
      points[0] = {x, y + h - 1};
      points[1] = {x + b - 1, y + h - 1};
      points[2] = {x + b / 2, y};
    }
  } else {
    const int b = Odd((r.Height() - 1) / 2), w = b / 2 + 1;
    const int x = r.Left + (r.Width() - w) / 2, y = r.Top + (r.Height() - b) / 2;
    if (direction == adRight) {
      points[0] = {x, y};
      points[1] = {x, y + b - 1};
      points[2] = {x + w - 1, y + b / 2};
    } else {
      points[0] = {x + w - 1, y};
      points[1] = {x + w - 1, y + b - 1};
      points[2] = {x, y + b / 2};
    }
  }
  c.SetBrushColor(color);
  c.SetPenColor(color);
  c.Polygon(points, 3);
}

void TlkCustomLookAndFeelPainter::PaintArrow(TlkPaintCanvas& c, const TRect& r, TColor color,
                                             TlkArrowDirection direction) const {
  Triangle(c, Squared(r), color, direction);
}

void TlkCustomLookAndFeelPainter::PaintArrowButton(TlkPaintCanvas& c, const TRect& r, bool asButton,
                                                   TlkArrowDirection direction,
                                                   TlkPaintButtonState state) const {
  if (asButton) {
    // With the frame or without it, the arrow is sized from the whole of r and does not shift when
    // pressed, unlike in PaintArrowGlyph.
    PaintButton(c, r, state);
  } else {
    c.SetBrushColor(ButtonFaceColor(state));
    c.FillRect(r);
  }
  Triangle(c, r, ButtonGlyphColor(state), direction);
}

void TlkCustomLookAndFeelPainter::PaintButton(TlkPaintCanvas& c, const TRect& r,
                                              TlkPaintButtonState state) const {
  // The face covers all of r, border included, so the frame has to come after it.
  c.SetBrushColor(ButtonFaceColor(state));
  c.FillRect(r);
  PaintButtonFrame(c, r, state);
}

void TlkCustomLookAndFeelPainter::PaintArrowGlyph(TlkPaintCanvas& c, const TRect& r,
                                                  TlkArrowDirection direction,
                                                  TlkPaintButtonState state) const {
  TRect square = Squared(r);
  if (state == cxbsPressed) square = square.Offset(ButtonPressedShift(), ButtonPressedShift());
  if (state == cxbsDisabled) {
    // The light copy lies one pixel down and right and goes first; the dark arrow over it leaves a
    // light rim, which makes the glyph look engraved.
    Triangle(c, square.Offset(1, 1), clBtnHighlight, direction);
    Triangle(c, square, clBtnShadow, direction);
  } else {
    Triangle(c, square, ButtonGlyphColor(state), direction);
  }
}

TRect TlkCustomLookAndFeelPainter::ButtonFocusBounds(const TRect& r) const {
  TRect focus = Shrunk(r, 4);
  // Taking 4 from each side leaves nothing of a button 8 pixels high or less, and the focus then
  // falls back to the whole button.
  return focus.IsEmpty() ? r : focus;
}

TRect TlkCustomLookAndFeelPainter::GroupButtonFrameWidths(int, int) const {
  const int w = ButtonFrameWidth(cxbsNormal);
  // Four border widths in the order left, top, right, bottom, not a rectangle on the canvas.
  return {w, w, w, w};
}

TColor TlkCustomLookAndFeelPainter::ButtonGlyphColor(TlkPaintButtonState state) const {
  return state == cxbsDisabled ? clBtnShadow : clBtnText;
}

// Frame, face and caption in one pass. r is a copy and narrows on the way. clDefault for either
// colour means the one that belongs to the state, and callers that draw their own glyph pass an
// empty caption.
void TlkCustomLookAndFeelPainter::PaintCaptionButton(TlkPaintCanvas& c, TRect r, TColor textColor,
                                                     TColor color, bool withFrame,
                                                     TlkPaintButtonState state,
                                                     const QString& caption) const {
  if (withFrame) {
    PaintButtonFrame(c, r, state);
    r = Shrunk(r, ButtonFrameWidth(state));
  }
  if (color == clDefault) color = ButtonFaceColor(state);
  c.SetBrushColor(color);
  c.FillRect(r);
  if (textColor == clDefault) textColor = ButtonGlyphColor(state);
  c.SetBrushClear(true);
  // The face is already filled, so from here on r only places the caption. A face from 3 to 20 is
  // 17 high: the bottom drops to 19 for an even height, then the top rises to 2 because 16 is
  // below 18.
  if (r.Height() % 2 != 0) --r.Bottom;
  if (r.Height() < 18) --r.Top;
  if (state == cxbsPressed) r = r.Offset(ButtonPressedShift(), ButtonPressedShift());
  if (!caption.isEmpty()) {
    c.SetFontColor(textColor);
    c.DrawText(caption, r, tfAlignHCenter | tfAlignVCenter | tfSingleLine | tfShowPrefix,
               state != cxbsDisabled);
  }
  c.SetBrushClear(false);
}

void TlkCustomLookAndFeelPainter::PlusMinus(TlkPaintCanvas& c, const TRect& r, TColor color,
                                            bool expanded) {
  // For a square from 0 to 9 the centre is 4 and half is 2, so the bars cover pixels 2 to 6. Both
  // bars take their length from the width, so r should be about square.
  const int cx = (r.Left + r.Right) / 2, half = (r.Right - r.Left - 4) / 2,
            y = (r.Top + r.Bottom) / 2;
  c.DC().FillRect({cx - half, y, cx + half + 1, y + 1}, color);
  if (!expanded) c.DC().FillRect({cx, y - half, cx + 1, y + half + 1}, color);
}

void TlkCustomLookAndFeelPainter::PaintSmallExpandButton(TlkPaintCanvas& c, const TRect& r,
                                                         TColor color, TColor frameColor,
                                                         bool expanded) const {
  c.FrameRect(r, frameColor);
  // Both special colours leave the inside as it is, so the cell's own background shows through.
  if (color != clNone && color != clDefault) {
    c.SetBrushColor(color);
    c.FillRect(Shrunk(r, 1));
  }
  PlusMinus(c, r, clBtnText, expanded);
}

TColor TlkCustomLookAndFeelPainter::CheckBoxFaceColor(TlkPaintButtonState state) const {
  return state == cxbsPressed || state == cxbsDisabled ? clBtnFace : clWindow;
}

void TlkCustomLookAndFeelPainter::PaintCheckBoxFace(TlkPaintCanvas& c, const TRect& r,
                                                    TColor markColor, bool checked,
                                                    TlkPaintButtonState state) const {
  c.SetBrushColor(CheckBoxFaceColor(state));
  c.FillRect(r);
  if (!checked) return;
  // In a face of 9 by 9, X is 7, Y is 5 and x0 is 3. The first stroke runs from (1, 3) to (3, 5)
  // and on towards (8, 0); two more, each a pixel lower, make the mark three pixels thick.
  const int X = r.Width() - 2, Y = r.Height() - 4, x0 = (r.Left + r.Right) / 2 - 1;
  c.SetPenColor(markColor);
  for (int k = 0; k < 3; ++k) {
    const int y0 = (r.Top + r.Bottom + Y) / 2 - 2 + k;
    c.MoveTo(x0 + 1 - X / 2, y0 - Y / 2);
    c.LineTo(x0, y0);
    c.LineTo(x0 + X / 2 + 2, y0 - Y);
  }
}

void TlkCustomLookAndFeelPainter::PaintCheckBox(TlkPaintCanvas& c, const TRect& r,
                                                TlkPaintButtonState state, bool checked) const {
  PaintCheckBoxFrame(c, r, state);
  // The face starts where the frame ends, so CheckBoxFrameWidth has to equal what
  // PaintCheckBoxFrame draws.
  PaintCheckBoxFace(c, Shrunk(r, CheckBoxFrameWidth()),
                    state == cxbsDisabled ? clGrayText : clBtnText, checked, state);
}

void TlkCustomLookAndFeelPainter::PaintRadioButton(TlkPaintCanvas& c, int x, int y,
                                                   TlkPaintButtonState state, bool checked,
                                                   bool focused, TColor backColor,
                                                   bool selected) const {
  GetRadioButtonImages().PaintImage(c, x, y, LookAndFeelStyleToKind(PainterStyle()), state, checked,
                                    focused, selected, backColor);
}

TRect TlkCustomLookAndFeelPainter::HeaderInnerBounds(const TRect& r, unsigned sides) const {
  const int w = HeaderFrameWidth();
  // Sides without a frame line give up no room, so the face reaches the edge there.
  return {r.Left + (sides & BF_LEFT ? w : 0), r.Top + (sides & BF_TOP ? w : 0),
          r.Right - (sides & BF_RIGHT ? w : 0), r.Bottom - (sides & BF_BOTTOM ? w : 0)};
}

void TlkCustomLookAndFeelPainter::PaintHeaderCell(TlkPaintCanvas& c, const TRect& bounds, bool,
                                                  unsigned neighbours, unsigned sides,
                                                  TlkPaintButtonState state,
                                                  const TlkCellContent& content) const {
  // Frame and inner bounds get the same sides, which keeps the face from covering a line or
  // leaving a gap. The frame comes first because a look may let its content run over it.
  PaintHeaderFrame(c, bounds, neighbours, sides);
  PaintContent(c, HeaderInnerBounds(bounds, sides), false, content, state);
}

int TlkCustomLookAndFeelPainter::HeaderHeightFor(int fontHeight) const {
  // A font 13 high with a frame of 1 gives 13 + 2 + 4 = 19.
  return fontHeight + 2 * HeaderFrameWidth() + 4;
}

void TlkCustomLookAndFeelPainter::PaintFooterCell(TlkPaintCanvas& c, const TRect& r,
                                                  const TlkCellContent& content) const {
  PaintFooterCellFrame(c, r);
  // The copy lets the text bounds be worked out from r; whatever the caller put in TextBounds is
  // not used.
  TlkCellContent inner = content;
  inner.TextBounds = FooterCellTextBounds(r);
  PaintContent(c, FooterCellInnerBounds(r), false, inner, cxbsNormal);
}

void TlkCustomLookAndFeelPainter::PaintCloseButton(TlkPaintCanvas& c, const TRect& r,
                                                   TlkPaintButtonState state) const {
  PaintButtonFrame(c, r, state);
  const TRect face = Shrunk(r, ButtonFrameWidth(cxbsNormal));
  c.SetBrushColor(ButtonFaceColor(state));
  c.FillRect(face);
  // The cross needs an odd size for its strokes to meet in one pixel: a button 16 wide gives 8,
  // which becomes 7.
  int n = CloseButtonSize().width() / 2;
  if (n % 2 == 0) --n;
  int x = (r.Left + r.Right - n) / 2, y = (r.Top + r.Bottom - n) / 2;
  if (state == cxbsPressed) ++x, ++y;
  const TColor color = ButtonGlyphColor(ButtonGlyphState(state));
  // Each diagonal covers n pixels because Line leaves out its end point, hence the targets one
  // step past the corner. The second pass, one column to the right, doubles the thickness.
  for (int d = 0; d < 2; ++d) {
    c.DC().Line(x + d, y, x + d + n, y + n, color);
    c.DC().Line(x + d, y + n - 1, x + d + n, y - 1, color);
  }
}

void PaintScrollPage(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state) {
  if (state == cxbsPressed)
    c.DC().FillDither(r, cl3DDkShadow, clBlack);
  else
    c.DC().FillDither(r, clBtnHighlight, clBtnFace);
}

void TlkCustomLookAndFeelPainter::PaintHeaderSection(TlkPaintCanvas& c, const TRect& r,
                                                     unsigned sides, TlkPaintButtonState state,
                                                     const TlkCellContent& content) const {
  // Frame, face and text are separate virtual steps, so a look can replace one and keep the
  // others.
  PaintHeaderSectionFrame(c, r, state, sides);
  PaintHeaderSectionFace(c, HeaderSectionInnerBounds(r, state), state, content);
}

void TlkCustomLookAndFeelPainter::PaintHeaderSectionFace(TlkPaintCanvas& c, const TRect& r,
                                                         TlkPaintButtonState state,
                                                         const TlkCellContent& content) const {
  c.DC().FillRect(r, content.Color);
  // The text goes by content.TextBounds, adjusted for the state, and not by the face rectangle r.
  PaintHeaderSectionText(c, HeaderSectionTextBounds(content.TextBounds, state), state, content);
}

void TlkCustomLookAndFeelPainter::PaintHeaderSectionText(TlkPaintCanvas& c, const TRect& r,
                                                         TlkPaintButtonState state,
                                                         const TlkCellContent& content) const {
  PaintCellText(c, content, r, CellTextFlags(content), state != cxbsDisabled);
}

TRect TlkCustomLookAndFeelPainter::HeaderOuterBounds(const TRect& r, unsigned neighbours,
                                                     unsigned sides) const {
  // These are the sides asked for that the look does not draw beside such neighbours. The cell
  // grows over them: if just the left one is left out and the frame is 1, Left moves from 50 to
  // 49.
  const unsigned left = sides & ~HeaderSidesFor(neighbours);
  const int w = HeaderFrameWidth();
  return {r.Left - (left & BF_LEFT ? w : 0), r.Top - (left & BF_TOP ? w : 0),
          r.Right + (left & BF_RIGHT ? w : 0), r.Bottom + (left & BF_BOTTOM ? w : 0)};
}

int TlkCustomLookAndFeelPainter::HeaderWidthFor(TlkPaintCanvas& c, unsigned sides,
                                                const QFont& font, const QString& text) const {
  c.SetFont(font);
  int width = c.TextWidth(text) + 4;
  if (sides & BF_LEFT) width += HeaderFrameWidth();
  if (sides & BF_RIGHT) width -= HeaderFrameWidth();
  return width;
}

void TlkCustomLookAndFeelPainter::PaintMoveButton(TlkPaintCanvas& c, const TRect& r,
                                                  TlkPaintButtonState state) const {
  PaintButtonFrame(c, r, state);
  const TRect face = Shrunk(r, ButtonFrameWidth(state));
  c.DC().FillRect(face, ButtonFaceColor(state));
  PaintMoveGlyph(c, face, state);
}

void TlkCustomLookAndFeelPainter::PaintMoveGlyph(TlkPaintCanvas& c, const TRect& r,
                                                 TlkPaintButtonState state) const {
  const TRect g = Shrunk(r, 1);
  if (g.IsEmpty()) return;
  const int midX = (g.Left + g.Right) / 2, midY = (g.Top + g.Bottom) / 2;
  const bool disabled = state == cxbsDisabled;
  // Draws the cross of lines and its four end pixels, moved by d. The lines stop one pixel short
  // at both ends to leave room for the ends' own colour.
  auto glyph = [&](int d, TColor lines, TColor ends) {
    c.DC().FillRect({g.Left + 1 + d, midY + d, g.Right - 1 + d, midY + 1 + d}, lines);
    c.DC().FillRect({midX + d, g.Top + 1 + d, midX + 1 + d, g.Bottom - 1 + d}, lines);
    c.SetPixel(g.Left + d, midY + d, ends);
    c.SetPixel(g.Right - 1 + d, midY + d, ends);
    c.SetPixel(midX + d, g.Top + d, ends);
    c.SetPixel(midX + d, g.Bottom - 1 + d, ends);
  };
  const TColor color = DefaultColor(11);
  // The copy at offset 1 goes below the one at 0. Enabled, both have one colour and the lines come
  // out two pixels thick; disabled, the light copy shows as a rim.
  glyph(1, disabled ? clBtnHighlight : color, disabled ? clBtnHighlight : color);
  glyph(0, disabled ? clBtnShadow : color, disabled ? clBtnHighlight : color);
}

void TlkCustomLookAndFeelPainter::PaintGroupButton(TlkPaintCanvas& c, const TRect& r, TColor, int,
                                                   int, TlkPaintButtonState state) const {
  PaintCaptionButton(c, r, clDefault, clDefault, true, state, QString());
}

void TlkCustomLookAndFeelPainter::PaintGroupToggleButton(TlkPaintCanvas& c, const TRect& r,
                                                         TlkPaintButtonState state,
                                                         bool expanded) const {
  PaintCaptionButton(c, r, clDefault, clDefault, true, state, QString());
  // Two chevrons of three-pixel arms, two lines thick, with a gap between them.
  const TColor color = ButtonGlyphColor(state);
  // Each chevron is four rows high, so the pair fills eight rows, from four above the middle to
  // three below it.
  const int cx = (r.Left + r.Right) / 2, top = (r.Top + r.Bottom) / 2 - 4;
  for (int chevron = 0; chevron < 2; ++chevron)
    for (int line = 0; line < 2; ++line) {
      const int y = top + 4 * chevron + line;
      // An expanded group has the tips above the arms, so the chevrons point up; a collapsed one
      // has them two rows below and points down.
      const int tipY = expanded ? y : y + 2, armY = expanded ? y + 2 : y;
      c.DC().Line(cx - 3, armY, cx, tipY, color);
      c.DC().Line(cx, tipY, cx + 3, armY, color);
      // Line stops before its end point, so the right arm needs this pixel to be as long as the
      // left one.
      c.SetPixel(cx + 3, armY, color);
    }
}

void TlkCustomLookAndFeelPainter::CaptionArrows(TlkPaintCanvas& c, TRect r, int arrows,
                                                int sideWidth) const {
  r.Top += FrameWidth() + 1;
  r.Bottom -= 1;
  // For rows 2 to 20 the height is 18, so half is 10, the base 12 and the tip 6 columns out. The
  // triangle then spans rows 6 to 17 with its tip in row 11.
  int half = r.Height() / 2;
  if (r.Height() % 2 == 0) ++half;
  const int base = half + 2, tip = half / 2 + 1, y = (r.Top + r.Bottom - half) / 2;
  auto arrow = [&](int x, int towards) {
    const QPoint points[] = {{x, y}, {x, y + base - 1}, {x + towards * tip, y + (base - 1) / 2}};
    c.SetBrushColor(clWindowText);
    c.SetPenColor(clWindowText);
    c.Polygon(points, 3);
  };
  // Bit 1 is the left arrow and bit 2 the right one. Each base stands at the inner edge of a band
  // sideWidth wide and the tip points outwards: with Left 0, sideWidth 16 and a tip of 6, from
  // column 15 to column 9.
  if (arrows & 1) arrow(r.Left + sideWidth - 1, -1);
  if (arrows & 2) arrow(r.Right - sideWidth, 1);
}

void TlkCustomLookAndFeelPainter::PaintCaptionWithArrows(TlkPaintCanvas& c, const TRect& r,
                                                         unsigned neighbours, int arrows,
                                                         int sideWidth,
                                                         const TlkCellContent& content) const {
  // The whole cell is painted first, text included, so the arrows end up on top.
  PaintHeaderCell(c, r, false, neighbours, HeaderSidesFor(neighbours), cxbsNormal, content);
  CaptionArrows(c, r, arrows, sideWidth);
}

void TlkCustomLookAndFeelPainter::SortTriangle(TlkPaintCanvas& c, const TRect& r, QSize size,
                                               bool ascending, TColor light, TColor dark) {
  const int w = size.width(), h = size.height();
  const int x = r.Left + (r.Width() - w) / 2, y = r.Top + (r.Height() - h) / 2;
  const int apexX = x + w / 2;
  if (ascending) {
    // Line omits its end point, so the base, drawn to x + w, fills the corner this side leaves
    // open. The dark left side comes last and takes the tip.
    c.DC().Line(apexX, y, x + w - 1, y + h - 1, light);  // right side
    c.DC().Line(x, y + h - 1, x + w, y + h - 1, light);  // base
    c.DC().Line(apexX, y, x, y + h - 1, dark);           // left side
  } else {
    c.DC().Line(x + w - 1, y, apexX, y + h - 1, light);
    c.DC().Line(x, y, x + w, y, dark);
    c.DC().Line(x, y, apexX, y + h - 1, dark);
  }
}

void TlkCustomLookAndFeelPainter::PaintPinButton(TlkPaintCanvas& c, const TRect& r, TColor color,
                                                 bool pinned, TlkPaintButtonState state) const {
  PaintButtonFrame(c, r, state);
  const TRect face = Shrunk(r, ButtonFrameWidth(state));
  // A caller's own colour holds for every state; clDefault lets the face change with the state.
  c.DC().FillRect(face, color == clDefault ? ButtonFaceColor(state) : color);
  const QImage& pin = PinBitmap(pinned ? 0 : 1);
  int x = (face.Left + face.Right - pin.width()) / 2,
      y = (face.Top + face.Bottom - pin.height()) / 2;
  if (state == cxbsPressed) ++x, ++y;
  c.Draw(x, y, pin);
}

namespace {

void DrawIndicator(TlkPaintCanvas& c, const TRect& r, int kind) {
  const QImage& image = IndicatorImage(kind);
  // A kind without a picture leaves the cell as it was painted.
  if (image.isNull()) return;
  c.Draw((r.Left + r.Right - image.width()) / 2, (r.Top + r.Bottom - image.height()) / 2, image);
}

}  // namespace

void TlkCustomLookAndFeelPainter::PaintIndicatorCell(TlkPaintCanvas& c, const TRect& r, int kind,
                                                     const TlkCellContent& content) const {
  // The sides are those of a cell with neighbours above and below, yet the frame itself is told of
  // none. The picture must come after the cell, whose face would cover it.
  PaintHeaderCell(c, r, false, 0, HeaderSidesFor(BF_TOP | BF_BOTTOM), cxbsNormal, content);
  DrawIndicator(c, r, kind);
}

void TlkCustomLookAndFeelPainter::PaintIndicatorCellPlain(TlkPaintCanvas& c, const TRect& r,
                                                          int kind,
                                                          const TlkCellContent& content) const {
  PaintHeaderCellPlain(c, r, 0, BF_RECT, cxbsNormal, content);
  DrawIndicator(c, r, kind);
}
