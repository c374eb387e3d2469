// DIBs written as bitmap files and read back: Qt's own BMP reader is the judge of the pixels.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>

#include "images/twain/bmpfile.h"
#include "images/twain/dibpalette.h"
#include "images/twain/drawdib.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "tests/support/test_env.h"

namespace {

using namespace twain;

// A bottom-up (or top-down) uncompressed DIB with the image-size field left 0. Pixel (x, y) has
// index (x + 2 * y) % colours, or an RGB mix for 24 bits.
QByteArray MakeDib(int width, int height, int bits, bool topDown = false) {
  // 24-bit pixels hold their colour themselves, so there is no colour table and the rows follow
  // the header directly.
  const int colours = bits <= 8 ? 1 << bits : 0;
  // Rows are padded to whole 4-byte units: 13 pixels of 4 bits are 52 bits, and (52 + 31) / 32 * 4
  // = 8 bytes.
  const int stride = (width * bits + 31) / 32 * 4;
  // The zero fill matters: it leaves the image size at 0, and the packed pixels below are ORed
  // into the rows.
  QByteArray dib(kInfoHeaderSize + 4 * colours + stride * height, '\0');
  WriteU32(dib, 0, kInfoHeaderSize);
  WriteU32(dib, 4, uint32_t(width));
  // A negative height marks a DIB whose first stored row is the top one.
  WriteU32(dib, 8, uint32_t(topDown ? -height : height));
  WriteU16(dib, 12, 1);
  WriteU16(dib, 14, uint16_t(bits));
  for (int i = 0; i < colours; ++i) {
    // Table entries are stored blue, green, red, with a fourth byte left 0. Products above 255
    // keep their low byte, which ExpectedPixel repeats with & 255.
    dib[kInfoHeaderSize + 4 * i] = char(i * 37);
    dib[kInfoHeaderSize + 4 * i + 1] = char(i * 11);
    dib[kInfoHeaderSize + 4 * i + 2] = char(255 - i);
  }
  char* rows = dib.data() + kInfoHeaderSize + 4 * colours;
  for (int y = 0; y < height; ++y) {
    // Bottom-up, row 0 of the picture is stored last: with height 5 it sits at stride * 4.
    char* row = rows + stride * (topDown ? y : height - 1 - y);
    for (int x = 0; x < width; ++x) {
      if (bits == 24) {
        row[3 * x] = char(x * 20);
        row[3 * x + 1] = char(y * 30);
        row[3 * x + 2] = char(x + y);
        continue;
      }
      const int index = (x + 2 * y) % colours;
      const int bit = x * bits;
      // The leftmost pixel takes the highest bits of a byte. At 4 bits, x = 0 shifts by 4 and x =
      // 1 by 8 - 4 - 4 = 0; at 8 bits the shift is 0.
      row[bit / 8] = char(row[bit / 8] | index << (8 - bits - bit % 8));
    }
  }
  return dib;
}

// Works the colour out from the formulas of MakeDib and reads only the bit count from the DIB, so
// it holds for DIBs made there and is independent of table and row order. Index 3 at 8 bits gives
// (252, 33, 111).
QRgb ExpectedPixel(const QByteArray& dib, int x, int y) {
  const int bits = ReadU16(dib, 14);
  if (bits == 24) return qRgb(x + y, y * 30, x * 20);
  const int index = (x + 2 * y) % (1 << bits);
  return qRgb(255 - index, (index * 11) & 255, (index * 37) & 255);
}

QString FilePath(const char* name) {
  return QString::fromStdString(testenv::Root()) + "/" + name;
}

// Covers each bit count in both row orders. A width of 13 leaves padding in the rows at every
// depth, so a wrong stride would shift the pixels.
TEST(TwainBitmapFile, SavedDibsReadBackWithTheSamePixels) {
  for (int bits : {1, 4, 8, 24}) {
    for (bool topDown : {false, true}) {
      SCOPED_TRACE(testing::Message() << bits << " bits, top-down " << topDown);
      HDIB dib = NewDib(MakeDib(13, 5, bits, topDown));
      const QString path = FilePath("saved.bmp");
      ASSERT_EQ(TWAIN_SaveDibAsBitmapFile(dib, path), sdWritten);
      // 13 pixels of 1 bit need 4 bytes a row, so 20 for five rows; at 24 bits it is 40 a row and
      // 200 in all.
      const uint32_t imageSize = uint32_t((13 * bits + 31) / 32 * 4 * 5);
      EXPECT_EQ(ReadU32(dib->bytes, 20), imageSize);  // stored into the DIB
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      const QByteArray bytes = file.readAll();
      // The info header starts after the 14-byte file header, so its size field at 20 is found at
      // 34 in the file.
      EXPECT_EQ(ReadU32(bytes, 14 + 20), imageSize);
      EXPECT_EQ(ReadU32(bytes, 2), uint32_t(bytes.size()));
      QImage image(path, "BMP");
      ASSERT_FALSE(image.isNull());
      ASSERT_EQ(image.size(), QSize(13, 5));
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 13; ++x)
          ASSERT_EQ(image.pixel(x, y), ExpectedPixel(dib->bytes, x, y)) << x << "," << y;

      HDIB loaded = TWAIN_LoadBitmapFileAsDib(path);
      ASSERT_NE(loaded, nullptr);
      // Equality holds because saving filled in the size field of the DIB in memory too. Row order
      // is kept as well: a top-down DIB comes back top-down.
      EXPECT_EQ(loaded->bytes, dib->bytes);
      EXPECT_EQ(TWAIN_DibPixelWidth(loaded), 13);
      EXPECT_EQ(TWAIN_DibBitsPerPixel(loaded), bits);
      EXPECT_EQ(TWAIN_DibPaletteSize(loaded), bits <= 8 ? 1 << bits : 0);
      TWAIN_FreeDib(loaded);
      TWAIN_FreeDib(dib);
    }
  }
}

