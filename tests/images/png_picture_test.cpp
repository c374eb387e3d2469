// The PNG picture: building from bitmaps, pixel access, alpha channel, copies and the clipboard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "images/picture/formats.h"
#include "images/picture/qtpicture.h"
#include "images/png/chunkgama.h"
#include "images/png/chunkihdr.h"
#include "images/png/chunkplte.h"
#include "images/png/chunktrns.h"
#include "images/png/pngerrors.h"
#include "tests/images/libpng_judge.h"
#include "tests/images/png_test_util.h"

namespace {

using pictures::TBitmap;
using pictures::TPixelFormat;
using namespace pngtest;

// Lists the chunk types in list order, so comparing two results checks the order as well as the
// presence of chunks.
std::vector<std::string> Types(const png::TPNGPicture& picture) {
  std::vector<std::string> types;
  for (int i = 0; i < picture.Chunks().Count(); ++i)
    types.push_back(picture.Chunks().Item(i)->TypeName());
  return types;
}

// A colourful test image with 20 distinct colours in stripes.
QImage Stripes(int width, int height) {
  // Red alone differs for each of the 20 values of k, so no two stripes share a colour. At x 5, y
  // 2, k is 7 and the colour is (84, 171, 27), as 539 % 256 is 27.
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int k = (x + y) % 20;
      image.setPixel(x, y, qRgb(k * 12, 255 - k * 12, (k * 77) % 256));
    }
  return image;
}

