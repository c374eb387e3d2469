/*
 * Turns point sizes into pixels, so 12 points at 300 dpi give 50; fonts sized in pixels pass
 * unchanged.
 */
#include "editor/print/printfont.h"

#include <algorithm>
#include <cmath>

QFont FontAtResolution(const QFont& font, int dpi) {
  QFont result(font);
  if (font.pointSizeF() > 0)
    result.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pointSizeF() * dpi / 72))));
  return result;
}
