#include "images/picture/bitmap.h"

namespace pictures {

namespace {

// The sixteen colours of the standard 4-bit palette.
QVector<QRgb> SixteenColors() {
  return {qRgb(0, 0, 0),     qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
          qRgb(0, 0, 128),   qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
          qRgb(192, 192, 192), qRgb(255, 0, 0), qRgb(0, 255, 0),   qRgb(255, 255, 0),
          qRgb(0, 0, 255),   qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

TPixelFormat FormatOf(const QImage& image) {
  switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return TPixelFormat::pf1bit;
    case QImage::Format_Indexed8:
      return image.colorCount() <= 16 ? TPixelFormat::pf4bit : TPixelFormat::pf8bit;
    case QImage::Format_RGB555: return TPixelFormat::pf15bit;
    case QImage::Format_RGB16: return TPixelFormat::pf16bit;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888: return TPixelFormat::pf24bit;
    default: return TPixelFormat::pf32bit;
  }
}

}  // namespace

int BitsPerPixel(TPixelFormat format) {
  static const int bits[] = {1, 4, 8, 15, 16, 24, 32};
  return bits[int(format)];
}

TBitmap::TBitmap(QImage image) : image_(std::move(image)), format_(FormatOf(image_)) {
  if (image_.format() == QImage::Format_MonoLSB) image_ = image_.convertToFormat(QImage::Format_Mono);
}

TBitmap::TBitmap(const QImage& image, TPixelFormat format) : image_(image) {
  SetPixelFormat(format);
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  format_ = format;
  if (image_.isNull()) return;
  switch (format) {
    case TPixelFormat::pf1bit: image_ = image_.convertToFormat(QImage::Format_Mono); break;
    case TPixelFormat::pf4bit:
      if (image_.format() != QImage::Format_Indexed8 || image_.colorCount() > 16)
        image_ = image_.convertToFormat(QImage::Format_Indexed8, SixteenColors());
      break;
    case TPixelFormat::pf8bit: image_ = image_.convertToFormat(QImage::Format_Indexed8); break;
    case TPixelFormat::pf15bit: image_ = image_.convertToFormat(QImage::Format_RGB555); break;
    case TPixelFormat::pf16bit: image_ = image_.convertToFormat(QImage::Format_RGB16); break;
    case TPixelFormat::pf24bit: image_ = image_.convertToFormat(QImage::Format_RGB888); break;
    case TPixelFormat::pf32bit: image_ = image_.convertToFormat(QImage::Format_RGB32); break;
  }
}

}  // namespace pictures
