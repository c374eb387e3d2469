/*
 * Draws the two-pixel borders of the classic controls by nesting one-pixel rings: one round the
 * rectangle, the next round the same rectangle shrunk by one. The number of rings must agree with
 * the frame widths in the class declaration, which are separate constants. Splitters and scroll
 * arrows go through the free helpers SplitterStep and ScrollArrowDirection, which the themed
 * painter calls too. Brush and clip region belong to the canvas, so the order of drawing matters.
 */
#include "look/lfstandardpainter.h"

// Bounds are half-open, so the last row is Bottom - 1. A horizontal {0, 0, 100, 6} gets rows 0 and
// 5 filled and returns {-1, 1, 101, 5}, ready for a second step inside the first.
TRect SplitterStep(TlkPaintCanvas& c, const TRect& r, bool horizontal, TColor first,
                   TColor second) {
  if (horizontal) {
    c.DC().FillRect({r.Left, r.Top, r.Right, r.Top + 1}, first);
    c.DC().FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, second);
    return {r.Left - 1, r.Top + 1, r.Right + 1, r.Bottom - 1};
  }
  c.DC().FillRect({r.Left, r.Top, r.Left + 1, r.Bottom}, first);
  c.DC().FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, second);
  return {r.Left + 1, r.Top - 1, r.Right - 1, r.Bottom + 1};
}

// Any part other than sbpLineUp counts as the forward arrow, so callers must sort out thumb and
// page parts first.
TlkArrowDirection ScrollArrowDirection(bool horizontal, TlkScrollBarPart part) {
  if (horizontal) return part == sbpLineUp ? adLeft : adRight;
  return part == sbpLineUp ? adUp : adDown;
}

TColor TlkStandardLookAndFeelPainter::DefaultColor(int slot) const {
  return slot == 44 ? clWindow : TlkCustomLookAndFeelPainter::DefaultColor(slot);
}

void TlkStandardLookAndFeelPainter::PaintFrame(TlkPaintCanvas& c, const TRect& r) const {
  c.DrawBorders(r, clBtnShadow, clBtnHighlight, BF_RECT);
  c.DrawBorders(r.Inflated(-1, -1), cl3DDkShadow, cl3DLight, BF_RECT);
}

// A pressed button has a black ring and one shadow ring, two pixels in all; a default button has
// the black ring and two bevel rings, three in all; the other states have just the bevel. These
// totals match ButtonFrameWidth.
void TlkStandardLookAndFeelPainter::PaintButtonFrame(TlkPaintCanvas& c, const TRect& r,
                                                     TlkPaintButtonState state) const {
  TRect inner = r;
  if (state == cxbsPressed || state == cxbsDefault) {
    c.FrameRect(inner, clBlack);
    inner = inner.Inflated(-1, -1);
  }
  if (state == cxbsPressed) {
    c.DrawBorders(inner, clBtnShadow, clBtnShadow, BF_RECT);
    return;
  }
  c.DrawBorders(inner, clBtnHighlight, cl3DDkShadow, BF_RECT);
  c.DrawBorders(inner.Inflated(-1, -1), cl3DLight, clBtnShadow, BF_RECT);
}

void TlkStandardLookAndFeelPainter::PaintTreeExpandButton(TlkPaintCanvas& c, const TRect& r,
                                                          TColor color, bool expanded) const {
  c.DrawEdge(r, false, false, BF_LEFT | BF_TOP);
  c.DrawEdge(r, false, true, BF_RIGHT | BF_BOTTOM);
  c.DrawEdge({r.Left, r.Top, r.Right - 1, r.Bottom - 1}, false, false, BF_RIGHT | BF_BOTTOM);
  c.SetBrushColor(color == clDefault || color == clNone ? clBtnFace : color);
  c.FillRect({r.Left + 1, r.Top + 1, r.Right - 2, r.Bottom - 2});
  PlusMinus(c, r, clBtnText, expanded);
  // Takes the button out of the clip region so that a background painted afterwards leaves it
  // alone; whatever should show on the button has to be drawn before this.
  c.ExcludeClipRect(r);
}

