#include "shell/startwin/typingwatch.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <memory>
#include <vector>

namespace {

// The keys typed into the window while the start is still to open its pages, held in order until
// the watch stops: a key typed before a page is there goes to it then, instead of being lost to
// a window without it.
class THeldKeys : public QObject {
 public:
  using QObject::QObject;
  std::vector<std::unique_ptr<QEvent>> Events;
};

}  // namespace

void TTypingWatch::Watch(QWidget& window) {
  Stop();
  window_ = &window;
  typed_ = false;
  new THeldKeys(this);
  qApp->installEventFilter(this);
}

// The held keys go to the window's focus widget (the window itself without one), in the order they
// were typed; the keys typed from now on go there themselves.
void TTypingWatch::Stop() {
  qApp->removeEventFilter(this);
  std::unique_ptr<THeldKeys> held(findChild<THeldKeys*>(QString(), Qt::FindDirectChildrenOnly));
  const QPointer<QWidget> window = window_;
  window_ = nullptr;
  if (!held) return;
  for (const std::unique_ptr<QEvent>& event : held->Events) {
    if (!window) return;
    QWidget* target = window->focusWidget();
    QCoreApplication::sendEvent(target ? target : window.data(), event.get());
  }
}

bool TTypingWatch::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::InputMethod)
    return false;
  if (!window_ || !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != window_)
    return false;
  if (type == QEvent::KeyPress) typed_ = true;
  THeldKeys* held = findChild<THeldKeys*>(QString(), Qt::FindDirectChildrenOnly);
  if (!held) return false;
  held->Events.emplace_back(event->clone());
  return true;
}