TEST(TwainBitmapFile, WriterStaysInsideTheDib) {
  QByteArray shortDib = MakeDib(40, 40, 24);
  // A row takes 40 * 3 = 120 bytes, so the 100 left do not fill even one.
  shortDib.truncate(kInfoHeaderSize + 100);  // the header promises 40 rows
  HDIB dib = NewDib(shortDib);
  EXPECT_EQ(TWAIN_SaveDibAsBitmapFile(dib, FilePath("short.bmp")), sdWriteFailed);
  QByteArray lyingSize = MakeDib(4, 4, 8);
  // The pixels take just 4 * 4 = 16 bytes, so trusting this field would read far past the end.
  WriteU32(lyingSize, 20, 1'000'000);  // image size beyond the bytes
  dib->bytes = lyingSize;
  EXPECT_EQ(TWAIN_SaveDibAsBitmapFile(dib, FilePath("lying.bmp")), sdWriteFailed);
  EXPECT_EQ(TWAIN_SaveDibAsBitmapFile(nullptr, FilePath("none.bmp")), sdNotLockable);
  // The DIB is still the unfit one, so a file that cannot be created is reported ahead of the
  // DIB's own fault.
  EXPECT_EQ(TWAIN_SaveDibAsBitmapFile(dib, FilePath("no/such/folder/x.bmp")), sdNotCreated);
  TWAIN_FreeDib(dib);
}

// A file that stood at the name stays whole when no bitmap can be made of the DIB.
TEST(UserSaidBitmapFile, AFailedWriteLeavesTheFileThatStoodThere) {
  QByteArray shortDib = MakeDib(40, 40, 24);
  shortDib.truncate(kInfoHeaderSize + 100);
  HDIB unfit = NewDib(shortDib);
  const QString path = FilePath("kept.bmp");
  const std::string winPath = testenv::Win(path.toStdString());
  ASSERT_TRUE(WriteFileBytes(winPath, "the user's picture"));
  // Both ways to fail are tried on the same name: no DIB at all, and one whose bytes are too few.
  // Neither may touch the file.
  EXPECT_EQ(TWAIN_SaveDibAsBitmapFile(nullptr, path), sdNotLockable);
  EXPECT_EQ(TWAIN_SaveDibAsBitmapFile(unfit, path), sdWriteFailed);
  EXPECT_EQ(testenv::Slurp(winPath), "the user's picture");
  TWAIN_FreeDib(unfit);
}

