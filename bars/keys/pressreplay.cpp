#include "bars/keys/pressreplay.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/windows/pointerbuttons.h"

namespace {

constexpr int kReleasePollMs = 50;

// A mouse event of no particular device: with the device of the closing press Qt would place the
// event where that press's point was, in the closed menu's coordinates.
void SendTo(QWindow& window, QEvent::Type type, const QPointF& global, Qt::MouseButton button,
            Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  const QPointF local = window.mapFromGlobal(global);
  QMouseEvent event(type, local, local, global, button, buttons, modifiers);
  QCoreApplication::sendEvent(&window, &event);
}

// The release of a handed-on press still held. The window system sends it where the press went,
// to the window of the closed menu: it comes to the press's window instead, and when the button
// goes up without a release the window sees (the menu's window is gone), the window gets one.
class TReleaseWatch : public QObject {
 public:
  TReleaseWatch(QWindow& window, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
      : QObject(&window), window_(window), button_(button), modifiers_(modifiers) {
    qApp->installEventFilter(this);
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, &TReleaseWatch::CheckButton);
    poll->start(kReleasePollMs);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (done_) return false;
    if (event->type() == QEvent::MouseButtonRelease && watched->isWindowType() &&
        static_cast<QMouseEvent*>(event)->button() == button_) {
      Finish();
      if (watched == &window_) return false;
      Release(static_cast<QMouseEvent*>(event)->globalPosition(),
              static_cast<QMouseEvent*>(event)->modifiers());
      return true;
    }
    // Before a running drag takes the move: it follows no pointer without a button.
    if (event->type() == QEvent::MouseMove && watched->isWindowType()) CheckButton();
    return false;
  }

 private:
  void CheckButton() {
    if (done_ || (PointerButtonsNow() & button_)) return;
    Finish();
    Release(QCursor::pos(), modifiers_);
  }
  void Finish() {
    done_ = true;
    deleteLater();
  }
  void Release(const QPointF& global, Qt::KeyboardModifiers modifiers) {
    SendTo(window_, QEvent::MouseButtonRelease, global, button_, QGuiApplication::mouseButtons(),
           modifiers);
  }

  QWindow& window_;
  const Qt::MouseButton button_;
  const Qt::KeyboardModifiers modifiers_;
  bool done_ = false;
};

// The widget or one it belongs to takes typed text.
bool TakesText(const QWidget& widget) {
  for (const QWidget* w = &widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
    if (w->testAttribute(Qt::WA_InputMethodEnabled)) return true;
  return false;
}

// Focus by the widget's policy, as a click gives it.
void GiveFocus(QWidget& under) {
  for (QWidget* w = &under; w; w = w->isWindow() ? nullptr : w->parentWidget())
    if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
      w->setFocus(Qt::MouseFocusReason);
      return;
    }
}

}  // namespace

void ReplayPress(QWidget& under, const QMouseEvent& event) {
  const QPointer<QWidget> target(&under);
  const QPointF global = event.globalPosition();
  const Qt::MouseButton button = event.button();
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  QMetaObject::invokeMethod(
      &under,
      [=] {
        if (!target) return;
        GiveFocus(*target);
        QPointer<QWindow> handle = target->window()->windowHandle();
        if (!handle || TakesText(*target)) return;
        const bool held = PointerButtonsNow() & button;
        SendTo(*handle, QEvent::MouseButtonPress, global, button,
               held ? QGuiApplication::mouseButtons() | button : Qt::MouseButtons(button),
               modifiers);
        if (!handle) return;
        if (held)
          new TReleaseWatch(*handle, button, modifiers);
        else
          SendTo(*handle, QEvent::MouseButtonRelease, global, button, Qt::NoButton, modifiers);
      },
      Qt::QueuedConnection);
}
