// Our writer against giflib: what we write reads in giflib to the indexes we wrote, and the
// structural bytes follow the writer's rules.
#include <gtest/gtest.h>

#include "images/reduce/colorreduce.h"
#include "tests/images/gif_judge.h"
#include "tests/images/gif_test_util.h"

namespace {

using pictures::TBitmap;
using pictures::TPixelFormat;

// The same arguments give the same image, which lets a test build its expected pixels a second
// time. Rows are copied one by one because QImage pads each to a multiple of 4 bytes: 61 pixels
// take 64.
QImage IndexedNoise(int width, int height, int colors, unsigned seed) {
  QImage image(width, height, QImage::Format_Indexed8);
  const std::vector<QRgb> table = gifjudge::Table(colors, seed);
  image.setColorTable(QVector<QRgb>(table.begin(), table.end()));
  const std::vector<std::uint8_t> noise = gifjudge::Noise(width * height, colors, seed);
  for (int y = 0; y < height; ++y)
    std::copy_n(noise.data() + y * width, width, image.scanLine(y));
  return image;
}

QImage RgbNoise(int width, int height, int colors, unsigned seed) {
  QImage image(width, height, QImage::Format_RGB32);
  const std::vector<std::uint8_t> noise = gifjudge::Noise(width * height, colors, seed);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Blue is the noise value itself, so different values give different colours: 10 becomes
      // (114, 110, 10).
      const int v = noise[std::size_t(y * width + x)];
      image.setPixel(x, y, qRgb(v * 37 % 256, v * 11 % 256, v));
    }
  return image;
}

// Writes a one-frame picture of the bitmap and checks giflib's indexes and table.
void ExpectGiflibReads(const TBitmap& bitmap, const QImage& expected) {
  // The file is read twice: giflib judges the indexes, and our own reader supplies the global
  // table. Table entries are compared as opaque colours, and just as many as the expected image
  // has.
  gif::TGIFImage picture;
  picture.Assign(bitmap);
  const QByteArray file = giftest::Write(picture);
  const gifjudge::Decoded theirs = gifjudge::Read(file);
  ASSERT_TRUE(theirs.ok);
  ASSERT_EQ(theirs.frames.size(), 1u);
  EXPECT_EQ(theirs.frames[0].indexes, giftest::Indexes(expected));
  auto ours = giftest::Read(file);
  for (int i = 0; i < expected.colorCount(); ++i)
    EXPECT_EQ(ours->Data().globalTable.colors[std::size_t(i)], expected.color(i) | 0xFF000000u) << i;
}

TEST(GifWrite, OneFourAndEightBitBitmapsReadInGiflib) {
  const QImage eight = IndexedNoise(61, 33, 256, 1);
  ExpectGiflibReads(TBitmap(eight), eight);
  const QImage four = IndexedNoise(61, 33, 16, 2);
  ExpectGiflibReads(TBitmap(four), four);
  // A width of 61 leaves the last byte of each one-bit row partly used: 7 full bytes and 5 pixels.
  QImage mono = IndexedNoise(61, 33, 2, 3).convertToFormat(QImage::Format_Mono);
  ExpectGiflibReads(TBitmap(mono), mono);
}

TEST(GifWrite, NoiseThatCrossesTheTableClearReadsInGiflib) {
  // An 8-bit image has 256 colour codes, a clear and an end code, which leaves 3838 of the 4096
  // codes for strings. 262144 noise pixels use these up many times over, so the writer has to
  // start its table again in mid-image.
  const QImage noise = IndexedNoise(512, 512, 256, 4);
  ExpectGiflibReads(TBitmap(noise), noise);
}

TEST(GifWrite, TwentyFourBitBitmapsAreReducedFrequentOrGrey) {
  const QImage rgb = RgbNoise(90, 70, 200, 5);
  for (bool grey : {false, true}) {
    SCOPED_TRACE(grey ? "grey" : "frequent");
    gif::TGIFImage picture;
    picture.Assign(TBitmap(rgb, TPixelFormat::pf24bit));
    picture.FrameAt(0).greyscaleWanted = grey;
    const QByteArray file = giftest::Write(picture);
    // The expected image comes from the same reducer the frame's grey flag should select, so this
    // checks the choice of method and the written result, not how good the reduction looks.
    const auto method = grey ? reduce::TReduceMethod::rmGrey : reduce::TReduceMethod::rmFrequent;
    const QImage reduced = QImage::fromData(
        reduce::ReduceBitmapColors(TBitmap(rgb, TPixelFormat::pf24bit), TPixelFormat::pf8bit, method), "BMP");
    const gifjudge::Decoded theirs = gifjudge::Read(file);
    ASSERT_TRUE(theirs.ok);
    EXPECT_EQ(theirs.frames[0].indexes, giftest::Indexes(reduced));
    auto ours = giftest::Read(file);
    EXPECT_EQ(ours->Data().globalTable.colors[200], reduced.color(200));
    // In the grey table entry i is the grey of level i, whatever colours the bitmap had.
    if (grey) {
      EXPECT_EQ(ours->Data().globalTable.colors[77], qRgb(77, 77, 77));
    }
  }
}

