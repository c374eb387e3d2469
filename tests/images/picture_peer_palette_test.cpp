// A picture of at most 256 colours keeps every colour and alpha in an 8-bit PNG made from the
// picture as the dialogs read it, whether it is stored as RGBA or with a palette and tRNS.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>

#include "images/picture/bitmap.h"
#include "images/picture/shownpicture.h"
#include "images/png/pngpicture.h"
#include "platform/files/files.h"
#include "tests/images/libpng_judge.h"

namespace {

// Four opaque colours, a half-transparent one and a see-through one, as RGBA samples.
const std::uint8_t kColors[6][4] = {{200, 30, 10, 255},   {0, 120, 250, 255}, {17, 17, 17, 255},
                                    {255, 255, 255, 255}, {90, 200, 60, 128}, {0, 0, 0, 0}};

judge::PngFixture Rgba() {
  judge::PngFixture fixture;
  fixture.width = fixture.height = 16;
  fixture.colorType = 6;
  for (int y = 0; y < 16; ++y) {
    std::vector<std::uint8_t> row;
    for (int x = 0; x < 16; ++x) {
      const std::uint8_t* c = kColors[(x / 3 + y) % 6];
      row.insert(row.end(), c, c + 4);
    }
    fixture.rows.push_back(row);
  }
  return fixture;
}

judge::PngFixture Palette() {
  judge::PngFixture fixture = Rgba();
  fixture.colorType = 3;
  fixture.paletteEntries = 6;
  for (auto& row : fixture.rows) {
    std::vector<std::uint8_t> indexes;
    for (std::size_t x = 0; x < row.size(); x += 4)
      for (int i = 0; i < 6; ++i)
        if (std::equal(row.begin() + long(x), row.begin() + long(x) + 4, kColors[i]))
          indexes.push_back(std::uint8_t(i));
    row = indexes;
  }
  fixture.trns = {255, 255, 255, 255, 128, 0};
  return fixture;
}

// The 8-bit PNG the image optimizer writes of the picture as the dialogs read it.
QByteArray EightBitPng(const QByteArray& file) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("source.png").toStdString();
  EXPECT_TRUE(WriteFileBytes(path, file.toStdString()));
  const QImage shown = pictures::ReadShownPicture(QString::fromStdString(path)).image;
  png::TPNGPicture picture;
  picture.CopyFromBitmapHandle(pictures::TBitmap(shown, pictures::TPixelFormat::pf8bit), false, 0);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  picture.SaveToStream(buffer);
  return buffer.data();
}

// RGBA samples as libpng shows them; a see-through pixel's colour does not count.
std::vector<std::vector<std::uint8_t>> Shown(const QByteArray& file) {
  judge::Decoded decoded = judge::ReadExpanded(file);
  EXPECT_EQ(decoded.error, "");
  EXPECT_EQ(decoded.channels, 4);
  for (auto& row : decoded.rows)
    for (std::size_t x = 0; x + 3 < row.size(); x += 4)
      if (row[x + 3] == 0) row[x] = row[x + 1] = row[x + 2] = 0;
  return decoded.rows;
}

// The colours of every pixel as libpng shows them, without alpha.
std::vector<std::uint8_t> Colours(const QByteArray& file) {
  const judge::Decoded decoded = judge::ReadExpanded(file);
  EXPECT_EQ(decoded.error, "");
  std::vector<std::uint8_t> colours;
  for (const auto& row : decoded.rows)
    for (std::size_t x = 0; x + 2 < row.size(); x += std::size_t(decoded.channels))
      colours.insert(colours.end(), row.begin() + long(x), row.begin() + long(x) + 3);
  return colours;
}

}  // namespace

TEST(PicturePeerOptimizer, EightBitPngKeepsEveryColourAndAlpha) {
  for (const judge::PngFixture& fixture : {Rgba(), Palette()}) {
    SCOPED_TRACE(fixture.colorType);
    const QByteArray source = judge::Write(fixture);
    const QByteArray written = EightBitPng(source);
    EXPECT_EQ(judge::Read(written).colorType, 3);
    EXPECT_EQ(Shown(written), Shown(source));
  }
}

// A picture of few colours takes the fewest bits an index needs: 2 colours 1 bit, 3 and 4 two,
// up to 16 four, more eight; libpng reads the same pixels back.
TEST(CharactersAsSeenOptimizer, EightBitModeWritesTheFewestIndexBitsThatHoldThePalette) {
  const std::pair<int, int> cases[] = {{2, 1}, {3, 2}, {4, 2}, {5, 4}, {16, 4}, {17, 8}};
  for (const auto& [colours, depth] : cases) {
    SCOPED_TRACE(colours);
    judge::PngFixture fixture;
    fixture.width = 13;
    fixture.height = 7;
    fixture.colorType = 6;
    for (int y = 0; y < fixture.height; ++y) {
      std::vector<std::uint8_t> row;
      for (int x = 0; x < fixture.width; ++x) {
        const int c = (x + y * fixture.width) % colours;
        row.insert(row.end(),
                   {std::uint8_t(c * 13), std::uint8_t(255 - c * 7), std::uint8_t(c), 255});
      }
      fixture.rows.push_back(row);
    }
    const QByteArray source = judge::Write(fixture);
    const QByteArray written = EightBitPng(source);
    const judge::Decoded decoded = judge::Read(written);
    EXPECT_EQ(decoded.colorType, 3);
    EXPECT_EQ(decoded.bitDepth, depth);
    EXPECT_EQ(Colours(written), Colours(source));
    EXPECT_TRUE(judge::PassesPngcheck(written));
  }
}
