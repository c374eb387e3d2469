/*
 * Draws DIBs by wrapping them as a bitmap file in memory and letting Qt decode that, so depth,
 * palette and row order need no handling here.
 */
#include "images/twain/drawdib.h"

#include <QPainter>

#include "images/twain/bmpfile.h"

namespace twain {

namespace {

QImage ImageOfDib(HDIB dib) {
  if (!dib) return {};
  // BitmapFileOfDib may store an image size; working on a copy leaves the caller's DIB unchanged.
  QByteArray bytes = dib->bytes;
  const QByteArray file = BitmapFileOfDib(bytes);
  return file.isEmpty() ? QImage() : QImage::fromData(file, "BMP");
}

}  // namespace

void TWAIN_BlitDib(QPainter& painter, int x, int y, int width, int height, HDIB dib, int sourceX,
                   int sourceY) {
  const QImage image = ImageOfDib(dib);
  if (!image.isNull()) painter.drawImage(QPoint(x, y), image, QRect(sourceX, sourceY, width, height));
}

void DrawDibOnImage(HDIB dib, QImage& picture) {
  const QImage image = ImageOfDib(dib);
  picture = image.isNull() ? QImage() : QImage(image.size(), QImage::Format_RGB32);
  if (image.isNull()) return;
  // A new QImage starts with undefined pixels, so it is filled before anything is drawn on it.
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.drawImage(0, 0, image);
}

}  // namespace twain
