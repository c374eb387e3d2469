#pragma once
// A timer that calls OnTimer every Interval milliseconds, measured from the end of the previous
// tick. Synchronized ticks (SyncEvent, the default) and window-timer ticks (Threaded off) run on
// the GUI thread and keep firing while modal dialogs and menus run their own loops. Threaded
// unsynchronized ticks run on a worker thread of the timer's own: such a handler must not touch
// GUI objects nor wait for the GUI thread, and what it throws is raised again on the GUI thread
// (EAbort is dropped). Destruction wakes the worker and waits for a tick in progress.
#include <QThread>
#include <QTimer>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace auxctrls {

class TAuxTimer {
 public:
  TAuxTimer();
  ~TAuxTimer();
  TAuxTimer(const TAuxTimer&) = delete;
  TAuxTimer& operator=(const TAuxTimer&) = delete;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned value);
  // Re-arms only when the handler changes between set and unset.
  void SetOnTimer(std::function<void()> handler);
  bool SyncEvent() const { return syncEvent_; }
  void SetSyncEvent(bool value);
  bool Threaded() const { return threaded_; }
  void SetThreaded(bool value);
  // Applies to the worker thread; changing it re-arms in threaded mode only.
  QThread::Priority ThreadPriority() const { return priority_; }
  void SetThreadPriority(QThread::Priority value);

  // Runs OnTimer when enabled and set.
  void Tick();

 private:
  bool UsesWorker() const { return threaded_ && !syncEvent_; }
  bool Ticking() const { return interval_ != 0 && enabled_ && onTimer_; }
  void RearmTimer();
  void ArmWorker(bool on);
  void WorkerLoop();
  // The handler of a worker tick, none when it is not to run.
  std::function<void()> WorkerHandler() const;

  bool enabled_ = true;
  unsigned interval_ = 1000;
  bool syncEvent_ = true;
  bool threaded_ = true;
  QThread::Priority priority_ = QThread::NormalPriority;
  std::function<void()> onTimer_;
  QTimer timer_;

  // Shared with the worker: enabled_ and onTimer_ are written under the lock too.
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool workerArmed_ = false;
  bool quit_ = false;
  unsigned workerInterval_ = 0;
  unsigned generation_ = 0;  // each re-arm starts the worker's wait afresh
  std::unique_ptr<QThread> worker_;
};

}  // namespace auxctrls
