// Our reader against giflib: files written by giflib's encoder and hand-made byte fixtures give
// giflib's indexes, frame by frame.
#include <gtest/gtest.h>

#include "images/gif/gifmessages.h"
#include "images/picture/graphicerrors.h"
#include "tests/images/gif_judge.h"
#include "tests/images/gif_test_util.h"

namespace {

using gifjudge::Frame;
using gifjudge::NoiseFrame;

// Every frame giflib decodes gives the same indexes in ours.
void ExpectSameIndexes(const QByteArray& file) {
  // giflib must accept the whole file, so a fixture it refuses cannot be checked here. A failed
  // ASSERT leaves only this helper; the calling test goes on.
  const gifjudge::Decoded theirs = gifjudge::Read(file);
  ASSERT_TRUE(theirs.ok);
  auto ours = giftest::Read(file);
  // Equal counts are required before the loop, because our count is what indexes giflib's vector.
  ASSERT_EQ(ours->FrameCount(), int(theirs.frames.size()));
  for (int i = 0; i < ours->FrameCount(); ++i) {
    gif::TGIFFrame& frame = ours->FrameAt(i);
    const Frame& expected = theirs.frames[std::size_t(i)];
    EXPECT_EQ(frame.Width(), expected.width) << i;
    EXPECT_EQ(frame.frameLeft, expected.left) << i;
    EXPECT_EQ(frame.frameTop, expected.top) << i;
    EXPECT_EQ(giftest::Indexes(frame), expected.indexes) << "frame " << i;
    EXPECT_FALSE(frame.corrupted) << i;
  }
}

TEST(GifDecode, GiflibFilesOfEveryTableSizeGiveItsIndexes) {
  // Sixteen files: tables of 2 to 256 entries, each plain and interlaced. With 23 rows the
  // interlace passes are uneven: 3, 3, 6 and 11 rows, so a wrong start or step in a pass shows up
  // as shifted rows.
  for (int bits = 1; bits <= 8; ++bits)
    for (bool interlaced : {false, true}) {
      SCOPED_TRACE(testing::Message() << bits << " bits, interlaced " << interlaced);
      gifjudge::File file;
      file.width = 37;
      file.height = 23;
      file.globalTable = gifjudge::Table(1 << bits);
      // The seed depends on the table size alone, so the plain and the interlaced file hold the
      // same picture.
      file.frames.push_back(NoiseFrame(37, 23, 1 << bits, unsigned(bits)));
      file.frames.back().interlaced = interlaced;
      ExpectSameIndexes(gifjudge::Write(file));
    }
}

TEST(GifDecode, LocalTablesFramesDelaysTransparencyDisposalsAndOffsets) {
  gifjudge::File file;
  file.width = 64;
  file.height = 48;
  file.globalTable = gifjudge::Table(16);
  // Odd frames have their own 4-entry table and transparent index 1; even ones use the global 16
  // entries and no key. Disposal runs 0, 1, 2, 3, 0, and only frame 3 is interlaced. The last
  // frame is 48 x 30 at (12, 4), so it still ends inside the 64 x 48 screen.
  for (int i = 0; i < 5; ++i) {
    Frame f = NoiseFrame(20 + i * 7, 10 + i * 5, i % 2 ? 4 : 16, unsigned(i + 10));
    f.left = i * 3;
    f.top = i;
    f.control = true;
    f.delay = i * 7;
    f.disposal = i % 4;
    f.transparent = i % 2 ? 1 : -1;
    if (i % 2) f.localTable = gifjudge::Table(4, unsigned(i));
    f.interlaced = i == 3;
    file.frames.push_back(f);
  }
  const QByteArray bytes = gifjudge::Write(file);
  ExpectSameIndexes(bytes);
  auto ours = giftest::Read(bytes);
  const gifjudge::Decoded theirs = gifjudge::Read(bytes);
  for (int i = 0; i < 5; ++i) {
    const gif::TGIFFrame& frame = ours->FrameAt(i);
    const Frame& expected = theirs.frames[std::size_t(i)];
    // giflib gives hundredths of a second and our frame milliseconds: the last frame's 28 becomes
    // 280. A frame without a transparent index has an empty keyIndex, which stands against
    // giflib's -1.
    EXPECT_EQ(frame.delayMs, std::uint32_t(expected.delay * 10));
    EXPECT_EQ(frame.disposal, expected.disposal);
    EXPECT_EQ(frame.keyIndex.value_or(-1), expected.transparent);
  }
}

// Code sizes above and below the table's bits: the prefix chain is followed down to the clear
// code, and only the final pixel is masked.
TEST(GifDecode, CodeSizeOtherThanTableBits) {
  struct Case {
    int tableBits;
    int codeSize;
  };
  // {2, 8} has four colours but 256 root codes, so its chains start at 258, far above the table.
  // {8, 2} is the reverse: chains start at 6, a number that is also a valid entry of the
  // 256-colour table.
  for (const Case c : {Case{2, 8}, Case{1, 5}, Case{8, 2}, Case{4, 2}, Case{3, 9}}) {
    SCOPED_TRACE(testing::Message()
                 << "table bits " << c.tableBits << ", code size " << c.codeSize);
    // The smaller of the two limits keeps each pixel both a table entry and a root code. For {8,
    // 2} that is min(256, 4) = 4 colours.
    const int colors = std::min(1 << c.tableBits, 1 << c.codeSize);
    // Runs give the decoder long chains to follow.
    std::vector<std::uint8_t> pixels = gifjudge::Noise(40 * 30, colors, 7);
    for (std::size_t i = 0; i < pixels.size(); i += 3) pixels[i] = pixels[i / 2];
    // The header flag 0x80 announces a global table and the low three bits hold its bits less one:
    // 2 table bits give 0x81, a table of 4 entries.
    const QByteArray file =
        giftest::Header(40, 30, 0x80 | (c.tableBits - 1)) +
        giftest::ColorTable(gifjudge::Table(1 << c.tableBits)) +
        giftest::ImageBlock(0, 0, 40, 30, 0, giftest::LiteralLzw(pixels, c.codeSize)) + ";";
    // ExpectSameIndexes also wants an uncorrupted frame, and code size 9 marks the frame damaged
    // even though its pixels decode. That case is therefore held only against the source pixels
    // below.
    if (c.codeSize <= 8) ExpectSameIndexes(file);
    auto ours = giftest::Read(file);
    EXPECT_EQ(giftest::Indexes(ours->FrameAt(0)), pixels);
  }
}

// Compressed data of code size 2 in a file whose table has 256 entries: table codes from 6 on are
// chains, not pixels.
TEST(GifDecode, CompressedCodeSize2UnderA256ColourTable) {
  QImage mono(120, 50, QImage::Format_Mono);
  mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  const std::vector<std::uint8_t> noise = gifjudge::Noise(120 * 50, 2, 4);
  // Runs of three white pixels alternate with three of noise, and each row shifts the pattern by
  // one run. The data so has both long repeats and short chains.
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 120; ++x)
      mono.setPixel(x, y, (x / 3 + y) % 2 ? noise[std::size_t(y * 120 + x)] : 1);
  std::vector<std::uint8_t> coded;
  gif::EncodeLzw(coded, mono, 1, false);
  // The rest of the test depends on this byte. With code size 2 the clear code is 4, the end code
  // 5 and the first chain 6. A one-bit picture still gets size 2, the smallest that GIF allows.
  ASSERT_EQ(coded.front(), 2);
  // The encoder's output already starts with the code size, so it goes into the image block
  // unchanged.
  const QByteArray data(reinterpret_cast<const char*>(coded.data()), qsizetype(coded.size()));
  const QByteArray file = giftest::Header(120, 50, 0x87) +
                          giftest::ColorTable(gifjudge::Table(256)) +
                          giftest::ImageBlock(0, 0, 120, 50, 0, data) + ";";
  ExpectSameIndexes(file);
  // Agreement with giflib shows only that both decoders read the data alike; this shows that the
  // encoder kept the picture.
  EXPECT_EQ(giftest::Indexes(giftest::Read(file)->FrameAt(0)), giftest::Indexes(mono));
}

