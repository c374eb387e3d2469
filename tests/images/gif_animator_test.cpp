// The animator: composed frames against ImageMagick's coalescing, incremental against full
// composition, delays, looping and ticks inside a modal dialog.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "images/animator/gifanimator.h"
#include "images/picture/graphicerrors.h"
#include "tests/images/gif_judge.h"
#include "tests/images/gif_test_util.h"

namespace {

using gifjudge::Frame;
using gifctrl::TAuxGIFAnimator;

// The seed varies the noise so that frames can be told apart. A transparent of -1 means no key
// colour, and the indexes stay within the eight entries of Table(8). Tests that need exact pixels
// overwrite indexes afterwards.
Frame Patch(int left, int top, int width, int height, int disposal, int transparent, unsigned seed) {
  Frame f;
  f.left = left;
  f.top = top;
  f.width = width;
  f.height = height;
  f.indexes = gifjudge::Noise(width * height, 8, seed);
  f.control = true;
  f.delay = 10;
  f.disposal = disposal;
  f.transparent = transparent;
  return f;
}

// Disposals 0, 1 and 3 with transparent pixels, frame 0 included.
QByteArray DisposalFixture() {
  gifjudge::File file;
  file.width = 40;
  file.height = 30;
  file.globalTable = gifjudge::Table(8);
  // The patches overlap, so a wrongly disposed frame shows up in later ones. For example, frame 2
  // is restored to what was before it, and frame 3 then covers part of the same area.
  file.frames = {Patch(0, 0, 40, 30, 1, 0, 1), Patch(5, 5, 10, 10, 0, 0, 2), Patch(15, 12, 20, 8, 3, 2, 3),
                 Patch(20, 2, 12, 12, 1, 0, 4),  Patch(0, 20, 8, 8, 3, -1, 5),   Patch(2, 2, 30, 20, 0, 1, 6)};
  return gifjudge::Write(file);
}

// ImageMagick's coalesced frames of the file.
std::vector<QImage> Coalesced(const QByteArray& file) {
  QTemporaryDir dir;
  QFile in(dir.filePath("in.gif"));
  EXPECT_TRUE(in.open(QIODevice::WriteOnly));
  in.write(file);
  // The file must be closed before convert starts, or part of it could still sit in the write
  // buffer.
  in.close();
  QProcess convert;
  convert.start("convert", {dir.filePath("in.gif"), "-coalesce", dir.filePath("out-%d.png")});
  EXPECT_TRUE(convert.waitForFinished(30000));
  std::vector<QImage> frames;
  // Reads out-0.png, out-1.png and so on up to the first missing number, so the length of the
  // result is ImageMagick's frame count. The images are in memory before the temporary directory
  // goes.
  for (int i = 0; QFile::exists(dir.filePath(QString("out-%1.png").arg(i))); ++i)
    frames.push_back(QImage(dir.filePath(QString("out-%1.png").arg(i))).convertToFormat(QImage::Format_ARGB32));
  return frames;
}

void LoadInto(TAuxGIFAnimator& animator, const QByteArray& file) {
  animator.SetImage(*giftest::Read(file));
}

// Every frame composed in order and, from the last one back, by full composition, against
// ImageMagick on the pixels it gives opaque.
void ExpectImageMagickFrames(const QByteArray& file) {
  const std::vector<QImage> expected = Coalesced(file);
  TAuxGIFAnimator animator;
  LoadInto(animator, file);
  const int n = animator.Image().FrameCount();
  ASSERT_EQ(int(expected.size()), n);
  std::vector<int> order;
  // For three frames the order is 0, 1, 2, 2, 1, 0. Going forward, a frame can build on the one
  // before it; going back, the picture has to be composed anew.
  for (int i = 0; i < n; ++i) order.push_back(i);
  for (int i = n - 1; i >= 0; --i) order.push_back(i);
  for (int i : order) {
    gif::OptionalColor transparent;
    const QImage& ours = animator.ComposeFrame(i, transparent);
    const QImage& theirs = expected[std::size_t(i)];
    ASSERT_EQ(ours.size(), theirs.size());
    int opaque = 0;
    for (int y = 0; y < ours.height(); ++y)
      for (int x = 0; x < ours.width(); ++x) {
        // Where ImageMagick leaves a pixel transparent the animator shows its background brush, so
        // those pixels cannot be compared.
        if (qAlpha(theirs.pixel(x, y)) != 255) continue;
        ++opaque;
        ASSERT_EQ(ours.pixel(x, y), theirs.pixel(x, y)) << "frame " << i << " at " << x << "," << y;
      }
    // Guards against a comparison that skipped nearly everything: on the 40 by 30 screen more than
    // 600 pixels must have been checked.
    EXPECT_GT(opaque, ours.width() * ours.height() / 2) << i;
  }
}

TEST(GifAnimator, ComposedFramesEqualImageMagickOnOpaquePixels) {
  ExpectImageMagickFrames(DisposalFixture());
  TAuxGIFAnimator animator;
  LoadInto(animator, DisposalFixture());
  gif::OptionalColor transparent;
  animator.ComposeFrame(3, transparent);
  // Frame 0 has a key colour: it is the brush and the transparent colour.
  EXPECT_EQ(transparent, animator.Image().Data().globalTable.colors[0]);
}

// A whole-screen opaque frame that is restored to what came before it cannot start a full
// composition: the frames after it show the one before it.
TEST(GifAnimator, WholeScreenFrameRestoredToPreviousIsNotAStart) {
  gifjudge::File file;
  file.width = 12;
  file.height = 8;
  file.globalTable = gifjudge::Table(8);
  // Frames 1 and 3 cover the whole screen but are undone. Frame 2 must therefore lie over frame 0,
  // and frame 4 over frames 0 and 2. A composition started at frame 1 or 3 would show that frame's
  // noise instead.
  file.frames = {Patch(0, 0, 12, 8, 1, -1, 1), Patch(0, 0, 12, 8, 3, -1, 2), Patch(3, 3, 4, 2, 1, -1, 3),
                 Patch(0, 0, 12, 8, 3, -1, 4), Patch(5, 1, 2, 2, 0, -1, 5)};
  ExpectImageMagickFrames(gifjudge::Write(file));
}

TEST(GifAnimator, IncrementalAndFullCompositionAgree) {
  TAuxGIFAnimator animator;
  LoadInto(animator, DisposalFixture());
  const int n = animator.Image().FrameCount();
  std::vector<QImage> incremental;
  gif::OptionalColor transparent;
  // The deep copy keeps each picture apart from whatever the animator draws next.
  for (int i = 0; i < n; ++i) incremental.push_back(animator.ComposeFrame(i, transparent).copy());
  for (int i = n - 1; i >= 0; --i) {
    // Moves away first, so that frame i is not reached from the frame just before it. The last
    // frame is reached from frame 0, the others from the last one.
    animator.ComposeFrame(i == n - 1 ? 0 : n - 1, transparent);
    EXPECT_EQ(animator.ComposeFrame(i, transparent), incremental[std::size_t(i)]) << i;
  }
}

TEST(GifAnimator, RestoreToBackgroundFillsWithTheBrush) {
  gifjudge::File file;
  file.width = 10;
  file.height = 10;
  file.globalTable = gifjudge::Table(8);
  Frame full = Patch(0, 0, 10, 10, 1, -1, 1);
  std::fill(full.indexes.begin(), full.indexes.end(), 3);
  // Disposal 2 clears this rectangle to the background once the next frame is due. It covers x and
  // y from 2 to 5.
  Frame disposed = Patch(2, 2, 4, 4, 2, -1, 2);
  std::fill(disposed.indexes.begin(), disposed.indexes.end(), 5);
  Frame dot = Patch(0, 0, 1, 1, 0, -1, 3);
  dot.indexes = {6};
  file.frames = {full, disposed, dot};
  TAuxGIFAnimator animator;
  LoadInto(animator, gifjudge::Write(file));
  const QRgb brush = animator.palette().color(QPalette::Base).rgba();
  const QRgb table3 = file.globalTable[3], table5 = file.globalTable[5], table6 = file.globalTable[6];
  struct Case {
    int frame;
    QPoint at;
    QRgb color;
  };
  // Frame 1 still shows the patch at (3,3). In frame 2 the patch has become brush, up to and
  // including (5,5), while (6,6) lies just outside and keeps colour 3 of the full frame.
  const Case cases[] = {{1, {3, 3}, table5}, {2, {3, 3}, brush}, {2, {5, 5}, brush}, {2, {6, 6}, table3},
                        {2, {0, 0}, table6}, {1, {0, 0}, table3}};
  for (bool incremental : {true, false}) {
    gif::OptionalColor transparent;
    for (const Case& c : cases) {
      // For the full run, frame 2 is reached from frame 0 and frame 1 from frame 2, so neither
      // follows its predecessor. The line below does the opposite for frame 2, composing frame 1
      // right before it.
      if (!incremental) animator.ComposeFrame(c.frame == 2 ? 0 : 2, transparent);
      if (incremental && c.frame == 2) animator.ComposeFrame(1, transparent);
      EXPECT_EQ(animator.ComposeFrame(c.frame, transparent).pixel(c.at), c.color)
          << c.frame << " " << c.at.x() << "," << c.at.y() << (incremental ? " incremental" : " full");
      // No frame here has a key colour, so the brush showing through must not be reported as a
      // transparent colour.
      EXPECT_FALSE(transparent.has_value());
    }
  }
}

// Delays are in hundredths of a second, as GIF stores them. Each frame covers the whole 4 by 4
// screen.
QByteArray ThreeFrames(int delay0, int delay1, int delay2) {
  gifjudge::File file;
  file.width = 4;
  file.height = 4;
  file.globalTable = gifjudge::Table(8);
  file.frames = {Patch(0, 0, 4, 4, 1, -1, 1), Patch(0, 0, 4, 4, 1, -1, 2), Patch(0, 0, 4, 4, 1, -1, 3)};
  file.frames[0].delay = delay0;
  file.frames[1].delay = delay1;
  file.frames[2].delay = delay2;
  return gifjudge::Write(file);
}

TEST(GifAnimator, DelaysAndDirectTicks) {
  QWidget parent;
  TAuxGIFAnimator animator(&parent);
  LoadInto(animator, ThreeFrames(0, 2000, 7));
  parent.show();
  // Hundredths become milliseconds within limits: 7 gives 70, 0 is raised to 50, and 2000 would be
  // 20000 but is held at 10000. An index outside the frames gives 0.
  EXPECT_EQ(animator.FrameDelay(0), 50);
  EXPECT_EQ(animator.FrameDelay(1), 10000);
  EXPECT_EQ(animator.FrameDelay(2), 70);
  EXPECT_EQ(animator.FrameDelay(3), 0);
  EXPECT_EQ(animator.FrameDelay(-1), 0);
  EXPECT_EQ(animator.size(), QSize(4, 4));
  // Ticks are called directly, so no real time passes. After each one the timer holds the delay of
  // the frame now shown, here 10000 for frame 1.
  animator.TimerTick();
  EXPECT_EQ(animator.FrameIndex(), 1);
  EXPECT_EQ(animator.Timer().Interval(), 10000u);
  animator.TimerTick();
  EXPECT_EQ(animator.Timer().Interval(), 70u);
  // Indexes outside 0 to 2 are ignored, so frame 2 stays.
  animator.SetFrameIndex(3);
  animator.SetFrameIndex(-1);
  EXPECT_EQ(animator.FrameIndex(), 2);

  gifjudge::File one;
  one.globalTable = gifjudge::Table(2);
  one.frames = {Patch(0, 0, 1, 1, 0, -1, 1)};
  one.frames[0].indexes = {1};
  LoadInto(animator, gifjudge::Write(one));
  // A single frame has nothing to step to: its delay reads 0, although Patch stored 10, and a tick
  // leaves the index alone.
  EXPECT_EQ(animator.FrameDelay(0), 0);
  animator.TimerTick();
  EXPECT_EQ(animator.FrameIndex(), 0);
}

TEST(GifAnimator, WithoutLoopOnePassEndsOnFrameZeroAndStopsOnce) {
  QWidget parent;
  TAuxGIFAnimator animator(&parent);
  LoadInto(animator, ThreeFrames(1, 1, 1));
  parent.show();
  animator.loop = false;
  std::vector<int> shown;
  int stops = 0;
  animator.onFrameChanged = [&] { shown.push_back(animator.FrameIndex()); };
  animator.onStop = [&] { ++stops; };
  animator.SetAnimate(true);
  QEventLoop wait;
  // The animation's timer needs a running event loop. One second is far longer than a pass of
  // three short frames, so a second pass or a second stop would be noticed.
  QTimer::singleShot(1000, &wait, &QEventLoop::quit);
  wait.exec();
  // Starting on frame 0 reports no change. The pass ends by going back to frame 0, and that last
  // step is reported.
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(animator.Animate());
}

TEST(GifAnimator, KeepsSteppingWhileAModalDialogIsOpen) {
  QWidget parent;
  TAuxGIFAnimator animator(&parent);
  LoadInto(animator, ThreeFrames(0, 0, 0));
  parent.show();
  int steps = 0;
  animator.onFrameChanged = [&] { ++steps; };
  animator.SetAnimate(true);
  QDialog dialog;
  // The dialog runs its own nested event loop for 600 ms. Delays of 0 play as 50 ms, which allows
  // about twelve steps, so asking for five leaves room for a slow machine.
  QTimer::singleShot(600, &dialog, &QDialog::accept);
  dialog.exec();
  animator.SetAnimate(false);
  EXPECT_GE(steps, 5);
}

}  // namespace

