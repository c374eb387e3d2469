#include "flatcombo/fonttypeimages.h"

#include <QPainter>

namespace {

constexpr int kSize = 13;

// Two overlapping "T" shapes, grey behind black, as outline fonts are marked.
QImage OutlinePicture() {
  QImage image(kSize, kSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  const auto tee = [&p](int x, int y, QColor color) {
    p.fillRect(x, y, 7, 2, color);
    p.fillRect(x + 2, y, 3, 8, color);
  };
  tee(0, 1, QColor(128, 128, 128));
  tee(5, 4, Qt::black);
  return image;
}

// A printer-like box with a page, as bitmap and device fonts are marked.
QImage BitmapPicture() {
  QImage image(kSize, kSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.fillRect(3, 1, 7, 5, Qt::white);
  p.setPen(Qt::black);
  p.drawRect(3, 1, 6, 5);
  p.fillRect(1, 6, 11, 5, QColor(128, 128, 128));
  p.drawRect(1, 6, 10, 4);
  p.fillRect(9, 8, 2, 1, QColor(0, 128, 0));
  return image;
}

}  // namespace

const std::vector<QImage>& FontTypeImages() {
  static const std::vector<QImage> images = {OutlinePicture(), BitmapPicture()};
  return images;
}
