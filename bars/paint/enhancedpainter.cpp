#include "bars/paint/enhancedpainter.h"

void TbxBarItemControlEnhancedPainter::DrawGrip(const TbxPaintedBar& bar, TDC& dc,
                                                const TRect& rect, const TbxBrush&) const {
  dc.DrawEdge(rect, BDR_RAISEDINNER, BF_RECT);
  if (!bar.ShowsGrip()) return;
  const TRect inner = rect.Inflated(-2, -2);
  const int start = GetGripIndent();
  const TRect finger = bar.IsVertical()
                           ? TRect{inner.Left + 1, inner.Top + start, inner.Right - 1,
                                   inner.Top + start + GetGripWidth()}
                           : TRect{inner.Left + start, inner.Top + 1,
                                   inner.Left + start + GetGripWidth(), inner.Bottom - 1};
  DrawGripFinger(bar, dc, finger, false);
}