// The dialog asked about "picture" alone: "picture.bmp", which the added extension names, is
// replaced only after a question of its own, and a No chooses again.
TEST(UserSaidBitmapFile, TheFileTheAddedExtensionNamesIsAskedAbout) {
  HDIB dib = NewDib(MakeDib(2, 2, 24));
  const std::string folder = testenv::FreshDir("extension");
  const std::string existing = folder + "picture.bmp";
  ASSERT_TRUE(WriteFileBytes(existing, "the user's picture"));
  const std::string question =
      "Перезаписать существующий файл "_w + files::ShownPathText(existing) + "?";
  testenv::ScriptedDesktop& scripted = testenv::Desktop();
  // No comes first, because it must leave the file in place for the Yes round to be asked about
  // again.
  for (const int answer : {desktop::mrNo, desktop::mrYes}) {
    scripted.Clear();
    // Only one file name is scripted. After No the dialog opens a second time, finds no answer and
    // counts as cancelled.
    scripted.fileAnswers.push_back({folder + "picture"});
    scripted.answers.push_back(answer);
    const bool yes = answer == desktop::mrYes;
    EXPECT_EQ(TWAIN_SaveDibAsBitmapFile(dib, {}), yes ? sdWritten : sdCancelled);
    ASSERT_EQ(scripted.shown.size(), 1u);
    EXPECT_EQ(scripted.shown[0].text, question);
    EXPECT_EQ(scripted.fileDialogs.size(), yes ? 1u : 2u);  // after No the dialog asked again
    // The first two bytes tell who won: "BM" starts a bitmap, "th" is the user's text.
    EXPECT_EQ(testenv::Slurp(existing).substr(0, 2), yes ? "BM" : "th");
  }
  scripted.Clear();
  // The name without the extension must not have been created along the way.
  EXPECT_FALSE(FileExists(folder + "picture"));
  TWAIN_FreeDib(dib);
}

TEST(TwainBitmapFile, LyingHeadersGiveNoDib) {
  QByteArray good = MakeDib(6, 3, 8);
  QByteArray file = BitmapFileOfDib(good);
  ASSERT_FALSE(file.isEmpty());
  // The unpatched file has to be accepted, otherwise the refusals below would prove nothing about
  // the single field each case changes.
  ASSERT_FALSE(DibOfBitmapFile(file).isEmpty());
  struct Case {
    const char* what;
    qsizetype offset;
    uint32_t value;
    int width;  // 4 or 2 bytes
  };
  // Offset 2 is the size in the file header. From 14 on it is the info header, written as 14 plus
  // the field's offset there: 4 width, 8 height, 14 bit count, 32 colours used.
  const Case cases[] = {
      {"file size beyond the file", 2, 0xFFFFFFF0u, 4},
      {"file size below the headers", 2, 20, 4},
      {"core header", 14, 12, 4},
      {"info header of 39 bytes", 14, 39, 4},
      {"info header beyond the file", 14, 5000, 4},
      {"zero width", 14 + 4, 0, 4},
      {"negative width", 14 + 4, 0xFFFFFFFFu, 4},
      {"zero height", 14 + 8, 0, 4},
      {"rows beyond the file", 14 + 8, 100000, 4},
      {"odd bit count", 14 + 14, 3, 2},
      {"colours beyond 256", 14 + 32, 257, 4},
  };
  for (const Case& c : cases) {
    QByteArray bad = file;
    // The bit count has only 2 bytes; writing 4 would also overwrite the compression field behind
    // it.
    if (c.width == 4)
      WriteU32(bad, c.offset, c.value);
    else
      WriteU16(bad, c.offset, uint16_t(c.value));
    EXPECT_TRUE(DibOfBitmapFile(bad).isEmpty()) << c.what;
  }
  // One byte short of the file header, then a wrong signature, then a file missing its last pixel
  // byte.
  EXPECT_TRUE(DibOfBitmapFile(file.left(13)).isEmpty());
  EXPECT_TRUE(DibOfBitmapFile("XM" + file.mid(2)).isEmpty());
  EXPECT_TRUE(DibOfBitmapFile(file.left(file.size() - 1)).isEmpty());
  EXPECT_EQ(TWAIN_LoadBitmapFileAsDib(FilePath("missing.bmp")), nullptr);
}

TEST(TwainBitmapFile, DibDrawnOneToOne) {
  for (int bits : {1, 8, 24}) {
    HDIB dib = NewDib(MakeDib(7, 4, bits));
    QImage picture(100, 100, QImage::Format_RGB32);
    DrawDibOnImage(dib, picture);
    // The 100 x 100 image is replaced by one of the DIB's own size, not drawn into.
    ASSERT_EQ(picture.size(), QSize(7, 4)) << bits;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 7; ++x) EXPECT_EQ(picture.pixel(x, y), ExpectedPixel(dib->bytes, x, y));
    TWAIN_FreeDib(dib);
  }
  QImage picture(3, 3, QImage::Format_RGB32);
  DrawDibOnImage(nullptr, picture);
  // Without a DIB the image handed in ends up null instead of keeping its old content.
  EXPECT_TRUE(picture.isNull());
}

