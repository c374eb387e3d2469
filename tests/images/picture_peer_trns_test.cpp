// Transparency chunks libpng ignores or cancels: the picture reads as libpng reads it.
#include <gtest/gtest.h>

#include "tests/images/libpng_judge.h"
#include "tests/images/png_test_util.h"

namespace {

using namespace pngtest;

// A 2 x 1 picture of the colour type whose first pixel is (10, 20, 30) or grey 10, with the
// chunks given between IHDR and IDAT.
QByteArray TwoPixels(int colorType, const QByteArray& between) {
  const QByteArray row = colorType == 2   ? QByteArray("\0\x0a\x14\x1e\x01\x02\x03", 7)
                         : colorType == 0 ? QByteArray("\0\x0a\x01", 3)
                                          : QByteArray("\0\0\1", 3);
  return Signature() + Ihdr(2, 1, 8, colorType) + between + Chunk("IDAT", Deflate(row)) +
         Chunk("IEND", {});
}

QByteArray Palette() { return Chunk("PLTE", QByteArray("\x0a\x14\x1e\x01\x02\x03", 6)); }

// Per pixel, 1 where our picture is see-through; empty when it has no see-through pixel.
std::vector<std::uint8_t> OurTransparentPixels(png::TPNGPicture& picture) {
  const QImage shown = picture.DisplayImage().convertToFormat(QImage::Format_ARGB32);
  std::vector<std::uint8_t> mask;
  bool any = false;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      mask.push_back(qAlpha(shown.pixel(x, y)) == 0);
      any = any || mask.back();
    }
  return any ? mask : std::vector<std::uint8_t>();
}

}  // namespace

TEST(PicturePeerTransparency, ReadsAsLibpngWhereItIgnoresOrCancelsTheChunk) {
  const QByteArray rgbKey("\0\x0a\0\x14\0\x1e", 6);
  const struct {
    const char* name;
    QByteArray file;
  } cases[] = {
      {"RGB, tRNS of 300 bytes", TwoPixels(2, Chunk("tRNS", rgbKey + QByteArray(294, 0)))},
      {"grey, tRNS of 257 bytes", TwoPixels(0, Chunk("tRNS", QByteArray(257, 0)))},
      {"palette, tRNS of 257 bytes", TwoPixels(3, Palette() + Chunk("tRNS", QByteArray(257, 0)))},
      {"RGB, tRNS before PLTE", TwoPixels(2, Chunk("tRNS", rgbKey) + Palette())},
      {"RGB, tRNS after PLTE", TwoPixels(2, Palette() + Chunk("tRNS", rgbKey))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(judge::Read(c.file).error, "");
    std::unique_ptr<png::TPNGPicture> ours;
    ASSERT_NO_THROW(ours = ReadPicture(c.file));
    EXPECT_EQ(OurTransparentPixels(*ours), judge::TransparentPixels(c.file));
  }
}
