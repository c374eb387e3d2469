/*
 * Checks how menus open with an unfold, slide or fade. MenuAnimationFrames computes the window
 * rectangles and image offsets as plain data, which the first tests examine without a window.
 * TbxMenuAnimator then plays them on a PlainMenu, while SteppedTimers moves time by hand so that
 * each frame can be inspected. The animator is a single shared instance, so each test has to leave
 * it without an animating menu, whether the animation ran out, was finished early, or lost its
 * menu.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <filesystem>
#include <map>

#include "bars/menu/menuanimator.h"
#include "platform/core/random.h"
#include "tests/support/qrect_printer.h"
#include "tests/support/stepped_timers.h"

namespace {

const QRect kFinal(300, 200, 40, 100);  // taller than wide
const QRect kWide(300, 200, 120, 40);

// A finished menu: red top half, blue bottom half; remembers its geometry at each key.
class PlainMenu : public QWidget {
 public:
  PlainMenu() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {}
  // Filled inside the key handler, so it shows the size the menu had when the key arrived, not the
  // size afterwards.
  std::vector<QRect> geometryAtKeys;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(0, 0, width(), height() / 2, Qt::red);
    // The lower half takes the odd row: a height of 17 splits into 8 red and 9 blue rows, leaving
    // none unpainted.
    p.fillRect(0, height() / 2, width(), height() - height() / 2, Qt::blue);
  }
  void keyPressEvent(QKeyEvent*) override { geometryAtKeys.push_back(geometry()); }
};

int ThreadCount() {
  // Linux keeps one directory per thread under /proc/self/task, so counting the entries counts the
  // threads. The helper works only there.
  return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                        std::filesystem::directory_iterator()));
}

// The menu's geometry after each 15 ms step until the animation ends.
std::vector<QRect> GeometriesUntilDone(SteppedTimers& clock, PlainMenu& menu) {
  // The first entry is the frame Show puts up at once, before any time passes. The last is read
  // after the animator has let go of the menu, so it is the resting geometry.
  std::vector<QRect> seen{menu.geometry()};
  while (TbxMenuAnimator::Instance().AnimatingMenu()) {
    clock.Advance(kMenuFrameMs);
    seen.push_back(menu.geometry());
  }
  return seen;
}

TEST(BarPainterAnimation, UnfoldGrowsDiagonallyWithTheLongerSideAhead) {
  struct Case {
    const char* what;
    QRect finalRect;
    std::vector<QSize> sizes;
  };
  // Both sides grow by 8 per frame, and the longer one starts ahead by the difference: 40x100 is
  // 60 apart, so it begins at 8x68. The shorter side sets the number of frames: 40 div 8 = 5, 20
  // div 8 = 2, which stops at 16x16, and 7 div 8 = 0.
  const Case cases[] = {
      {"taller", kFinal, {{8, 68}, {16, 76}, {24, 84}, {32, 92}, {40, 100}}},
      {"wider", kWide, {{88, 8}, {96, 16}, {104, 24}, {112, 32}, {120, 40}}},
      {"square, not a whole number of steps", QRect(0, 0, 20, 20), {{8, 8}, {16, 16}}},
      {"smaller than a step", QRect(0, 0, 7, 50), {}},
  };
  for (const Case& c : cases) {
    std::vector<QSize> sizes;
    for (const MenuFrame& f : MenuAnimationFrames(maUnfold, c.finalRect, {}))
      sizes.push_back(f.window.size());
    EXPECT_EQ(sizes, c.sizes) << c.what;
  }
  EXPECT_EQ(MenuAnimationFrames(maSlide, kFinal, {}).size(), 5u);  // 100 div 17
  // A fade changes only the opacity, so it has no window frames.
  EXPECT_TRUE(MenuAnimationFrames(maFade, kFinal, {}).empty());
  EXPECT_TRUE(MenuAnimationFrames(maNone, kFinal, {}).empty());
}

TEST(BarPainterAnimation, FramesGrowFromTheAnchoredEdgesAndShowTheMatchingImagePart) {
  for (TbxBarMenuAnimations kind : {maUnfold, maSlide}) {
    for (const QRect& finalRect : {kFinal, kWide}) {
      for (bool right : {false, true}) {
        for (bool bottom : {false, true}) {
          const auto frames = MenuAnimationFrames(kind, finalRect, {right, bottom});
          // Without this check an empty result would skip the loop below and pass unnoticed.
          ASSERT_FALSE(frames.empty());
          for (const MenuFrame& f : frames) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << kind << " right " << right << " bottom " << bottom
                         << " frame " << f.window.width() << "x" << f.window.height());
            const QRect& w = f.window;
            EXPECT_TRUE(finalRect.contains(w));
            EXPECT_EQ(right ? w.right() : w.left(), right ? finalRect.right() : finalRect.left());
            EXPECT_EQ(bottom ? w.bottom() : w.top(), bottom ? finalRect.bottom() : finalRect.top());
            if (kind == maSlide) {
              EXPECT_EQ(w.width(), finalRect.width());
            }
            // Anchored at the bottom the image's top shows; otherwise the image's bottom, from
            // its right edge when anchored right.
            const QPoint image =
                bottom  ? QPoint(0, 0)
                : right ? QPoint(finalRect.width() - w.width(), finalRect.height() - w.height())
                        : QPoint(0, finalRect.height() - w.height());
            // For kFinal, a first slide frame 17 high that is not anchored at the bottom starts at
            // image row 100 - 17 = 83. An 8x68 unfold frame anchored right starts at (32, 32).
            EXPECT_EQ(f.imageStart, image);
          }
        }
      }
    }
  }
}

TEST(BarPainterAnimation, AnimatesOneFramePer15MsOnTheGuiThread) {
  SteppedTimers clock;
  for (TbxBarMenuAnimations kind : {maUnfold, maSlide}) {
    for (const MenuAnchors anchors : {MenuAnchors{}, MenuAnchors{true, true}}) {
      PlainMenu menu;
      // Counted before Show, so a worker thread started for the animation would show up in the
      // later comparison.
      const int threads = ThreadCount();
      TbxMenuAnimator::Instance().Show(menu, kWide, kind, anchors);
      EXPECT_TRUE(menu.isVisible());
      std::vector<QRect> expected;
      for (const MenuFrame& f : MenuAnimationFrames(kind, kWide, anchors))
        expected.push_back(f.window);
      // The end is a step of its own. For the unfold the fifth frame already has the full size, so
      // kWide is expected twice in a row.
      expected.push_back(kWide);
      EXPECT_EQ(GeometriesUntilDone(clock, menu), expected) << "kind " << kind;
      EXPECT_EQ(ThreadCount(), threads);
      EXPECT_EQ(clock.ActiveCount(), 0);
    }
  }
}

TEST(BarPainterAnimation, PacedByTimeNotByTicks) {
  SteppedTimers clock;
  PlainMenu menu;
  TbxMenuAnimator::Instance().Show(menu, kFinal, maUnfold, {});
  // At 44 ms the frames due at 0, 15 and 30 ms have come up and the one for 45 ms has not.
  clock.Advance(kMenuFrameMs * 3 - 1);
  EXPECT_EQ(menu.size(), QSize(24, 84));  // the third frame, shown at 30 ms
  // A late tick catches up with the time instead of drawing the next frame.
  clock.Stall(kMenuFrameMs * 2);
  // Advancing by zero lets the overdue tick run. The time is now 44 + 30 = 74 ms, and 74 div 15 =
  // 4 is the fifth frame counting from zero; the fourth is skipped.
  clock.Advance(0);
  EXPECT_EQ(menu.size(), QSize(40, 100));  // the fifth frame, due at 60 ms
  clock.Advance(1000);
  EXPECT_EQ(menu.geometry(), kFinal);
  EXPECT_EQ(TbxMenuAnimator::Instance().AnimatingMenu(), nullptr);
}

TEST(BarPainterAnimation, FramesShowPartsOfTheFinishedMenu) {
  SteppedTimers clock;
  // Not anchored at the bottom the menu slides out showing its bottom (blue) first; anchored
  // at the bottom its top (red).
  for (const auto& [bottom, colour] : {std::pair{false, QColor(Qt::blue)}, {true, Qt::red}}) {
    PlainMenu menu;
    TbxMenuAnimator::Instance().Show(menu, kFinal, maSlide, {false, bottom});
    // The first slide step is 17 rows, so rows 2 and 15 sampled below lie near its two ends. The
    // frame shows image rows 83 to 99, all blue, or 0 to 16, all red.
    ASSERT_EQ(menu.height(), 17);
    const QImage frame = menu.grab().toImage();
    EXPECT_EQ(frame.pixelColor(5, 2), colour) << "bottom " << bottom;
    EXPECT_EQ(frame.pixelColor(5, 15), colour) << "bottom " << bottom;
    TbxMenuAnimator::Instance().Finish(menu);
    // Once finished, the whole menu is shown, so row 2 is red whichever edge it grew from.
    EXPECT_EQ(menu.grab().toImage().pixelColor(5, 2), QColor(Qt::red));
  }
}

TEST(BarPainterAnimation, InputShowsTheFinishedMenuBeforeItIsHandled) {
  SteppedTimers clock;
  PlainMenu menu;
  TbxMenuAnimator::Instance().Show(menu, kFinal, maSlide, {true, true});
  clock.Advance(kMenuFrameMs);
  ASSERT_NE(menu.geometry(), kFinal);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  // sendEvent delivers synchronously, so the animator has to complete the menu before the key
  // reaches keyPressEvent.
  QApplication::sendEvent(&menu, &key);
  EXPECT_EQ(menu.geometryAtKeys, std::vector<QRect>{kFinal});
  EXPECT_EQ(TbxMenuAnimator::Instance().AnimatingMenu(), nullptr);
  // Runs well past the animation's length to show that no leftover tick resizes the menu again.
  clock.Advance(1000);
  EXPECT_EQ(menu.geometry(), kFinal);
}

TEST(BarPainterAnimation, ADestroyedOrHiddenMenuEndsTheAnimation) {
  SteppedTimers clock;
  {
    PlainMenu menu;
    TbxMenuAnimator::Instance().Show(menu, kFinal, maUnfold, {});
  }
  EXPECT_EQ(TbxMenuAnimator::Instance().AnimatingMenu(), nullptr);
  // The menu no longer exists, so a tick still aimed at it would touch freed memory.
  clock.Advance(1000);

  PlainMenu menu;
  TbxMenuAnimator::Instance().Show(menu, kFinal, maFade, {});
  menu.hide();
  EXPECT_EQ(TbxMenuAnimator::Instance().AnimatingMenu(), nullptr);
  // Hiding during a fade must restore full opacity, or the widget would stay nearly transparent
  // the next time it is shown.
  EXPECT_EQ(menu.windowOpacity(), 1.0);
}

TEST(BarPainterAnimation, FadeRaisesTheOpacityOver150Ms) {
  SteppedTimers clock;
  PlainMenu menu;
  TbxMenuAnimator::Instance().Show(menu, kFinal, maFade, {});
  EXPECT_EQ(menu.geometry(), kFinal);
  EXPECT_TRUE(menu.isVisible());
  EXPECT_LT(menu.windowOpacity(), 0.01);
  clock.Advance(75);
  // Opacity follows elapsed time linearly: 75 of 150 ms gives a half.
  EXPECT_NEAR(menu.windowOpacity(), 0.5, 0.01);
  clock.Advance(75);
  EXPECT_EQ(menu.windowOpacity(), 1.0);
  EXPECT_EQ(TbxMenuAnimator::Instance().AnimatingMenu(), nullptr);
}

TEST(BarPainterAnimation, RandomChoosesEachKindAboutAThirdOfTheTime) {
  // A fixed seed makes the draw repeatable. Each kind is expected 1000 times with a standard
  // deviation of about 26, so the bounds of 850 and 1150 leave ample room.
  core::RandSeed(60);
  std::map<TbxBarMenuAnimations, int> counts;
  for (int i = 0; i < 3000; ++i) ++counts[ChooseMenuAnimation(maRandom)];
  // Must come before the loop, because counts[kind] would insert a missing kind. Exactly three
  // keys, together with the bounds below, also prove that maNone and maRandom are never chosen.
  ASSERT_EQ(counts.size(), 3u);
  for (TbxBarMenuAnimations kind : {maUnfold, maSlide, maFade}) {
    EXPECT_GT(counts[kind], 850) << kind;
    EXPECT_LT(counts[kind], 1150) << kind;
  }
  // A definite kind is returned unchanged; only maRandom is replaced by a draw.
  EXPECT_EQ(ChooseMenuAnimation(maSlide), maSlide);
  EXPECT_EQ(ChooseMenuAnimation(maNone), maNone);
}

}  // namespace
