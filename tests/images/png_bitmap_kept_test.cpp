// A PNG built from a bitmap, judged by libpng and pngcheck: a bitmap of 15 bits and more keeps
// its picture's alpha, and a palette image holds the colours it uses, not every entry its depth
// allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "images/png/chunkplte.h"
#include "images/png/pngpicture.h"
#include "tests/images/libpng_judge.h"
#include "tests/images/png_test_util.h"

namespace {

using pictures::TBitmap;
using pictures::TPixelFormat;

std::uint32_t ChunkSize(const QByteArray& file, const std::string& type) {
  for (const auto& [name, size] : judge::ChunkList(file))
    if (name == type) return size;
  return 0;
}

QByteArray FromBitmap(const TBitmap& bitmap, bool transparent = false, QRgb key = 0) {
  png::TPNGPicture picture;
  picture.CopyFromBitmapHandle(bitmap, transparent, key);
  return pngtest::WritePicture(picture);
}

TEST(SaidRightPngFromBitmap, FifteenAndTwentyFourBitsKeepThePicturesAlpha) {
  // Opaque, half, nearly and fully see-through pixels of different colours.
  const QRgb pixels[] = {qRgba(250, 10, 10, 255), qRgba(10, 250, 10, 128), qRgba(10, 10, 250, 1),
                         qRgba(200, 200, 40, 0),  qRgba(0, 0, 0, 0),       qRgba(90, 160, 220, 77)};
  QImage source(6, 2, QImage::Format_ARGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 6; ++x) source.setPixel(x, y, pixels[(x + y) % 6]);
  for (const TPixelFormat format : {TPixelFormat::pf15bit, TPixelFormat::pf24bit}) {
    const int tolerance = format == TPixelFormat::pf15bit ? 8 : 0;
    SCOPED_TRACE(pictures::BitsPerPixel(format));
    const QByteArray file = FromBitmap(TBitmap(source, format));
    EXPECT_TRUE(judge::PassesPngcheck(file));
    const judge::Decoded decoded = judge::ReadExpanded(file);
    ASSERT_EQ(decoded.error, "");
    ASSERT_EQ(decoded.channels, 4);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 6; ++x) {
        const QRgb want = pixels[(x + y) % 6];
        const std::uint8_t* got = &decoded.rows[std::size_t(y)][std::size_t(x) * 4];
        EXPECT_EQ(got[3], qAlpha(want)) << x << "," << y;
        if (qAlpha(want) == 0) continue;  // its colour shows nowhere
        EXPECT_LE(std::abs(got[0] - qRed(want)), tolerance) << x << "," << y;
        EXPECT_LE(std::abs(got[1] - qGreen(want)), tolerance) << x << "," << y;
        EXPECT_LE(std::abs(got[2] - qBlue(want)), tolerance) << x << "," << y;
      }
  }
  // A picture with an alpha channel that is all opaque stays RGB.
  QImage opaque = source.copy();
  opaque.fill(qRgba(1, 2, 3, 255));
  const judge::Decoded decoded = judge::Read(FromBitmap(TBitmap(opaque, TPixelFormat::pf24bit)));
  EXPECT_EQ(decoded.colorType, 2);
}

TEST(SaidRightPngFromBitmap, APaletteHoldsTheColoursUsed) {
  // A 16 x 16 icon of three colours and a see-through background.
  QImage icon(16, 16, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  for (int i = 2; i < 14; ++i) {
    icon.setPixel(i, i, qRgb(200, 0, 0));
    icon.setPixel(15 - i, i, qRgb(0, 0, 200));
    icon.setPixel(i, 8, qRgb(0, 160, 0));
  }
  const QByteArray file = FromBitmap(TBitmap(icon, TPixelFormat::pf8bit));
  EXPECT_TRUE(judge::PassesPngcheck(file));
  EXPECT_EQ(ChunkSize(file, "PLTE"), 4u * 3);
  EXPECT_LE(ChunkSize(file, "tRNS"), 4u);
  const judge::Decoded decoded = judge::ReadExpanded(file);
  ASSERT_EQ(decoded.error, "");
  ASSERT_EQ(decoded.channels, 4);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const QRgb want = icon.pixel(x, y);
      const std::uint8_t* got = &decoded.rows[std::size_t(y)][std::size_t(x) * 4];
      ASSERT_EQ(got[3], qAlpha(want)) << x << "," << y;
      if (qAlpha(want)) {
        ASSERT_EQ(qRgb(got[0], got[1], got[2]), want) << x << "," << y;
      }
    }
  EXPECT_LT(file.size(), 200);

  // A transparent colour the picture does not use still has its palette entry.
  QImage flat(5, 3, QImage::Format_RGB32);
  flat.fill(qRgb(20, 40, 60));
  flat.setPixel(2, 1, qRgb(250, 250, 250));
  const TBitmap bitmap(flat, TPixelFormat::pf8bit);
  const QByteArray keyed = FromBitmap(bitmap, true, qRgb(0, 0, 0));
  EXPECT_TRUE(judge::PassesPngcheck(keyed));
  EXPECT_LE(ChunkSize(keyed, "tRNS"), ChunkSize(keyed, "PLTE") / 3);
  EXPECT_EQ(judge::Read(keyed).error, "");
}

}  // namespace
