/*
 * Paints two 32 x 32 mouse pointers in code. Each picture starts as a transparent pixmap, gets its
 * shapes filled white with a black outline, and is wrapped in a QCursor held by a function-local
 * static, so the painting runs once. QPixmap needs the application object, so the first call must
 * come after that exists.
 */
#include "controls/auxcursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace auxctrls {

namespace {

constexpr int kSize = 32;

QPixmap Blank() {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

void Outline(QPainter& painter, const QPainterPath& path) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  painter.drawPath(path);
}

QPixmap HandPicture() {
  QPixmap pixmap = Blank();
  QPainter painter(&pixmap);
  QPainterPath hand;
  hand.addRoundedRect(5.5, 0.5, 4, 12, 2, 2);  // the pointing finger
  hand.addRoundedRect(9.5, 6.5, 3.5, 7, 1.5, 1.5);
  hand.addRoundedRect(13, 7.5, 3.5, 6, 1.5, 1.5);
  hand.addRoundedRect(16.5, 8.5, 3.5, 5.5, 1.5, 1.5);
  hand.addRoundedRect(3.5, 11.5, 17, 9, 3, 3);  // the palm
  // Merges the overlapping shapes into one outline; otherwise the palm's edge would run across the
  // fingers.
  Outline(painter, hand.simplified());
  return pixmap;
}

QPixmap DragPicture() {
  QPixmap pixmap = Blank();
  QPainter painter(&pixmap);
  QPainterPath arrow;
  arrow.moveTo(0.5, 0.5);
  arrow.lineTo(0.5, 16.5);
  arrow.lineTo(4.5, 12.5);
  arrow.lineTo(7.5, 19.5);
  arrow.lineTo(10, 18.5);
  arrow.lineTo(7, 11.5);
  arrow.lineTo(12.5, 11.5);
  arrow.closeSubpath();
  Outline(painter, arrow);
  QPainterPath sheet;
  sheet.addRect(10.5, 20.5, 12, 9);  // what is dragged
  Outline(painter, sheet);
  return pixmap;
}

}  // namespace

const QCursor& HandCursor() {
  // The hot spot lies in the fingertip, which spans x 5.5 to 9.5.
  static const QCursor cursor(HandPicture(), 7, 1);
  return cursor;
}

const QCursor& DragCursor() {
  static const QCursor cursor(DragPicture(), 1, 1);
  return cursor;
}

}  // namespace auxctrls
