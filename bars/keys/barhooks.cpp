/*
 * Watches the whole application through one event filter and hands each kind of event to the code
 * that deals with it: keys, mouse buttons, context menus, form messages and loss of activation. A
 * true result from the filter swallows the event before its widget sees it. Changes of the screens
 * arrive by signals instead and lead to a check of the floating bars. Install needs an existing
 * application object and may be called again after Remove.
 */
#include "bars/keys/barhooks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

#include "bars/customize/quickcontrol.h"
#include "bars/hints/popuplinkevents.h"
#include "bars/keys/floatingbars.h"
#include "bars/keys/formmessages.h"
#include "bars/keys/keyhook.h"
#include "bars/keys/mousehook.h"
#include "bars/model/managerlist.h"

namespace {

bool IsMouseButtonEvent(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
      return true;
    default:
      return false;
  }
}

void ForEachManager(void (*action)(TbxBarManager&)) {
  // Count is read again at each step, so the loop stays in range if an action shortens the list.
  for (int i = 0; i < barmanagers::Count(); ++i)
    if (TbxBarManager* manager = barmanagers::Items(i)) action(*manager);
}

// Lives for the rest of the process once made; installed only while managers live, so that
// removing it inside one of its own calls is harmless.
class TBarHooks : public QObject {
 public:
  TBarHooks() {
    auto follow = [this](QScreen* screen) {
      connect(screen, &QScreen::availableGeometryChanged, this, &TBarHooks::WorkAreaChanged);
    };
    // Screens present now are followed here, later ones through screenAdded.
    for (QScreen* screen : QGuiApplication::screens()) follow(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this, follow](QScreen* screen) {
      follow(screen);
      WorkAreaChanged();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, &TBarHooks::WorkAreaChanged);
  }

  void Install() {
    // New hook objects, so that no key or mouse state from before a Remove is carried over.
    keys_ = TKeyHook();
    mouse_ = TMouseHook();
    installed_ = true;
    qApp->installEventFilter(this);
  }
  void Remove() {
    // The screen signals stay connected, so WorkAreaChanged relies on this flag to do nothing.
    installed_ = false;
    qApp->removeEventFilter(this);
  }
  bool Installed() const { return installed_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ApplicationStateChange) {
      if (QGuiApplication::applicationState() != Qt::ApplicationActive) {
        keys_.ApplicationDeactivated();
        ForEachManager(formmessages::ApplicationDeactivated);
      }
      return false;
    }
    // The filter sees the events of other objects too, and this test makes the cast below valid.
    if (!watched->isWidgetType()) return false;
    auto& widget = *static_cast<QWidget*>(watched);
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease)
      return keys_.KeyEvent(widget, *static_cast<QKeyEvent*>(event));
    if (type == QEvent::InputMethod) {
      keys_.InputMethod(*static_cast<QInputMethodEvent*>(event));
      return false;
    }
    if (IsMouseButtonEvent(type)) {
      const auto& mouse = *static_cast<QMouseEvent*>(event);
      // Comes before the mouse hook, which may swallow the event.
      TbxBarQuickControl::MouseButton(widget, mouse);
      if (mouse_.MouseEvent(widget, mouse)) return true;
      // Popup links get only the button releases that the mouse hook let through.
      return type == QEvent::MouseButtonRelease && popuplinks::MouseRelease(widget, mouse);
    }
    if (type == QEvent::ContextMenu) return popuplinks::SwallowsContextMenu(widget);
    // Form messages are only observed: the event still goes on to the window.
    if (formmessages::Handles(type) && widget.isWindow())
      if (TbxBarManager* manager = GetBarManagerOfForm(&widget))
        formmessages::FormEvent(*manager, widget, *event);
    return false;
  }

 private:
  void WorkAreaChanged() {
    if (installed_) ForEachManager(KeepFloatingBarsOnScreen);
  }

  TKeyHook keys_;
  TMouseHook mouse_;
  bool installed_ = false;
};

TBarHooks* hooks = nullptr;

}  // namespace

namespace barhooks {

void Install() {
  if (!QCoreApplication::instance() || Installed()) return;
  if (!hooks) hooks = new TBarHooks;
  hooks->Install();
}

void Remove() {
  if (hooks) hooks->Remove();
}

bool Installed() { return hooks && hooks->Installed(); }

}  // namespace barhooks
