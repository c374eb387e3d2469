/*
 * Shows, hides and repositions the toolbar windows of one manager that are not docked.
 * ShowFloatingBars is the entry for activation changes and passes the hiding to HideFloatingBars,
 * which may decide to leave the windows alone. Both work on the list that FloatingBarWindows
 * builds afresh from the existing bar controls.
 */
#include "bars/keys/floatingbars.h"

#include <QScopeGuard>
#include <QWidget>

#include "bars/customize/customizingservice.h"
#include "bars/model/bar.h"
#include "bars/model/manager.h"
#include "bars/window/barchain.h"
#include "bars/window/toolbarcontrol.h"
#include "platform/style/sysmetrics.h"

namespace {

// Showing or hiding a window can cause activation events that lead back to ShowFloatingBars; such
// a nested call is dropped, whichever manager it is for.
bool showingFloatingBars = false;

// Forms take the activation; popups, tool windows and tips do not count as leaving the form.
bool IsForm(const QWidget& window) {
  const Qt::WindowType type = window.windowType();
  return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet;
}

// The order of the tests matters: the manager's open menu chain closes before the option is looked
// at, so menus close even when the floating bars stay. A popup or tool window as the other window
// keeps the bars shown even when forced.
void HideFloatingBars(TbxBarManager& manager, bool forced, QWidget* otherWindow) {
  const QWidget* form = manager.OwnerForm();
  if (otherWindow && form && form->isAncestorOf(otherWindow)) return;
  if (TCustombxBarControl* head = ActiveBarControl(); head && &head->BarManager() == &manager)
    head->HideAll();
  if (!manager.HideFloatingBarsWhenInactive() && !forced) return;
  if (otherWindow && !IsForm(*otherWindow)) return;
  // Commands are dropped on the floating bars from the customizing form.
  if (otherWindow && manager.IsCustomizing() && otherWindow->window() == GetCustomizingFormWindow())
    return;
  for (TbxBarControl* window : FloatingBarWindows(manager)) window->hide();
}

}  // namespace

std::vector<TbxBarControl*> FloatingBarWindows(const TbxBarManager& manager) {
  std::vector<TbxBarControl*> windows;
  for (TCustombxBarControl* control : BarControls()) {
    auto* window = dynamic_cast<TbxBarControl*>(control);
    if (window && &window->BarManager() == &manager && window->DockingStyle() == dsNone)
      windows.push_back(window);
  }
  return windows;
}

void ShowFloatingBars(TbxBarManager& manager, bool show, bool forced, QWidget* otherWindow) {
  if (showingFloatingBars) return;
  showingFloatingBars = true;
  // Resets the flag on every way out, the early returns and exceptions included.
  const auto done = qScopeGuard([] { showingFloatingBars = false; });
  // The captions show whether the form is active.
  if (!manager.HideFloatingBarsWhenInactive() && !forced)
    for (TbxBarControl* window : FloatingBarWindows(manager)) window->update();
  if (!show) {
    HideFloatingBars(manager, forced, otherWindow);
    return;
  }
  const QWidget* form = manager.OwnerForm();
  if (form && form->isMinimized()) return;
  for (TbxBarControl* window : FloatingBarWindows(manager))
    if (window->Bar().Visible()) window->show();
}

void KeepFloatingBarsOnScreen(TbxBarManager& manager) {
  const QWidget* form = manager.OwnerForm();
  if (!form) return;
  // The form's centre picks the monitor, so a bar lying on another one is brought over.
  const QRect work = sysmetrics::MonitorWorkArea(form->frameGeometry().center());
  for (TbxBarControl* window : FloatingBarWindows(manager)) {
    QRect bounds = window->geometry();
    // Top and left are corrected last and win when a window is too large. With a work area from 0
    // to 1039, a window at 900 of height 200 ends at 1099 and moves up to 840; one of height 1200
    // would land at -160 and is put at 0.
    if (bounds.bottom() > work.bottom()) bounds.moveBottom(work.bottom());
    if (bounds.top() < work.top()) bounds.moveTop(work.top());
    if (bounds.right() > work.right()) bounds.moveRight(work.right());
    if (bounds.left() < work.left()) bounds.moveLeft(work.left());
    if (bounds.topLeft() != window->pos()) window->move(bounds.topLeft());
  }
}
