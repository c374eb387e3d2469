/*
 * Paints classic glyph faces, check marks, grips and the floating frame with system colours and
 * raised or sunken edges. Glyph painting is split: GetGlyphBrush only picks a brush, and
 * DrawGlyphFrame decides from the same kind of state whether an edge or an item frame goes round
 * the glyph. DrawGrip works out two fingers and hands them to DrawGripFinger, which also changes
 * the clip region of the TDC, so the order of painting matters there. Nothing is kept in the
 * painter between calls.
 */
#include "bars/paint/standardpainter.h"

#include "bars/paint/drawing.h"
#include "look/colormix.h"

TbxBrush TbxBarItemControlStandardPainter::GetGlyphBrush(const TbxPaintedItem& item,
                                                         TbxPaintType type,
                                                         const TbxGlyphState& state) const {
  const TbxPaintedBar& bar = item.Bar();
  // Down counts only on an enabled item. A disabled item that is down goes on to the tests below
  // and normally ends with the bar brush.
  if (state.Down && item.Enabled())
    return state.Selected ? GetPressedBrush(bar) : GetCheckedBrush(bar);
  if (state.Selected && state.NoGlyph && type == ptMenu) return GetSelectedBrush(bar);
  return bar.BarBrush();
}

void TbxBarItemControlStandardPainter::DrawCheckMark(const TbxPaintedItem& item, TDC& dc, int x,
                                                     int y, int scale) const {
  // One tick, moved down by k. At scale 1 and k 0 it goes from (x+1, y+2) down to (x+3, y+4), then
  // up towards (x+8, y-1); stacking strokes with rising k gives the tick its thickness.
  auto stroke = [&](int k, TColor color) {
    dc.MoveTo(x + scale, y + k + 2 * scale);
    dc.LineTo(x + 3 * scale, y + k + 4 * scale, color);
    dc.LineTo(x + 8 * scale, y + k - scale, color);
  };
  if (!item.Enabled()) {
    for (int k = 1; k <= 2 * scale; ++k) stroke(k, SystemColor(COLOR_BTNSHADOW));
    // These lines must follow the shadow strokes. At scale 1 they run from (x+4, y+6) to (x+9,
    // y+1) and from (x+4, y+7) to (x+9, y+2), just right of and below the lower shadow stroke,
    // which makes the mark look engraved.
    for (int i = 0; i < scale; ++i) {
      const TColor light = SystemColor(COLOR_BTNHIGHLIGHT);
      dc.Line(x + 3 * scale + 1, y + 7 * scale - 1 - i, x + 9 * scale, y + scale - i, light);
      dc.Line(x + 4 * scale, y + 7 * scale - i, x + 9 * scale, y + 2 * scale - i, light);
    }
    return;
  }
  const bool black = IsBtnFaceBlack();
  // The two colours swap on a black button face, so the body of the tick contrasts with it.
  const TColor middle = black ? clWhite : clBlack;
  const TColor last = black ? clBlack : clWhite;
  // k runs on through the three loops, so the bands lie under each other: at scale 1, silver at 0,
  // the middle colour at 1 and 2, the last colour at 3.
  int k = 0;
  for (int i = 0; i < scale; ++i) stroke(k++, clSilver);
  for (int i = 0; i < 2 * scale; ++i) stroke(k++, middle);
  for (int i = 0; i < scale; ++i) stroke(k++, last);
  dc.Line(x + scale - 1, y + 2 * scale + 1, x + scale - 1, y + 6 * scale - 1, last);
  dc.Line(x + 8 * scale, y - scale + 2, x + 8 * scale, y + 3 * scale, last);
}

