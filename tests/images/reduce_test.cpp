// Colour reduction: each method's palette and indexes, read back through Qt's BMP reader.
#include <gtest/gtest.h>

#include <set>

#include "controls/auxutils.h"
#include "images/picture/graphicerrors.h"
#include "images/reduce/colorreduce.h"
#include "tests/support/test_env.h"

namespace {

using pictures::TBitmap;
using pictures::TPixelFormat;
using reduce::TReduceMethod;

// Carries a picture through a whole reduction: it becomes a 24-bit TBitmap, ReduceBitmapColors
// gives back the bytes of a BMP file, and Qt decodes them. The tests build their input with Filled
// or Painted, and compare indexes and palette entries of what comes back with values worked out by
// hand. A failed decode is reported here without stopping, so the caller then gets a null image.
QImage Reduced(const QImage& rgb, TReduceMethod method, TPixelFormat target = TPixelFormat::pf8bit) {
  const QImage image =
      QImage::fromData(reduce::ReduceBitmapColors(TBitmap(rgb, TPixelFormat::pf24bit), target, method), "BMP");
  EXPECT_FALSE(image.isNull());
  return image;
}

QImage Filled(int width, int height, QRgb color) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

// Every pixel i gets colour(i).
template <class Color>
QImage Painted(int width, int height, Color color) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, color(y * width + x));
  return image;
}

TEST(ColorReduce, FrequentKeepsUpToTwoHundredFiftySixColoursExactly) {
  // Red alone makes the 256 colours distinct, and 1200 pixels are enough for each to occur at
  // least four times.
  const QImage rgb = Painted(40, 30, [](int i) { return qRgb(i % 256, (i % 256) * 3 % 256, 255 - i % 256); });
  const QImage out = Reduced(rgb, TReduceMethod::rmFrequent);
  ASSERT_EQ(out.format(), QImage::Format_Indexed8);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(out.pixel(x, y), rgb.pixel(x, y) | 0xFF000000u);
}

TEST(ColorReduce, FrequentDropsTheLowestBlueBitFirst) {
  // 1500 colours of red and green, each with blue 0 and 1: 3000 colours.
  const QImage rgb = Painted(60, 50, [](int i) { return qRgb(i % 1500 / 40 * 5 + 1, i % 1500 % 40 * 3 + 1, i / 1500); });
  // Without the lowest blue bit the 3000 colours merge in pairs into 1500, still far more than the
  // palette holds.
  const QImage out = Reduced(rgb, TReduceMethod::rmFrequent);
  std::set<QRgb> palette;
  bool oddRed = false;
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(qBlue(out.color(i)) % 2, 0) << i;
    oddRed = oddRed || qRed(out.color(i)) % 2 == 1;
  }
  // Red is 1, 6, 11 and so on, so an odd red in the palette shows that red's lowest bit was not
  // cleared along with blue's.
  EXPECT_TRUE(oddRed);
}

TEST(ColorReduce, MedianCutOfOneColour) {
  for (QRgb color : {qRgb(200, 100, 40), qRgb(15, 3, 9)}) {
    const QImage out = Reduced(Filled(9, 7, color), TReduceMethod::rmMedianCut);
    // The box colour has each channel's upper four bits with the lower four set: 200 is 0xC8 and
    // gives 0xCF, 207. Where all the upper bits are zero, as for (15, 3, 9), plain black is
    // expected and not (15, 15, 15).
    const QRgb expected = qRed(color) < 16 ? qRgb(0, 0, 0) : qRgb(207, 111, 47);
    EXPECT_EQ(out.color(0), expected);
    for (int i = 1; i < 256; ++i) ASSERT_EQ(out.color(i), qRgb(0, 0, 0));
    EXPECT_EQ(out.pixelIndex(4, 4), 0);
  }
}

TEST(ColorReduce, MedianCutSplitsIntoBoxesOfSeparateColours) {
  // 8 reds, 8 greens and 4 blues make exactly 256 colours, each on 16 of the 4096 pixels, so every
  // box can end with a single colour.
  const QImage rgb = Painted(64, 64, [](int i) { return qRgb((i % 8) * 32, (i / 8 % 8) * 32, (i / 64 % 4) * 64); });
  const QImage out = Reduced(rgb, TReduceMethod::rmMedianCut);
  std::set<int> used;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      used.insert(out.pixelIndex(x, y));
      const QRgb c = out.pixel(x, y), want = rgb.pixel(x, y);
      ASSERT_LE(std::abs(qRed(c) - qRed(want)), 16);
      ASSERT_LE(std::abs(qGreen(c) - qGreen(want)), 16);
    }
  // No two colours may share an entry, and no entry may stay unused.
  EXPECT_EQ(used.size(), 256u);
}