namespace {

// A two-colour frame decodes to a 1-bit bitmap; its key colour still lets the frame below show.
TEST(GifAnimator, OneBitFramesDrawWithTheirKeyColour) {
  gifjudge::File file;
  file.width = 8;
  file.height = 1;
  file.globalTable = {qRgb(200, 0, 0), qRgb(0, 0, 200)};
  Frame below = Patch(0, 0, 8, 1, 1, -1, 1);
  below.indexes = std::vector<std::uint8_t>(8, 1);
  Frame above = Patch(0, 0, 8, 1, 1, 1, 2);
  // Index 0 draws red at even x. Index 1 is the key colour, so at odd x the frame leaves the blue
  // of the one below.
  above.indexes = {0, 1, 0, 1, 0, 1, 0, 1};
  file.frames = {below, above};
  TAuxGIFAnimator animator;
  LoadInto(animator, gifjudge::Write(file));
  // If the frame decoded to a deeper format, the drawing of 1-bit bitmaps would not be exercised,
  // so the test stops here.
  ASSERT_EQ(animator.Image().FrameAt(1).FrameBitmap().PixelFormat(), pictures::TPixelFormat::pf1bit);
  gif::OptionalColor transparent;
  const QImage& shown = animator.ComposeFrame(1, transparent);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(shown.pixel(x, 0), x % 2 ? qRgb(0, 0, 200) : qRgb(200, 0, 0)) << x;
}

}  // namespace

namespace {

// A logical screen past the picture limit is refused before anything is allocated, and
// painting such a picture shows nothing rather than failing.
TEST(GifAnimator, ScreensOverThePictureLimitAreRefused) {
  // Only the logical screen is huge, over four thousand million pixels; the frame itself is 2 by
  // 1, so reading the file succeeds and the refusal comes from composing.
  const QByteArray file = giftest::Header(65535, 65535, 0x80) + giftest::ColorTable({0, 0xFFFFFF}) +
                          giftest::ImageBlock(0, 0, 2, 1, 0, giftest::LiteralLzw({0, 1}, 2)) + ";";
  QWidget parent;
  TAuxGIFAnimator animator(&parent);
  // Set before loading, so the widget does not take on the size of the 65535 by 65535 screen.
  animator.SetAutoSize(false);
  LoadInto(animator, file);
  gif::OptionalColor transparent;
  EXPECT_THROW(animator.ComposeFrame(0, transparent), pictures::EOutOfMemory);
  parent.show();
  // repaint() paints at once, within this call, so a failure while painting would surface in this
  // test.
  animator.repaint();
}

}  // namespace
