/*
 * Draws the cursor in code, and puts it over the application through a scope object that takes it
 * off again when destroyed.
 */
#include "site/ftp/ftpcursor.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace {

QCursor PaintFtpCursor() {
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::white);
  painter.drawPolygon(QPolygon({{0, 0}, {0, 16}, {4, 12}, {7, 19}, {10, 18}, {7, 11}, {12, 11}}));
  painter.setBrush(QColor(0, 96, 192));
  painter.drawPolygon(
      QPolygon({{22, 14}, {29, 22}, {25, 22}, {25, 30}, {19, 30}, {19, 22}, {15, 22}}));
  painter.end();
  // The hot spot 0, 0 is the tip of the arrow.
  return QCursor(picture, 0, 0);
}

}  // namespace

// Painted once; kept to the end, past the application's pixmaps.
const QCursor& FtpCursor() {
  static const QCursor* cursor = new QCursor(PaintFtpCursor());
  return *cursor;
}

TOverrideCursor::TOverrideCursor(const QCursor& cursor) {
  QGuiApplication::setOverrideCursor(cursor);
}

// Qt stacks override cursors, so the end of an inner object brings back the outer one's cursor.
TOverrideCursor::~TOverrideCursor() { QGuiApplication::restoreOverrideCursor(); }
