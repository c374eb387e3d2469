#pragma once
// The one source of time and timers for animations and delays. The real factory counts
// monotonic milliseconds and runs Qt timers on the GUI thread; tests install a factory whose
// time they step by hand, so nothing waits for the wall clock.
#include <cstdint>
#include <functional>
#include <memory>

// A repeating timer: while started it calls its action every interval. Destroying it stops it.
class PlatformTimer {
 public:
  virtual ~PlatformTimer() = default;
  // Starts or restarts it: the first call comes one interval from now.
  virtual void Start(int intervalMs) = 0;
  virtual void Stop() = 0;
  virtual bool IsActive() const = 0;
};

class TimerFactory {
 public:
  virtual ~TimerFactory() = default;
  // Monotonic milliseconds since an arbitrary start.
  virtual std::int64_t NowMs() const = 0;
  virtual std::unique_ptr<PlatformTimer> CreateTimer(std::function<void()> action) = 0;
};

// The installed factory.
TimerFactory& Timers();
// Installs a factory (not owned); nullptr restores the real one. Timers made by the previous
// factory keep running on it.
void SetTimerFactoryForTesting(TimerFactory* factory);
