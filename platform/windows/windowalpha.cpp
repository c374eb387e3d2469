/*
 * Scales the alpha to Qt's opacity range, clamping it first: 300 counts as 255, opaque.
 */
#include "platform/windows/windowalpha.h"

#include <QWidget>
#include <algorithm>

#include "platform/windows/windowcaps.h"

void SetLayeredWindowAlpha(QWidget& widget, int alpha) {
  if (!windowcaps::WindowOpacity()) return;
  widget.window()->setWindowOpacity(std::clamp(alpha, 0, 255) / 255.0);
}
