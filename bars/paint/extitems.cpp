// The base painter's drawing of the extended items: static borders, the colour button and
// swatches, spin buttons, progress bars and in-place sub items.
#include <algorithm>

#include "bars/paint/painter.h"
#include "look/colormix.h"
#include "platform/core/muldiv.h"
#include "platform/style/edgeflags.h"

// Returns the area left for the content. In styles 1 to 3 width sets just the inset, not the
// thickness of the edge; style 4 ignores it and returns what is left inside its two nested edges.
// An unknown style draws nothing and gives rect back.
TRect TbxBarItemControlPainter::DrawStaticBorder(const TbxPaintedItem&, TDC& dc, const TRect& rect,
                                                 int width, int style) const {
  switch (style) {
    case 1:
      dc.DrawEdge(rect, BDR_SUNKENOUTER, BF_RECT);
      return rect.Inflated(-width, -width);
    case 2:
      dc.DrawEdge(rect, BDR_RAISEDINNER, BF_RECT);
      return rect.Inflated(-width, -width);
    case 3:
      dc.DrawEdge(rect, EDGE_ETCHED, BF_RECT);
      return rect.Inflated(-width, -width);
    case 4: {
      const TRect inner = dc.DrawEdge(rect, BDR_RAISEDINNER, BF_RECT);
      return dc.DrawEdge(inner, BDR_SUNKENOUTER, BF_RECT);
    }
    default:
      return rect;
  }
}

// The second frame is one row shorter at top and bottom but keeps the same sides, so inner lies
// one pixel in horizontally and two vertically. A 20 by 20 rect at the origin gives inner from (1,
// 2) to (19, 18).
TRect TbxBarItemControlPainter::DrawColorComboButton(const TbxPaintedItem& item, TDC& dc,
                                                     const TRect& rect, bool selected,
                                                     bool pressed) const {
  const TbxBrush brush = item.Bar().BarBrush();
  DrawItemFrame(item, dc, rect, brush, false);
  const TRect second = rect.Inflated(0, -1);
  DrawItemFrame(item, dc, second, brush, false);
  const TRect inner = second.Inflated(-1, -1);
  DrawEditButton(item, dc, inner, item.Enabled(), selected, pressed);
  // Three dots and the four spaces around them share the width, hence 7. An inner width of 18
  // gives d = 2, a dot row from 14 to 16 and dots at x = 3, 7 and 11. Below a width of 7, d is 0
  // and the dots are empty.
  const int d = inner.Width() / 7;
  TRect row{inner.Left, inner.Bottom - 2 * d, inner.Right, inner.Bottom - d};
  if (pressed) row = ShiftPressedContainerContent(row, true);
  DrawColorButtonDots(item, dc, row, d, selected && IsBtnFaceWhite() ? clBtnFace : clBtnText);
  return inner;
}

void TbxBarItemControlPainter::DrawColorButtonDots(const TbxPaintedItem& item, TDC& dc,
                                                   const TRect& row, int d, TColor color) const {
  for (int i = 0; i < 3; ++i) {
    const int left = row.Left + d + 2 * d * i;
    const TRect dot{left, row.Top, left + d, row.Bottom};
    if (item.Enabled())
      dc.FillRect(dot, color);
    else
      DrawEmbossedRect(item, dc, dot);
  }
}

// Two nested one-pixel frames surround the colour, which therefore starts two pixels inside rect.
void TbxBarItemControlPainter::DrawColorSwatch(TDC& dc, const TRect& rect, TColor background,
                                               TColor color) {
  dc.FrameRect(rect, background);
  const TRect inner = rect.Inflated(-1, -1);
  dc.FrameRect(inner, clBtnShadow);
  dc.FillRect(inner.Inflated(-1, -1), color);
}

// Just the left and right columns are painted, so the returned rectangle keeps its full height for
// the two buttons.
TRect TbxBarItemControlPainter::DrawSpinButtonsFrame(const TbxPaintedItem& item, TDC& dc,
                                                     const TRect& rect) const {
  const TbxBrush brush = item.Bar().BarBrush();
  DrawItemBackground(item, dc, {rect.Left, rect.Top, rect.Left + 1, rect.Bottom}, brush, false);
  DrawItemBackground(item, dc, {rect.Right - 1, rect.Top, rect.Right, rect.Bottom}, brush, false);
  return rect.Inflated(-1, 0);
}

// Kind 1 is the upper button and any other value the lower, which takes the remaining rows: a
// height of 21 with Extent 10 splits into 0 to 10 and 10 to 21. A positive upExtra stretches the
// upper face over the first rows of the lower.
TRect TbxBarItemControlPainter::SpinButtonFace(const TRect& rect, const TbxSpinButton& button,
                                               int upExtra) {
  TRect face = rect;
  if (button.Kind == 1)
    face.Bottom = rect.Top + button.Extent + upExtra;
  else
    face.Top = rect.Top + button.Extent;
  return face;
}

