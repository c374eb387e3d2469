// Open, save and open again keeps a PNG's pixels and the pixels libpng shows see-through; image
// data with empty chunks, a missing IEND and a damaged ancillary chunk read as libpng reads them.
#include <gtest/gtest.h>

#include <random>

#include "images/png/chunktext.h"
#include "tests/images/libpng_judge.h"
#include "tests/images/png_test_util.h"

namespace {

using pngtest::Chunk;
using pngtest::OurSamples;
using pngtest::ReadPicture;
using pngtest::WritePicture;

// Per pixel, top-down, 1 where our picture shows the pixel see-through.
std::vector<std::uint8_t> OurTransparentPixels(png::TPNGPicture& picture) {
  const QImage shown = picture.DisplayImage().convertToFormat(QImage::Format_ARGB32);
  std::vector<std::uint8_t> see;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) see.push_back(qAlpha(shown.pixel(x, y)) == 0);
  return see;
}

// A 16-bit image with a tRNS colour: random pixels, some equal to the key, and some that equal
// it in their high bytes only.
judge::PngFixture SixteenBitWithKey(int colorType, const std::vector<std::uint8_t>& key,
                                    unsigned seed) {
  judge::PngFixture f = judge::RandomFixture(17, 6, colorType, 16, seed);
  f.trns = key;
  std::mt19937 random(seed);
  const std::size_t pixelBytes = key.size();
  for (auto& row : f.rows)
    for (std::size_t at = 0; at + pixelBytes <= row.size(); at += pixelBytes) {
      const unsigned pick = random() % 3;
      if (pick == 2) continue;
      std::copy(key.begin(), key.end(), row.begin() + std::ptrdiff_t(at));
      if (pick == 1) row[at + 1] ^= 0x5A;  // same high bytes, another low byte
    }
  return f;
}

TEST(PngRoundTrip, OpenSaveOpenKeepsPixelsAndTransparency) {
  judge::PngFixture grey2 = judge::RandomFixture(13, 5, 0, 2, 3);
  grey2.trns = {0, 2};
  judge::PngFixture grey4 = judge::RandomFixture(9, 4, 0, 4, 4);
  grey4.trns = {0, 11};
  struct Case {
    const char* name;
    judge::PngFixture fixture;
  };
  const Case cases[] = {
      {"grey 2-bit", grey2},
      {"grey 4-bit", grey4},
      {"RGB 16-bit", SixteenBitWithKey(2, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}, 5)},
      {"grey 16-bit", SixteenBitWithKey(0, {0x80, 0x01}, 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray original = judge::Write(c.fixture);
    const std::vector<std::uint8_t> see = judge::TransparentPixels(original);
    ASSERT_NE(std::count(see.begin(), see.end(), 1), 0);
    ASSERT_NE(std::count(see.begin(), see.end(), 0), 0);
    auto once = ReadPicture(original);
    EXPECT_EQ(OurTransparentPixels(*once), see);
    const QByteArray written = WritePicture(*once);
    const judge::Decoded decoded = judge::Read(written);
    EXPECT_TRUE(decoded.error.empty()) << decoded.error;
    EXPECT_EQ(decoded.bitDepth, c.fixture.bitDepth);
    EXPECT_EQ(decoded.rows, judge::Read(original).rows);
    EXPECT_EQ(judge::TransparentPixels(written), see);
    auto twice = ReadPicture(written);
    EXPECT_EQ(OurTransparentPixels(*twice), see);
    EXPECT_EQ(WritePicture(*twice), written);
  }
}

// Zero-length IDAT chunks before, between and after the others hold no data; the picture
// reads whole.
TEST(PngRoundTrip, EmptyImageDataChunksAreSteppedOver) {
  const judge::PngFixture fixture = judge::RandomFixture(7, 5, 0, 8, 9);
  QByteArray raw;
  for (const auto& row : fixture.rows)
    raw += char(0) + QByteArray(reinterpret_cast<const char*>(row.data()), 7);
  const QByteArray data = pngtest::Deflate(raw);
  const QByteArray empty = Chunk("IDAT", {});
  const QByteArray head = pngtest::Signature() + pngtest::Ihdr(7, 5, 8, 0);
  const QByteArray end = Chunk("IEND", {});
  const QByteArray files[] = {
      head + Chunk("IDAT", data.left(9)) + empty + Chunk("IDAT", data.mid(9)) + end,
      head + empty + Chunk("IDAT", data) + end,
      head + Chunk("IDAT", data.left(4)) + empty + empty + Chunk("IDAT", data.mid(4)) + end,
      head + Chunk("IDAT", data) + empty + end,
  };
  for (const QByteArray& file : files) {
    const judge::Decoded theirs = judge::Read(file);
    ASSERT_TRUE(theirs.error.empty()) << theirs.error;
    auto ours = ReadPicture(file);
    EXPECT_EQ(OurSamples(*ours), theirs.rows);
    EXPECT_FALSE(ours->Damaged());
    EXPECT_EQ(judge::Read(WritePicture(*ours)).rows, theirs.rows);
  }
}

// A file whose stream ends after complete image data, and one with a damaged ancillary chunk:
// read, and written back complete.
TEST(PngRoundTrip, MissingEndAndDamagedAncillaryChunksRead) {
  const QByteArray whole = judge::Write(judge::RandomFixture(9, 4, 2, 8, 12));
  const auto chunks = judge::ChunkList(whole);
  ASSERT_EQ(chunks.back().first, "IEND");
  const QByteArray withoutEnd = whole.chopped(12);
  QByteArray badText = whole;
  badText.insert(33, pngtest::ChunkWithCrc("tEXt", QByteArray("Title\0x", 7), 1));
  const QByteArray badTextAfter =
      withoutEnd + pngtest::ChunkWithCrc("zTXt", "k", 1) + Chunk("IEND", {});
  const judge::Decoded expected = judge::Read(whole);
  for (const QByteArray& file : {withoutEnd, badText, badTextAfter}) {
    auto ours = ReadPicture(file);
    EXPECT_EQ(OurSamples(*ours), expected.rows);
    EXPECT_FALSE(ours->Damaged());
    EXPECT_EQ(ours->Chunks().FindChunk<png::TChunktEXt>(), nullptr);
    const QByteArray written = WritePicture(*ours);
    EXPECT_EQ(written, WritePicture(*ReadPicture(whole)));
    const judge::Decoded theirs = judge::Read(written);
    EXPECT_TRUE(theirs.error.empty() && theirs.warnings.empty());
  }
  // libpng drops the damaged chunks too, with a warning.
  EXPECT_FALSE(judge::Read(badText).warnings.empty());
  EXPECT_EQ(judge::Read(badText).rows, expected.rows);
}

}  // namespace
