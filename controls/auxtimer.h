#pragma once
// A timer that calls OnTimer every Interval milliseconds on the GUI thread, measured from the end
// of the previous tick. It keeps firing while modal dialogs and menus run their own loops.
#include <QTimer>
#include <functional>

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
  // Kept for callers that choose where ticks run; every tick runs on the GUI thread.
  bool syncEvent = true;

  // Runs OnTimer when enabled and set.
  void Tick();

 private:
  void RearmTimer();

  bool enabled_ = true;
  unsigned interval_ = 1000;
  std::function<void()> onTimer_;
  QTimer timer_;
};

}  // namespace auxctrls
