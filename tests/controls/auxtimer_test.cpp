// The timer: ticks while enabled with an interval and a handler, also inside a modal dialog's
// loop, on the GUI thread or on its worker by its mode; the worker's failures and destruction.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/auxtimer.h"
#include "controls/auxutils.h"
#include "tests/controls/posted_failures.h"
#include "tests/support/posted_events.h"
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
  // A handler replaced a hundred times an interval: a timer re-armed by each would never tick.
  for (const bool syncEvent : {true, false}) {
    SCOPED_TRACE(syncEvent ? "GUI-thread ticks" : "worker ticks");
    TAuxTimer timer;
    timer.SetSyncEvent(syncEvent);
    timer.SetInterval(1000);
    std::atomic<int> ticks = 0;
    const auto replace = [&] { timer.SetOnTimer([&] { ++ticks; }); };
    replace();
    QTimer replacer;
    replacer.setInterval(10);
    QObject::connect(&replacer, &QTimer::timeout, replace);
    replacer.start();
    EXPECT_TRUE(WaitFor([&] { return ticks > 0; }));
    replacer.stop();
    timer.SetOnTimer(nullptr);
  }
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

// Where a timer's ticks run by its two switches.
struct TickMode {
  const char* name;
  bool threaded;
  bool syncEvent;
  bool onGuiThread;
};
constexpr TickMode kModes[] = {
    {"threaded, synchronized", true, true, true},
    {"window timer", false, true, true},
    {"window timer, unsynchronized", false, false, true},
    {"threaded, unsynchronized", true, false, false},
};

struct ThreadTicks {
  std::atomic<int> count{0};
  std::atomic<int> offGui{0};
  std::atomic<int> running{0};
  std::function<void()> Handler() {
    return [this] {
      ++running;
      if (QThread::currentThread() != qApp->thread()) ++offGui;
      ++count;
      --running;
    };
  }
  // Waits until no tick runs and the ticks posted to the GUI thread are delivered.
  void Settle() {
    EXPECT_TRUE(WaitFor([&] { return running == 0; }));
    testenv::DeliverPosted();
  }
  bool Reach(int more) {
    const int target = count + more;
    return WaitFor([&] { return count >= target; });
  }
};

TEST(AuxTimer, EachModeTicksStopsAndResumesOnItsThread) {
  for (const TickMode& mode : kModes) {
    SCOPED_TRACE(mode.name);
    TAuxTimer timer;
    timer.SetThreaded(mode.threaded);
    timer.SetSyncEvent(mode.syncEvent);
    timer.SetInterval(10);
    ThreadTicks ticks;
    timer.SetOnTimer(ticks.Handler());
    EXPECT_TRUE(ticks.Reach(3));
    timer.SetEnabled(false);
    ticks.Settle();
    const int stopped = ticks.count;
    Wait(100);  // ten intervals
    EXPECT_EQ(ticks.count, stopped);
    timer.SetEnabled(true);
    EXPECT_TRUE(ticks.Reach(3));
    timer.SetInterval(0);
    ticks.Settle();
    const int halted = ticks.count;
    Wait(100);
    EXPECT_EQ(ticks.count, halted);
    timer.SetInterval(10);
    EXPECT_TRUE(ticks.Reach(3));
    timer.SetOnTimer(nullptr);
    if (mode.onGuiThread) {
      EXPECT_EQ(ticks.offGui, 0);
    } else {
      EXPECT_EQ(ticks.offGui, ticks.count);
    }
  }
}

TEST(AuxTimer, SwitchingModesMovesTheTicks) {
  TAuxTimer timer;
  timer.SetSyncEvent(false);
  timer.SetInterval(10);
  ThreadTicks ticks;
  timer.SetOnTimer(ticks.Handler());
  ASSERT_TRUE(WaitFor([&] { return ticks.offGui >= 2; }));
  timer.SetThreaded(false);
  ticks.Settle();
  const int offGui = ticks.offGui;
  EXPECT_TRUE(ticks.Reach(3));
  EXPECT_EQ(ticks.offGui, offGui);
  // The priority waits for the threaded mode; it does not restart the window timer's ticks.
  timer.SetThreadPriority(QThread::LowPriority);
  EXPECT_TRUE(ticks.Reach(2));
  EXPECT_EQ(ticks.offGui, offGui);
  timer.SetThreaded(true);
  EXPECT_TRUE(WaitFor([&] { return ticks.offGui >= offGui + 2; }));
  timer.SetOnTimer(nullptr);
}

// Whether the worker's ticks reach `count` within the deadline; the GUI thread's events wait.
bool WorkerTicksReach(const std::atomic<int>& ticks, int count) {
  QElapsedTimer clock;
  clock.start();
  while (ticks < count && clock.elapsed() < kDeadlineMs) QThread::msleep(5);
  return ticks >= count;
}

TEST(AuxTimer, WorkerTickFailuresAreRaisedOnTheGuiThreadAndAbortsAreDropped) {
  std::atomic<int> ticks = 0;
  std::atomic<bool> abort = true;
  {
    TAuxTimer timer;
    timer.SetSyncEvent(false);
    timer.SetInterval(5);
    timer.SetOnTimer([&] {
      ++ticks;
      if (abort) throw auxctrls::EAbort();
      throw std::runtime_error("tick failed");
    });
    ASSERT_TRUE(WorkerTicksReach(ticks, 3));
    EXPECT_EQ(postedfailures::DeliverPosted(), "");
    abort = false;
    EXPECT_EQ(postedfailures::RaisedWithin(kDeadlineMs), "tick failed");
    EXPECT_TRUE(WorkerTicksReach(ticks, ticks + 3));  // ticking goes on
  }
  postedfailures::DropPosted();
}

TEST(AuxTimer, DestructionWaitsForAWorkerTickInProgress) {
  // The tick's state is shared with it, so a timer that did not wait would leave the tick
  // running, unfinished, past the destructor without writing freed memory.
  struct TickState {
    std::atomic<bool> started = false;
    std::atomic<bool> finished = false;
  };
  const auto state = std::make_shared<TickState>();
  {
    TAuxTimer timer;
    timer.SetSyncEvent(false);
    timer.SetInterval(1);
    timer.SetOnTimer([state] {
      if (state->started.exchange(true)) return;
      QThread::msleep(200);
      state->finished = true;
    });
    ASSERT_TRUE(WaitFor([&] { return state->started.load(); }));
  }
  EXPECT_TRUE(state->finished);
}

TEST(AuxTimer, DestructionWakesAWorkerInALongWait) {
  QElapsedTimer clock;
  {
    TAuxTimer timer;
    timer.SetSyncEvent(false);
    timer.SetInterval(3600 * 1000);
    timer.SetOnTimer([] {});
    Wait(50);
    clock.start();
  }
  EXPECT_LT(clock.elapsed(), 5000);
}

}  // namespace
