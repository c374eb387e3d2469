// Header probing agrees with files written by libpng, giflib and Qt's writers, and with
// hand-made headers.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include "images/imageinfo/dcimageinfo.h"
#include "tests/images/libpng_judge.h"

namespace {

using imageinfo::TDCImageInfo;

// Fields stand in the order the cases list them; bits counts a whole pixel, not a channel. Four
// zeros stand for a file that is not recognised.
struct Expected {
  int kind, width, height, bits;
};

class ImageInfoTest : public testing::Test {
 protected:
  // The file is flushed and closed when the local QFile goes out of scope, so the returned path
  // can be read at once.
  QString Save(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // The file size is compared with the one on disk even where the picture is not recognised and
  // the other four values are zero.
  static void ExpectInfo(const QString& path, const Expected& e) {
    SCOPED_TRACE(path.toStdString());
    TDCImageInfo info;
    info.ReadFromFile(path);
    EXPECT_EQ(info.ImageKind, e.kind);
    EXPECT_EQ(info.ImageWidth, e.width);
    EXPECT_EQ(info.ImageHeight, e.height);
    EXPECT_EQ(info.ImageBits, e.bits);
    EXPECT_EQ(info.FileSize, QFileInfo(path).size());
  }

  // Removed with its contents after each test, as gtest builds a new fixture per test; so two
  // tests may both use a name such as a.gif.
  QTemporaryDir dir_;
};

// Low byte first: 300 is 0x012C and becomes 2C 01.
QByteArray Le16(int v) { return QByteArray(1, char(v & 255)) + QByteArray(1, char(v >> 8 & 255)); }
// The low half goes first, so -200 passed as 0xFFFFFF38 becomes 38 FF FF FF.
QByteArray Le32(std::uint32_t v) { return Le16(int(v & 0xFFFF)) + Le16(int(v >> 16)); }
QByteArray Be16(int v) { return QByteArray(1, char(v >> 8 & 255)) + QByteArray(1, char(v & 255)); }
QByteArray Be32(std::uint32_t v) { return Be16(int(v >> 16)) + Be16(int(v & 0xFFFF)); }

TEST_F(ImageInfoTest, PngFromLibpng) {
  // The width 70000 needs more than 16 bits. The last number is the expected bits per pixel:
  // channels times depth, so 16-bit RGBA gives 64, but a 4-bit palette picture is expected as 8.
  struct Case {
    int width, height, colorType, depth, bits;
  } cases[] = {{70000, 10, 0, 1, 1}, {3, 4, 3, 4, 8}, {5, 6, 6, 16, 64}, {7, 1, 2, 8, 24},
               {2, 2, 4, 8, 16}};
  int n = 0;
  for (const Case& c : cases) {
    judge::PngFixture fixture = judge::RandomFixture(c.width, c.height, c.colorType, c.depth, 1);
    ExpectInfo(Save(QString("p%1.png").arg(n++), judge::Write(fixture)),
               {imageinfo::ikPNG, c.width, c.height, c.bits});
  }
}

TEST_F(ImageInfoTest, GifFromGiflib) {
  const QString path = dir_.filePath("a.gif");
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.toLocal8Bit().constData(), false, &error);
  ASSERT_NE(gif, nullptr);
  // A map of 16 entries is the source of the expected 4 bits. It goes into the screen descriptor,
  // while the image descriptor gets no table of its own.
  ColorMapObject* map = GifMakeMapObject(16, nullptr);
  EGifPutScreenDesc(gif, 300, 20, 4, 0, map);
  EGifPutImageDesc(gif, 0, 0, 300, 20, false, nullptr);
  std::vector<GifPixelType> line(300, 3);
  for (int y = 0; y < 20; ++y) EGifPutLine(gif, line.data(), 300);
  EGifCloseFile(gif, &error);
  // giflib keeps its own copy of the map, so the caller still has to free this one.
  GifFreeMapObject(map);
  ExpectInfo(path, {imageinfo::ikGIF, 300, 20, 4});
}

TEST_F(ImageInfoTest, BmpAndJpegFromQt) {
  QImage rgb(321, 123, QImage::Format_RGB32);
  rgb.fill(qRgb(10, 200, 30));
  const QString bmp = dir_.filePath("a.bmp");
  ASSERT_TRUE(QImageWriter(bmp, "bmp").write(rgb));
  // The source has 32 bits a pixel in memory, but Qt writes an RGB32 image as a 24-bit BMP.
  ExpectInfo(bmp, {imageinfo::ikBMP, 321, 123, 24});
  const QString jpeg = dir_.filePath("a.jpg");
  ASSERT_TRUE(QImageWriter(jpeg, "jpeg").write(rgb));
  ExpectInfo(jpeg, {imageinfo::ikJPEG, 321, 123, 24});
  const QString grey = dir_.filePath("g.jpg");
  ASSERT_TRUE(QImageWriter(grey, "jpeg").write(rgb.convertToFormat(QImage::Format_Grayscale8)));
  // A grey JPEG has one 8-bit component instead of three, hence 8 bits and not 24.
  ExpectInfo(grey, {imageinfo::ikJPEG, 321, 123, 8});
  QImageWriter progressive(dir_.filePath("p.jpg"), "jpeg");
  // A progressive file marks its frame header with C2 instead of the baseline C0, so the probe has
  // to accept both.
  progressive.setProgressiveScanWrite(true);
  ASSERT_TRUE(progressive.write(rgb));
  ExpectInfo(dir_.filePath("p.jpg"), {imageinfo::ikJPEG, 321, 123, 24});
}

TEST_F(ImageInfoTest, HandMadeHeaders) {
  const QByteArray bmpFile = "BM" + Le32(100) + Le32(0) + Le32(54);
  // A negative height marks a BMP stored top-down; the probe must report 200, not -200. The fields
  // and the 24 zero bytes add up to the 40 bytes the header states.
  const QByteArray topDown = bmpFile + Le32(40) + Le32(300) + Le32(std::uint32_t(-200)) + Le16(1) +
                             Le16(32) + QByteArray(24, 0);
  // The 12-byte header holds width and height in 16 bits, so its fields lie at other offsets than
  // in the 40-byte one.
  const QByteArray core = bmpFile + Le32(12) + Le16(70) + Le16(80) + Le16(1) + Le16(4);
  // PCX stores inclusive corners: 10 to 109 is 100 wide and 20 to 69 is 50 high. The byte at
  // offset 65 counts 3 planes, which at 8 bits each give 24.
  const QByteArray pcx = QByteArray("\x0a\x05\x01\x08", 4) + Le16(10) + Le16(20) + Le16(109) +
                         Le16(69) + QByteArray(53, 0) + QByteArray(1, 3) + QByteArray(62, 0);
  // Each copy differs from the good header in one byte, so a refusal can come from that byte
  // alone.
  QByteArray pcxVersion = pcx, pcxEncoding = pcx;
  pcxVersion[1] = 1;
  pcxEncoding[2] = 0;
  // TIFF directories: width as a 16-bit, height as a 32-bit and bits as a byte value.
  const QByteArray tiffLe = "II*" + QByteArray(1, 0) + Le32(8) + Le16(3) + Le16(256) + Le16(3) +
                            Le32(1) + Le16(640) + Le16(0) + Le16(257) + Le16(4) + Le32(1) +
                            Le32(480) + Le16(258) + Le16(1) + Le32(1) + QByteArray(1, 8) +
                            QByteArray(3, 0);
  // A big-endian 16-bit value sits in the first two bytes of its 4-byte field, so 512 is followed
  // by two zero bytes. The directory has two entries and lacks tag 258.
  const QByteArray tiffBe = QByteArray("MM\0*", 4) + Be32(8) + Be16(2) + Be16(256) + Be16(3) +
                            Be32(1) + Be16(512) + Be16(0) + Be16(257) + Be16(4) + Be32(1) +
                            Be32(384) + Be32(0);
  // Same layout as a usable frame header, but under the marker C5, which the probe is expected to
  // refuse.
  const QByteArray jpegC5 = QByteArray("\xff\xd8\xff\xe0", 4) + Be16(4) + "ab" +
                            QByteArray("\xff\xc5", 2) + Be16(11) + QByteArray(1, 8) + Be16(5) +
                            Be16(6) + QByteArray(1, 3) + QByteArray(4, 0);
  // Four stray bytes stand before the start marker, and a segment of length 6 (the length field
  // and "Exif") must be skipped to reach C2. Height 5 comes before width 6 there.
  const QByteArray jpegC2 = QByteArray("junk\xff\xd8\xff\xe1", 8) + Be16(6) + "Exif" +
                            QByteArray("\xff\xc2", 2) + Be16(11) + QByteArray(1, 8) + Be16(5) +
                            Be16(6) + QByteArray(1, 3) + QByteArray(4, 0);
  const std::pair<QByteArray, Expected> cases[] = {
      {topDown, {imageinfo::ikBMP, 300, 200, 32}},
      {core, {imageinfo::ikBMP, 70, 80, 4}},
      {pcx, {imageinfo::ikPCX, 100, 50, 24}},
      {pcxVersion, {0, 0, 0, 0}},
      {pcxEncoding, {0, 0, 0, 0}},
      {tiffLe, {imageinfo::ikTIFF, 640, 480, 8}},
      {tiffBe, {0, 0, 0, 0}},  // no bits per pixel
      {jpegC5, {0, 0, 0, 0}},
      {jpegC2, {imageinfo::ikJPEG, 6, 5, 24}},
      {"BM", {0, 0, 0, 0}},
      {"Just some text, no picture at all.\n", {0, 0, 0, 0}},
      {QByteArray("\x89PNG\r\n\x1a\n", 8) + "short", {0, 0, 0, 0}},
  };
  int n = 0;
  for (const auto& [bytes, expected] : cases) ExpectInfo(Save(QString("h%1").arg(n++), bytes), expected);
  QByteArray withBits = tiffBe;
  // Byte 9 is the low byte of the directory's entry count. Raising it to 3 goes with the entry
  // added below; the final 4-byte offset is cut off first because it has to follow the last entry.
  withBits[9] = 3;
  withBits.chop(4);
  withBits += Be16(258) + Be16(3) + Be32(1) + Be16(16) + Be16(0) + Be32(0);
  ExpectInfo(Save("mm.tif", withBits), {imageinfo::ikTIFF, 512, 384, 16});
}

TEST_F(ImageInfoTest, UnopenableFileClearsEverything) {
  TDCImageInfo info;
  // These 11 bytes are enough for the size to be read. The same object is then reused, so values
  // left over from this file would show up in the checks after the failed open.
  info.ReadFromFile(Save("a.gif", "GIF89a" + Le16(5) + Le16(6) + QByteArray(1, 1)));
  EXPECT_EQ(info.ImageWidth, 5);
  info.ReadFromFile(dir_.filePath("missing.gif"));
  EXPECT_EQ(info.ImageKind, 0);
  EXPECT_EQ(info.ImageWidth, 0);
  EXPECT_EQ(info.FileSize, 0);
}

}  // namespace