// Only a dot in the file name itself counts, not one in a folder, and an extension already there
// is kept.
TEST(TwainBitmapFile, ExtensionRule) {
  EXPECT_EQ(WithBitmapExtension("/a/scan"), "/a/scan.bmp");
  EXPECT_EQ(WithBitmapExtension("/a.b/scan"), "/a.b/scan.bmp");
  EXPECT_EQ(WithBitmapExtension("/a/scan.dib"), "/a/scan.dib");
}

TEST(TwainBitmapFile, DialogNamesTheFile) {
  HDIB dib = NewDib(MakeDib(2, 2, 24));
  // An empty path asks through the dialog. No answer is scripted yet, so it counts as cancelled.
  EXPECT_EQ(TWAIN_SaveDibAsBitmapFile(dib, {}), sdCancelled);
  const std::string folder = testenv::FreshDir("dialog");
  testenv::Desktop().fileAnswers.push_back({folder + "picture"});
  ASSERT_EQ(TWAIN_SaveDibAsBitmapFile(dib, {}), sdWritten);
  // The same bare name has to find the file saved as "picture.bmp", so loading adds the extension
  // too.
  testenv::Desktop().fileAnswers.push_back({folder + "picture"});
  HDIB loaded = TWAIN_LoadBitmapFileAsDib({});
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->bytes, dib->bytes);
  TWAIN_FreeDib(loaded);
  TWAIN_FreeDib(dib);
}

}  // namespace

namespace {

TEST(TwainDib, PaletteFromTheColourTableOrTheDefault) {
  HDIB grey = NewDib(MakeDib(2, 2, 8));
  HPALETTE palette = TWAIN_DibToPalette(grey);
  ASSERT_TRUE(palette);
  EXPECT_EQ(palette->palVersion, 0x300);
  ASSERT_EQ(palette->palPalEntry.size(), 256u);
  const QRgb colour = ExpectedPixel(grey->bytes, 1, 1);  // index 3
  // Pixel (1, 1) has index 1 + 2 * 1 = 3, so its colour must be entry 3 with the table's blue,
  // green, red order turned into red, green, blue.
  EXPECT_EQ(palette->palPalEntry[3],
            (TPaletteEntry{uint8_t(qRed(colour)), uint8_t(qGreen(colour)), uint8_t(qBlue(colour)), 0}));

  // At 24 bits there is no table to read, so a default palette of 256 entries is expected.
  HDIB colourDib = NewDib(MakeDib(2, 2, 24));
  HPALETTE fallback = TWAIN_DibToPalette(colourDib);
  ASSERT_TRUE(fallback);
  const auto& entries = fallback->palPalEntry;
  ASSERT_EQ(entries.size(), 256u);
  EXPECT_EQ(entries[0], (TPaletteEntry{0, 0, 0, 0}));
  EXPECT_EQ(entries[10], (TPaletteEntry{4, 4, 4, PC_NOCOLLAPSE}));
  EXPECT_EQ(entries[255], (TPaletteEntry{255, 255, 255, 0}));
  // Entries 10 to 245 carry the flag. The ten at either end are left out of this check; entries 0
  // and 255 were seen above to have none.
  for (int i = 10; i < 246; ++i) EXPECT_EQ(entries[i].peFlags, PC_NOCOLLAPSE) << i;

  // The table needs 256 * 4 = 1024 bytes and only 100 remain, so no palette may be made.
  grey->bytes.truncate(kInfoHeaderSize + 100);  // colour table cut short
  EXPECT_FALSE(TWAIN_DibToPalette(grey));
  EXPECT_FALSE(TWAIN_DibToPalette(nullptr));
  TWAIN_FreeDib(grey);
  TWAIN_FreeDib(colourDib);
}

TEST(TwainDib, BlitDrawsTheSourceArea) {
  HDIB dib = NewDib(MakeDib(7, 4, 24));
  QImage canvas(10, 10, QImage::Format_RGB32);
  // A known background shows whether anything is painted outside the target area.
  canvas.fill(Qt::black);
  {
    QPainter painter(&canvas);
    // The target is 2 x 3 pixels at (5, 6) and the source starts at (4, 1), counted from the top
    // although the rows are stored bottom-up. Canvas (5, 6) thus shows DIB pixel (4, 1), hence x -
    // 1 and y - 5 below.
    TWAIN_BlitDib(painter, 5, 6, 2, 3, dib, 4, 1);
  }
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 5 && x < 7 && y >= 6 && y < 9;
      EXPECT_EQ(canvas.pixel(x, y),
                inside ? ExpectedPixel(dib->bytes, x - 1, y - 5) : qRgb(0, 0, 0)) << x << "," << y;
    }
  TWAIN_FreeDib(dib);
}

}  // namespace
