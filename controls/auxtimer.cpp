#include "controls/auxtimer.h"

namespace auxctrls {

TAuxTimer::TAuxTimer() {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    Tick();
    if (timer_.interval() > 0 && enabled_ && onTimer_ && !timer_.isActive()) timer_.start();
  });
}

TAuxTimer::~TAuxTimer() {
  enabled_ = false;
  onTimer_ = nullptr;
  timer_.stop();
}

void TAuxTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  RearmTimer();
}

void TAuxTimer::SetInterval(unsigned value) {
  if (value == interval_) return;
  interval_ = value;
  RearmTimer();
}

void TAuxTimer::SetOnTimer(std::function<void()> handler) {
  const bool changed = bool(handler) != bool(onTimer_);
  onTimer_ = std::move(handler);
  if (changed) RearmTimer();
}

void TAuxTimer::Tick() {
  if (enabled_ && onTimer_) onTimer_();
}

void TAuxTimer::RearmTimer() {
  timer_.stop();
  timer_.setInterval(int(interval_));
  if (interval_ != 0 && enabled_ && onTimer_) timer_.start();
}

}  // namespace auxctrls
