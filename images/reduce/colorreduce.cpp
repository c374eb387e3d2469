/*
 * Turns a bitmap into the bytes of a bitmap file with fewer colours. A bitmap already in the
 * target format is written as it stands, unless grey is asked for. Otherwise a 1- or 4-bit target
 * goes through a pixel format conversion, and an 8-bit one through the chosen method, run on a
 * 24-bit copy.
 */
#include "images/reduce/colorreduce.h"

#include <QBuffer>

#include "controls/auxutils.h"
#include "images/picture/graphicerrors.h"
#include "images/reduce/bmpimage.h"
#include "images/reduce/indexedimage.h"

namespace reduce {

namespace {

bool IsIndexedTarget(int bits) { return bits == 1 || bits == 4 || bits == 8; }

QByteArray SavedUnchanged(const pictures::TBitmap& bitmap) {
  const int bits = pictures::BitsPerPixel(bitmap.PixelFormat());
  if (IsIndexedTarget(bits)) return IndexedBmpFile(bitmap.Image(), bits);
  // Other depths are left to Qt's BMP writer, which fills the returned array through the buffer.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  bitmap.Image().save(&buffer, "BMP");
  return bytes;
}

IndexedImage ApplyMethod(const QImage& rgb, TReduceMethod method) {
  switch (method) {
    case TReduceMethod::rmFrequent: return FrequentColors(rgb);
    case TReduceMethod::rmMedianCut: return MedianCutColors(rgb);
    case TReduceMethod::rmFixed784: return Fixed784Colors(rgb);
    case TReduceMethod::rmFixed666: return Fixed666Colors(rgb);
    case TReduceMethod::rmChannelPattern: return ChannelPatternColors(rgb);
    // Grey leaves the switch for the final return, which also serves a value outside the
    // enumeration.
    case TReduceMethod::rmGrey: break;
  }
  return GreyColors(rgb);
}

}  // namespace

QByteArray ReduceBitmapColors(const pictures::TBitmap& bitmap, pictures::TPixelFormat target,
                              TReduceMethod method) {
  if (bitmap.Empty()) throw pictures::EInvalidGraphic(auxctrls::PassResourceText("Bitmap image is not valid"));
  // Grey is excluded because a bitmap already in the target format may still hold colours.
  if (bitmap.PixelFormat() == target && method != TReduceMethod::rmGrey) return SavedUnchanged(bitmap);
  const int bits = pictures::BitsPerPixel(target);
  // No method makes 24-bit pixels, so that target is not offered either.
  if (!IsIndexedTarget(bits)) auxctrls::ReportNotImplemented();
  if (bits != 8) return IndexedBmpFile(pictures::TBitmap(bitmap.Image(), target).Image(), bits);
  const IndexedImage reduced = ApplyMethod(bitmap.Image().convertToFormat(QImage::Format_RGB888), method);
  return IndexedBmpFile(reduced.pixels, 8, reduced.importantColors);
}

}  // namespace reduce
