// What we write reads in libpng without warnings to the samples we wrote and passes pngcheck;
// read-then-write keeps the chunks; IDAT cutting and filter choice.
#include <gtest/gtest.h>
#include <zlib.h>

#include "images/png/chunkgama.h"
#include "images/png/chunkihdr.h"
#include "images/png/idatwriter.h"
#include "tests/images/libpng_judge.h"
#include "tests/images/png_test_util.h"

namespace {

using pngtest::OurSamples;
using pngtest::ReadPicture;
using pngtest::WritePicture;

// libpng's reading of what we wrote, which must equal our samples.
void ExpectLibpngReadsOurSamples(png::TPNGPicture& picture) {
  const QByteArray file = WritePicture(picture);
  const judge::Decoded decoded = judge::Read(file);
  EXPECT_TRUE(decoded.error.empty()) << decoded.error;
  EXPECT_TRUE(decoded.warnings.empty()) << decoded.warnings.front();
  auto again = ReadPicture(file);
  EXPECT_EQ(decoded.rows, OurSamples(*again));
  EXPECT_EQ(OurSamples(*again), OurSamples(picture));
  std::string report;
  EXPECT_TRUE(judge::PassesPngcheck(file, &report)) << report;
}

TEST(PngWrite, EveryFormatReadsBackInLibpngAndPassesPngcheck) {
  unsigned seed = 500;
  for (const judge::Format& f : judge::kStandardFormats) {
    for (int interlace : {0, 1}) {
      for (int width : {1, 4, 33}) {
        SCOPED_TRACE("type " + std::to_string(f.colorType) + " depth " +
                     std::to_string(f.bitDepth) + " width " + std::to_string(width) +
                     " interlace " + std::to_string(interlace));
        judge::PngFixture fixture =
            judge::RandomFixture(width, 11, f.colorType, f.bitDepth, seed++, interlace);
        auto picture = ReadPicture(judge::Write(fixture));
        picture->filterSet = 31;
        ExpectLibpngReadsOurSamples(*picture);
      }
    }
  }
}

TEST(PngWrite, ReadThenWriteKeepsEveryChunkButChrmInPlace) {
  judge::PngFixture fixture;
  fixture.width = 20;
  fixture.height = 6;
  fixture.colorType = 3;
  fixture.bitDepth = 4;
  fixture.paletteEntries = 12;
  fixture.trns = {0, 50, 255};
  fixture.gamma = 0.45455;
  fixture.text = true;
  fixture.time = true;
  fixture.unknown = {{"prVt", "kept as it is"}};
  judge::FillRandom(fixture, 77);
  QByteArray file = judge::Write(fixture);
  // A cHRM chunk right after IHDR.
  file.insert(33, pngtest::Chunk("cHRM", QByteArray(32, '\1')));
  auto picture = ReadPicture(file);
  const QByteArray written = WritePicture(*picture);

  std::vector<std::string> before, after;
  for (const auto& [type, size] : judge::ChunkList(file))
    if (type != "cHRM") before.push_back(type);
  for (const auto& [type, size] : judge::ChunkList(written)) after.push_back(type);
  EXPECT_EQ(after, before);
  // Samples, palette, transparency and gamma come back unchanged.
  const judge::Decoded original = judge::Read(file), copy = judge::Read(written);
  EXPECT_EQ(copy.rows, original.rows);
  EXPECT_TRUE(copy.warnings.empty());
  std::string report;
  EXPECT_TRUE(judge::PassesPngcheck(written, &report)) << report;
  auto reread = ReadPicture(written);
  EXPECT_EQ(reread->Chunks().FindChunk<png::TChunkgAMA>()->GammaValue(), 45455u);
  EXPECT_EQ(reread->GetIHDRChunk().image.palette, picture->GetIHDRChunk().image.palette);
}

TEST(PngWrite, GammaIsKeptAsDataAndAppliedOnlyWhenShown) {
  judge::PngFixture fixture;
  fixture.width = 16;
  fixture.height = 16;
  fixture.colorType = 2;
  fixture.gamma = 1.0 / 2.2 / 1.2;
  judge::FillRandom(fixture, 8);
  const QByteArray file = judge::Write(fixture);
  auto picture = ReadPicture(file);
  EXPECT_EQ(judge::Read(WritePicture(*picture)).rows, judge::Read(file).rows);
  // Shown colours pass through the gamma table.
  const std::uint8_t* row = picture->GetImageRow(0);
  EXPECT_EQ(qRed(picture->GetPixelColor(0, 0)), picture->gamma[row[2]]);
  EXPECT_NE(picture->gamma[128], 128);
}

TEST(PngWrite, SixteenBitSamplesAreWrittenAsHighByteTimes257) {
  judge::PngFixture fixture;
  fixture.width = 4;
  fixture.colorType = 2;
  fixture.bitDepth = 16;
  fixture.rows = {{0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00, 0, 0, 0, 0,  0,  0,
                   1,    2,    3,    4,    5,    6,    7, 8, 9, 10, 11, 12}};
  auto picture = ReadPicture(judge::Write(fixture));
  const std::vector<std::uint16_t> written = judge::Read16BitRow(WritePicture(*picture));
  ASSERT_EQ(written.size(), 12u);
  EXPECT_EQ(written[0], 0x1212);
  EXPECT_EQ(written[1], 0xABAB);
  EXPECT_EQ(written[2], 0xFFFF);
  EXPECT_EQ(written[3], 0x0000);
}

TEST(PngWrite, IdatChunksHoldTheLimitExceptTheLast) {
  judge::PngFixture fixture = judge::RandomFixture(500, 100, 2, 8, 3);
  auto picture = ReadPicture(judge::Write(fixture));
  picture->compressionLevel = 0;
  picture->filterSet = 1;
  const QByteArray file = WritePicture(*picture);
  std::vector<std::uint32_t> sizes;
  for (const auto& [type, size] : judge::ChunkList(file))
    if (type == "IDAT") sizes.push_back(size);
  // 150100 bytes of rows stored: 65535, 65535 and the rest.
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_EQ(sizes[0], 65535u);
  EXPECT_EQ(sizes[1], 65535u);
  EXPECT_GT(sizes[2], 0u);
  EXPECT_LT(sizes[2], 65535u);
  picture->SetIdatLimit(100);
  EXPECT_EQ(picture->IdatLimit(), 65535u);
}

// The filter type byte of every row, from the inflated image data.
std::vector<int> RowFilters(const QByteArray& file, int rows, int rowBytes) {
  QByteArray compressed;
  const auto* p = reinterpret_cast<const std::uint8_t*>(file.constData());
  for (qsizetype at = 8; at + 8 <= file.size();) {
    const qsizetype length = qsizetype(p[at]) << 24 | p[at + 1] << 16 | p[at + 2] << 8 | p[at + 3];
    if (file.mid(at + 4, 4) == "IDAT") compressed += file.mid(at + 8, length);
    at += 12 + length;
  }
  QByteArray raw(qsizetype(rows) * (rowBytes + 1), 0);
  uLongf size = uLongf(raw.size());
  uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
             reinterpret_cast<const Bytef*>(compressed.constData()), uLong(compressed.size()));
  std::vector<int> filters;
  for (int y = 0; y < rows; ++y) filters.push_back(raw[qsizetype(y) * (rowBytes + 1)]);
  return filters;
}

