// The base painter's dock and bar-window backgrounds and frame widths.
#include "bars/paint/backgroundfill.h"
#include "bars/paint/painter.h"

// One width serves all four sides, whatever the bar.
QMargins TbxBarItemControlPainter::GetBorderWidths(const TbxPaintedBar&) const {
  const int width = GetBorderWidth();
  return {width, width, width, width};
}

void TbxBarItemControlPainter::DrawDockBackground(const TbxPaintedDock&, TDC& dc, const TRect& dest,
                                                  const TRect&, const TbxBrush& brush) const {
  FillWithBrush(dc, dest, brush);
}

// A docked bar takes its background from its dock, so brush counts only when Dock() is null.
void TbxBarItemControlPainter::DrawDockedBarBackground(const TbxPaintedBar& bar, TDC& dc,
                                                       const TRect& dest, const TRect& source,
                                                       const TbxBrush& brush) const {
  const TbxPaintedDock* dock = bar.Dock();
  if (!dock) {
    FillWithBrush(dc, dest, brush);
    return;
  }
  // Source is in the bar's coordinates and the dock expects its own, so it is shifted by the bar's
  // place there; this keeps a tiled picture running on unbroken from dock to bar. With the bar at
  // (40, 2), a source left of 5 becomes 45.
  const QPoint at = bar.PositionInDock();
  dock->DrawBackground(dc, dest, source.Offset(at.x(), at.y()));
}

void TbxBarItemControlPainter::DrawUndockedBarBackground(const TbxPaintedBar& bar, TDC& dc,
                                                         const TRect& dest, const TRect& source,
                                                         const TbxBrush& brush) const {
  const QImage picture = bar.Manager().BarBackgroundPicture();
  // The manager's picture wins over brush, which is used only when there is none.
  if (picture.isNull())
    FillWithBrush(dc, dest, brush);
  else
    TileBitmap(dc, dest, source, picture);
}

void TbxBarItemControlPainter::DrawBarControlBackground(const TbxPaintedBar&, TDC& dc,
                                                        const TRect& dest, const TRect&,
                                                        const TRect&, const TbxBrush& brush) const {
  FillWithBrush(dc, dest, brush);
}
