#include "bars/paint/drawing.h"

#include "barsext/look/colormix.h"

void DrawHighlightFrame(TDC& dc, const TRect& rect) { dc.FrameRect(rect, clHighlight); }

int TriangleArrowSize(const TRect& rect, bool down) {
  const int n = down ? rect.Width() - 8 : rect.Height() - 6;
  int size = (n - 1) / 2;
  if (n % 2 != 0) ++size;
  return std::max(size, 3);
}

std::array<QPoint, 3> TriangleArrowPoints(const TRect& rect, bool down, int s) {
  if (down) {
    const int x = (rect.Left + rect.Right - 2 * s + 1) / 2;
    const int y = (rect.Top + rect.Bottom - s) / 2;
    return {QPoint(x, y), QPoint(x + 2 * s - 2, y), QPoint(x + s - 1, y + s - 1)};
  }
  const int x = (rect.Left + rect.Right - s) / 2;
  const int y = (rect.Top + rect.Bottom - 2 * s + 1) / 2;
  return {QPoint(x, y), QPoint(x, y + 2 * s - 2), QPoint(x + s - 1, y + s - 1)};
}

void DrawSizedTriangleArrow(TDC& dc, const TRect& rect, bool down, int s, bool selected,
                            bool enabled, bool flat) {
  TColor color = clBtnText;
  if (!enabled)
    color = clBtnShadow;
  else if (selected)
    color = IsBtnFaceWhite() ? clBtnFace : clHighlightText;
  const std::array<QPoint, 3> points = TriangleArrowPoints(rect, down, s);
  dc.Polygon(points.data(), 3, color);
  if (enabled || flat) return;
  const int x = points[0].x(), y = points[0].y();
  if (down) {
    dc.Line(x + s, y + s - 1, x + 2 * s - 1, y, clBtnHighlight);
    dc.Line(x + s, y + s, x + 2 * s, y, clBtnHighlight);
  } else {
    dc.Line(x + s - 1, y + s, x, y + 2 * s - 1, clBtnHighlight);
    dc.Line(x + s, y + s, x, y + 2 * s, clBtnHighlight);
  }
}

void DrawTriangleArrow(TDC& dc, const TRect& rect, bool down, bool enabled, bool selected,
                       bool flat) {
  DrawSizedTriangleArrow(dc, rect, down, TriangleArrowSize(rect, down), selected, enabled, flat);
}
