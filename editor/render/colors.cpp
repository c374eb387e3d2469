/*
 * Paints a gradient as a row of plain filled bands, each with its own colour between the two ends.
 */
#include "editor/render/colors.h"

#include <QPainter>
#include <algorithm>

#include "platform/core/muldiv.h"

void PaintGradientSteps(QPainter& painter, TColor start, TColor end, bool horizontal,
                        const QRect& rect, int steps) {
  QColor from = ColorToQColor(start), to = ColorToQColor(end);
  // At least two steps keep the divisor steps - 1 of the colour formula above zero.
  steps = std::clamp(steps, 2, 256);
  int extent = horizontal ? rect.width() : rect.height();
  for (int i = 0; i < steps; ++i) {
    // A band ends where the next begins, so rounding leaves no gaps: 100 pixels in 4 steps give
    // edges 0, 25, 50, 75 and 100.
    int bandStart = MulDiv(i, extent, steps), bandEnd = MulDiv(i + 1, extent, steps);
    QColor band(from.red() + MulDiv(i, to.red() - from.red(), steps - 1),
                from.green() + MulDiv(i, to.green() - from.green(), steps - 1),
                from.blue() + MulDiv(i, to.blue() - from.blue(), steps - 1));
    QRect part =
        horizontal ? QRect(rect.left() + bandStart, rect.top(), bandEnd - bandStart, rect.height())
                   : QRect(rect.left(), rect.top() + bandStart, rect.width(), bandEnd - bandStart);
    painter.fillRect(part, band);
  }
}
