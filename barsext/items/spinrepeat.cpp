/*
 * Uses one timer for both the first wait and the repeat, told apart by repeating_.
 */
#include "barsext/items/spinrepeat.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <algorithm>

int TbxSpinRepeat::FirstDelay(int doubleClickMs) {
  // An interval of 500 gives 400; one of 150 gives 100.
  return std::max(doubleClickMs - kStepMs, kStepMs);
}

void TbxSpinRepeat::Start() {
  DrawnPressed = true;
  repeating_ = false;
  if (!timer_) timer_ = Timers().CreateTimer([this] { Tick(); });
  click_();
  timer_->Start(FirstDelay(QGuiApplication::styleHints()->mouseDoubleClickInterval()));
}

void TbxSpinRepeat::Stop() {
  if (timer_) timer_->Stop();
  repeating_ = false;
}

void TbxSpinRepeat::Tick() {
  if (!repeating_) {
    // The first tick does not click; it only shortens the interval.
    repeating_ = true;
    timer_->Start(kStepMs);
    return;
  }
  if (DrawnPressed) click_();
}
