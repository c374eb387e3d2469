#pragma once
// A bitmap: an image with its pixel format and an optional transparent colour. 1-bit bitmaps
// are QImage::Format_Mono; 4- and 8-bit ones are Format_Indexed8 (a 4-bit one uses at most 16
// colour-table entries). Converted to 15 bits or more from an image that is not all opaque, it
// keeps that image's alpha beside its pixels, which keep their own colours.
#include <QImage>

namespace pictures {

enum class TPixelFormat { pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit };

int BitsPerPixel(TPixelFormat format);

class TBitmap {
 public:
  TBitmap() = default;
  // The pixel format follows the image's format.
  explicit TBitmap(QImage image);
  // The image is converted to the pixel format.
  TBitmap(const QImage& image, TPixelFormat format);

  const QImage& Image() const { return image_; }
  // Format_Alpha8 of the bitmap's size; null when the bitmap is opaque.
  const QImage& Alpha() const { return alpha_; }
  TPixelFormat PixelFormat() const { return format_; }
  void SetPixelFormat(TPixelFormat format);
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  bool Empty() const { return image_.isNull(); }

  bool transparent = false;
  QRgb transparentColor = 0;

 private:
  QImage image_;
  QImage alpha_;
  TPixelFormat format_ = TPixelFormat::pf24bit;
};

}  // namespace pictures
