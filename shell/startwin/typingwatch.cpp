#include "shell/startwin/typingwatch.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

void TTypingWatch::Watch(QWidget& window) {
  Stop();
  window_ = &window;
  typed_ = false;
  holding_ = true;
  qApp->installEventFilter(this);
}

void TTypingWatch::HandOver() {
  holding_ = false;
  std::vector<std::unique_ptr<QEvent>> held = std::move(held_);
  held_.clear();
  for (const std::unique_ptr<QEvent>& event : held) {
    if (!window_) return;
    QWidget* target = window_->focusWidget();
    QCoreApplication::sendEvent(target ? target : window_.data(), event.get());
  }
}

void TTypingWatch::Stop() {
  qApp->removeEventFilter(this);
  HandOver();
  window_ = nullptr;
}

bool TTypingWatch::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::InputMethod)
    return false;
  if (!window_ || !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != window_)
    return false;
  if (type == QEvent::KeyPress) typed_ = true;
  if (!holding_) return false;
  held_.emplace_back(event->clone());
  return true;
}
