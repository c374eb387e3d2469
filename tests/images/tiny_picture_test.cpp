// Tiny files read as a user meets them: a GIF whose blocks claim huge frames costs the memory
// of what its data holds, and a PNG whose pixels are whole reads as whole, with the chunks libpng
// ignores ignored.
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <functional>

#include "images/picture/shownpicture.h"
#include "images/png/pngerrors.h"
#include "tests/images/gif_test_util.h"
#include "tests/images/libpng_judge.h"
#include "tests/images/png_test_util.h"
#include "tests/support/fresh_child.h"
#include "tests/support/proc_status.h"

namespace {

// Memory a preview may take above what the process held before it (the goal is 512 MB).
constexpr long kPreviewBudgetKb = 256 * 1024;

// Runs `work` as step `step` in a fresh process; its text ("" when all went well), with the
// process's peak resident memory above what it held at the step's start when that exceeds the
// budget.
std::string RunMeasured(int step, const std::function<std::string()>& work) {
  return freshchild::RunStep(step, [&] {
    const long before = StatusKb("VmRSS:");
    std::string text = work();
    const long grown = StatusKb("VmHWM:") - before;
    if (before < 0 || grown > kPreviewBudgetKb)
      text += " peak memory grew by " + std::to_string(grown / 1024) + " MB";
    return text;
  });
}

QByteArray TwoColours() { return giftest::ColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)}); }

// A frame whose data holds three pixels.
QByteArray ThreePixelFrame(int size) {
  return giftest::ImageBlock(0, 0, size, size, 0, giftest::LiteralLzw({0, 1, 1}, 2));
}

// A graphic control block whose block size byte is 0: read by its fixed byte count, its
// packed byte is no separator.
QByteArray ControlOfSizeZero() { return QByteArray("!\xF9\x00\x05\x01\x00\x01\x00", 8); }

// An application block whose block size byte is 0, followed by a loop sub-block.
QByteArray ApplicationOfSizeZero() {
  return QByteArray("!\xFF\x00", 3) + "NETSCAPE2.0" + QByteArray("\x03\x01\x00\x00\x00", 5);
}

struct GifCase {
  const char* name;
  QByteArray file;
  int width;  // of the first frame as the reader reads it
  int height;
};

