// The LZW decoder writes every pixel of its image: what the data gives, and 0 where damaged or
// cut data stops, whether the image started zeroed or held old bytes.
#include <gtest/gtest.h>

#include <cstring>

#include "images/gif/lzw.h"
#include "tests/images/gif_judge.h"

namespace {

QImage NoiseImage(int width, int height, bool mono, unsigned seed) {
  QImage image(width, height, mono ? QImage::Format_Mono : QImage::Format_Indexed8);
  image.setColorCount(mono ? 2 : 256);
  const std::vector<std::uint8_t> noise = gifjudge::Noise(width * height, mono ? 2 : 256, seed);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, noise[std::size_t(y * width + x)]);
  return image;
}

// The coded data decoded into a new image of that size, zeroed or holding other bytes.
QImage Decoded(const std::vector<std::uint8_t>& coded, const QImage& like, bool interlaced,
               bool zeroed, gif::LzwDecoded& result) {
  QImage image(like.size(), like.format());
  image.setColorCount(like.colorCount());
  std::memset(image.bits(), zeroed ? 0 : 0xA5, std::size_t(image.sizeInBytes()));
  result = gif::DecodeLzw(coded.data(), coded.size(), image, zeroed, interlaced, true);
  return image;
}

TEST(GifLzw, PixelsTheDataDoesNotReachAreZeroInAnImageThatHeldOldBytes) {
  for (const bool mono : {false, true})
    for (const bool interlaced : {false, true})
      for (const double kept : {1.0, 0.4, 0.0}) {
        SCOPED_TRACE(testing::Message()
                     << "mono " << mono << ", interlaced " << interlaced << ", kept " << kept);
        const QImage source = NoiseImage(53, 29, mono, 7);
        std::vector<std::uint8_t> coded;
        gif::EncodeLzw(coded, source, mono ? 1 : 8, interlaced);
        // Cut inside the sub-blocks: the data ends before the image is filled.
        if (kept < 1) coded.resize(std::max<std::size_t>(2, std::size_t(coded.size() * kept)));
        gif::LzwDecoded zeroedResult, reusedResult;
        const QImage zeroed = Decoded(coded, source, interlaced, true, zeroedResult);
        const QImage reused = Decoded(coded, source, interlaced, false, reusedResult);
        EXPECT_EQ(reusedResult.damaged, kept < 1);
        EXPECT_EQ(zeroedResult.damaged, reusedResult.damaged);
        if (kept == 1) {
          EXPECT_EQ(reused, source);
        }
        int zeroPixels = 0;
        for (int y = 0; y < source.height(); ++y)
          for (int x = 0; x < source.width(); ++x) {
            ASSERT_EQ(reused.pixelIndex(x, y), zeroed.pixelIndex(x, y)) << x << "," << y;
            zeroPixels += reused.pixelIndex(x, y) == 0;
          }
        if (kept == 0) {
          EXPECT_EQ(zeroPixels, source.width() * source.height());
        }
      }
}

}  // namespace
