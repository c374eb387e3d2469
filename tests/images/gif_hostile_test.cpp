// Damaged and hostile GIF data: a partial frame marked corrupted or a clear message, never a
// crash, in bounded time and memory.
#include <gtest/gtest.h>

#include <random>

#include "images/picture/graphicerrors.h"
#include "tests/images/gif_judge.h"
#include "tests/images/gif_test_util.h"

namespace {

const std::vector<QRgb> kTable = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};

// `data` must bring its own code size byte and sub-block framing. The default 4 x 2 picture has
// the eight pixels that the expected lists below spell out.
QByteArray FileWithData(const QByteArray& data, int width = 4, int height = 2) {
  return giftest::Header(width, height, 0x81) + giftest::ColorTable(kTable) +
         giftest::ImageBlock(0, 0, width, height, 0, data) + ";";
}

// Codes least significant bit first, 3 bits each (code size 2), framed as sub-blocks.
QByteArray ThreeBitCodes(const std::vector<int>& codes) {
  // {4, 1, 7, 1} packs as 4 + (1 << 3) + (7 << 6) = 0x1CC: byte 0xCC goes out and one bit stays.
  // The last code then makes 0x03, the second byte. The width never grows, so this suits only
  // short lists: a decoder moves to 4 bits once code 7 has been assigned.
  QByteArray bytes;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (int code : codes) {
    buffer |= std::uint32_t(code) << bits;
    for (bits += 3; bits >= 8; bits -= 8, buffer >>= 8) bytes += char(buffer & 0xFF);
  }
  // The unused high bits are zero, and a decoder may read them as further codes. In the case {4,
  // 3, 3} they can only add index 0, which is also what undecoded pixels hold.
  if (bits > 0) bytes += char(buffer & 0xFF);
  return QByteArray(1, 2) + giftest::SubBlocks(bytes);
}

TEST(GifHostile, DamagedCodedDataGivesAPartialFrameMarkedCorrupted) {
  struct Case {
    const char* name;
    QByteArray data;
    std::vector<std::uint8_t> pixels;  // what was decoded before the damage
  };
  // After a clear the first free code is 6, so 7 is out of reach after a single pixel, and 6 means
  // nothing before one. In the last case the length byte claims nine bytes but one follows: 0x0C
  // holds the clear code 4, then pixel 1.
  const Case cases[] = {
      {"code past the table", ThreeBitCodes({4, 1, 7, 1}), {1, 0, 0, 0, 0, 0, 0, 0}},
      {"table code right after a clear", ThreeBitCodes({4, 6, 1}), {0, 0, 0, 0, 0, 0, 0, 0}},
      {"data ends before the image", ThreeBitCodes({4, 3, 3}), {3, 3, 0, 0, 0, 0, 0, 0}},
      {"no coded data at all", QByteArray(1, 2) + char(0), {0, 0, 0, 0, 0, 0, 0, 0}},
      {"sub-block past the end", QByteArray("\x02\x09\x0C", 3), {1, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray file = FileWithData(c.data);
    // FileWithData ends with the trailer, which would otherwise be taken for coded data of the
    // unfinished sub-block. Without it the file really ends after 0x0C.
    if (std::string(c.name) == "sub-block past the end") file.chop(1);
    auto picture = giftest::Read(file);
    ASSERT_EQ(picture->FrameCount(), 1);
    EXPECT_TRUE(picture->FrameAt(0).corrupted);
    EXPECT_EQ(giftest::Indexes(picture->FrameAt(0)), c.pixels);
  }
}

TEST(GifHostile, NoiseThatFillsTheCodeTableManyTimesDecodes) {
  gifjudge::File file;
  file.width = file.height = 300;
  file.globalTable = gifjudge::Table(256);
  // A GIF code table stops at 4096 codes, and noise of 256 colours adds a new chain for nearly
  // each code. The 90000 pixels therefore fill it over and over.
  file.frames.push_back(gifjudge::NoiseFrame(300, 300, 256, 11));
  auto picture = giftest::Read(gifjudge::Write(file));
  EXPECT_EQ(giftest::Indexes(picture->FrameAt(0)), file.frames[0].indexes);
  EXPECT_FALSE(picture->FrameAt(0).corrupted);
}

TEST(GifHostile, EveryTruncationReadsOrFailsCleanly) {
  gifjudge::File file;
  file.width = 30;
  file.height = 20;
  file.globalTable = gifjudge::Table(16);
  for (int i = 0; i < 3; ++i) {
    gifjudge::Frame f = gifjudge::NoiseFrame(30, 20, 16, unsigned(i));
    f.control = true;
    f.delay = 5;
    file.frames.push_back(f);
  }
  const QByteArray whole = gifjudge::Write(file);
  // Each length is tried, from the empty file to the whole one. Building the bitmaps matters too,
  // as a partial frame must also survive being turned into a picture. Any other exception type
  // escapes and fails the test.
  for (qsizetype n = 0; n <= whole.size(); ++n) {
    try {
      auto picture = giftest::Read(whole.left(n));
      for (int i = 0; i < picture->FrameCount(); ++i) picture->FrameAt(i).FrameBitmap();
    } catch (const pictures::EInvalidGraphicOperation&) {
      // Refusing a cut file is right; only a crash fails.
    }
  }
}

TEST(GifHostile, RandomDamageNeverCrashes) {
  gifjudge::File file;
  file.width = 40;
  file.height = 40;
  file.globalTable = gifjudge::Table(64);
  file.frames.push_back(gifjudge::NoiseFrame(40, 40, 64, 3));
  file.frames.push_back(file.frames[0]);
  const QByteArray whole = gifjudge::Write(file);
  // A fixed seed repeats the same 2000 damaged files on each run, so a failure can be reproduced.
  std::mt19937 random(5);
  for (int round = 0; round < 2000; ++round) {
    QByteArray damaged = whole;
    // Up to four bytes change per round: two hits may fall on one place, or a byte may be replaced
    // by its own value.
    for (int k = 0; k < 4; ++k)
      damaged[qsizetype(random() % unsigned(damaged.size()))] = char(random());
    try {
      auto picture = giftest::Read(damaged);
      for (int i = 0; i < picture->FrameCount(); ++i) picture->FrameAt(i).FrameBitmap();
    } catch (const pictures::EInvalidGraphicOperation&) {
      // Refusing a damaged file is right; only a crash fails.
    } catch (const pictures::EOutOfMemory&) {
      // So is refusing the huge sizes it may claim.
    }
  }
}

}  // namespace
