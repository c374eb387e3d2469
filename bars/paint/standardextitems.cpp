// The standard look's faces of the small buttons inside edit items.
#include "bars/paint/standardpainter.h"
#include "platform/style/edgeflags.h"

// Pressed counts only together with selected: an unselected button gets a frame in the bar's own
// brush, which merges with the fill inside it.
void TbxBarItemControlStandardPainter::DrawEditButton(const TbxPaintedItem& item, TDC& dc,
                                                      const TRect& rect, bool, bool selected,
                                                      bool pressed) const {
  const TbxBrush brush = item.Bar().BarBrush();
  if (selected)
    dc.DrawEdge(rect, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  else
    FrameWithBrush(dc, rect, brush);
  // Starts one pixel in, so the border just drawn stays.
  FillWithBrush(dc, rect.Inflated(-1, -1), brush);
}
