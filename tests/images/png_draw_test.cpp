// Drawing with QPainter: blending, sizes, single-colour transparency and bad palette indexes.
#include <gtest/gtest.h>

#include <QPainter>

#include "images/png/chunkihdr.h"
#include "tests/images/libpng_judge.h"
#include "tests/images/png_test_util.h"

namespace {

using namespace pngtest;

QImage Canvas(int width, int height, QRgb background) {
  QImage canvas(width, height, QImage::Format_RGB32);
  canvas.fill(background);
  return canvas;
}

// The painter exists only inside this function: its destructor ends the painting, so callers can
// read the canvas as soon as this returns.
void DrawInto(png::TPNGPicture& picture, QImage& canvas, const QRect& rect) {
  QPainter painter(&canvas);
  picture.Draw(painter, rect);
}

TEST(PngDraw, PerPixelAlphaBlendsWithinOneOfTheFormula) {
  judge::PngFixture fixture;
  fixture.width = 256;
  fixture.height = 1;
  fixture.colorType = 6;
  fixture.rows.assign(1, std::vector<std::uint8_t>());
  // One row holds every alpha once: the pixel at column x has alpha x, so a failure printed with a
  // names the column too.
  for (int a = 0; a < 256; ++a) fixture.rows[0].insert(fixture.rows[0].end(), {200, 17, 90, std::uint8_t(a)});
  auto picture = ReadPicture(judge::Write(fixture));
  const QRgb background = qRgb(30, 240, 128);
  QImage canvas = Canvas(300, 4, background);
  DrawInto(*picture, canvas, QRect(0, 0, 300, 4));
  // Adding 255 before the division keeps the end points exact. With c 200 and d 30, alpha 0 gives
  // 7905 / 256 = 30, alpha 255 gives 51255 / 256 = 200, and alpha 128 gives 29665 / 256 = 115.
  auto blend = [](int c, int a, int d) { return (c * a + (255 - a) * d + 255) / 256; };
  for (int a = 0; a < 256; ++a) {
    const QRgb got = canvas.pixel(a, 0);
    EXPECT_NEAR(qRed(got), blend(200, a, 30), 1) << a;
    EXPECT_NEAR(qGreen(got), blend(17, a, 240), 1) << a;
    EXPECT_NEAR(qBlue(got), blend(90, a, 128), 1) << a;
  }
  // Drawn at its own size: the row below the image keeps the background.
  EXPECT_EQ(canvas.pixel(100, 1), background);
  // Column 299 lies right of the 256 pixels, so the width was not stretched to the rectangle
  // either.
  EXPECT_EQ(canvas.pixel(299, 0), background);
}

TEST(PngDraw, OpaqueImagesAreStretched) {
  judge::PngFixture fixture;
  fixture.width = 2;
  fixture.height = 1;
  fixture.colorType = 2;
  fixture.rows = {{255, 0, 0, 0, 0, 255}};
  auto picture = ReadPicture(judge::Write(fixture));
  QImage canvas = Canvas(20, 10, qRgb(9, 9, 9));
  DrawInto(*picture, canvas, QRect(0, 0, 20, 10));
  // The image has one row, so row 9 can be red here only if the drawing was stretched downwards.
  EXPECT_EQ(canvas.pixel(0, 9), qRgb(255, 0, 0));
  EXPECT_EQ(canvas.pixel(19, 9), qRgb(0, 0, 255));
}

TEST(PngDraw, SingleColourTransparencyShowsTheBackground) {
  // In each case pixel 0 matches the transparent colour and pixel 1 does not. Grey and RGB keys
  // take two bytes per sample, high byte first, so {0, 7} means 7. In the 1-bit row 0x80 the
  // leftmost pixel is the top bit, 1. For the palette, trns is the alpha of entry 0.
  struct Case {
    int colorType, bitDepth;
    std::vector<std::uint8_t> row, trns;
  } cases[] = {
      {0, 8, {7, 8}, {0, 7}},
      {0, 1, {0x80}, {0, 1}},
      {0, 16, {1, 2, 3, 4}, {1, 2}},
      {2, 8, {1, 2, 3, 4, 5, 6}, {0, 1, 0, 2, 0, 3}},
      {3, 8, {0, 1}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.colorType) + "/" + std::to_string(c.bitDepth));
    judge::PngFixture fixture;
    fixture.width = 2;
    fixture.colorType = c.colorType;
    fixture.bitDepth = c.bitDepth;
    fixture.paletteEntries = 2;
    fixture.rows = {c.row};
    fixture.trns = c.trns;
    auto picture = ReadPicture(judge::Write(fixture));
    EXPECT_EQ(picture->TransparencyKind(), 1);
    const QRgb background = qRgb(1, 99, 201);
    QImage canvas = Canvas(2, 1, background);
    DrawInto(*picture, canvas, QRect(0, 0, 2, 1));
    EXPECT_EQ(canvas.pixel(0, 0), background);
    EXPECT_NE(canvas.pixel(1, 0), background);
  }
}

TEST(PngDraw, PaletteIndexOutsideThePaletteIsBlack) {
  judge::PngFixture fixture;
  fixture.width = 2;
  fixture.colorType = 3;
  fixture.bitDepth = 8;
  fixture.paletteEntries = 2;
  // Index 1 is the last valid one of two entries, and 200 lies far beyond them.
  fixture.rows = {{1, 200}};
  auto picture = ReadPicture(judge::Write(fixture));
  QImage canvas = Canvas(2, 1, qRgb(50, 50, 50));
  DrawInto(*picture, canvas, QRect(0, 0, 2, 1));
  EXPECT_EQ(canvas.pixel(0, 0), qRgb(37, 98, 113));
  EXPECT_EQ(canvas.pixel(1, 0), qRgb(0, 0, 0));
  EXPECT_EQ(picture->GetPixelColor(1, 0), qRgb(0, 0, 0));
}

TEST(PngDraw, NothingWithoutAHeader) {
  png::TPNGPicture picture;
  QImage canvas = Canvas(2, 2, qRgb(1, 2, 3));
  // Drawing a picture without a header must not throw and must leave the canvas as it was.
  DrawInto(picture, canvas, QRect(0, 0, 2, 2));
  EXPECT_EQ(canvas.pixel(1, 1), qRgb(1, 2, 3));
}

}  // namespace
