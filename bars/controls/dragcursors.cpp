/*
 * Draws four 32 by 32 cursors with QPainter and keeps them in a table by id. LoadBarCursors fills
 * the table and needs a running Qt GUI application, as bitmaps do; FreeBarCursors empties it.
 */
#include "bars/controls/dragcursors.h"

#include <QBitmap>
#include <QPainter>
#include <map>

namespace {

constexpr int kSize = 32;

std::map<int, QCursor>& Table() {
  static std::map<int, QCursor> table;
  return table;
}

// Draws a monochrome cursor: `shape` paints in black on the image and the mask alike, with a
// white outline from the mask painted one pixel wider.
QCursor MonochromeCursor(QPoint hotSpot, void (*shape)(QPainter&)) {
  QBitmap image(kSize, kSize);
  QBitmap mask(kSize, kSize);
  image.fill(Qt::color0);
  mask.fill(Qt::color0);
  {
    // The block ends the painter before the bitmap goes into the cursor.
    QPainter painter(&mask);
    // Three pixels wide against one on the image: the extra pixel on each side has mask 1 and
    // image 0, which Qt shows as white.
    painter.setPen(QPen(Qt::color1, 3));
    painter.setBrush(Qt::color1);
    shape(painter);
  }
  {
    QPainter painter(&image);
    painter.setPen(QPen(Qt::color1, 1));
    painter.setBrush(Qt::color1);
    shape(painter);
  }
  return QCursor(image, mask, hotSpot.x(), hotSpot.y());
}

void Arrow(QPainter& painter) {
  const QPoint arrow[7] = {{1, 1}, {1, 16}, {5, 12}, {8, 18}, {10, 17}, {7, 11}, {12, 11}};
  painter.drawPolygon(arrow, 7);
}

void Box(QPainter& painter) { painter.drawRect(10, 19, 10, 8); }

void MoveShape(QPainter& painter) {
  Arrow(painter);
  Box(painter);
}

void CopyShape(QPainter& painter) {
  MoveShape(painter);
  painter.drawLine(25, 19, 25, 27);
  painter.drawLine(21, 23, 29, 23);
}

void NoDropShape(QPainter& painter) {
  // Without this the circle would be a filled disc hiding its bar; now its inside stays
  // transparent.
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(4, 4, 22, 22);
  painter.drawLine(8, 22, 22, 8);
}

void SizingShape(QPainter& painter) {
  painter.drawLine(15, 6, 15, 24);
  painter.drawLine(6, 15, 24, 15);
  const QPoint left[3] = {{3, 15}, {8, 10}, {8, 20}};
  const QPoint right[3] = {{27, 15}, {22, 10}, {22, 20}};
  painter.drawPolygon(left, 3);
  painter.drawPolygon(right, 3);
}

}  // namespace

void LoadBarCursors() {
  auto& table = Table();
  // The hot spot is the arrow's tip, the first point of its polygon; the two shapes below are
  // centred on 15,15 instead.
  table[crbxBarDrag] = MonochromeCursor({1, 1}, MoveShape);
  table[crbxBarDragCopy] = MonochromeCursor({1, 1}, CopyShape);
  table[crbxBarDragNoDrop] = MonochromeCursor({15, 15}, NoDropShape);
  table[crbxBarEditSizing] = MonochromeCursor({15, 15}, SizingShape);
}

// Cursors already handed out stay valid, since QCursor copies share their data.
void FreeBarCursors() { Table().clear(); }

QCursor BarCursor(TbxBarCursor id) {
  const auto& table = Table();
  const auto it = table.find(id);
  return it == table.end() ? QCursor(Qt::ArrowCursor) : it->second;
}
