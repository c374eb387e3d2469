// Blocks giflib keeps are kept: an extension of an unknown label is skipped over and written back
// as read, and a frame of no pixels stays a frame with its delay.
#include <gtest/gtest.h>

#include "tests/images/gif_judge.h"
#include "tests/images/gif_test_util.h"

namespace {

const std::vector<QRgb> kTable = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};

// The tests compare saved files byte for byte with their input, so these flags must be ones our
// writer gives back. 0x91 announces a global table of 4 entries.
QByteArray Head() { return giftest::Header(2, 2, 0x91) + giftest::ColorTable(kTable); }

// Always 2 x 2, so it needs four pixels, each below 4 to fit the table and code size 2.
QByteArray Frame(const std::vector<std::uint8_t>& pixels) {
  return giftest::ImageBlock(0, 0, 2, 2, 0, giftest::LiteralLzw(pixels, 2));
}

std::vector<std::uint32_t> Delays(gif::TGIFImage& picture) {
  std::vector<std::uint32_t> delays;
  for (int i = 0; i < picture.FrameCount(); ++i) delays.push_back(picture.FrameAt(i).delayMs);
  return delays;
}

TEST(GifUnknownExtension, SkippedAndWrittenBackAsRead) {
  // The payload of 303 bytes exceeds the 255 a sub-block can hold, so it is split in two. Keeping
  // only the first part would fail the byte comparison.
  const QByteArray unknown =
      QByteArray("\x21\x99", 2) + giftest::SubBlocks(QByteArray(300, 'u') + "end");
  // The terminator follows the label directly, so the block has no data at all.
  const QByteArray noSubBlocks = QByteArray("\x21\x02\x00", 3);
  for (const QByteArray& second : {QByteArray(), noSubBlocks}) {
    SCOPED_TRACE(second.isEmpty() ? "one unknown block" : "and one without sub-blocks");
    // `second` stands between the control block and its image. The delay of 4 hundredths must
    // still reach that image, giving the 40 ms checked below.
    const QByteArray file = Head() + unknown + Frame({0, 1, 2, 3}) +
                            giftest::GraphicControl(0, 4, 0) + second + Frame({3, 2, 1, 0}) + ";";
    auto ours = giftest::Read(file);
    ASSERT_EQ(ours->FrameCount(), 2);
    EXPECT_EQ(giftest::Indexes(ours->FrameAt(1)), (std::vector<std::uint8_t>{3, 2, 1, 0}));
    EXPECT_EQ(ours->FrameAt(1).delayMs, 40u);
    EXPECT_FALSE(ours->Damaged());
    EXPECT_EQ(giftest::Write(*ours), file);
  }
  // giflib reads such a file as a whole too.
  const gifjudge::Decoded theirs = gifjudge::Read(Head() + unknown + Frame({0, 1, 2, 3}) + ";");
  EXPECT_TRUE(theirs.ok);
  EXPECT_EQ(theirs.frames.size(), 1u);
}

TEST(GifZeroSizeFrame, KeptOnReadAndSave) {
  // The flags are 1 for a transparent index plus disposal 2 shifted by two bits, 9 in all; delay 7
  // and key 2 follow. The image is 0 x 0 but still carries a code stream.
  const QByteArray noPixels = giftest::GraphicControl(1 | 2 << 2, 7, 2) +
                              giftest::ImageBlock(0, 0, 0, 0, 0, giftest::LiteralLzw({}, 2));
  const QByteArray file = Head() + giftest::GraphicControl(0, 5, 0) + Frame({0, 1, 2, 3}) +
                          noPixels + giftest::GraphicControl(0, 9, 0) + Frame({1, 1, 1, 1}) + ";";
  auto ours = giftest::Read(file);
  ASSERT_EQ(ours->FrameCount(), 3);
  // The empty frame sits between two ordinary ones, so dropping it, or giving its delay to a
  // neighbour, would change this list.
  EXPECT_EQ(Delays(*ours), (std::vector<std::uint32_t>{50, 70, 90}));
  gif::TGIFFrame& empty = ours->FrameAt(1);
  EXPECT_EQ(empty.Width(), 0);
  EXPECT_EQ(empty.disposal, 2);
  EXPECT_EQ(empty.keyIndex, 2);
  EXPECT_TRUE(empty.FrameBitmap().Empty());
  EXPECT_FALSE(ours->Damaged());
  // The logical size still comes from the header's 2 x 2, whatever the empty frame measures.
  EXPECT_EQ(ours->LogicalWidth(), 2);
  const QByteArray written = giftest::Write(*ours);
  EXPECT_EQ(written, file);
  auto again = giftest::Read(written);
  EXPECT_EQ(Delays(*again), Delays(*ours));
}

}  // namespace
