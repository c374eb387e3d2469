// The GUI-thread timer: ticks while enabled with an interval and a handler, also inside a modal
// dialog's loop.
#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include "controls/auxtimer.h"
#include "tests/support/test_env.h"

namespace {

using auxctrls::TAuxTimer;
using testenv::Wait;
using testenv::WaitFor;

constexpr int kDeadlineMs = 10000;

// Whether the timer reaches `count` ticks within the deadline.
bool Ticks(TAuxTimer& timer, int count) {
  int ticks = 0;
  timer.SetOnTimer([&] { ++ticks; });
  const bool reached = WaitFor([&] { return ticks >= count; });
  timer.SetOnTimer(nullptr);
  return reached;
}

int TicksWithin(TAuxTimer& timer, int ms) {
  int ticks = 0;
  timer.SetOnTimer([&] { ++ticks; });
  Wait(ms);
  timer.SetOnTimer(nullptr);
  return ticks;
}

TEST(AuxTimer, TicksOnlyWhenEnabledWithIntervalAndHandler) {
  TAuxTimer timer;
  timer.SetInterval(20);
  EXPECT_TRUE(Ticks(timer, 3));
  timer.SetEnabled(false);
  EXPECT_EQ(TicksWithin(timer, 100), 0);
  timer.SetEnabled(true);
  timer.SetInterval(0);
  EXPECT_EQ(TicksWithin(timer, 100), 0);
  timer.SetInterval(20);
  EXPECT_TRUE(Ticks(timer, 3));
}

TEST(AuxTimer, ReplacingTheHandlerKeepsTheInterval) {
  TAuxTimer timer;
  timer.SetInterval(2000);
  int first = 0, second = 0;
  QElapsedTimer clock;
  clock.start();
  timer.SetOnTimer([&] { ++first; });
  Wait(1000);
  timer.SetOnTimer([&] { ++second; });
  const qint64 replacedAt = clock.elapsed();
  ASSERT_TRUE(WaitFor([&] { return second > 0; }));
  // A re-armed timer could not tick before replacedAt + 2000 ms.
  EXPECT_LT(clock.elapsed(), replacedAt + 2000);
  EXPECT_EQ(first, 0);
  timer.SetOnTimer(nullptr);
}

TEST(AuxTimer, KeepsTickingInAModalDialog) {
  QDialog dialog;
  TAuxTimer timer;
  timer.SetInterval(10);
  int ticks = 0;
  timer.SetOnTimer([&] {
    if (++ticks == 5) dialog.accept();
  });
  QTimer::singleShot(kDeadlineMs, &dialog, &QDialog::reject);
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  timer.SetOnTimer(nullptr);
}

}  // namespace
