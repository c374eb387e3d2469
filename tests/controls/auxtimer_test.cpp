// The GUI-thread timer: ticks while enabled with an interval and a handler, also inside a modal
// dialog's loop.
#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "controls/auxtimer.h"

namespace {

using auxctrls::TAuxTimer;

// Runs the event loop for `ms` milliseconds.
void Wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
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
  EXPECT_GE(TicksWithin(timer, 200), 3);
  timer.SetEnabled(false);
  EXPECT_EQ(TicksWithin(timer, 100), 0);
  timer.SetEnabled(true);
  timer.SetInterval(0);
  EXPECT_EQ(TicksWithin(timer, 100), 0);
  timer.SetInterval(20);
  EXPECT_GE(TicksWithin(timer, 200), 3);
}

TEST(AuxTimer, ReplacingTheHandlerKeepsTheInterval) {
  TAuxTimer timer;
  timer.SetInterval(400);
  int first = 0, second = 0;
  timer.SetOnTimer([&] { ++first; });
  Wait(100);
  timer.SetOnTimer([&] { ++second; });  // no restart: the tick comes at 400 ms, not at 500
  Wait(350);
  EXPECT_EQ(first, 0);
  EXPECT_GE(second, 1);
  timer.SetOnTimer(nullptr);
}

TEST(AuxTimer, KeepsTickingInAModalDialog) {
  TAuxTimer timer;
  timer.SetInterval(10);
  int ticks = 0;
  timer.SetOnTimer([&] { ++ticks; });
  QDialog dialog;
  QTimer::singleShot(200, &dialog, &QDialog::accept);
  dialog.exec();
  EXPECT_GE(ticks, 5);
}

}  // namespace
