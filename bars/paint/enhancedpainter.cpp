/*
 * Adds to the standard look a raised bar edge with a single grip finger, and a mark made of a
 * small triangle and chevrons. The mark is painted triangle first, then handed to the base painter
 * for the chevrons. Bar orientation decides which axis each shape runs along, and narrow rows move
 * the shapes by a pixel.
 */
#include "bars/paint/enhancedpainter.h"

void TbxBarItemControlEnhancedPainter::DrawGrip(const TbxPaintedBar& bar, TDC& dc,
                                                const TRect& rect, const TbxBrush&) const {
  dc.DrawEdge(rect, BDR_RAISEDINNER, BF_RECT);
  if (!bar.ShowsGrip()) return;
  const TRect inner = rect.Inflated(-2, -2);
  const int start = GetGripIndent();
  // The finger starts start pixels into inner along the bar and is one pixel narrower on each side
  // across it: a horizontal rect from 0 to 24 high gives a finger from 3 to 21.
  const TRect finger = bar.IsVertical()
                           ? TRect{inner.Left + 1, inner.Top + start, inner.Right - 1,
                                   inner.Top + start + GetGripWidth()}
                           : TRect{inner.Left + start, inner.Top + 1,
                                   inner.Left + start + GetGripWidth(), inner.Bottom - 1};
  DrawGripFinger(bar, dc, finger, false);
}

void TbxBarItemControlEnhancedPainter::DrawChevronGlyph(const TbxPaintedBar& bar, TDC& dc,
                                                        const TRect& rect, int p) const {
  // Needs at least one point, since the first is read before the loop.
  auto polyline = [&dc](std::initializer_list<QPoint> points) {
    const QPoint* point = points.begin();
    dc.MoveTo(point->x(), point->y());
    for (++point; point != points.end(); ++point) dc.LineTo(point->x(), point->y(), clBtnText);
  };
  if (bar.IsVertical()) {
    const int w = bar.ClientWidth();
    polyline({{w - 8, p}, {w - 6, p + 2}, {w - 3, p - 1}});
    // The same line one pixel further along the bar makes the stroke two pixels thick.
    polyline({{w - 8, p + 1}, {w - 6, p + 3}, {w - 3, p}});
  } else {
    const int t = IsNarrowRow(bar, rect) ? 3 : 4;
    polyline({{p, t}, {p + 2, t + 2}, {p - 1, t + 5}});
    polyline({{p + 1, t}, {p + 3, t + 2}, {p, t + 5}});
  }
}

void TbxBarItemControlEnhancedPainter::DrawChevrons(const TbxPaintedBar& bar, TDC& dc,
                                                    const TRect& rect) const {
  DrawChevronsIn(bar, dc, rect, GetChevronColorIndex(bar));
}

void TbxBarItemControlEnhancedPainter::DrawChevronsIn(const TbxPaintedBar& bar, TDC& dc,
                                                      const TRect& rect, int colorIndex) const {
  const TColor color = SystemColor(colorIndex);
  if (bar.IsVertical()) {
    const int x = rect.Left + 5;
    const QPoint points[3] = {{x, rect.Top + 3}, {x, rect.Top + 7}, {x - 2, rect.Top + 5}};
    dc.Polygon(points, 3, color);
  } else {
    // With Left 0 and Bottom 22 in a normal row the corners are (3, 15), (7, 15) and (5, 17), a
    // triangle pointing down; on a vertical bar it points left.
    const int y = rect.Bottom - 7 + (IsNarrowRow(bar, rect) ? 1 : 0);
    const QPoint points[3] = {{rect.Left + 3, y}, {rect.Left + 7, y}, {rect.Left + 5, y + 2}};
    dc.Polygon(points, 3, color);
  }
  // The class name is required: an unqualified call would dispatch back to DrawChevrons of this
  // class and recurse without end.
  TbxBarItemControlPainter::DrawChevrons(bar, dc, rect);
}