TEST(ColorReduce, FixedPalettesTakeTheNearestLevelAndTheLowerOnATie) {
  struct Case {
    QRgb pixel;
    TReduceMethod method;
    int index;
  };
  // Indexes are red * 32 + green * 4 + blue for the 7-8-4 palette and red * 36 + green * 6 + blue
  // for 6-6-6. Pixel (26, 77, 230) is nearest to 51, 102 and 255, levels 1, 2 and 5, hence 53.
  const Case cases[] = {
      {qRgb(0, 18, 0), TReduceMethod::rmFixed784, 0},  // 18: 0 and 36 equally near
      {qRgb(0, 19, 0), TReduceMethod::rmFixed784, 4},
      {qRgb(255, 255, 255), TReduceMethod::rmFixed784, 6 * 32 + 7 * 4 + 3},
      {qRgb(22, 0, 0), TReduceMethod::rmFixed784, 32},  // 7 levels: 22 is nearer 43 than 0
      {qRgb(26, 77, 230), TReduceMethod::rmFixed666, 1 * 36 + 2 * 6 + 5},  // 77: between 51 and 102
      {qRgb(25, 0, 0), TReduceMethod::rmFixed666, 0},
  };
  for (const Case& c : cases) {
    const QImage out = Reduced(Filled(2, 2, c.pixel), c.method);
    EXPECT_EQ(out.pixelIndex(0, 0), c.index) << std::hex << c.pixel;
  }
  const QImage p784 = Reduced(Filled(1, 1, 0), TReduceMethod::rmFixed784);
  EXPECT_EQ(p784.color(6 * 32 + 7 * 4 + 3), qRgb(255, 255, 255));
  // Levels are rounded: 3 * 255 / 6 is 127.5 and gives 128, 2 * 255 / 7 is 72.9 and gives 73.
  EXPECT_EQ(p784.color(3 * 32 + 2 * 4 + 1), qRgb(128, 73, 85));
  // 7 * 8 * 4 is 224, so this is the first entry after the colour levels; 216 plays that part for
  // 6-6-6.
  EXPECT_EQ(p784.color(224), qRgb(128, 128, 128));
  const QImage p666 = Reduced(Filled(1, 1, 0), TReduceMethod::rmFixed666);
  EXPECT_EQ(p666.color(5 * 36 + 1 * 6 + 2), qRgb(255, 51, 102));
  EXPECT_EQ(p666.color(216), qRgb(128, 128, 128));
}

TEST(ColorReduce, ChannelPatternOfWhite) {
  const QImage out = Reduced(Filled(6, 5, qRgb(255, 255, 255)), TReduceMethod::rmChannelPattern);
  const QRgb expected[3] = {qRgb(252, 0, 0), qRgb(0, 252, 0), qRgb(0, 0, 252)};
  // The pattern counts rows from the bottom, hence 4 - y: the bottom left pixel is red, the one
  // above it green.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) ASSERT_EQ(out.pixel(x, y), expected[(x + (4 - y)) % 3]) << x << "," << y;
  EXPECT_EQ(out.color(200), qRgb(0, 0, 0));
}

TEST(ColorReduce, GreyFormula) {
  const QImage rgb = Painted(16, 16, [](int i) { return qRgb(i, 255 - i, i * 7 % 256); });
  const QImage out = Reduced(rgb, TReduceMethod::rmGrey);
  for (int i = 0; i < 256; ++i) {
    const int r = i, g = 255 - i, b = i * 7 % 256;
    // The weights add up to 256, so white stays 255. The division cuts off: for i = 0 the sum is
    // 255 * 150 = 38250, giving 149.
    ASSERT_EQ(out.pixelIndex(i % 16, i / 16), (r * 77 + g * 150 + b * 29) / 256);
    ASSERT_EQ(out.color(i), qRgb(i, i, i));
  }
}

TEST(ColorReduce, OneAndFourBitTargetsAndUnchangedBitmaps) {
  const QImage rgb = Painted(9, 3, [](int i) { return i % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0); });
  const QImage mono = Reduced(rgb, TReduceMethod::rmMedianCut, TPixelFormat::pf1bit);
  EXPECT_EQ(mono.depth(), 1);
  // Nine pixels need a second byte in a 1-bit row, so the last one checks the step across the byte
  // border.
  for (int x = 0; x < 9; ++x) EXPECT_EQ(mono.pixel(x, 0), rgb.pixel(x, 0));
  const QImage four = Reduced(rgb, TReduceMethod::rmFrequent, TPixelFormat::pf4bit);
  // The palette has its full 16 entries although the picture has two colours.
  EXPECT_EQ(four.colorCount(), 16);
  EXPECT_EQ(four.pixel(1, 2), rgb.pixel(1, 2));

  // A bitmap already in the target format keeps its indexes and palette whatever the method; a
  // real 6-6-6 reduction would turn (1, 2, 3) into index 0.
  QImage indexed(5, 2, QImage::Format_Indexed8);
  indexed.setColorTable(QVector<QRgb>(256, qRgb(1, 2, 3)));
  indexed.fill(7);
  const QByteArray same =
      reduce::ReduceBitmapColors(TBitmap(indexed), TPixelFormat::pf8bit, TReduceMethod::rmFixed666);
  const QImage back = QImage::fromData(same, "BMP");
  EXPECT_EQ(back.pixelIndex(4, 1), 7);
  EXPECT_EQ(back.color(7), qRgb(1, 2, 3));
}

TEST(ColorReduce, EmptyBitmapsAndUnsupportedTargets) {
  try {
    reduce::ReduceBitmapColors(TBitmap(), TPixelFormat::pf8bit, TReduceMethod::rmGrey);
    ADD_FAILURE();
  } catch (const pictures::EInvalidGraphic& e) {
    EXPECT_STREQ(e.what(), "Bitmap image is not valid");
  }
  for (TPixelFormat target : {TPixelFormat::pf16bit, TPixelFormat::pf24bit}) {
    // Cleared in each pass, so that the count below sees the message of this target alone.
    testenv::Desktop().Clear();
    EXPECT_THROW(reduce::ReduceBitmapColors(TBitmap(Filled(2, 2, 0), TPixelFormat::pf32bit), target,
                                            TReduceMethod::rmFrequent),
                 auxctrls::EAbort);
    ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
    EXPECT_EQ(testenv::Desktop().shown[0].text, "Function not yet implemented");
  }
}

}  // namespace
