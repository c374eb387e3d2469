/*
 * Keeps images in one size and one pixel format. A list made with a drawing function starts with
 * null images and a due mark for each; At draws an image at its first read and clears the mark.
 * Added images lie behind the marked ones and are never due.
 */
#include "platform/style/imagelist.h"

#include <algorithm>

TImageList::TImageList(int width, int height, QObject* parent)
    : QObject(parent), width_(width), height_(height) {}

// images_ and due_ must start equally long, as At uses one index for both; a negative count gives
// an empty list.
TImageList::TImageList(int width, int height, int count, std::function<QImage(int)> draw,
                       QObject* parent)
    : QObject(parent),
      width_(width),
      height_(height),
      draw_(std::move(draw)),
      images_(std::max(count, 0)),
      due_(std::max(count, 0), true) {}

int TImageList::DrawnCount() const {
  return Count() - static_cast<int>(std::count(due_.begin(), due_.end(), true));
}

QImage TImageList::Sized(const QImage& image) const {
  const QImage sized =
      image.size() == QSize(width_, height_)
          ? image
          : image.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // Bitmap reads the pixels as QRgb with plain alpha, so the format must stay this one.
  return sized.convertToFormat(QImage::Format_ARGB32);
}

const QImage& TImageList::At(int index) const {
  if (index < static_cast<int>(due_.size()) && due_[index]) {
    // Cleared before drawing, so a drawing function that reads its own index gets a null image
    // instead of endless recursion.
    due_[index] = false;
    images_[index] = Sized(draw_(index));
  }
  return images_[index];
}

int TImageList::Add(const QImage& image) {
  images_.push_back(Sized(image));
  emit Changed();
  return Count() - 1;
}

QImage TImageList::Image(int index) const { return IsValidIndex(index) ? At(index) : QImage(); }

QImage TImageList::Bitmap(int index, TColor background) const {
  if (!IsValidIndex(index)) return {};
  const QImage& image = At(index);
  const QRgb fill = ColorToQColor(background).rgb();
  QImage result(image.size(), QImage::Format_RGB32);
  // A null image has no size and ends here.
  if (result.isNull()) return result;
  // Both 32-bit forms: a pixel is one QRgb, alpha in its top byte.
  for (int y = 0; y < image.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    auto* to = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      to[x] = qAlpha(from[x]) >= 128 ? from[x] | 0xFF000000u : fill | 0xFF000000u;
  }
  return result;
}
