#include "editor/render/colors.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace {

// The palette roles standing for the system colours the editor uses.
struct TSystemColor {
  TColor Color;
  QPalette::ColorRole Role;
};

constexpr TSystemColor kSystemColors[] = {
    {clWindow, QPalette::Base},
    {clWindowText, QPalette::Text},
    {clHighlight, QPalette::Highlight},
    {clHighlightText, QPalette::HighlightedText},
    {clBtnFace, QPalette::Button},
    {clBtnShadow, QPalette::Dark},
    {clGrayText, QPalette::PlaceholderText},
    {clBtnText, QPalette::ButtonText},
    {clBtnHighlight, QPalette::Light},
    {clInfoText, QPalette::ToolTipText},
    {clInfoBk, QPalette::ToolTipBase},
};

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
  return static_cast<int>(std::llround(static_cast<double>(a) * b / c));
}

}  // namespace

QColor ColorToQColor(TColor color) {
  if ((color & 0xFF000000) == 0xFF000000) {
    QPalette palette = QGuiApplication::palette();
    for (const TSystemColor& system : kSystemColors)
      if (system.Color == color) return palette.color(system.Role);
    return palette.color(QPalette::Window);
  }
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

void PaintGradientSteps(QPainter& painter, TColor start, TColor end, bool horizontal,
                        const QRect& rect, int steps) {
  QColor from = ColorToQColor(start), to = ColorToQColor(end);
  steps = std::clamp(steps, 2, 256);
  int extent = horizontal ? rect.width() : rect.height();
  for (int i = 0; i < steps; ++i) {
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
