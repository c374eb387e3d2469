/*
 * Paints small black glyphs on transparent images with QPainter and keeps them. IndicatorImage and
 * PinBitmap hold their pictures in function-local statics, so the first call to either draws its
 * whole set and later calls return references to the same images. The glyph coordinates are tied
 * to the fixed image sizes and must change with them.
 */
#include "look/painterresources.h"

#include <QPainter>
#include <QPolygon>
#include <array>

namespace {

constexpr int kIndicatorWidth = 9, kIndicatorHeight = 11;

QImage Blank(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

// The tip lies three pixels right of the edge. Outline included, the arrow covers 4 columns by 7
// rows, so y = 2 leaves two free rows above and below in an image 11 high.
void Arrow(QPainter& p, int x, int y) {
  p.drawPolygon(QPolygon({QPoint(x, y), QPoint(x, y + 6), QPoint(x + 3, y + 3)}));
}

void Dots(QPainter& p, int x, int y) {
  for (int i = 0; i < 3; ++i) p.fillRect(x, y + 3 * i, 2, 2, Qt::black);
}

QImage DrawIndicator(int kind) {
  QImage image = Blank(kIndicatorWidth, kIndicatorHeight);
  QPainter p(&image);
  p.setPen(QPen(Qt::black, 0));
  p.setBrush(Qt::black);
  switch (kind) {
    case 1:
      Arrow(p, 3, 2);
      break;
    case 2:  // an I-beam
      p.drawLine(2, 1, 6, 1);
      p.drawLine(4, 1, 4, 9);
      p.drawLine(2, 9, 6, 9);
      break;
    case 3:  // an asterisk
      p.drawLine(4, 2, 4, 8);
      p.drawLine(1, 5, 7, 5);
      p.drawLine(2, 3, 6, 7);
      p.drawLine(6, 3, 2, 7);
      break;
    case 4:
      Dots(p, 4, 2);
      break;
    case 5:
      Arrow(p, 1, 2);
      Dots(p, 6, 2);
      break;
  }
  return image;
}

// A pin seen from the side (pinned: pointing down into the board) or lying flat.
QImage DrawPin(bool pinned) {
  QImage image = Blank(16, 16);
  QPainter p(&image);
  p.setPen(QPen(Qt::black, 0));
  if (pinned) {
    // The outline adds one pixel each way: this box covers columns 5 to 10 and rows 1 to 8.
    p.drawRect(5, 1, 5, 7);
    p.drawLine(7, 2, 7, 7);
    p.drawLine(3, 8, 12, 8);
    p.drawLine(7, 9, 7, 14);
  } else {
    p.drawRect(5, 5, 7, 5);
    p.drawLine(6, 7, 11, 7);
    p.drawLine(4, 3, 4, 12);
    p.drawLine(1, 7, 3, 7);
  }
  return image;
}

}  // namespace

const QImage& IndicatorImage(int kind) {
  // Slot 0 stays a null image, so that a kind indexes the array directly.
  static const std::array<QImage, kIndicatorKinds + 1> images = [] {
    std::array<QImage, kIndicatorKinds + 1> list;
    for (int kind = 1; kind <= kIndicatorKinds; ++kind) list[kind] = DrawIndicator(kind);
    return list;
  }();
  static const QImage none;
  return kind >= 1 && kind <= kIndicatorKinds ? images[kind] : none;
}

const QImage& PinBitmap(int index) {
  static const QImage pinned = DrawPin(true), unpinned = DrawPin(false);
  return index == 0 ? pinned : unpinned;
}
