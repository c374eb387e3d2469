/*
 * Resolves system colours through GetSysColor and converts to and from QColor. Alpha is not kept:
 * QColorToColor drops it.
 */
#include "platform/style/color.h"

#include "platform/style/syscolors.h"

TColor ColorToRGB(TColor color) {
  return IsSystemColor(color) ? GetSysColor(static_cast<int>(color & 0xFF)) : color;
}

QColor ColorToQColor(TColor color) {
  TColor rgb = ColorToRGB(color);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor QColorToColor(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }
