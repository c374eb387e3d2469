/*
 * Computes the top-left corner of a window hung from a mark, flipping or clamping it into an area.
 */
#include "bars/customize/quickplacement.h"

#include <algorithm>

QPoint QuickControlPlace(const TRect& mark, QSize size, TbxBarDockingStyle ownerStyle,
                         bool belowLeft, const TRect& area) {
  const int w = size.width(), h = size.height();
  if (ownerStyle == dsLeft || ownerStyle == dsRight) {
    int x = mark.Right;
    // With a mark from 1890 to 1900, width 150 and area right 1920, 2050 overruns, so x becomes
    // 1740.
    if (x + w > area.Right) x = mark.Left - w;
    return {x, std::max(area.Top, std::min(mark.Top, area.Bottom - h))};
  }
  QPoint p = ownerStyle == dsNone && belowLeft ? QPoint(mark.Left, mark.Bottom)
                                               : QPoint(mark.Right - w, mark.Bottom);
  p.setX(std::max(area.Left, std::min(p.x(), area.Right - w)));
  if (p.y() + h > area.Bottom) p.setY(mark.Top - h);
  return p;
}
