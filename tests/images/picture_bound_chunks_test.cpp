// Chunks libpng ignores or refuses are ignored or refused here too, and a wrong Adler-32 after
// whole rows is no damage: each file reads as libpng reads it, in the picture and in the preview.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "images/picture/shownpicture.h"
#include "tests/images/libpng_judge.h"
#include "tests/images/png_test_util.h"

namespace {

using namespace pngtest;

// Per pixel, top-down, 1 where our picture shows the pixel see-through; empty when it is opaque.
std::vector<std::uint8_t> OurTransparentPixels(png::TPNGPicture& picture) {
  std::vector<std::uint8_t> see;
  // The empty list matches what the libpng side returns for a picture without alpha, so the two
  // can be compared for opaque files too.
  if (!picture.Transparent()) return see;
  const QImage shown = picture.DisplayImage();
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) see.push_back(qAlpha(shown.pixel(x, y)) == 0);
  return see;
}

QByteArray WrongAdler(const QByteArray& raw) {
  QByteArray data = Deflate(raw);
  // A zlib stream ends with its Adler-32, so changing the last byte spoils the checksum and leaves
  // the compressed rows intact.
  data[data.size() - 1] = char(data[data.size() - 1] ^ 0x5A);
  return data;
}

TEST(PictureBoundChunks, ChunksReadAsLibpngReadsThem) {
  // Two pixels in one row, with a red and a green palette entry; the indexes 0 and 1 use one each,
  // so the list of see-through pixels tells which entry got an alpha of 0.
  const QByteArray head = Signature() + Ihdr(2, 1, 8, 3);
  const QByteArray palette = Chunk("PLTE", QByteArray("\xFF\x00\x00\x00\xFF\x00", 6));
  const QByteArray indexes = Chunk("IDAT", Deflate(QByteArray("\x00\x00\x01", 3)));
  const QByteArray iend = Chunk("IEND", {});
  const QByteArray grey = Signature() + Ihdr(2, 1, 8, 0);
  // After the filter byte come the samples 10 and 20. A grey tRNS of 00 0A therefore makes the
  // first pixel see-through and leaves the second opaque.
  const QByteArray greyData = Chunk("IDAT", Deflate(QByteArray("\x00\x0A\x14", 3)));
  const QByteArray rgb = Signature() + Ihdr(2, 1, 8, 2);
  // One filter byte and two RGB pixels of 3 bytes each.
  const QByteArray rgbData = Chunk("IDAT", Deflate(QByteArray(7, 0)));
  struct Case {
    const char* name;
    QByteArray file;
    bool refused;
    // True where a tRNS chunk is expected to take effect, not merely to be in the file. With two
    // of them the first counts: its alpha 0 hits entry 0, while the second would have hit entry 1.
    bool transparent;
  };
  // In the last case the checksum stands alone in a second IDAT. Both calls build the same stream,
  // one keeping all but its last 4 bytes and the other just those 4, so the rows are complete
  // before the wrong value is met.
  const Case cases[] = {
      {"tRNS before PLTE", head + Chunk("tRNS", QByteArray("\x00", 1)) + palette + indexes + iend,
       false, false},
      {"tRNS longer than PLTE",
       head + palette + Chunk("tRNS", QByteArray("\x00\x80\x40", 3)) + indexes + iend, false,
       false},
      {"empty tRNS", head + palette + Chunk("tRNS", {}) + indexes + iend, false, false},
      {"tRNS as long as PLTE",
       head + palette + Chunk("tRNS", QByteArray("\x00\x80", 2)) + indexes + iend, false, true},
      {"grey tRNS of 3 bytes",
       grey + Chunk("tRNS", QByteArray("\x00\x0A\x00", 3)) + greyData + iend, false, false},
      {"grey tRNS of 1 byte", grey + Chunk("tRNS", QByteArray("\x0A", 1)) + greyData + iend, false,
       false},
      {"grey tRNS of 2 bytes", grey + Chunk("tRNS", QByteArray("\x00\x0A", 2)) + greyData + iend,
       false, true},
      {"RGB tRNS of 4 bytes", rgb + Chunk("tRNS", QByteArray(4, 0)) + rgbData + iend, false, false},
      {"second tRNS",
       head + palette + Chunk("tRNS", QByteArray("\x00", 1)) +
           Chunk("tRNS", QByteArray("\xFF\x00", 2)) + indexes + iend,
       false, true},
      {"second PLTE", head + palette + palette + indexes + iend, true, false},
      {"wrong Adler-32 after whole rows",
       Signature() + Ihdr(5, 4, 8, 0) + Chunk("IDAT", WrongAdler(GreyRows(5, 4)).chopped(4)) +
           Chunk("IDAT", WrongAdler(GreyRows(5, 4)).right(4)) + iend,
       false, false},
  };
  QTemporaryDir dir;
  const QString path = dir.filePath("chunks.png");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const judge::Decoded libpng = judge::Read(c.file);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.file);
    file.close();
    const pictures::TShownPicture shown = pictures::ReadShownPicture(path);
    // A refused file must fail in libpng, in the picture reader and in the preview alike. No
    // picture exists then, so the checks below are skipped.
    if (c.refused) {
      EXPECT_NE(libpng.error, "");
      EXPECT_ANY_THROW(ReadPicture(c.file));
      EXPECT_TRUE(shown.image.isNull());
      continue;
    }
    EXPECT_EQ(libpng.error, "");
    EXPECT_EQ(libpng.hasTrns, c.transparent);
    std::unique_ptr<png::TPNGPicture> picture;
    ASSERT_NO_THROW(picture = ReadPicture(c.file));
    EXPECT_EQ(picture->Transparent(), c.transparent);
    // Both sides hold one byte per sample, and for palette pictures these are indexes, so a wrong
    // transparency cannot hide here; the next check covers it.
    EXPECT_EQ(OurSamples(*picture), libpng.rows);
    EXPECT_EQ(OurTransparentPixels(*picture), judge::TransparentPixels(c.file));
    EXPECT_FALSE(picture->Damaged());
    EXPECT_FALSE(shown.image.isNull());
    EXPECT_FALSE(shown.damaged);
    // Written back, the ignored chunks are gone and libpng reads the copy without a word.
    const judge::Decoded copy = judge::Read(WritePicture(*picture));
    EXPECT_EQ(copy.error, "");
    // An ignored chunk that was written back would be likely to bring a libpng warning, so an
    // empty list matters as much as the missing error.
    EXPECT_TRUE(copy.warnings.empty());
    EXPECT_EQ(copy.rows, libpng.rows);
  }
}

}  // namespace
