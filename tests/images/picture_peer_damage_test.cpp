// Files libpng and giflib refuse that hold a readable picture: shown as far as they go and
// said to be damaged, as other damage is.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "images/picture/shownpicture.h"
#include "tests/images/gif_judge.h"
#include "tests/images/gif_test_util.h"
#include "tests/images/libpng_judge.h"
#include "tests/images/png_test_util.h"

namespace {

using namespace pngtest;

// Builds small PNG and GIF files that each break a rule of their format, and checks that a picture
// still comes out of them, flagged as damaged. Two case lists feed one loop, which first has the
// judge for the format refuse the bytes, then stores them in a temporary file and reads that with
// ReadShownPicture. A case the judge accepts fails the test.
struct Case {
  const char* name;
  QByteArray file;
};

// Cuts off the chunk's 4-byte length, 4-byte type and CRC, leaving the 13 data bytes, so that a
// case can alter them before Chunk wraps them again.
QByteArray HeaderData(int colorType) { return Ihdr(3, 3, 8, colorType).mid(8, 13); }

// A 3 x 3 picture of the colour type (grey or RGB) with the chunks given after IHDR.
QByteArray Png(const QByteArray& header, const QByteArray& between = {}, int colorType = 0) {
  QByteArray raw;
  for (int y = 0; y < 3; ++y)
    raw += QByteArray(1, 0) + QByteArray(colorType == 2 ? 9 : 3, char(40 + y));
  return Signature() + Chunk("IHDR", header) + between + Chunk("IDAT", Deflate(raw)) +
         Chunk("IEND", {});
}

std::vector<Case> PngCases() {
  QByteArray filter64 = HeaderData(0);
  // Byte 11 of the header data is the filter method, after width, height, depth, colour type and
  // compression.
  filter64[11] = 64;
  return {
      {"IHDR twice", Png(HeaderData(0), Chunk("IHDR", HeaderData(0)))},
      {"IHDR of 14 bytes", Png(HeaderData(0) + QByteArray(1, 0))},
      {"filter method 64", Png(filter64)},
      {"empty PLTE", Png(HeaderData(2), Chunk("PLTE", {}), 2)},
      {"chunk type not of four letters", Png(HeaderData(0), Chunk("a1bc", "x"))},
  };
}

QByteArray Frame() { return giftest::ImageBlock(0, 0, 2, 1, 0, giftest::LiteralLzw({0, 1}, 2)); }

QByteArray Gif(const QByteArray& blocks) {
  return giftest::Header(2, 1, 0x80) + giftest::ColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)}) +
         blocks;
}

std::vector<Case> GifCases() {
  QByteArray control = giftest::GraphicControl(0, 10, 0);
  // Byte 2 is the size, after introducer and label; the block has 4 data bytes, so 5 takes in its
  // terminator.
  control[2] = 5;
  QByteArray loop = giftest::LoopBlock(0);
  // The identifier has 11 bytes; with 10, its last byte is taken for the next sub-block's length.
  loop[2] = 10;
  return {
      {"graphic control block whose size byte is 5", Gif(control + Frame() + ";")},
      {"application block whose size byte is 10", Gif(loop + Frame() + Frame() + ";")},
      {"junk byte after a complete frame", Gif(Frame() + "x" + Frame() + ";")},
      {"file ending right after an image descriptor",
       Gif(Frame() + giftest::ImageBlock(0, 0, 2, 1, 0, {}))},
  };
}

bool JudgeFails(const QByteArray& file) {
  return file.startsWith("GIF") ? !gifjudge::Read(file).ok : !judge::Read(file).error.empty();
}

void ExpectShownAndDamaged(const std::vector<Case>& cases) {
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(JudgeFails(c.file));
    QFile file(dir.filePath("picture"));
    // All cases share one path, so Truncate keeps a longer earlier file from leaving its tail
    // behind.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.file);
    file.close();
    const pictures::TShownPicture shown = pictures::ReadShownPicture(file.fileName());
    EXPECT_FALSE(shown.image.isNull());
    EXPECT_TRUE(shown.damaged);
  }
}

}  // namespace

TEST(PicturePeerDamage, PngFilesLibpngRefusesShowWhatTheyHoldAndSaySo) {
  ExpectShownAndDamaged(PngCases());
}

TEST(PicturePeerDamage, GifFilesGiflibRefusesShowWhatTheyHoldAndSaySo) {
  ExpectShownAndDamaged(GifCases());
}