// Root codes above the table are pixels of their own, kept as they are, as giflib does.
TEST(GifDecode, RootCodesAboveTheTableStayIndexes) {
  // Code size 8 makes all of 0 to 255 root codes, while the table has 4 entries. Most pixels
  // therefore have no colour, and masking them to the table's two bits would turn 200 into 0.
  std::vector<std::uint8_t> pixels = gifjudge::Noise(30 * 20, 256, 9);
  for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i / 3];
  const QByteArray file = giftest::Header(30, 20, 0x81) + giftest::ColorTable(gifjudge::Table(4)) +
                          giftest::ImageBlock(0, 0, 30, 20, 0, giftest::LiteralLzw(pixels, 8)) +
                          ";";
  ExpectSameIndexes(file);
  EXPECT_EQ(giftest::Indexes(giftest::Read(file)->FrameAt(0)), pixels);
}

TEST(GifDecode, GiflibCompressedDataWithRootCodesAboveThePixelMask) {
  // giflib writes a 2-colour image with code size 2: its chains start at code 6.
  gifjudge::File file;
  file.width = 300;
  file.height = 40;
  file.globalTable = gifjudge::Table(2);
  Frame f = NoiseFrame(300, 40, 2, 3);
  // Only the frame's size is kept from the noise. Runs of five 0s and five 1s replace it, and as
  // 300 is a multiple of 10 all rows are alike, which makes chains grow long.
  for (std::size_t i = 0; i < f.indexes.size(); ++i) f.indexes[i] = (i / 5) % 2;
  file.frames.push_back(f);
  ExpectSameIndexes(gifjudge::Write(file));
}