void TbxBarItemControlStandardPainter::DrawGlyphFrame(const TbxPaintedItem& item, TDC& dc,
                                                      const TbxBrush& brush, bool fits,
                                                      const TRect& rect, TbxPaintType type,
                                                      const TbxGlyphState& state) const {
  // A selected menu row without a glyph gets no edge of its own, unless it is also down.
  if (state.Down || (state.Selected && !(state.NoGlyph && type == ptMenu))) {
    dc.DrawEdge(rect, state.Pressed || state.Down ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  } else if (fits) {
    // Down is false on this path, and Selected can be true only for a menu row without a glyph.
    const bool solid = state.Down || state.Selected || state.Pressed || item.RarelyUsed();
    DrawItemFrame(item, dc, rect, brush, solid);
  }
}

void TbxBarItemControlStandardPainter::DrawEmbossedRect(const TbxPaintedItem&, TDC& dc,
                                                        const TRect& rect) const {
  // The highlight goes first: the shadow then covers all of it but a one-pixel rim at the right
  // and bottom.
  dc.FillRect(rect.Offset(1, 1), clBtnHighlight);
  dc.FillRect(rect, clBtnShadow);
}

namespace {

// The finger `index` of a grip inside `inner`: `indent` from the leading edge, `width` thick,
// `inset` shorter at both ends.
TRect GripFinger(const TRect& inner, bool vertical, int indent, int width, int index, int inset) {
  // With indent 2 and width 3, finger 0 covers 2 to 5 and finger 1 covers 5 to 8, so they touch
  // without a gap.
  const int start = indent + index * width;
  if (vertical)
    return {inner.Left + inset, inner.Top + start, inner.Right - inset, inner.Top + start + width};
  return {inner.Left + start, inner.Top + inset, inner.Left + start + width, inner.Bottom - inset};
}

}  // namespace

void TbxBarItemControlStandardPainter::DrawGripFinger(const TbxPaintedBar& bar, TDC& dc,
                                                      const TRect& finger, bool cornerPixel) const {
  const TRect inside = dc.DrawEdge(finger, BDR_RAISEDINNER, BF_RECT);
  dc.FillRect(inside, clBtnFace);
  // Right and Bottom lie just outside the finger, hence the minus 1. An empty finger has no corner
  // to set.
  if (cornerPixel && !finger.IsEmpty()) {
    if (bar.IsVertical())
      dc.SetPixel(finger.Right - 1, finger.Top, clBtnHighlight);
    else
      dc.SetPixel(finger.Left, finger.Bottom - 1, clBtnHighlight);
  }
  // Later painting through this dc can't cover the finger, so whatever belongs on it must be drawn
  // before this call.
  dc.ExcludeClip(finger);
}

void TbxBarItemControlStandardPainter::DrawGrip(const TbxPaintedBar& bar, TDC& dc,
                                                const TRect& rect, const TbxBrush&) const {
  dc.DrawEdge(rect, BDR_RAISEDINNER, BF_RECT);
  if (!bar.ShowsGrip()) return;
  const TRect inner = rect.Inflated(-2, -2);
  for (int i = 0; i < 2; ++i)
    DrawGripFinger(
        bar, dc, GripFinger(inner, bar.IsVertical(), GetGripIndent(), GetGripWidth(), i, 0), true);
}

void TbxBarItemControlStandardPainter::DrawCloseButton(const TbxPaintedBar& bar, TDC& dc,
                                                       const TRect& rect) const {
  dc.FrameRect(rect, GetCaptionColor(bar, bar.Manager().FormActive()));
  DrawCaptionControl(dc, rect.Inflated(-1, -1), cgClose, bar.CloseButtonState() == 2, false, false);
}

void TbxBarItemControlStandardPainter::DrawFloatingFrame(const TbxPaintedBar&, TDC& dc,
                                                         const TRect& rect, int,
                                                         const TbxBrush&) const {
  // DrawEdge returns what is left inside the edge, so the two face-coloured rings nest within it
  // without overlapping.
  const TRect inner = dc.DrawEdge(rect, EDGE_RAISED, BF_RECT);
  dc.FrameRect(inner, clBtnFace);
  dc.FrameRect(inner.Inflated(-1, -1), clBtnFace);
}