TEST(PngPicture, ChunkListsFromBitmaps) {
  // The types are in the order expected in the file, where PLTE has to precede tRNS and both
  // precede IDAT. An entries value of 0 means that no palette is expected.
  struct Case {
    TPixelFormat format;
    bool transparent;
    std::vector<std::string> types;
    int colorType, bitDepth, entries;
  } cases[] = {
      {TPixelFormat::pf1bit, false, {"IHDR", "PLTE", "IDAT", "IEND"}, 3, 1, 2},
      // The palette holds only the 9 colours the reduced picture uses, not the 15 up to its
      // highest index, nor its whole table.
      {TPixelFormat::pf4bit, false, {"IHDR", "PLTE", "IDAT", "IEND"}, 3, 4, 9},
      // The stripes' 20 colours: the palette holds the colours used.
      {TPixelFormat::pf8bit, false, {"IHDR", "PLTE", "IDAT", "IEND"}, 3, 8, 20},
      {TPixelFormat::pf8bit, true, {"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}, 3, 8, 20},
      {TPixelFormat::pf15bit, false, {"IHDR", "IDAT", "IEND"}, 2, 8, 0},
      {TPixelFormat::pf16bit, false, {"IHDR", "IDAT", "IEND"}, 2, 8, 0},
      {TPixelFormat::pf24bit, false, {"IHDR", "IDAT", "IEND"}, 2, 8, 0},
      {TPixelFormat::pf32bit, false, {"IHDR", "IDAT", "IEND"}, 2, 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(pictures::BitsPerPixel(c.format));
    // A width of 37 does not fill whole bytes at low depths: at 1 bit a row takes 5 bytes with 3
    // bits to spare, at 4 bits 19 bytes with half a byte to spare. Colours are later compared with
    // this bitmap and not with the stripes, since the conversion may reduce them.
    const TBitmap bitmap(Stripes(37, 5), c.format);
    png::TPNGPicture picture;
    // The top left pixel names the transparent colour, so when transparency is asked for, the
    // colour is certain to occur in the bitmap.
    picture.CopyFromBitmapHandle(bitmap, c.transparent, bitmap.Image().pixel(0, 0));
    EXPECT_EQ(Types(picture), c.types);
    const png::PngHeaderValues& h = picture.GetIHDRChunk().header;
    EXPECT_EQ(h.colorType, c.colorType);
    EXPECT_EQ(h.bitDepth, c.bitDepth);
    // True-colour pictures are expected to have no PLTE, so the chunk is looked up only where a
    // palette is due.
    if (c.entries) {
      EXPECT_EQ(picture.Chunks().FindChunk<png::TChunkPLTE>()->count, c.entries);
    }
    // The picture shows the bitmap's colours, and libpng reads what we write.
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 37; ++x)
        ASSERT_EQ(picture.GetPixelColor(x, y) | 0xFF000000u,
                  bitmap.Image().pixel(x, y) | 0xFF000000u)
            << x << "," << y;
    const QByteArray file = WritePicture(picture);
    EXPECT_TRUE(judge::Read(file).error.empty());
    EXPECT_TRUE(judge::PassesPngcheck(file));
  }
}

TEST(PngPicture, TransparentPaletteEntryFive) {
  QImage image(6, 1, QImage::Format_Indexed8);
  QVector<QRgb> table;
  // Each entry has its own red value, so the colour of entry 5, (5, 250, 2), matches no other
  // entry.
  for (int i = 0; i < 256; ++i) table.push_back(qRgb(i, 255 - i, i / 2));
  image.setColorTable(table);
  // The pixels use indexes 0 to 5 of the 256 in the table, which is why six tRNS bytes are
  // expected below.
  for (int x = 0; x < 6; ++x) image.setPixel(x, 0, uint(x));
  png::TPNGPicture picture;
  picture.CopyFromBitmapHandle(TBitmap(image, TPixelFormat::pf8bit), true, table[5]);
  const auto* trns = picture.Chunks().FindChunk<png::TChunktRNS>();
  ASSERT_EQ(trns->DataSize(), 6u);
  const QByteArray file = WritePicture(picture);
  // Five opaque entries, then alpha 0 for entry 5. The length is given because the data ends in a
  // zero byte. Searching for the whole chunk checks its length field and CRC too.
  const QByteArray expected = Chunk("tRNS", QByteArray("\xff\xff\xff\xff\xff\x00", 6));
  EXPECT_TRUE(file.contains(expected));
  EXPECT_EQ(picture.TransparencyKind(), 1);
  EXPECT_EQ(picture.GetTransparentRGB(), table[5]);
}

TEST(PngPicture, PixelAccessInsideAndOutside) {
  png::TPNGPicture picture;
  picture.CopyFromBitmapHandle(TBitmap(Stripes(300, 2), TPixelFormat::pf24bit), false, 0);
  EXPECT_EQ(picture.GetPixelColor(299, 1), Stripes(300, 2).pixel(299, 1));
  // Outside the picture a read gives plain 0, which differs from opaque black, 0xFF000000.
  EXPECT_EQ(picture.GetPixelColor(300, 1), 0u);
  EXPECT_EQ(picture.GetPixelColor(-1, 0), 0u);
  // A write one column past the right edge must be ignored without an exception.
  picture.SetPixelColor(300, 0, qRgb(1, 2, 3));
  picture.SetPixelColor(299, 0, qRgb(1, 2, 3));
  EXPECT_EQ(picture.GetPixelColor(299, 0), qRgb(1, 2, 3));

  // Palette and grey images store the nearest index.
  judge::PngFixture grey = judge::RandomFixture(8, 1, 0, 2, 1);
  auto g = ReadPicture(judge::Write(grey));
  // Two-bit grey has the levels 0, 85, 170 and 255. This colour lies nearest to 170, which is
  // index 2.
  g->SetPixelColor(3, 0, qRgb(180, 160, 170));
  EXPECT_EQ(g->GetPixelColor(3, 0), qRgb(170, 170, 170));
  g->SetPixelColor(4, 0, qRgb(10, 20, 0));
  EXPECT_EQ(g->GetPixelColor(4, 0), qRgb(0, 0, 0));
  EXPECT_EQ(judge::Read(WritePicture(*g)).rows[0][3], 2);  // written as 2-bit, as read

  png::TPNGPicture empty;
  // Without a header there is no size to compare with, so even (0, 0) throws, whereas a position
  // outside a loaded picture gives 0.
  EXPECT_THROW(empty.GetPixelColor(0, 0), png::EPNGHeaderNotPresent);
  EXPECT_THROW(empty.GetImageRow(0), png::EPNGHeaderNotPresent);
}

TEST(PngPicture, AlphaChannelOnEveryKind) {
  // Grey becomes type 4 and RGB type 6. PNG allows alpha only at 8 or 16 bits, so grey of 1, 2 or
  // 4 bits has to be widened to 8, while 16 stays 16. An image that already has alpha keeps its
  // type.
  struct Case {
    int colorType, bitDepth, newType, newDepth;
  } cases[] = {{0, 1, 4, 8},   {0, 2, 4, 8}, {0, 4, 4, 8}, {0, 8, 4, 8},
               {0, 16, 4, 16}, {2, 8, 6, 8}, {6, 8, 6, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.colorType) + "/" + std::to_string(c.bitDepth));
    judge::PngFixture fixture = judge::RandomFixture(13, 3, c.colorType, c.bitDepth, 9);
    const QByteArray original = judge::Write(fixture);
    auto picture = ReadPicture(original);
    // The colours are noted before the change, because adding an opaque alpha channel, and
    // widening the samples with it, must not alter what is shown.
    std::vector<QRgb> shown;
    for (int x = 0; x < 13; ++x) shown.push_back(picture->GetPixelColor(x, 1));
    picture->AddAlphaChannel();
    EXPECT_EQ(picture->GetIHDRChunk().header.colorType, c.newType);
    EXPECT_EQ(picture->GetIHDRChunk().header.bitDepth, c.newDepth);
    for (int x = 0; x < 13; ++x) EXPECT_EQ(picture->GetPixelColor(x, 1), shown[std::size_t(x)]);
    const QByteArray file = WritePicture(*picture);
    const judge::Decoded decoded = judge::Read(file);
    EXPECT_EQ(decoded.colorType, c.newType);
    // Type 6 brings its own random alphas. For the others the last channel of the row's first
    // pixel must be the newly added, opaque alpha.
    if (c.colorType != 6) {
      EXPECT_EQ(decoded.rows[1][std::size_t(decoded.channels - 1)], 255);
    }
    EXPECT_TRUE(judge::PassesPngcheck(file));
  }
  // A palette image gets one opaque tRNS byte per palette entry.
  judge::PngFixture palette;
  palette.width = 5;
  palette.colorType = 3;
  palette.bitDepth = 4;
  // Twelve entries are fewer than the 16 that four bits can address, so the test tells a count
  // taken from the palette from one taken from the bit depth.
  palette.paletteEntries = 12;
  judge::FillRandom(palette, 2);
  auto picture = ReadPicture(judge::Write(palette));
  picture->AddAlphaChannel();
  EXPECT_EQ(picture->Chunks().FindChunk<png::TChunktRNS>()->DataSize(), 12u);
  const QByteArray file = WritePicture(*picture);
  EXPECT_TRUE(file.contains(Chunk("tRNS", QByteArray(12, char(255)))));
  EXPECT_TRUE(judge::PassesPngcheck(file));
}

TEST(PngPicture, OptimizerRoadGivesRgbaWithTheFilledAlphas) {
  png::TPNGPicture picture;
  picture.CopyFromBitmapHandle(TBitmap(Stripes(50, 20), TPixelFormat::pf24bit), false, 0);
  picture.compressionLevel = 9;
  // This must come before GetAlphaRow: the picture was built from a 24-bit bitmap without
  // transparency and has no alpha rows until now.
  picture.AddAlphaChannel();
  for (int y = 0; y < picture.Height(); ++y)
    std::fill(picture.GetAlphaRow(y), picture.GetAlphaRow(y) + picture.Width(), 128);
  const judge::Decoded decoded = judge::Read(WritePicture(picture));
  ASSERT_TRUE(decoded.error.empty());
  EXPECT_EQ(decoded.colorType, 6);
  const QImage stripes = Stripes(50, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 50; ++x) {
      // Each decoded pixel takes four bytes in the order red, green, blue, alpha, so pixel 3
      // starts at byte 12.
      const std::uint8_t* p = &decoded.rows[std::size_t(y)][std::size_t(x) * 4];
      // The mask removes the 0xFF alpha of Format_RGB32, and 0x80 in the top byte is the 128
      // filled in above.
      ASSERT_EQ(qRgba(p[0], p[1], p[2], p[3]), (stripes.pixel(x, y) & 0xFFFFFF) | 0x80000000u);
    }
}

TEST(PngPicture, CopiesKeepSamplesChunksAndGamma) {
  judge::PngFixture fixture;
  fixture.width = 9;
  fixture.height = 4;
  fixture.colorType = 6;
  fixture.gamma = 0.5;
  judge::FillRandom(fixture, 21);
  auto source = ReadPicture(judge::Write(fixture));
  // These are set on the object after reading, so the copy can only get them from the source
  // picture and not from the file's bytes.
  source->compressionLevel = 3;
  source->interlaceMethod = 1;
  png::TPNGPicture copy;
  copy.CopyPNG(*source);
  EXPECT_EQ(Types(copy), Types(*source));
  EXPECT_EQ(OurSamples(copy), OurSamples(*source));
  EXPECT_EQ(copy.gamma, source->gamma);
  EXPECT_EQ(copy.compressionLevel, 3);
  EXPECT_EQ(copy.interlaceMethod, 1);
  // Equal files show that the copy agrees in whatever reaches the output, including the effect of
  // compression level and interlacing.
  EXPECT_EQ(WritePicture(copy), WritePicture(*source));
}

TEST(PngPicture, ToBitmapFollowsTheBuffer) {
  // There is no 2-bit bitmap format here, so 2-bit grey goes to the 4-bit one, and 16-bit RGB is
  // cut to 8 bits per channel. A width of 11 leaves the last byte of a 1-bit or 4-bit row partly
  // filled.
  struct Case {
    int colorType, bitDepth;
    TPixelFormat format;
  } cases[] = {{0, 1, TPixelFormat::pf1bit},
               {3, 4, TPixelFormat::pf4bit},
               {0, 2, TPixelFormat::pf4bit},
               {3, 8, TPixelFormat::pf8bit},
               {2, 16, TPixelFormat::pf24bit}};
  for (const Case& c : cases) {
    judge::PngFixture fixture = judge::RandomFixture(11, 2, c.colorType, c.bitDepth, 4);
    auto picture = ReadPicture(judge::Write(fixture));
    const TBitmap bitmap = picture->ToBitmap();
    EXPECT_EQ(bitmap.PixelFormat(), c.format);
    for (int x = 0; x < 11; ++x)
      EXPECT_EQ(bitmap.Image().pixel(x, 1), picture->GetPixelColor(x, 1));
  }
}

TEST(PngPicture, ClipboardRoundTrip) {
  png::TPNGPicture picture;
  picture.CopyFromBitmapHandle(TBitmap(Stripes(7, 3), TPixelFormat::pf24bit), false, 0);
  // This replaces whatever the clipboard held, and a second picture then reads it back, so nothing
  // can come from the first object's own state.
  picture.SaveToClipboard();
  png::TPNGPicture pasted;
  pasted.LoadFromClipboard();
  // An assertion stops the test here if nothing was pasted, since reading a pixel of a picture
  // without a header would throw.
  ASSERT_EQ(pasted.Width(), 7);
  EXPECT_EQ(pasted.GetPixelColor(6, 2), picture.GetPixelColor(6, 2));
}

TEST(PictureFormats, PngFilesGoToOurClassOthersToQt) {
  QTemporaryDir dir;
  judge::PngFixture fixture = judge::RandomFixture(1, 1, 0, 8, 1);
  // The upper-case extension checks that the class is chosen without regard to case.
  QFile png(dir.filePath("a.PNG"));
  ASSERT_TRUE(png.open(QIODevice::WriteOnly));
  png.write(judge::Write(fixture));
  // Closing flushes the buffered bytes, and without it LoadPicture could find an incomplete file.
  png.close();
  Stripes(4, 4).save(dir.filePath("b.bmp"));
  // The loaded picture is a temporary that dies at the end of this statement, so the cast pointer
  // is compared with null and not kept.
  EXPECT_NE(dynamic_cast<png::TPNGPicture*>(pictures::LoadPicture(dir.filePath("a.PNG")).get()),
            nullptr);
  auto bmp = pictures::LoadPicture(dir.filePath("b.bmp"));
  EXPECT_NE(dynamic_cast<pictures::TQtPicture*>(bmp.get()), nullptr);
  EXPECT_EQ(bmp->Width(), 4);
  EXPECT_EQ(pictures::FileFormatDescription("png"), "Portable Network Graphics");
  EXPECT_THROW(pictures::LoadPicture(dir.filePath("missing.png")), std::runtime_error);
}

}  // namespace
