// Damaged pictures read as far as they go and say so, where libpng and giflib report an error;
// whole ones do not.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "images/picture/shownpicture.h"
#include "tests/images/gif_judge.h"
#include "tests/images/gif_test_util.h"
#include "tests/images/libpng_judge.h"
#include "tests/images/png_test_util.h"

namespace {

// Four distinct colours, so a pixel's colour tells its index. The count must fit the 0x81 in the
// screen header, which announces four entries.
const std::vector<QRgb> kTable = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};

QByteArray Gif(const QByteArray& images) {
  return giftest::Header(4, 2, 0x81) + giftest::ColorTable(kTable) + images + ";";
}

// The frame has 4 x 2 = 8 pixels; passing fewer values ends the data early while the block itself
// stays well formed.
QByteArray Image(const std::vector<std::uint8_t>& pixels) {
  return giftest::ImageBlock(0, 0, 4, 2, 0, giftest::LiteralLzw(pixels, 2));
}

// A 3 x 3 grey PNG whose rows carry the filter bytes given, from zlib data of `rows` rows.
QByteArray Png(int rows, char filter = 0) {
  // Row y holds the value 40 + y, so rows can be told apart. The header says 3 rows whatever the
  // count passed, so 2 leaves the last one without data.
  QByteArray raw;
  for (int y = 0; y < rows; ++y) raw += QByteArray(1, filter) + QByteArray(3, char(40 + y));
  return pngtest::Signature() + pngtest::Ihdr(3, 3, 8, 0) +
         pngtest::Chunk("IDAT", pngtest::Deflate(raw)) + pngtest::Chunk("IEND", {});
}

bool JudgeFails(const QByteArray& file) {
  return file.startsWith("GIF") ? !gifjudge::Read(file).ok : !judge::Read(file).error.empty();
}

TEST(PictureDamage, DamagedFilesShowWhatWasReadAndSaySo) {
  const std::vector<std::uint8_t> whole = {0, 1, 2, 3, 3, 2, 1, 0};
  struct Case {
    const char* name;
    QByteArray file;
    bool damaged;
  };
  // The cut at 40 keeps 13 bytes of screen header, 12 of colours, 10 of image descriptor, the code
  // size and a block length, then 3 bytes of pixel data. Filter 5 is damage because PNG defines
  // filters 0 to 4.
  const Case cases[] = {
      {"whole GIF", Gif(Image(whole) + Image(whole)), false},
      {"GIF data ended early by the end code", Gif(Image({0, 1, 2})), true},
      {"second GIF frame ended early", Gif(Image(whole) + Image({3})), true},
      {"GIF cut inside its data", Gif(Image(whole)).left(40), true},
      {"whole PNG", Png(3), false},
      {"PNG data ends before the last row", Png(2), true},
      {"PNG row filter 5", Png(3, 5), true},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Checks the table itself first: giflib or libpng has to agree on which files are damaged.
    EXPECT_EQ(JudgeFails(c.file), c.damaged);
    // The name's extension does not matter: the first bytes tell the kind.
    for (const char* name : {"picture.gif", "picture.png"}) {
      QFile file(dir.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.file);
      file.close();
      const pictures::TShownPicture shown = pictures::ReadShownPicture(file.fileName());
      // Damaged files too must give a picture here, with the full width from the header.
      ASSERT_FALSE(shown.image.isNull());
      EXPECT_EQ(shown.damaged, c.damaged);
      EXPECT_EQ(shown.image.width(), c.file.startsWith("GIF") ? 4 : 3);
    }
  }
}

TEST(PictureDamage, TheDecodedPartStays) {
  QTemporaryDir dir;
  QFile file(dir.filePath("early.gif"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Gives the indexes 3, 1 and 2 for the start of the first row and nothing for the other five
  // pixels.
  file.write(Gif(Image({3, 1, 2})));
  file.close();
  const QImage shown = pictures::ReadShownPicture(file.fileName()).image;
  EXPECT_EQ(shown.pixel(0, 0), kTable[3]);
  EXPECT_EQ(shown.pixel(2, 0), kTable[2]);
  // The last pixel has no data and shows entry 0.
  EXPECT_EQ(shown.pixel(3, 1), kTable[0]);
  auto png = pngtest::ReadPicture(Png(2));
  // The second row was read and holds 40 + 1; the third has no data and stays at 0.
  EXPECT_EQ(png->GetImageRow(1)[0], 41);
  EXPECT_EQ(png->GetImageRow(2)[0], 0);
}

}  // namespace