TEST(GifWrite, MinimumCodeSizeFollowsTheBitmapDepth) {
  struct Case {
    QImage image;
    int codeSize;
  };
  // The code size equals the bits per pixel except for one-bit images, since GIF allows no minimum
  // below 2.
  const Case cases[] = {{IndexedNoise(8, 8, 2, 1).convertToFormat(QImage::Format_Mono), 2},
                        {IndexedNoise(8, 8, 16, 1), 4},
                        {IndexedNoise(8, 8, 256, 1), 8}};
  for (const Case& c : cases) {
    gif::TGIFImage picture;
    picture.Assign(TBitmap(c.image));
    const QByteArray file = giftest::Write(picture);
    // The image separator follows the 13 bytes of signature and screen descriptor and the global
    // table; the code size comes 10 bytes after it. A 4-bit bitmap has a table of 48 bytes, so
    // these are bytes 61 and 71. The sum holds because a plain picture has no extension before its
    // image and no local table.
    const int table = 3 * (1 << pictures::BitsPerPixel(TBitmap(c.image).PixelFormat()));
    ASSERT_EQ(file[13 + table], ',');
    EXPECT_EQ(int(file[13 + table + 10]), c.codeSize);
  }
}

TEST(GifWrite, LoopBlockOnlyWithTwoFramesAndTheVersionRule) {
  const TBitmap bitmap(IndexedNoise(6, 4, 16, 2));
  gif::TGIFImage one;
  one.Assign(bitmap);
  // Loop settings on a single frame must leave no trace: no loop block, and the version stays at
  // 87a. The second frame added below brings both the block and 89a.
  one.loopEnabled = true;
  one.loopCount = 7;
  QByteArray file = giftest::Write(one);
  EXPECT_TRUE(file.startsWith("GIF87a"));
  EXPECT_FALSE(file.contains("NETSCAPE2.0"));

  one.AddFrame(bitmap);
  file = giftest::Write(one);
  EXPECT_TRUE(file.startsWith("GIF89a"));
  EXPECT_EQ(gifjudge::Read(file).loopCount, 7);
  EXPECT_EQ(gifjudge::Read(file).frames.size(), 2u);

  struct Case {
    const char* name;
    std::function<void(gif::TGIFImage&)> change;
    const char* version;
  };
  const Case cases[] = {
      {"plain", [](gif::TGIFImage&) {}, "GIF87a"},
      {"comment", [](gif::TGIFImage& p) { p.CommentLines() = {"made here"}; }, "GIF89a"},
      {"delay", [](gif::TGIFImage& p) { p.FrameAt(0).delayMs = 100; }, "GIF89a"},
      {"key colour", [](gif::TGIFImage& p) { p.FrameAt(0).keyColor = qRgb(1, 2, 3); }, "GIF89a"},
      {"disposal", [](gif::TGIFImage& p) { p.FrameAt(0).disposal = 2; }, "GIF89a"},
  };
  // Each case starts from a new picture, so one change at a time has to raise the version.
  for (const Case& c : cases) {
    gif::TGIFImage picture;
    picture.Assign(bitmap);
    c.change(picture);
    EXPECT_TRUE(giftest::Write(picture).startsWith(c.version)) << c.name;
  }
}

TEST(GifWrite, ControlBlockCarriesDelayKeyIndexAndDisposal) {
  const QImage image = IndexedNoise(6, 4, 16, 2);
  struct Case {
    std::uint32_t delayMs;
    std::optional<QRgb> key;
    int disposal;
    int writtenDelay;
    int transparent;  // giflib's -1 for none
  };
  // The file counts hundredths of a second, so 120 ms is written as 12, and 700000 ms would be
  // 70000, too large for the 16-bit field. The key colour is written as its index in the table;
  // when the table lacks it, the block is still there for the disposal but marks no index as
  // transparent.
  const Case cases[] = {
      {120, image.color(5), 2, 12, 5},
      {0, qRgb(1, 1, 1), 3, 0, -1},  // a key colour not in the table
      {700000, std::nullopt, 1, 65535, -1},  // over 65535 hundredths: clamped
  };
  for (const Case& c : cases) {
    gif::TGIFImage picture;
    picture.Assign(TBitmap(image));
    gif::TGIFFrame& frame = picture.FrameAt(0);
    frame.delayMs = c.delayMs;
    frame.keyColor = c.key;
    frame.disposal = c.disposal;
    const gifjudge::Decoded theirs = gifjudge::Read(giftest::Write(picture));
    // at(0) throws when giflib found no frame, so the plain [0] below it is reached with a frame
    // present.
    ASSERT_TRUE(theirs.frames.at(0).control);
    EXPECT_EQ(theirs.frames[0].delay, c.writtenDelay);
    EXPECT_EQ(theirs.frames[0].transparent, c.transparent);
    EXPECT_EQ(theirs.frames[0].disposal, c.disposal);
  }
}

