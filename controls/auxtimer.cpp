/*
 * Calls a handler repeatedly, either from a QTimer or from a worker thread sleeping on a condition
 * variable. Setters that affect the timing go through RearmTimer, which halts both sources and
 * starts the one UsesWorker picks, if Ticking. The worker is created when first needed and
 * afterwards only disarmed, until the destructor ends it.
 */
#include "controls/auxtimer.h"

#include <chrono>
#include <exception>

#include "controls/auxutils.h"

namespace auxctrls {

namespace {

void RunWorkerTick(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const EAbort&) {
  } catch (...) {
    // An exception leaving the thread's function would end the program, so it is handed over
    // instead.
    RaiseOnGuiThread(std::current_exception());
  }
}

}  // namespace

TAuxTimer::TAuxTimer() {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    Tick();
    // Restarting after the handler makes the interval run from the end of a tick; a handler that
    // already rearmed the timer is left alone.
    if (!UsesWorker() && Ticking() && !timer_.isActive()) timer_.start();
  });
}

TAuxTimer::~TAuxTimer() {
  {
    const std::lock_guard lock(mutex_);
    quit_ = true;
    enabled_ = false;
    onTimer_ = nullptr;
  }
  wake_.notify_all();
  // Waits for a running handler to return. The mutex must be free by now, as the worker needs it
  // to see quit_.
  if (worker_) worker_->wait();
  timer_.stop();
}

void TAuxTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  {
    const std::lock_guard lock(mutex_);
    enabled_ = value;
  }
  RearmTimer();
}

void TAuxTimer::SetInterval(unsigned value) {
  if (value == interval_) return;
  interval_ = value;
  RearmTimer();
}

void TAuxTimer::SetOnTimer(std::function<void()> handler) {
  // Swapping one handler for another keeps the running interval.
  const bool changed = bool(handler) != bool(onTimer_);
  {
    const std::lock_guard lock(mutex_);
    onTimer_ = std::move(handler);
  }
  if (changed) RearmTimer();
}

void TAuxTimer::SetSyncEvent(bool value) {
  if (value == syncEvent_) return;
  syncEvent_ = value;
  RearmTimer();
}

void TAuxTimer::SetThreaded(bool value) {
  if (value == threaded_) return;
  threaded_ = value;
  RearmTimer();
}

void TAuxTimer::SetThreadPriority(QThread::Priority value) {
  if (value == priority_) return;
  priority_ = value;
  if (threaded_) RearmTimer();
}

void TAuxTimer::Tick() {
  if (enabled_ && onTimer_) onTimer_();
}

void TAuxTimer::RearmTimer() {
  timer_.stop();
  ArmWorker(UsesWorker() && Ticking());
  if (UsesWorker() || !Ticking()) return;
  timer_.setInterval(int(interval_));
  timer_.start();
}

void TAuxTimer::ArmWorker(bool on) {
  {
    const std::lock_guard lock(mutex_);
    if (!on && !workerArmed_) return;
    workerArmed_ = on;
    workerInterval_ = interval_;
    // A new generation makes a sleeping worker drop its wait and start a full new one.
    ++generation_;
  }
  wake_.notify_all();
  if (!on) return;
  if (!worker_) {
    worker_.reset(QThread::create([this] { WorkerLoop(); }));
    worker_->start(priority_);
  } else {
    worker_->setPriority(priority_);
  }
}

std::function<void()> TAuxTimer::WorkerHandler() const {
  return enabled_ && !quit_ ? onTimer_ : nullptr;
}

void TAuxTimer::WorkerLoop() {
  std::unique_lock lock(mutex_);
  while (!quit_) {
    if (!workerArmed_) {
      wake_.wait(lock);
      continue;
    }
    const unsigned generation = generation_;
    const bool rearmed = wake_.wait_for(lock, std::chrono::milliseconds(workerInterval_),
                                        [&] { return quit_ || generation_ != generation; });
    if (rearmed) continue;
    // Copied under the lock but run without it, so the handler can call the setters without
    // deadlock.
    const std::function<void()> handler = WorkerHandler();
    if (!handler) continue;
    lock.unlock();
    RunWorkerTick(handler);
    lock.lock();
  }
}

}  // namespace auxctrls
