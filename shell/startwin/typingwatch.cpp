#include "shell/startwin/typingwatch.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

void TTypingWatch::Watch(QWidget& window) {
  Stop();
  window_ = &window;
  typed_ = false;
  qApp->installEventFilter(this);
}

void TTypingWatch::Stop() {
  qApp->removeEventFilter(this);
  window_ = nullptr;
}

bool TTypingWatch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() && window_ &&
      static_cast<QWidget*>(watched)->window() == window_)
    typed_ = true;
  return false;
}
