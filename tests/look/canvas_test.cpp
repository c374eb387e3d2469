/*
 * Checks the paint canvas by drawing on small images and reading single pixels back: tiled and
 * framed rectangles, aligned and disabled text, and the turning of text flags into draw-text
 * flags. Each drawing test stacks a painter on an image, a kit on the painter and a canvas on the
 * kit, so they are declared in that order and go away in reverse. A white background tells
 * untouched pixels from drawn ones.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>

#include "look/drawtextflags.h"
#include "look/paintcanvas.h"
#include "platform/style/syscolors.h"
#include "tests/look/fixture.h"
#include "tests/support/test_fonts.h"

namespace {

class LookCanvas : public TClassicPaletteTest {
 protected:
  void SetUp() override {
    TClassicPaletteTest::SetUp();
    image_.fill(Qt::white);
  }
  QImage image_{40, 24, QImage::Format_RGB32};
};

// An 8 by 8 tile whose pixel (x, y) has red 10 x + y.
QImage Tile() {
  // The largest value is 77 and y stays below 10, so a red value names exactly one pixel of the
  // tile.
  QImage tile(8, 8, QImage::Format_RGB32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) tile.setPixel(x, y, qRgb(10 * x + y, 0, 0));
  return tile;
}

TEST_F(LookCanvas, BitmapFillTilesFromTheOriginAlsoLeftOfIt) {
  const QImage tile = Tile();
  QPainter painter(&image_);
  painter.translate(12, 0);  // canvas x -12 lies at image x 0
  TDC dc(painter);
  TlkPaintCanvas canvas(dc);
  canvas.FillRect({-11, 5, 5, 16}, &tile);
  for (int y = 5; y < 16; ++y)
    for (int x = -11; x < 5; ++x) {
      // In C++ the remainder takes the sign of x, hence the second step: x = -11 gives -3, then 5,
      // so red 50 + ty is expected.
      const int tx = ((x % 8) + 8) % 8, ty = y % 8;
      ASSERT_EQ(qRed(image_.pixel(x + 12, y)), 10 * tx + ty) << x << "," << y;
    }
  EXPECT_EQ(image_.pixel(12 + 5, 5), qRgb(255, 255, 255));
  EXPECT_EQ(image_.pixel(12 - 12, 5), qRgb(255, 255, 255));
}

TEST_F(LookCanvas, FrameSidesAndKeptBrush) {
  QPainter painter(&image_);
  TDC dc(painter);
  TlkPaintCanvas canvas(dc);
  canvas.SetBrushColor(clRed);
  // clDefault leaves the choice to the brush, so red is expected. Two pixels wide, the left side
  // covers columns 2 and 3 and the bottom rows 10 and 11.
  canvas.FrameRect({2, 2, 12, 12}, clDefault, BF_LEFT | BF_BOTTOM, 2);
  EXPECT_EQ(QColorToColor(image_.pixelColor(3, 5)), clRed);
  EXPECT_EQ(QColorToColor(image_.pixelColor(8, 10)), clRed);
  EXPECT_EQ(QColorToColor(image_.pixelColor(11, 5)), clWhite);
  EXPECT_EQ(QColorToColor(image_.pixelColor(8, 2)), clWhite);
  canvas.FrameRect({20, 2, 30, 12}, clBlue);
  // A frame with a colour of its own leaves that colour in the brush.
  EXPECT_EQ(canvas.BrushColor(), clBlue);
}

TEST_F(LookCanvas, TextFlagsBecomeDrawTextFlags) {
  // Prefix handling is inverted: DT_NOPREFIX is there unless tfShowPrefix is given.
  EXPECT_EQ(TextFlagsToDrawTextFlags(tfAlignLeft | tfAlignTop), unsigned(DT_NOPREFIX));
  EXPECT_EQ(TextFlagsToDrawTextFlags(tfShowPrefix | tfAlignRight | tfSingleLine),
            unsigned(DT_RIGHT | DT_SINGLELINE));
  EXPECT_EQ(TextFlagsToDrawTextFlags(tfWordBreak | tfAlignVCenter | tfEndEllipsis),
            unsigned(DT_NOPREFIX | DT_WORDBREAK | DT_EDITCONTROL | DT_VCENTER | DT_END_ELLIPSIS));
  EXPECT_EQ(TextFlagsToDrawTextFlags(tfCalcRect | tfPathEllipsis | tfDontClip | tfExpandTabs |
                                     tfAlignHCenter | tfAlignBottom),
            unsigned(DT_NOPREFIX | DT_CALCRECT | DT_PATH_ELLIPSIS | DT_NOCLIP | DT_EXPANDTABS |
                     DT_CENTER | DT_BOTTOM));
}

// The leftmost column holding a pixel that is not white, and its colour.
std::pair<int, QRgb> FirstInk(const QImage& image) {
  // Going column by column makes the first hit the leftmost; -1 says that all is white.
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return {x, image.pixel(x, y)};
  return {-1, 0};
}

TEST_F(LookCanvas, RightAlignedTextEndsAtTheRightAndDisabledTextIsEmbossed) {
  QFont font(testfonts::Proportional());
  font.setPixelSize(12);
  QImage enabled(80, 20, QImage::Format_RGB32), disabled(80, 20, QImage::Format_RGB32);
  int width = 0;
  for (QImage* image : {&enabled, &disabled}) {
    image->fill(Qt::white);
    QPainter painter(image);
    TDC dc(painter);
    TlkPaintCanvas canvas(dc);
    canvas.SetFont(font);
    canvas.SetFontColor(clBlack);
    width = canvas.TextWidth("I");
    canvas.DrawText(QString("I"), {0, 0, 60, 20}, tfAlignRight | tfSingleLine, image == &enabled);
  }
  const int start = FirstInk(enabled).first;
  // Blank space beside the stroke counts in the letter's width, so the ink may start later than 60
  // - width.
  ASSERT_GE(start, 60 - width);
  EXPECT_LT(start, 60);
  EXPECT_EQ(FirstInk(disabled).first, start - 1);  // one pixel further left, in shadow
  int darkest = 255;                               // the shadow colour, not the font's black
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 80; ++x) darkest = std::min(darkest, qRed(disabled.pixel(x, y)));
  EXPECT_EQ(darkest, 128);
  // The highlight copy lies one pixel right of the shadow copy's ink.
  bool whiteCopy = false;
  for (int y = 0; y < 20; ++y) whiteCopy |= disabled.pixel(start, y) == qRgb(255, 255, 255);
  EXPECT_TRUE(whiteCopy);
}

TEST_F(LookCanvas, EmptyTextLeavesEverything) {
  QPainter painter(&image_);
  TDC dc(painter);
  TlkPaintCanvas canvas(dc);
  canvas.SetFontColor(clRed);
  canvas.SetBrushClear(false);
  // Even when asked for as disabled, a null string must leave the font colour and the brush as
  // they were set.
  canvas.DrawText(QString(), {0, 0, 40, 24}, tfSingleLine, false);
  EXPECT_EQ(canvas.FontColor(), clRed);
  EXPECT_FALSE(canvas.BrushClear());
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(image_.pixel(x, y), qRgb(255, 255, 255));
}

}  // namespace