std::vector<GifCase> GifCases() {
  const QByteArray head = giftest::Header(16384, 16384, 0x80) + TwoColours();
  QByteArray frames = giftest::Header(4096, 4096, 0x80) + TwoColours();
  for (int i = 0; i < 64; ++i) frames += ThreePixelFrame(4096);
  return {
      {"control block of size 0", head + ControlOfSizeZero() + ThreePixelFrame(16384) + ";", 16384,
       16384},
      {"application block of size 0", head + ApplicationOfSizeZero() + ThreePixelFrame(16384) + ";",
       16384, 16384},
      {"64 frames of 4096 x 4096", frames + ";", 4096, 4096},
  };
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

TEST(TinyPicture, GifBlocksAreReadAsTheReaderReadsThem) {
  for (const GifCase& c : GifCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_LT(c.file.size(), 1024);
    const auto picture = giftest::Read(c.file, false);
    ASSERT_GT(picture->FrameCount(), 0);
    EXPECT_EQ(picture->FrameAt(0).Item().width, c.width);
    EXPECT_EQ(picture->FrameAt(0).Item().height, c.height);
  }
}

TEST(TinyPicture, HugeGifFramesCostWhatTheirDataHolds) {
  QTemporaryDir dir;
  const QString path = dir.filePath("tiny.gif");
  int step = 0;
  for (const GifCase& c : GifCases()) {
    SCOPED_TRACE(c.name);
    WriteFile(path, c.file);
    // Read whole (as the image optimizer does): frames cut to the rows their data holds.
    EXPECT_EQ(RunMeasured(step++,
                          [&]() -> std::string {
                            const pictures::TShownPicture shown = pictures::ReadShownPicture(path);
                            if (shown.image.isNull()) return "refused";
                            if (!shown.damaged) return "not flagged as damaged";
                            if (shown.image.width() != c.width || shown.image.height() > 64)
                              return "shown at " + std::to_string(shown.image.height()) + " rows";
                            return "";
                          }),
              "");
    // Opened as a picture, every frame decoded: rows the data never reaches take no memory.
    EXPECT_EQ(RunMeasured(step++,
                          [&]() -> std::string {
                            const auto picture = giftest::Read(c.file);
                            for (int i = 0; i < picture->FrameCount(); ++i)
                              if (picture->FrameAt(i).FrameBitmap().Width() != c.width)
                                return "not decoded";
                            return picture->Damaged() ? "" : "not flagged as damaged";
                          }),
              "");
    // Previewed within a bound: scaled while decoded, at most the bound.
    EXPECT_EQ(RunMeasured(step++,
                          [&]() -> std::string {
                            const QSize bound(200, 150);
                            const pictures::TShownPicture shown =
                                pictures::ReadShownPicture(path, false, bound);
                            if (shown.image.isNull()) return "refused";
                            if (!shown.damaged) return "not flagged as damaged";
                            const QSize size = shown.image.size();
                            if (size.width() > 4096 || size.height() > 4096 ||
                                (c.width > 4096 && size != QSize(150, 150)))
                              return "shown at " + std::to_string(size.width()) + " x " +
                                     std::to_string(size.height());
                            return "";
                          }),
              "");
  }
}

TEST(TinyPicture, ScaledFrameShowsTheDecodedRows) {
  // 8 x 4 pixels: a white top row, the rest black; shown at 4 x 2, the top row stays white.
  std::vector<std::uint8_t> pixels(32, 0);
  std::fill(pixels.begin(), pixels.begin() + 8, 1);
  const QByteArray file = giftest::Header(8, 4, 0x80) + TwoColours() +
                          giftest::ImageBlock(0, 0, 8, 4, 0, giftest::LiteralLzw(pixels, 2)) + ";";
  const auto picture = giftest::Read(file, false);
  const QImage scaled = picture->FrameAt(0).ScaledImage(QSize(4, 2));
  ASSERT_EQ(scaled.size(), QSize(4, 2));
  EXPECT_EQ(giftest::Indexes(scaled), std::vector<std::uint8_t>({1, 1, 1, 1, 0, 0, 0, 0}));
  EXPECT_FALSE(picture->Damaged());
  // An interlaced frame of the same rows shows the same.
  QByteArray interlacedRows;
  for (int y : {0, 2, 1, 3})
    interlacedRows += QByteArray(reinterpret_cast<const char*>(pixels.data()) + y * 8, 8);
  const std::vector<std::uint8_t> reordered(interlacedRows.begin(), interlacedRows.end());
  const auto interlaced = giftest::Read(
      giftest::Header(8, 4, 0x80) + TwoColours() +
          giftest::ImageBlock(0, 0, 8, 4, 0x40, giftest::LiteralLzw(reordered, 2)) + ";",
      false);
  EXPECT_EQ(giftest::Indexes(interlaced->FrameAt(0).ScaledImage(QSize(4, 2))),
            giftest::Indexes(scaled));
}

using namespace pngtest;

TEST(TinyPicture, WholePixelsBeforeADamagedTailReadAsWhole) {
  const QByteArray whole = Signature() + Ihdr(5, 4, 8, 0) + Chunk("IDAT", Deflate(GreyRows(5, 4)));
  const QByteArray iend = Chunk("IEND", {});
  QTemporaryDir dir;
  const QString path = dir.filePath("tail.png");
  for (int cut = 0; cut < iend.size(); ++cut) {
    SCOPED_TRACE(cut);
    const QByteArray file = whole + iend.left(cut);
    const auto picture = ReadPicture(file);
    EXPECT_FALSE(picture->Damaged());
    EXPECT_EQ(OurSamples(*picture), judge::Read(file).rows);
    WriteFile(path, file);
    const pictures::TShownPicture shown = pictures::ReadShownPicture(path);
    EXPECT_FALSE(shown.image.isNull());
    EXPECT_FALSE(shown.damaged);
  }
  // Pixels the data does not hold are damage still.
  const QByteArray rows = Deflate(GreyRows(5, 4));
  EXPECT_TRUE(ReadPicture(Signature() + Ihdr(5, 5, 8, 0) + Chunk("IDAT", rows) + iend)->Damaged());
}

TEST(TinyPicture, PaletteAndTransparencyAfterTheImageDataAreIgnoredAsLibpngDoes) {
  const QByteArray palette = Chunk("PLTE", QByteArray("\xFF\x00\x00\x00\xFF\x00", 6));
  const QByteArray otherPalette = Chunk("PLTE", QByteArray("\x01\x02\x03\x04\x05\x06", 6));
  const QByteArray alphas = Chunk("tRNS", QByteArray("\x00\x80", 2));
  const QByteArray indexes = Chunk("IDAT", Deflate(QByteArray("\x00\x00\x01", 3)));
  const QByteArray grey = Chunk("IDAT", Deflate(QByteArray("\x00\x0A\x14", 3)));
  const QByteArray rgb = Chunk("IDAT", Deflate(QByteArray(7, 0)));
  const QByteArray iend = Chunk("IEND", {});
  struct Case {
    const char* name;
    QByteArray file;
    std::vector<QRgb> shown;  // the two pixels as libpng gives them
  };
  const Case cases[] = {
      {"palette, tRNS after",
       Signature() + Ihdr(2, 1, 8, 3) + palette + indexes + alphas + iend,
       {qRgb(255, 0, 0), qRgb(0, 255, 0)}},
      {"palette, another PLTE after",
       Signature() + Ihdr(2, 1, 8, 3) + palette + indexes + otherPalette + iend,
       {qRgb(255, 0, 0), qRgb(0, 255, 0)}},
      {"grey, tRNS after",
       Signature() + Ihdr(2, 1, 8, 0) + grey + Chunk("tRNS", QByteArray("\x00\x0A", 2)) + iend,
       {qRgb(10, 10, 10), qRgb(20, 20, 20)}},
      {"RGB, tRNS after",
       Signature() + Ihdr(2, 1, 8, 2) + rgb + Chunk("tRNS", QByteArray(6, 0)) + iend,
       {qRgb(0, 0, 0), qRgb(0, 0, 0)}},
      {"RGB, PLTE after",
       Signature() + Ihdr(2, 1, 8, 2) + rgb + palette + iend,
       {qRgb(0, 0, 0), qRgb(0, 0, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(judge::TransparentPixels(c.file).empty());
    const auto picture = ReadPicture(c.file);
    EXPECT_FALSE(picture->Transparent());
    EXPECT_FALSE(picture->Damaged());
    const QImage shown = picture->DisplayImage();
    EXPECT_EQ(shown.pixel(0, 0), c.shown[0]);
    EXPECT_EQ(shown.pixel(1, 0), c.shown[1]);
    // Written, the ignored chunks are gone: libpng reads the same without a word.
    const QByteArray written = WritePicture(*picture);
    const judge::Decoded decoded = judge::Read(written);
    EXPECT_EQ(decoded.error, "");
    EXPECT_TRUE(decoded.warnings.empty());
  }
  // A palette image whose palette comes only after its image data is refused, as libpng does.
  const QByteArray late = Signature() + Ihdr(2, 1, 8, 3) + indexes + palette + iend;
  EXPECT_NE(judge::Read(late).error, "");
  EXPECT_THROW(ReadPicture(late), png::EPNGInvalidPalette);
}

}  // namespace
