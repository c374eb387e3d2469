/*
 * Moves each pixel to the place Target computes for it, then hands the result back in the
 * picture's own format.
 */
#include "look/rotatebitmap.h"

#include <QPoint>

namespace {

// In a 3 by 2 picture, mode 1 sends (0, 1) to (1, 2) and (2, 0) to (0, 0).
QPoint Target(int x, int y, int w, int h, int mode, bool mirror) {
  switch (mode) {
    case 1:
      return mirror ? QPoint(y, x) : QPoint(y, w - 1 - x);
    case 2:
      return mirror ? QPoint(h - 1 - y, w - 1 - x) : QPoint(h - 1 - y, x);
    case 3:
      return mirror ? QPoint(w - 1 - x, y) : QPoint(w - 1 - x, h - 1 - y);
    default:
      return mirror ? QPoint(x, h - 1 - y) : QPoint(x, y);
  }
}

}  // namespace

void RotateBitmap(QImage& image, int mode, bool mirror) {
  if ((mode == 0 && !mirror) || image.isNull()) return;
  const int w = image.width(), h = image.height();
  QImage source = image.convertToFormat(QImage::Format_ARGB32);
  const bool turned = mode == 1 || mode == 2;
  // Needs no fill: Target is one-to-one, so every pixel gets written.
  QImage result(turned ? h : w, turned ? w : h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      QPoint to = Target(x, y, w, h, mode, mirror);
      result.setPixel(to, source.pixel(x, y));
    }
  image = result.convertToFormat(image.format());
}
