/*
 * Cuts cells out of image strips and paints images with one colour left out. For the latter the
 * colour is settled first, then matching pixels are cleared in a copy of the source part, and
 * QPainter stretches that copy into place, so the caller's bitmap stays unchanged.
 */
#include "controls/auxdrawing.h"

#include <QPainter>
#include <algorithm>

namespace auxctrls {

namespace {

// Red is in the low byte, unlike in QRgb: 0x00FF8000 gives red 0, green 128, blue 255.
QRgb FromColorRef(std::uint32_t color) {
  return qRgb(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

bool IsMonochrome(const QImage& image) {
  return image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB;
}

// The part with the pixels of the colour made see-through.
QImage WithoutColor(const QImage& part, QRgb color) {
  QImage result = part.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = color | 0xFF000000u;
  for (int y = 0; y < result.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < result.width(); ++x)
      if ((line[x] | 0xFF000000u) == key && qAlpha(line[x]) != 0) line[x] = 0;
  }
  return result;
}

}  // namespace

void CopyBitmapCell(const QImage& source, QImage& dest, int columns, int index, int rows) {
  if (source.isNull()) return;
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  index = std::max(index, 0);
  const int width = source.width() / columns;
  const int height = source.height() / rows;
  // With 4 columns of 16 x 16 cells, index 5 is cut at x = 5 % 4 * 16 = 16 and y = 5 / 4 * 16 =
  // 16.
  dest = source.copy(index % columns * width, index / columns * height, width, height);
}

void DrawBitmapTransparent(QPainter& painter, const QImage& bitmap, std::uint32_t transparentColor,
                           QRect dest, QRect src) {
  if (bitmap.isNull()) return;
  if (dest.width() < 1) dest.setWidth(bitmap.width());
  if (dest.height() < 1) dest.setHeight(bitmap.height());
  if (src.width() < 1 || src.height() < 1) src = bitmap.rect();
  if (transparentColor == kNoTransparentColor) {
    painter.drawImage(dest, bitmap, src);
    return;
  }
  // Read from the whole bitmap, not from src, so each part drawn loses the same colour.
  QRgb color = transparentColor == kBottomLeftColor ? bitmap.pixel(0, bitmap.height() - 1)
                                                    : FromColorRef(transparentColor);
  if (IsMonochrome(bitmap)) color = qRgb(255, 255, 255);
  painter.drawImage(dest, WithoutColor(bitmap.copy(src), color));
}

}  // namespace auxctrls