// By default palette rows go unfiltered, and rows of a smooth picture take a filter.
TEST(PngWrite, InPassingRowsTakeTheFilterPngEncodersChoose) {
  judge::PngFixture palette = judge::RandomFixture(30, 12, 3, 8, 4);
  auto indexed = ReadPicture(judge::Write(palette));
  EXPECT_EQ(RowFilters(WritePicture(*indexed), 12, 30), std::vector<int>(12, 0));
  judge::PngFixture smooth = judge::RandomFixture(40, 12, 2, 8, 4);
  for (int y = 0; y < smooth.height; ++y)
    for (int x = 0; x < smooth.width * 3; ++x)
      smooth.rows[std::size_t(y)][std::size_t(x)] = std::uint8_t(x * 3 + y * 5);
  auto rgb = ReadPicture(judge::Write(smooth));
  for (int filter : RowFilters(WritePicture(*rgb), 12, 120)) EXPECT_NE(filter, 0);
}

TEST(PngWrite, FilterChoiceTable) {
  std::vector<std::uint8_t> buffers[5];
  std::uint8_t* candidates[5] = {};
  for (int f = 1; f <= 4; ++f) {
    buffers[f].resize(8);
    candidates[f] = buffers[f].data();
  }
  const std::vector<std::uint8_t> constant(8, 9), zero(8, 0), ramp = {1, 2, 3, 4, 5, 6, 7, 8},
                                                              high(8, 200);
  struct Case {
    std::uint8_t set;
    bool indexOrPacked;
    const std::vector<std::uint8_t>* raw;
    int expected;
  } cases[] = {
      {31, false, &constant, 1},  // Sub and Paeth sum to 9, None and Up to 72: Sub wins the tie
      {0, false, &ramp, 0},       // empty set
      {1, false, &ramp, 0},       // None only
      {2, false, &ramp, 1},       // Sub alone is taken at once
      {16, false, &ramp, 4},      // Paeth alone
      {31, false, &ramp, 1},      // Sub turns the ramp into ones; Paeth ties with it and loses
      {4 | 8, false, &ramp, 3},   // Average sums to 24, Up keeps the ramp (36)
      {1 | 4, false, &high, 0},   // 200 is -56 as signed: None and Up alike, None first
      {31, true, &ramp, 0},       // palette indexes and packed samples: None
      {2, true, &ramp, 1},        // unless one filter is asked for
      {30, true, &ramp, 1},       // or None is not allowed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.set));
    EXPECT_EQ(
        png::ChooseFilter(c.set, c.indexOrPacked, c.raw->data(), zero.data(), 8, 1, candidates),
        c.expected);
  }
}

TEST(PngWrite, ProgressReportsStartRowsAndEnd) {
  judge::PngFixture fixture = judge::RandomFixture(10, 50, 0, 8, 5);
  auto picture = ReadPicture(judge::Write(fixture));
  std::vector<std::pair<pictures::ProgressStage, int>> reports;
  picture->onProgress = [&](pictures::ProgressStage stage, int percent) {
    reports.emplace_back(stage, percent);
  };
  WritePicture(*picture);
  ASSERT_EQ(reports.size(), 52u);
  EXPECT_EQ(reports.front().first, pictures::ProgressStage::Starting);
  EXPECT_EQ(reports[1], std::make_pair(pictures::ProgressStage::Running, 2));
  EXPECT_EQ(reports[50], std::make_pair(pictures::ProgressStage::Running, 100));
  EXPECT_EQ(reports.back().first, pictures::ProgressStage::Ending);
}

}  // namespace
