/*
 * Translates events of an owner form, and the application's loss of activation, into calls on its
 * bar manager. FormEvent dispatches by event type; activation, hiding and restoring go through
 * ShowFloatingBars, whose forced argument decides whether the manager's option is respected.
 * Palette and font changes refresh what the bars have derived from the system settings.
 */
#include "bars/keys/formmessages.h"

#include <QApplication>
#include <QWindowStateChangeEvent>

#include "bars/keys/floatingbars.h"
#include "bars/mdi/mdimenus.h"
#include "bars/model/manager.h"
#include "bars/window/barchain.h"
#include "bars/window/toolbarcontrol.h"
#include "look/office11colors.h"

namespace {

bool IsBarWindowOf(const TbxBarManager& manager, const QWidget* window) {
  const auto* bar = qobject_cast<const TCustombxBarControl*>(window);
  return bar && &bar->BarManager() == &manager;
}

void Deactivated(TbxBarManager& manager) {
  // With no active window the pointer is null, which is not a bar window, so the bars are treated
  // as left.
  QWidget* other = QApplication::activeWindow();
  if (!IsBarWindowOf(manager, other)) ShowFloatingBars(manager, false, false, other);
}

void StateChanged(TbxBarManager& manager, const QWidget& form,
                  const QWindowStateChangeEvent& event) {
  // Minimizing hides the windows directly, whatever the manager's option says. The other branch
  // needs the old state to be minimized, so going from normal to maximized does nothing here.
  if (form.isMinimized()) {
    for (TbxBarControl* window : FloatingBarWindows(manager)) window->hide();
  } else if (event.oldState() & Qt::WindowMinimized) {
    ShowFloatingBars(manager, true, false, nullptr);
  }
}

void ColorsChanged(TbxBarManager& manager) {
  // The shared colours are recalculated first; then each window drops its background painted in
  // the old ones, which would otherwise be drawn again.
  RecalcOffice11Resources();
  for (TCustombxBarControl* window : BarControlsOf(manager)) {
    window->PainterView().ClearBackgroundCache();
    window->update();
  }
}

void FontChanged(TbxBarManager& manager) { manager.Fonts().UpdateSystemFont(); }

}  // namespace

namespace formmessages {

// Names the same types as the switch in FormEvent; a new event has to be added to both.
bool Handles(QEvent::Type type) {
  switch (type) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::ApplicationFontChange:
    case QEvent::ChildPolished:
      return true;
    default:
      return false;
  }
}

void FormEvent(TbxBarManager& manager, QWidget& form, QEvent& event) {
  switch (event.type()) {
    case QEvent::WindowActivate:
      ShowFloatingBars(manager, true, false, nullptr);
      break;
    case QEvent::WindowDeactivate:
      Deactivated(manager);
      break;
    case QEvent::Hide:
      // Forced, because the bars must not outlast a hidden form even when they stay up for an
      // inactive one.
      ShowFloatingBars(manager, false, true, nullptr);
      break;
    case QEvent::WindowStateChange:
      StateChanged(manager, form, static_cast<QWindowStateChangeEvent&>(event));
      break;
    case QEvent::ApplicationPaletteChange:
      ColorsChanged(manager);
      break;
    case QEvent::ApplicationFontChange:
      FontChanged(manager);
      break;
    case QEvent::ChildPolished:
      // A form whose client area is an MDI area merges its children's menus.
      TbxMDIMenus::Follow(manager);
      break;
    default:
      break;
  }
}

void ApplicationDeactivated(TbxBarManager& manager) {
  ShowFloatingBars(manager, false, false, nullptr);
  // The selection follows the mouse, which has left for another application.
  for (TCustombxBarControl* window : BarControlsOf(manager))
    if (IsBarControlAlive(window) && window->SelectedControl() &&
        !window->MenuMode().InActiveChain()) {
      QEvent leave(QEvent::Leave);
      QCoreApplication::sendEvent(window, &leave);
    }
}

}  // namespace formmessages
