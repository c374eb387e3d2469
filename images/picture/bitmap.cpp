/*
 * Converts an image between pixel formats while keeping three members in step: the image, the
 * alpha split from it and the format tag. The one-argument constructor derives the tag from the
 * image, while the other constructor hands the work to SetPixelFormat. For 15 bits and up, alpha
 * is split off before the pixels are converted. For 8 bits, a table of the image's exact colours
 * is tried before Qt's reduction to 256.
 */
#include "images/picture/bitmap.h"

#include <QHash>
#include <tuple>
#include <utility>

namespace pictures {

namespace {

// The sixteen colours of the standard 4-bit palette.
QVector<QRgb> SixteenColors() {
  return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
          qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
          qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
          qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

// An Indexed8 image is told apart by its table size: 16 entries give pf4bit, 17 give pf8bit. A
// null image has no listed format and ends as pf32bit.
TPixelFormat FormatOf(const QImage& image) {
  switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
      return TPixelFormat::pf1bit;
    case QImage::Format_Indexed8:
      return image.colorCount() <= 16 ? TPixelFormat::pf4bit : TPixelFormat::pf8bit;
    case QImage::Format_RGB555:
      return TPixelFormat::pf15bit;
    case QImage::Format_RGB16:
      return TPixelFormat::pf16bit;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
      return TPixelFormat::pf24bit;
    default:
      return TPixelFormat::pf32bit;
  }
}

// An 8-bit image with a colour table of the colours its pixels use, in the order of the table,
// each once.
QImage UsedColorsOnly(const QImage& image) {
  const QVector<QRgb> table = image.colorTable();
  const int width = image.width(), height = image.height();
  bool used[256] = {};
  for (int y = 0; y < height; ++y) {
    const uchar* indexes = image.constScanLine(y);
    for (int x = 0; x < width; ++x) used[indexes[x]] = true;
  }
  QVector<QRgb> kept;
  uchar newIndex[256] = {};
  QHash<QRgb, int> indexOf;
  for (int i = 0; i < 256; ++i) {
    if (!used[i]) continue;
    // A pixel index past the end of the table counts as opaque black.
    const QRgb color = i < table.size() ? table[i] : qRgb(0, 0, 0);
    auto found = indexOf.constFind(color);
    // Equal colours merge into one entry: with red, blue, red all in use, kept becomes red, blue
    // and newIndex maps 0, 1, 2 to 0, 1, 0.
    if (found == indexOf.constEnd()) {
      found = indexOf.insert(color, int(kept.size()));
      kept.append(color);
    }
    newIndex[i] = uchar(*found);
  }
  if (kept == table) return image;
  QImage out(image.size(), QImage::Format_Indexed8);
  if (out.isNull()) return image;
  for (int y = 0; y < height; ++y) {
    const uchar* in = image.constScanLine(y);
    uchar* indexes = out.scanLine(y);
    for (int x = 0; x < width; ++x) indexes[x] = newIndex[in[x]];
  }
  out.setColorTable(kept);
  return out;
}

// The image in 8 bits with a colour table of exactly its own colours, alpha included; a null
// image when it has more than 256.
QImage ExactIndexed8(const QImage& image) {
  if (image.format() == QImage::Format_Indexed8) return UsedColorsOnly(image);
  const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
  QVector<QRgb> table;
  QHash<QRgb, int> indexOf;
  QImage out(straight.size(), QImage::Format_Indexed8);
  if (out.isNull()) return out;
  const int width = straight.width(), height = straight.height();
  // Neighbours often share a colour: the last one found is tried before the table.
  QRgb lastColor = 0;
  // -1 forces a lookup for the first pixel. Otherwise a transparent first pixel, whose colour is
  // 0, would match lastColor before any table entry exists.
  int lastIndex = -1;
  for (int y = 0; y < height; ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
    uchar* indexes = out.scanLine(y);
    for (int x = 0; x < width; ++x) {
      // Fully transparent pixels may hide different colours. Making them all 0 spends a single
      // table entry on them: 0x00FF0000 and 0x000000FF become the same colour.
      const QRgb color = qAlpha(in[x]) == 0 ? 0 : in[x];
      if (color != lastColor || lastIndex < 0) {
        auto found = indexOf.constFind(color);
        if (found == indexOf.constEnd()) {
          // This is the 257th distinct colour; stopping here also keeps each index within a uchar.
          if (table.size() == 256) return QImage();
          found = indexOf.insert(color, int(table.size()));
          table.append(color);
        }
        lastColor = color;
        lastIndex = *found;
      }
      indexes[x] = uchar(lastIndex);
    }
  }
  out.setColorTable(table);
  return out;
}

// The image's alpha, when a pixel is not opaque, and the image's own colours made opaque; the
// image as it is otherwise.
std::pair<QImage, QImage> SplitAlpha(const QImage& image) {
  if (!image.hasAlphaChannel()) return {image, QImage()};
  // ARGB32 is not premultiplied, so setting alpha to 255 later leaves the pixel's own colour and
  // not one darkened by its alpha.
  QImage straight = image.convertToFormat(QImage::Format_ARGB32);
  QImage alpha(straight.size(), QImage::Format_Alpha8);
  if (alpha.isNull()) return {image, QImage()};
  bool opaque = true;
  const int width = straight.width(), height = straight.height();
  for (int y = 0; y < height; ++y) {
    QRgb* pixels = reinterpret_cast<QRgb*>(straight.scanLine(y));
    uchar* alphas = alpha.scanLine(y);
    for (int x = 0; x < width; ++x) {
      // Alpha has to be taken before the OR below overwrites it: 0x80FF0000 stores 128 and leaves
      // 0xFFFF0000.
      alphas[x] = uchar(qAlpha(pixels[x]));
      opaque = opaque && alphas[x] == 255;
      pixels[x] |= 0xFF000000u;
    }
  }
  if (opaque) return {image, QImage()};
  // Only the format tag changes here, with no pixel conversion; it fits because both formats are
  // 32 bits wide and each top byte is now 0xFF.
  straight.reinterpretAsFormat(QImage::Format_RGB32);
  return {straight, alpha};
}

}  // namespace

int BitsPerPixel(TPixelFormat format) {
  // Indexed by the enumerator's value, so the order must match TPixelFormat: pf24bit is 5 and
  // gives 24.
  static const int bits[] = {1, 4, 8, 15, 16, 24, 32};
  return bits[int(format)];
}

// The tag is read from image_, not from the moved-from parameter; this relies on image_ being
// declared before format_ in the class.
TBitmap::TBitmap(QImage image) : image_(std::move(image)), format_(FormatOf(image_)) {
  if (image_.format() == QImage::Format_MonoLSB)
    image_ = image_.convertToFormat(QImage::Format_Mono);
}

TBitmap::TBitmap(const QImage& image, TPixelFormat format) : image_(image) {
  SetPixelFormat(format);
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  format_ = format;
  // Cleared before any return, so that a null image or a format below 15 bits does not keep the
  // alpha of an earlier conversion.
  alpha_ = QImage();
  if (image_.isNull()) return;
  if (BitsPerPixel(format) >= 15) std::tie(image_, alpha_) = SplitAlpha(image_);
  switch (format) {
    case TPixelFormat::pf1bit:
      image_ = image_.convertToFormat(QImage::Format_Mono);
      break;
    case TPixelFormat::pf4bit:
      // An image whose own table has 16 entries or fewer keeps it; others are mapped to the
      // sixteen standard colours.
      if (image_.format() != QImage::Format_Indexed8 || image_.colorCount() > 16)
        image_ = image_.convertToFormat(QImage::Format_Indexed8, SixteenColors());
      break;
    case TPixelFormat::pf8bit: {
      const QImage exact = ExactIndexed8(image_);
      // A null exact image usually means more than 256 colours, and Qt then chooses a reduced
      // table.
      image_ = exact.isNull() ? image_.convertToFormat(QImage::Format_Indexed8) : exact;
      break;
    }
    case TPixelFormat::pf15bit:
      image_ = image_.convertToFormat(QImage::Format_RGB555);
      break;
    case TPixelFormat::pf16bit:
      image_ = image_.convertToFormat(QImage::Format_RGB16);
      break;
    case TPixelFormat::pf24bit:
      image_ = image_.convertToFormat(QImage::Format_RGB888);
      break;
    case TPixelFormat::pf32bit:
      image_ = image_.convertToFormat(QImage::Format_RGB32);
      break;
  }
}

}  // namespace pictures
