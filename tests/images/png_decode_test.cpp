// Decoding agrees with libpng on images libpng wrote: every colour type, depth and interlace.
#include <gtest/gtest.h>
#include <png.h>

#include "images/png/chunkihdr.h"
#include "images/png/chunktext.h"
#include "images/png/chunktime.h"
#include "tests/images/libpng_judge.h"
#include "tests/images/png_test_util.h"

namespace {

// Has libpng write test images and checks that our reader gets the same size and samples from them
// as libpng does. Fixtures describe the image, mostly with random pixels from fixed seeds, so a
// failure can be repeated; ExpectSameSamples writes each one and reads it both ways. The remaining
// checks look at parsed text and time fields and at how the image data is split into chunks.
std::string Describe(const judge::PngFixture& s) {
  return "type " + std::to_string(s.colorType) + " depth " + std::to_string(s.bitDepth) +
         " width " + std::to_string(s.width) + " interlace " + std::to_string(s.interlace);
}

// The fixture's rows must already fit its size and format. Stops if libpng cannot read its own
// file, since there would be nothing to compare with.
void ExpectSameSamples(const judge::PngFixture& fixture) {
  SCOPED_TRACE(Describe(fixture));
  const QByteArray file = judge::Write(fixture);
  const judge::Decoded expected = judge::Read(file);
  ASSERT_TRUE(expected.error.empty()) << expected.error;
  auto picture = pngtest::ReadPicture(file);
  EXPECT_EQ(picture->Width(), fixture.width);
  EXPECT_EQ(picture->Height(), fixture.height);
  EXPECT_EQ(pngtest::OurSamples(*picture), expected.rows);
}

TEST(PngDecode, EveryFormatWidthAndInterlaceGivesLibpngSamples) {
  unsigned seed = 1;
  for (const judge::Format& f : judge::kStandardFormats) {
    for (int interlace : {0, 1}) {
      // With interlace, widths 1, 3 and 4 leave the second pass empty, as it starts at column 4.
      // At 1 bit, 33 pixels use a single bit of their fifth byte.
      for (int width : {1, 3, 4, 33, 300}) {
        judge::PngFixture fixture =
            judge::RandomFixture(width, 9, f.colorType, f.bitDepth, seed++, interlace);
        ExpectSameSamples(fixture);
      }
    }
  }
}

// Each row filter alone, on every format: the filters that depend on the pixel to the left work
// pixel by pixel, so every pixel size is a case of its own.
TEST(PngDecode, EveryFilterAloneGivesLibpngSamples) {
  unsigned seed = 100;
  for (int filter : {PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH}) {
    for (const judge::Format& f : judge::kStandardFormats) {
      for (int interlace : {0, 1}) {
        // 37 pixels fill no whole number of bytes below 8 bits: at 1 bit they take 5 bytes with 3
        // bits unused.
        judge::PngFixture fixture =
            judge::RandomFixture(37, 9, f.colorType, f.bitDepth, seed++, interlace);
        fixture.filters = filter;
        SCOPED_TRACE("filter " + std::to_string(filter));
        ExpectSameSamples(fixture);
      }
    }
  }
}

TEST(PngDecode, ShortPalettesTransparencyGammaTextTimeAndUnknownChunks) {
  for (int depth : {1, 2, 4, 8}) {
    judge::PngFixture fixture;
    fixture.width = 17;
    fixture.height = 5;
    fixture.colorType = 3;
    fixture.bitDepth = depth;
    // One entry fewer than the depth can index: 1, 3, 15 and 255 for depths 1, 2, 4 and 8. The
    // transparency below is kept no longer than the palette, hence one alpha at depth 1.
    fixture.paletteEntries = depth == 1 ? 1 : (1 << depth) - 1;
    fixture.trns = depth == 1 ? std::vector<std::uint8_t>{0} : std::vector<std::uint8_t>{0, 128};
    fixture.gamma = 0.45455;
    fixture.text = true;
    fixture.time = true;
    fixture.unknown = {{"prVt", "private data"}};
    judge::FillRandom(fixture, 99 + unsigned(depth));
    ExpectSameSamples(fixture);
  }
  judge::PngFixture grey;
  grey.width = 9;
  grey.height = 3;
  // A grey key is one 16-bit big-endian value, here 7; the RGB key below is three, 0x0102, 0x0304
  // and 0x0506.
  grey.trns = {0, 7};
  grey.gamma = 1.0;
  judge::FillRandom(grey, 5);
  ExpectSameSamples(grey);
  judge::PngFixture rgb = grey;
  rgb.colorType = 2;
  rgb.bitDepth = 16;
  rgb.trns = {1, 2, 3, 4, 5, 6};
  // The rows copied from the grey fixture do not fit 16-bit RGB, so they are made anew.
  judge::FillRandom(rgb, 6);
  ExpectSameSamples(rgb);
}

TEST(PngDecode, TextAndTimeChunksAreParsed) {
  judge::PngFixture fixture;
  fixture.text = true;
  fixture.time = true;
  judge::FillRandom(fixture, 3);
  auto picture = pngtest::ReadPicture(judge::Write(fixture));
  const auto* time = picture->Chunks().FindChunk<png::TChunktIME>();
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->year, 2004);
  EXPECT_EQ(time->month, 7);
  EXPECT_EQ(time->second, 45);
  const auto* text = picture->Chunks().FindChunk<png::TChunktEXt>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->keyword, "Title");
  EXPECT_EQ(text->text, "Brindle test");
  const auto* ztxt = picture->Chunks().FindChunk<png::TChunkzTXt>();
  ASSERT_NE(ztxt, nullptr);
  EXPECT_EQ(ztxt->text, "A longer comment, deflated in a zTXt chunk.");
}

TEST(PngDecode, ImageDataInOneLargeChunkAndInTinyChunks) {
  judge::PngFixture fixture = judge::RandomFixture(400, 300, 2, 8, 11);
  // Room for the whole stream in one chunk: 400 x 300 RGB pixels are 360,000 bytes, and random
  // ones hardly shrink. The check below proves that such a chunk was really written.
  fixture.compressionBuffer = 1 << 20;
  const QByteArray large = judge::Write(fixture);
  bool bigChunk = false;
  for (const auto& [type, size] : judge::ChunkList(large))
    bigChunk |= type == "IDAT" && size > 65535;
  EXPECT_TRUE(bigChunk);
  ExpectSameSamples(fixture);

  fixture.width = 40;
  fixture.height = 20;
  fixture.interlace = 1;
  judge::FillRandom(fixture, 12);
  // 40 x 20 RGB pixels are 2400 bytes, about 150 chunks of 16, so the reader has to carry the zlib
  // stream across many chunk borders.
  fixture.compressionBuffer = 16;
  int chunks = 0;
  for (const auto& [type, size] : judge::ChunkList(judge::Write(fixture))) chunks += type == "IDAT";
  EXPECT_GT(chunks, 100);
  ExpectSameSamples(fixture);
}

}  // namespace
