// Indexes past a frame's colour table stay as decoded, as giflib gives them: drawn black, or
// transparent when they are the transparent index. A minimum code size of 9, which can give
// indexes past any table, marks the frame damaged.
#include <gtest/gtest.h>

#include <QPainter>

#include "tests/images/gif_judge.h"
#include "tests/images/gif_test_util.h"

namespace {

// The image starts fully transparent, so a pixel that Draw leaves alone reads back as 0, the value
// of kClear. Black and untouched pixels can thus be told apart.
QImage Drawn(gif::TGIFImage& picture) {
  QImage image(picture.Width(), picture.Height(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  picture.Draw(painter, image.rect());
  return image;
}

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kClear = 0u;

TEST(GifIndexPastTable, DrawnBlackOrTransparentAsGiflibGivesThem) {
  // Built outside the cases because the first one needs it twice: as the file's table and for the
  // expected colours of entries 0 and 127.
  const std::vector<QRgb> table128 = gifjudge::Table(128, 3);
  struct Case {
    const char* name;
    std::vector<QRgb> table;
    int codeSize;
    std::vector<std::uint8_t> pixels;
    int transparent;
    std::vector<QRgb> shown;
  };
  const std::vector<QRgb> four = {qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(9, 9, 9)};
  // Each code size is large enough to make the highest index a root code: size 3 reaches 7 for
  // index 5, size 2 reaches 3. The last two cases differ only in the key, so index 2 turns from
  // clear to black while index 3 is black in both.
  const Case cases[] = {
      // A 128-entry table whose pictures use index 128 for their transparent pixels.
      {"128 entries, key 128",
       table128,
       8,
       {0, 128, 127, 200},
       128,
       {table128[0], kClear, table128[127], kBlack}},
      {"4 entries, key 5", four, 3, {0, 4, 5, 3}, 5, {four[0], kBlack, kClear, four[3]}},
      {"2 entries, key 2",
       {four[0], four[1]},
       2,
       {1, 2, 3, 0},
       2,
       {four[1], kClear, kBlack, four[0]}},
      {"2 entries, no key",
       {four[0], four[1]},
       2,
       {1, 2, 3, 0},
       -1,
       {four[1], kBlack, kBlack, four[0]}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Table sizes must be powers of two for this to count their bits: 128 gives 7 and so the
    // header flags 0x86, while 2 gives 1 and 0x80.
    const int bits = std::countr_zero(c.table.size());
    // Without a key the control block is left out altogether.
    const QByteArray control =
        c.transparent >= 0 ? giftest::GraphicControl(1, 0, c.transparent) : QByteArray();
    const QByteArray file =
        giftest::Header(4, 1, 0x80 | (bits - 1)) + giftest::ColorTable(c.table) + control +
        giftest::ImageBlock(0, 0, 4, 1, 0, giftest::LiteralLzw(c.pixels, c.codeSize)) + ";";
    const gifjudge::Decoded theirs = gifjudge::Read(file);
    ASSERT_TRUE(theirs.ok);
    EXPECT_EQ(theirs.frames.at(0).indexes, c.pixels);
    auto ours = giftest::Read(file);
    EXPECT_EQ(giftest::Indexes(ours->FrameAt(0)), c.pixels);
    // An index past the table is not damage in itself; only the drawing treats it specially.
    EXPECT_FALSE(ours->Damaged());
    const QImage drawn = Drawn(*ours);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(drawn.pixel(x, 0), c.shown[std::size_t(x)]) << x;
  }
}

TEST(GifIndexPastTable, CodeSizeNineIsFlagged) {
  // All four values lie inside the 256-entry table, so the flag must come from the code size and
  // not from an index. The same pixels at size 8 are the counter-check.
  const std::vector<std::uint8_t> pixels = {3, 200, 7, 255};
  // Only the code size varies between the two files; header flags 0x87 announce 256 entries.
  auto file = [&](int codeSize) {
    return giftest::Header(4, 1, 0x87) + giftest::ColorTable(gifjudge::Table(256)) +
           giftest::ImageBlock(0, 0, 4, 1, 0, giftest::LiteralLzw(pixels, codeSize)) + ";";
  };
  auto nine = giftest::Read(file(9));
  EXPECT_EQ(giftest::Indexes(nine->FrameAt(0)), pixels);
  EXPECT_TRUE(nine->Damaged());
  EXPECT_FALSE(giftest::Read(file(8))->Damaged());
}

}  // namespace
