// The shared routines: cells of an image strip, drawing without a transparent colour, words of
// delimited text, the library's cursors.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "controls/auxcursors.h"
#include "controls/auxdrawing.h"
#include "controls/textwords.h"

namespace {

using namespace auxctrls;

// A strip whose pixels tell their own position: red = x, green = y.
QImage PositionStrip(int width, int height) {
  // A colour channel holds 0 to 255, so positions stay distinct only in strips up to 256 pixels a
  // side; the one used here is 96 by 39.
  QImage strip(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) strip.setPixel(x, y, qRgb(x, y, 0));
  return strip;
}

TEST(AuxRoutines, CopyBitmapCellCutsTheCellOfAnIndex) {
  const QImage strip = PositionStrip(96, 39);
  struct Case {
    int columns, index, rows;
    QRect cell;
  };
  // Cells are numbered along the rows. With 6 columns and 3 rows a cell is 96 / 6 = 16 by 39 / 3 =
  // 13; index 17 is row 2, column 5, so it starts at 80, 26. With 7 columns and 2 rows, 96 / 7 and
  // 39 / 2 round down to 13 and 19.
  const Case cases[] = {
      {6, 7, 3, {16, 13, 16, 13}},                               // row 1, column 1
      {6, 17, 3, {80, 26, 16, 13}}, {6, -4, 3, {0, 0, 16, 13}},  // a negative index is cell 0
      {0, 0, -1, {0, 0, 96, 39}},  // counts below 1 count as 1: the whole strip
      {7, 1, 2, {13, 0, 13, 19}},  // sizes round down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows << " #" << c.index);
    QImage cell;
    CopyBitmapCell(strip, cell, c.columns, c.index, c.rows);
    ASSERT_EQ(cell.size(), c.cell.size());
    // The first and last pixels together fix both where the cell was cut and how far it reaches.
    EXPECT_EQ(cell.pixel(0, 0), qRgb(c.cell.x(), c.cell.y(), 0));
    EXPECT_EQ(cell.pixel(cell.width() - 1, cell.height() - 1),
              qRgb(c.cell.right(), c.cell.bottom(), 0));
  }
  // An empty source leaves the target as it was, including its size.
  QImage untouched(3, 3, QImage::Format_RGB32);
  CopyBitmapCell(QImage(), untouched, 6, 0, 3);
  EXPECT_EQ(untouched.size(), QSize(3, 3));
}

// A 4 x 4 bitmap: blue with a red bottom-left pixel and a green top-left one, drawn doubled onto
// white.
QImage DrawnDoubled(std::uint32_t transparentColor) {
  // Doubling turns each bitmap pixel into a 2 by 2 block, so the red one at 0, 3 covers x 0 to 1
  // and y 6 to 7 of the canvas.
  QImage bitmap(4, 4, QImage::Format_RGB32);
  bitmap.fill(Qt::blue);
  bitmap.setPixel(0, 3, qRgb(255, 0, 0));
  bitmap.setPixel(0, 0, qRgb(0, 255, 0));
  QImage canvas(8, 8, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  DrawBitmapTransparent(painter, bitmap, transparentColor, QRect(0, 0, 8, 8));
  return canvas;
}

TEST(AuxRoutines, DrawBitmapTransparentLeavesItsColourOut) {
  const QRgb white = qRgb(255, 255, 255), red = qRgb(255, 0, 0), green = qRgb(0, 255, 0),
             blue = qRgb(0, 0, 255);
  struct Case {
    const char* name;
    std::uint32_t color;
    QRgb bottomLeft, topLeft, middle;
  };
  // White marks the places that were left out, as the canvas was white before. The bottom-left
  // case names no colour: it takes the one found in that corner, here red.
  const Case cases[] = {
      {"none", kNoTransparentColor, red, green, blue},
      {"bottom-left", kBottomLeftColor, white, green, blue},
      {"green (0x00BBGGRR)", 0x0000FF00, red, white, blue},
      {"blue", 0x00FF0000, red, green, white},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage canvas = DrawnDoubled(c.color);
    EXPECT_EQ(canvas.pixel(1, 7), c.bottomLeft);
    EXPECT_EQ(canvas.pixel(0, 0), c.topLeft);
    // Canvas pixel 5, 4 comes from bitmap pixel 2, 2, which is blue.
    EXPECT_EQ(canvas.pixel(5, 4), c.middle);
  }
}

TEST(AuxRoutines, DrawBitmapTransparentTakesEmptySizesFromTheBitmap) {
  QImage bitmap(4, 2, QImage::Format_RGB32);
  bitmap.fill(Qt::black);
  QImage canvas(10, 10, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  {
    // The inner block ends the painter before the canvas is read.
    QPainter painter(&canvas);
    DrawBitmapTransparent(painter, bitmap, kNoTransparentColor, QRect(3, 3, 0, 0));
  }
  // The 4 by 2 bitmap at 3, 3 covers x 3 to 6 and y 3 to 4; the last two checks lie one pixel
  // beyond its right and lower edges.
  EXPECT_EQ(canvas.pixel(3, 3), qRgb(0, 0, 0));
  EXPECT_EQ(canvas.pixel(6, 4), qRgb(0, 0, 0));
  EXPECT_EQ(canvas.pixel(7, 4), qRgb(255, 255, 255));
  EXPECT_EQ(canvas.pixel(6, 5), qRgb(255, 255, 255));
}

TEST(AuxRoutines, WordsOfDelimitedText) {
  struct Case {
    std::size_t n;
    const char* text;
    std::size_t position;
    const char* word;
  };
  // Words and positions count from 1, and position 0 with an empty word means there is no such
  // word. A run of delimiters parts words only once: in "10,20 ,30" the third word starts at
  // character 8, after both the space and the comma.
  const Case cases[] = {
      {2, ", ab,cd", 6, "cd"},   {3, ", ab,cd", 0, ""},
      {1, ", ab,cd", 3, "ab"},   {1, "", 0, ""},
      {1, " ,, ", 0, ""},        {2, "10,20 ,30", 4, "20"},
      {3, "10,20 ,30", 8, "30"}, {0, "word", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " of '" << c.text << "'");
    EXPECT_EQ(NthWordPosition(c.n, c.text, " ,"), c.position);
    EXPECT_EQ(ExtractNthWord(c.n, c.text, " ,"), c.word);
  }
}

TEST(AuxRoutines, TheCursorsAreDrawn) {
  for (const QCursor* cursor : {&HandCursor(), &DragCursor()}) {
    const QImage picture = cursor->pixmap().toImage();
    // A cursor of a standard shape has no pixmap, so this fails unless the cursor carries its own
    // picture; it also guards the pixel read below.
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(qAlpha(picture.pixel(cursor->hotSpot())), 0);  // the hot spot is on the artwork
  }
}

}  // namespace
