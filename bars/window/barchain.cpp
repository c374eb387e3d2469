/*
 * Keeps the list of bar windows and two process-wide values, the head of the menu chain and the
 * flag for expanded menus. Windows enter the list and leave it through AddBarControl and
 * RemoveBarControl, and the liveness tests rest on that list.
 */
#include "bars/window/barchain.h"

#include <algorithm>

#include "bars/window/barcontrol.h"

namespace {

std::vector<TCustombxBarControl*>& Controls() {
  static std::vector<TCustombxBarControl*> controls;
  return controls;
}

TCustombxBarControl* activeBarControl = nullptr;
bool menusExpanded = false;

}  // namespace

const std::vector<TCustombxBarControl*>& BarControls() { return Controls(); }

std::vector<TCustombxBarControl*> BarControlsOf(const TbxBarManager& manager) {
  std::vector<TCustombxBarControl*> windows;
  for (TCustombxBarControl* window : Controls())
    if (&window->BarManager() == &manager) windows.push_back(window);
  return windows;
}

bool IsBarControlAlive(const TCustombxBarControl* control) {
  // Compares addresses without following the pointer, so it may be asked about a destroyed window.
  return control && std::find(Controls().begin(), Controls().end(), control) != Controls().end();
}

void AddBarControl(TCustombxBarControl* control) { Controls().push_back(control); }

void RemoveBarControl(TCustombxBarControl* control) { std::erase(Controls(), control); }

TCustombxBarControl* ActiveBarControl() { return activeBarControl; }

void SetActiveBarControl(TCustombxBarControl* control) { activeBarControl = control; }

bool MenusExpanded() { return menusExpanded; }

void SetMenusExpanded(bool value) { menusExpanded = value; }

bool SurvivedUserCode(const QPointer<TCustombxBarControl>& window) {
  // The two tests complement each other: the list drops a window during its destructor, before the
  // QPointer clears, and the QPointer is not fooled by a new window at the same address.
  return window && IsBarControlAlive(window.data());
}

QRect ScreenRect(const QWidget& widget) {
  return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}