// Long delays are kept in milliseconds: 70 s reads as 70000 ms.
TEST(GifWrite, DelaysOverSixtyFiveSecondsReadAndWriteBack) {
  // 7000 hundredths fit the file's 16-bit field, but the 70000 ms they stand for do not fit 16
  // bits, so the frame needs a wider type. The packed byte 0x80 declares the two table entries
  // that follow.
  const QByteArray file = giftest::Header(2, 1, 0x80) + giftest::ColorTable({0, 0xFFFFFF}) +
                          giftest::GraphicControl(0, 7000, 0) +
                          giftest::ImageBlock(0, 0, 2, 1, 0, giftest::LiteralLzw({0, 1}, 2)) + ";";
  auto ours = giftest::Read(file);
  EXPECT_EQ(ours->FrameAt(0).delayMs, 70000u);
  EXPECT_EQ(gifjudge::Read(giftest::Write(*ours)).frames.at(0).delay, 7000);
}

// Comment lines longer than a sub-block go on in further sub-blocks; nothing is cut.
TEST(GifWrite, LongCommentLinesContinueInFurtherSubBlocks) {
  gif::TGIFImage picture;
  picture.Assign(TBitmap(IndexedNoise(4, 4, 16, 1)));
  const std::string line(300, 'c');
  // The 300 characters are split into 255 and 45. The empty line adds no sub-block, as a length of
  // 0 would end the comment early, and "short" follows in the same extension.
  picture.CommentLines() = {line, "", "short"};
  const QByteArray file = giftest::Write(picture);
  EXPECT_TRUE(file.contains(QByteArray("\x21\xFE\xFF", 3) + QByteArray(255, 'c') + char(45) + QByteArray(45, 'c') +
                            char(5) + "short" + char(0) + ";"));
  const gifjudge::Decoded theirs = gifjudge::Read(file);
  std::string all;
  // giflib hands back pieces that follow the sub-blocks, not the lines, so they are joined before
  // comparing.
  for (const std::string& block : theirs.comments) all += block;
  EXPECT_EQ(all, line + "short");
}

TEST(GifWrite, SecondEncodedFrameGetsItsOwnTable) {
  gif::TGIFImage picture;
  picture.Assign(TBitmap(IndexedNoise(5, 5, 16, 1)));
  picture.AddFrame(TBitmap(IndexedNoise(7, 3, 16, 2)));
  const QByteArray file = giftest::Write(picture);
  // The flags are checked after writing: the first frame's colours went into the global table, so
  // the second frame, with other colours, needs a local one.
  EXPECT_FALSE(picture.FrameAt(0).ownTable);
  EXPECT_TRUE(picture.FrameAt(1).ownTable);
  const gifjudge::Decoded theirs = gifjudge::Read(file);
  ASSERT_EQ(theirs.frames.size(), 2u);
  EXPECT_TRUE(theirs.frames[0].localTable.empty());
  EXPECT_EQ(theirs.frames[1].localTable.size(), 16u);
  EXPECT_EQ(theirs.frames[1].indexes, giftest::Indexes(IndexedNoise(7, 3, 16, 2)));
  // The screen covers both frames: the width 7 comes from the second and the height 5 from the
  // first.
  EXPECT_EQ(theirs.width, 7);
  EXPECT_EQ(theirs.height, 5);
}

TEST(GifWrite, ReadThenWrittenFileKeepsFramesAndTheirData) {
  gifjudge::File file;
  file.width = 40;
  file.height = 30;
  file.globalTable = gifjudge::Table(32);
  // Position, delay and disposal differ from frame to frame, so a mix-up between frames shows.
  // Frame 1 alone is interlaced, which puts both row orders through the writer. The last frame, 22
  // by 12 at (10, 4), still lies inside the 40 by 30 screen.
  for (int i = 0; i < 3; ++i) {
    gifjudge::Frame f = gifjudge::NoiseFrame(20 + i, 10 + i, 32, unsigned(i));
    f.left = i * 5;
    f.top = i * 2;
    f.interlaced = i == 1;
    f.control = true;
    f.delay = 10 * i;
    f.disposal = i;
    file.frames.push_back(f);
  }
  const QByteArray original = gifjudge::Write(file);
  auto ours = giftest::Read(original);
  const gifjudge::Decoded again = gifjudge::Read(giftest::Write(*ours));
  ASSERT_EQ(again.frames.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(again.frames[std::size_t(i)].indexes, file.frames[std::size_t(i)].indexes);
    EXPECT_EQ(again.frames[std::size_t(i)].left, file.frames[std::size_t(i)].left);
    EXPECT_EQ(again.frames[std::size_t(i)].delay, 10 * i);
    EXPECT_EQ(again.frames[std::size_t(i)].disposal, i);
  }
}

}  // namespace
