#pragma once
// A timer factory whose time moves only when a test steps it. While alive it is the installed
// factory; Advance fires every due timer in time order, each at its own moment. Timers that
// outlive it never fire again.
#include <cstdint>
#include <vector>

#include "platform/time/timerfactory.h"

class SteppedTimers : public TimerFactory {
 public:
  SteppedTimers();
  ~SteppedTimers() override;

  std::int64_t NowMs() const override { return now_; }
  std::unique_ptr<PlatformTimer> CreateTimer(std::function<void()> action) override;

  void Advance(std::int64_t ms);
  // Time passes with the GUI thread busy: no timer fires; each overdue one fires once, late, at
  // the next Advance.
  void Stall(std::int64_t ms);
  // How many of its timers are running.
  int ActiveCount() const;

 private:
  class Timer;
  std::int64_t now_ = 1000;
  std::vector<Timer*> timers_;
};
