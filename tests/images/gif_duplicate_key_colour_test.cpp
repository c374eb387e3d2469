// A frame whose transparent index has a colour that another entry has too: its bitmap, saved as
// a GIF, keys the pixels that were transparent and no others.
#include <gtest/gtest.h>

#include "tests/images/gif_judge.h"
#include "tests/images/gif_test_util.h"

namespace {

TEST(GifDuplicateKeyColour, SavedBitmapKeysTheEntryThePictureHad) {
  const QRgb twice = qRgb(255, 255, 255);
  const std::vector<QRgb> table = {qRgb(10, 0, 0), twice, qRgb(0, 0, 10), twice};
  const std::vector<std::uint8_t> pixels = {0, 1, 2, 3, 3, 1};
  for (int transparent : {3, 1}) {
    SCOPED_TRACE(transparent);
    const QByteArray file = giftest::Header(3, 2, 0x81) + giftest::ColorTable(table) +
                            giftest::GraphicControl(1, 0, transparent) +
                            giftest::ImageBlock(0, 0, 3, 2, 0, giftest::LiteralLzw(pixels, 2)) +
                            ";";
    auto source = giftest::Read(file);
    const pictures::TBitmap bitmap = source->ToBitmap();
    ASSERT_TRUE(bitmap.transparent);
    gif::TGIFImage saved;
    saved.Assign(bitmap);
    const gifjudge::Decoded theirs = gifjudge::Read(giftest::Write(saved));
    ASSERT_TRUE(theirs.ok);
    const gifjudge::Frame& frame = theirs.frames.at(0);
    ASSERT_GE(frame.transparent, 0);
    for (std::size_t i = 0; i < pixels.size(); ++i)
      EXPECT_EQ(frame.indexes[i] == frame.transparent, pixels[i] == transparent) << i;
    // The other pixels keep their colours.
    const QImage shown = giftest::Read(giftest::Write(saved))->FrameAt(0).FrameBitmap().Image();
    for (std::size_t i = 0; i < pixels.size(); ++i)
      if (pixels[i] != transparent) {
        EXPECT_EQ(shown.pixel(int(i % 3), int(i / 3)), table[pixels[i]]) << i;
      }
  }
}

}  // namespace
