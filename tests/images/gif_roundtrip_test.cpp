// Open, save and open again keeps every shown pixel of a GIF, its transparency by index and its
// logical screen; giflib reads what we save as it read the original.
#include <gtest/gtest.h>

#include <QPainter>

#include "images/animator/gifanimator.h"
#include "tests/images/gif_judge.h"
#include "tests/images/gif_test_util.h"

namespace {

using gifjudge::Frame;

const QRgb kRed = qRgb(200, 0, 0);

// Every frame as the animator shows it, see-through pixels with alpha 0.
std::vector<QImage> Shown(const gif::TGIFImage& picture) {
  gifctrl::TAuxGIFAnimator animator;
  animator.SetImage(picture);
  std::vector<QImage> frames;
  gif::OptionalColor transparent;
  for (int i = 0; i < animator.Image().FrameCount(); ++i)
    frames.push_back(animator.ComposeFrame(i, transparent).copy());
  return frames;
}

// A frame of the four indexes in turn, with a graphic control block.
Frame Cycle(int width, int height, int transparent) {
  Frame f;
  f.width = width;
  f.height = height;
  for (int i = 0; i < width * height; ++i) f.indexes.push_back(std::uint8_t(i % 4));
  f.control = true;
  f.transparent = transparent;
  return f;
}

gifjudge::File RepeatedKeyColour() {
  gifjudge::File file;
  file.width = 8;
  file.height = 3;
  file.globalTable = {qRgb(0, 0, 0), kRed, qRgb(0, 90, 0), kRed};
  file.frames = {Cycle(8, 3, 3)};
  return file;
}

gifjudge::File IndexPastTheTable() {
  gifjudge::File file = RepeatedKeyColour();
  file.globalTable = {qRgb(0, 0, 0), kRed, qRgb(0, 90, 0), qRgb(0, 0, 90)};
  file.frames = {Cycle(8, 3, 9), Cycle(4, 2, -1)};
  return file;
}

gifjudge::File ScreenLargerThanItsFrames() {
  gifjudge::File file = IndexPastTheTable();
  file.width = 1094;
  file.height = 995;
  file.frames = {Cycle(307, 192, 1), Cycle(40, 30, -1)};
  file.frames[1].left = 500;
  file.frames[1].top = 400;
  return file;
}

TEST(GifRoundTrip, OpenSaveOpenKeepsEveryPixelAndItsTransparency) {
  struct Case {
    const char* name;
    gifjudge::File file;
  };
  const Case cases[] = {{"a transparent colour twice in the table", RepeatedKeyColour()},
                        {"a transparent index past the table", IndexPastTheTable()},
                        {"a screen larger than its frames", ScreenLargerThanItsFrames()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray original = gifjudge::Write(c.file);
    auto opened = giftest::Read(original);
    const QByteArray saved = giftest::Write(*opened);
    auto reopened = giftest::Read(saved);
    EXPECT_EQ(Shown(*reopened), Shown(*opened));
    EXPECT_EQ(giftest::Write(*reopened), saved);

    const gifjudge::Decoded before = gifjudge::Read(original), after = gifjudge::Read(saved);
    ASSERT_TRUE(after.ok);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    ASSERT_EQ(after.frames.size(), before.frames.size());
    for (std::size_t i = 0; i < before.frames.size(); ++i) {
      EXPECT_EQ(after.frames[i].indexes, before.frames[i].indexes) << i;
      EXPECT_EQ(after.frames[i].transparent, before.frames[i].transparent) << i;
      EXPECT_EQ(after.frames[i].left, before.frames[i].left) << i;
    }
  }
}

// Only the pixels of the transparent index are see-through, drawn alone or composed; an entry of
// the same colour and the entries an index past the table would mask to stay opaque.
TEST(GifRoundTrip, OnlyTheTransparentIndexIsSeeThrough) {
  for (const gifjudge::File& file : {RepeatedKeyColour(), IndexPastTheTable()}) {
    auto picture = giftest::Read(gifjudge::Write(file));
    const int key = file.frames[0].transparent;
    QImage drawn(8, 3, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    {
      QPainter painter(&drawn);
      picture->Draw(painter, drawn.rect());
    }
    const QImage composed = Shown(*picture).front();
    for (int x = 0; x < 8; ++x) {
      const int index = x % 4;
      const QRgb expected = index == key ? 0u : file.globalTable[std::size_t(index)];
      EXPECT_EQ(qAlpha(drawn.pixel(x, 0)) == 0 ? 0u : drawn.pixel(x, 0), expected)
          << key << " at " << x;
      EXPECT_EQ(qAlpha(composed.pixel(x, 0)) == 0 ? 0u : composed.pixel(x, 0), expected)
          << key << " at " << x;
    }
    EXPECT_TRUE(picture->Transparent());
  }
}

}  // namespace