void TlkStandardLookAndFeelPainter::PaintCheckBoxFrame(TlkPaintCanvas& c, const TRect& r,
                                                       TlkPaintButtonState) const {
  c.DrawBorders(r, cl3DDkShadow, cl3DLight, BF_RECT);
  c.DrawBorders(r.Inflated(-1, -1), clBtnShadow, clBtnHighlight, BF_RECT);
}

void TlkStandardLookAndFeelPainter::PaintScrollBarPart(TlkPaintCanvas& c, const TRect& r,
                                                       bool horizontal, TlkPaintButtonState state,
                                                       TlkScrollBarPart part) const {
  if (r.IsEmpty() || (part == sbpThumb && state == cxbsDisabled)) return;
  if (state == cxbsHot) state = cxbsNormal;
  if (part == sbpPageUp || part == sbpPageDown) return PaintScrollPage(c, r, state);
  if (part != sbpLineUp && part != sbpLineDown && part != sbpThumb) return;
  // The thumb keeps its raised border while pressed; only the arrow buttons sink.
  const bool pressed = state == cxbsPressed && part != sbpThumb;
  c.SetBrushColor(clBtnFace);
  c.FillRect(r);
  if (pressed) {
    c.DrawBorders(r, clBtnShadow, clBtnShadow, BF_RECT);
  } else {
    c.DrawBorders(r, clBtnFace, cl3DDkShadow, BF_RECT);
    c.DrawBorders(r.Inflated(-1, -1), clBtnHighlight, clBtnShadow, BF_RECT);
  }
  if (part == sbpThumb) return;
  TRect glyph = r.Inflated(-2, -2);
  if (pressed) glyph = glyph.Offset(1, 1);
  const TlkArrowDirection direction = ScrollArrowDirection(horizontal, part);
  if (state == cxbsDisabled) {
    // The highlight copy goes first, one pixel down and right, and the shadow copy partly covers
    // it, which gives the engraved look. In the other order the highlight would cover the arrow.
    Triangle(c, glyph.Offset(1, 1), clBtnHighlight, direction);
    Triangle(c, glyph, clBtnShadow, direction);
  } else {
    Triangle(c, glyph, clBtnText, direction);
  }
}

void TlkStandardLookAndFeelPainter::PaintSplitter(TlkPaintCanvas& c, const TRect& r,
                                                  bool horizontal,
                                                  const TlkDrawParams& params) const {
  TRect rest = SplitterStep(c, r, horizontal, clBtnFace, cl3DDkShadow);
  rest = SplitterStep(c, rest, horizontal, clBtnHighlight, clBtnShadow);
  c.FillRectWithBorder(rest, params, 0, clDefault, 0);
}

void TlkStandardLookAndFeelPainter::PaintHeaderSectionFrame(TlkPaintCanvas& c, const TRect& r,
                                                            TlkPaintButtonState state,
                                                            unsigned sides) const {
  if (state == cxbsPressed) return c.DrawBorders(r, clBtnShadow, clBtnShadow, sides);
  c.DrawBorders(r, clBtnHighlight, cl3DDkShadow, sides);
  c.DrawBorders(r.Inflated(-1, -1), cl3DLight, clBtnShadow, sides);
}

void TlkStandardLookAndFeelPainter::PaintCaptionWithArrows(TlkPaintCanvas& c, const TRect& r,
                                                           unsigned neighbours, int arrows,
                                                           int sideWidth,
                                                           const TlkCellContent& content) const {
  // A side with a neighbour gets no black line, and the cell reaches that edge. With neighbours
  // BF_LEFT, {0, 0, 100, 20} gives an inner rectangle of {0, 1, 99, 19}; the top and bottom lines
  // stay in either case.
  const unsigned sides = BF_RECT & ~(neighbours & (BF_LEFT | BF_RIGHT));
  c.FrameRect(r, clBlack, sides);
  const TRect inner{r.Left + (sides & BF_LEFT ? 1 : 0), r.Top + 1,
                    r.Right - (sides & BF_RIGHT ? 1 : 0), r.Bottom - 1};
  PaintHeaderCell(c, inner, false, neighbours, HeaderSidesFor(neighbours), cxbsNormal, content);
  CaptionArrows(c, inner, arrows, sideWidth);
}