TEST(GifDecode, StructuralVariantsReadNormally) {
  const std::vector<std::uint8_t> pixels = gifjudge::Noise(8 * 4, 4, 1);
  const QByteArray table = giftest::ColorTable(gifjudge::Table(4));
  const QByteArray image = giftest::ImageBlock(0, 0, 8, 4, 0, giftest::LiteralLzw(pixels, 2));
  struct Case {
    const char* name;
    QByteArray file;
  };
  const Case cases[] = {
      {"trailer", giftest::Header(8, 4, 0x81) + table + image + ";"},
      {"no trailer", giftest::Header(8, 4, 0x81) + table + image},
      {"zero bytes between blocks", giftest::Header(8, 4, 0x81) + table + QByteArray(3, 0) + image +
                                        QByteArray(2, 0) + image + ";"},
      {"lower-case signature", giftest::Header(8, 4, 0x81, "gif89A") + table + image + ";"},
      {"87a", giftest::Header(8, 4, 0x81, "GIF87a") + table + image + ";"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ours = giftest::Read(c.file);
    ASSERT_GE(ours->FrameCount(), 1);
    // Whether giflib accepted the file is left unchecked, since it wants a trailer that one case
    // leaves out. The frames it did deliver are compared below, and ours must be right in any
    // case.
    const gifjudge::Decoded theirs = gifjudge::Read(c.file);
    for (int i = 0; i < ours->FrameCount(); ++i) {
      EXPECT_EQ(giftest::Indexes(ours->FrameAt(i)), pixels);
      EXPECT_FALSE(ours->FrameAt(i).corrupted);
      if (i < int(theirs.frames.size())) {
        EXPECT_EQ(theirs.frames[std::size_t(i)].indexes, pixels);
      }
    }
  }
  // Picked by position: the third case is the one with two images, so a case inserted before it
  // would move this check to another file.
  EXPECT_EQ(giftest::Read(cases[2].file)->FrameCount(), 2);
}

TEST(GifDecode, LoopCountsAreReadAndCapped) {
  const QByteArray table = giftest::ColorTable(gifjudge::Table(4));
  const QByteArray image = giftest::ImageBlock(0, 0, 2, 2, 0, giftest::LiteralLzw({0, 1, 2, 3}, 2));
  // A written 0 stays 0 with looping still enabled, 5 is kept, and 40000 comes back as the cap of
  // 30000.
  for (auto [written, read] : {std::pair{0, 0}, {5, 5}, {40000, 30000}}) {
    auto ours = giftest::Read(giftest::Header(2, 2, 0x81) + table + giftest::LoopBlock(written) +
                              image + ";");
    EXPECT_TRUE(ours->loopEnabled);
    EXPECT_EQ(ours->loopCount, read);
  }
  // Without a loop block looping stays off, which sets such a file apart from one that writes a
  // count of 0.
  EXPECT_FALSE(giftest::Read(giftest::Header(2, 2, 0x81) + table + image + ";")->loopEnabled);
}

TEST(GifDecode, CodeSizesOutsideTheRangeMarkTheFrameCorrupted) {
  // One size below the range and one above it. The pixels are only 0 and 1, so that even code size
  // 1 has a root code for each.
  for (int codeSize : {1, 12}) {
    const QByteArray file =
        giftest::Header(4, 2, 0x81) + giftest::ColorTable(gifjudge::Table(4)) +
        giftest::ImageBlock(0, 0, 4, 2, 0,
                            giftest::LiteralLzw({0, 1, 1, 0, 1, 0, 0, 1}, codeSize)) +
        ";";
    auto ours = giftest::Read(file);
    // The frame is kept and flagged; a bad code size neither drops it nor throws.
    ASSERT_EQ(ours->FrameCount(), 1);
    EXPECT_TRUE(ours->FrameAt(0).corrupted) << codeSize;
  }
}

// A frame with neither a global nor a local table has no colours: an error, as giflib's
// encoder says (it will not write one).
TEST(GifDecode, FrameWithoutAnyTableIsAnError) {
  const QByteArray file = giftest::Header(4, 1) +
                          giftest::ImageBlock(0, 0, 4, 1, 0, giftest::LiteralLzw({0, 1, 2, 3}, 2)) +
                          ";";
  // Written out as try and catch because the message is checked as well as the type. Reaching the
  // line after Read means that nothing was thrown.
  try {
    giftest::Read(file);
    ADD_FAILURE() << "read";
  } catch (const pictures::EInvalidGraphicOperation& e) {
    EXPECT_STREQ(e.what(), gif::msg::kNoColorTable);
  }
  gifjudge::File tableless;
  tableless.width = 4;
  tableless.frames.push_back(gifjudge::NoiseFrame(4, 1, 4, 1));
  // gifjudge::Write ignores giflib's error codes, so the encoder's refusal shows only as a file in
  // which no frame is found.
  EXPECT_TRUE(gifjudge::Read(gifjudge::Write(tableless)).frames.empty());
}

}  // namespace
