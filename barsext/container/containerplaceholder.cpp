/*
 * Frames the whole rectangle and hatches it one pixel further in, so that the hatch stays off the
 * frame.
 */
#include "barsext/container/containerplaceholder.h"

#include <QBrush>
#include <QPainter>

#include "platform/style/color.h"

void DrawContainerPlaceholder(TDC& dc, const TRect& rect) {
  dc.FrameRect(rect, clBtnShadow);
  const QBrush hatch(ColorToQColor(clBtnShadow), Qt::BDiagPattern);
  dc.Painter().fillRect(rect.Inflated(-1, -1).ToQRect(), hatch);
}