// ArrowOffset serves both as the left margin and as the arrow height when centring. For a face
// from 0 to 10 with offset 3 and width 5, the up arrow has its base at y = 3 + 2 = 5 and its tip
// at (5, 3); the down arrow has its base at 3 and its tip at (5, 5).
std::array<QPoint, 3> TbxBarItemControlPainter::SpinArrowPoints(const TRect& face,
                                                                const TbxSpinButton& button,
                                                                bool moved) {
  const bool up = button.Kind == 1;
  const int offset = button.ArrowOffset, width = button.ArrowWidth;
  const int shift = moved ? 1 : 0;
  const int x = face.Left + offset + shift;
  const int y = (face.Top + face.Bottom - offset) / 2 + (up ? offset - 1 : 0) + shift;
  return {QPoint(x, y), QPoint(x + width - 1, y),
          QPoint(x + width / 2, up ? y - width / 2 : y + width / 2)};
}

void TbxBarItemControlPainter::DrawSpinButton(const TbxPaintedItem& item, TDC& dc,
                                              const TRect& rect,
                                              const TbxSpinButton& button) const {
  // The pressed flag is shared by the pair, so the kind must match too, or both buttons would look
  // pressed.
  const bool pressed = button.Pressed && button.PressedKind == button.Kind;
  const TRect face = SpinButtonFace(rect, button, 0);
  DrawEditButton(item, dc, face, item.Enabled(), button.Selected, pressed);
  if (button.ArrowWidth < 1) return;
  std::array<QPoint, 3> points = SpinArrowPoints(face, button, pressed);
  if (item.Enabled()) {
    dc.Polygon(points.data(), 3, clBtnText);
    return;
  }
  for (QPoint& point : points) point += QPoint(1, 1);
  dc.Polygon(points.data(), 3, clBtnHighlight);
  // The loop above moved the points for the highlight copy, so they are computed afresh before the
  // shadow arrow is drawn over it.
  points = SpinArrowPoints(face, button, pressed);
  dc.Polygon(points.data(), 3, clBtnShadow);
}

// Paints each pixel between start and stop once, as bar colour or as background, so no prior erase
// is needed. A vertical bar fills from the top down.
void TbxBarItemControlPainter::DrawProgressBar(const TbxPaintedItem& item, TDC& dc,
                                               const TRect& rect, const TbxProgressBar& bar) const {
  const bool vertical = bar.Vertical;
  const int start = vertical ? rect.Top : rect.Left;
  const int stop = vertical ? rect.Bottom : rect.Right;
  const int thickness = vertical ? rect.Width() : rect.Height();
  // The clamp keeps a position outside Min to Max within the bar. For a length of 200, Min 0, Max
  // 100 and Position 25, end is start + 50.
  const int end = std::clamp(
      start + MulDiv(stop - start, bar.Position - bar.Min, bar.Max - bar.Min), start, stop);
  const TbxBrush background = item.Bar().BarBrush();
  // The part of the bar from `from` to `to` along it.
  const auto part = [&](int from, int to) {
    return vertical ? TRect{rect.Left, from, rect.Right, to}
                    : TRect{from, rect.Top, to, rect.Bottom};
  };
  if (bar.Solid) {
    dc.FillRect(part(start, end), bar.Color);
  } else {
    // Blocks are two thirds of the thickness with two-pixel gaps, and the last is cut off at end.
    // A thickness of 18 gives blocks of 12: with end at 50 they run 0 to 12, 14 to 26, 28 to 40
    // and 42 to 50.
    const int block = std::max(1, MulDiv(thickness, 2, 3));
    for (int at = start; at < end; at += block + 2) {
      const int blockEnd = std::min(at + block, end);
      dc.FillRect(part(at, blockEnd), bar.Color);
      if (blockEnd < end)
        DrawItemBackground(item, dc, part(blockEnd, std::min(blockEnd + 2, end)), background,
                           false);
    }
  }
  if (end < stop) DrawItemBackground(item, dc, part(end, stop), background, false);
}

void TbxBarItemControlPainter::DrawInPlaceSubItem(const TbxPaintedItem& item, TDC& dc,
                                                  const TRect& rect, bool selected, bool expanded,
                                                  int arrowSize) const {
  const TbxPaintedBar& bar = item.Bar();
  // The bottom row keeps the bar brush and so separates this item from what lies below; the band
  // and caption stop above it.
  FillWithBrush(dc, {rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom}, bar.BarBrush());
  const TRect band{rect.Left, rect.Top, rect.Right, rect.Bottom - 1};
  FillWithBrush(dc, band, selected ? GetSelectedBrush(bar) : GetInPlaceSubItemBrush());
  DrawCaption(item, dc, item.Caption(), {band.Left + 5, band.Top, band.Right, band.Bottom}, 0,
              item.Enabled(), selected, false, true, selected);
  // A disabled item gets its caption but no arrow.
  if (!item.Enabled()) return;
  // A square at the right end when expanded; when collapsed its left edge moves in by arrowSize. A
  // rect 100 wide and 20 high with arrowSize 4 gives 80 to 100 or 84 to 100.
  const TRect arrow{rect.Right - rect.Height() + (expanded ? 0 : arrowSize), rect.Top, rect.Right,
                    rect.Bottom};
  DrawArrow(dc, arrow, expanded, arrowSize, true, true);
}
