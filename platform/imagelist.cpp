/*
 * Stores images at one size and in one ARGB format, and flattens a stored image onto a plain
 * colour on request.
 */
#include "platform/imagelist.h"

TImageList::TImageList(int width, int height, QObject* parent)
    : QObject(parent), width_(width), height_(height) {}

int TImageList::Add(const QImage& image) {
  const QImage sized =
      image.size() == QSize(width_, height_)
          ? image
          : image.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  images_.push_back(sized.convertToFormat(QImage::Format_ARGB32));
  // Sent after the push, so a directly connected slot already finds the new image.
  emit Changed();
  return Count() - 1;
}

QImage TImageList::Image(int index) const {
  return IsValidIndex(index) ? images_[index] : QImage();
}

QImage TImageList::Bitmap(int index, TColor background) const {
  if (!IsValidIndex(index)) return {};
  const QImage& image = images_[index];
  const QRgb fill = ColorToQColor(background).rgb();
  QImage result(image.size(), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      // No blending: alpha 128 keeps the pixel, made opaque, while 127 takes the fill.
      result.setPixel(x, y, qAlpha(pixel) >= 128 ? pixel | 0xFF000000u : fill);
    }
  return result;
}
