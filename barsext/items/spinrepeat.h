#pragma once
// The auto-repeat of a held spin button: one click at once, then after the double-click
// interval less 100 ms (never less than 100 ms) the repeat begins and clicks every 100 ms while
// the button is drawn pressed. Runs on the installed timer factory.
#include <functional>
#include <memory>

#include "platform/time/timerfactory.h"

class TbxSpinRepeat {
 public:
  explicit TbxSpinRepeat(std::function<void()> click) : click_(std::move(click)) {}

  // Clicks once and starts the wait for the repeat.
  void Start();
  void Stop();
  bool IsRunning() const { return timer_ && timer_->IsActive(); }
  // While false (the pointer is off the button) the ticks click nothing.
  bool DrawnPressed = true;

  static constexpr int kStepMs = 100;
  // The wait before the repeat for a double-click interval.
  static int FirstDelay(int doubleClickMs);

 private:
  void Tick();

  std::function<void()> click_;
  std::unique_ptr<PlatformTimer> timer_;
  bool repeating_ = false;
};
