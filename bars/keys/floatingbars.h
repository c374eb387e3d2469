#pragma once
// A manager's floating toolbar windows follow the owner form: shown while it is active (not
// while it is minimized), hidden when it is hidden or minimized, and, with
// HideFloatingBarsWhenInactive, when another form or application becomes active. They stay
// inside the work area of the form's monitor.
#include <vector>

class QWidget;
class TbxBarControl;
class TbxBarManager;

// The windows of the manager's floating bars, shown or hidden.
std::vector<TbxBarControl*> FloatingBarWindows(const TbxBarManager& manager);
// `otherWindow`: the window that becomes active when the form is deactivated, or nullptr.
// Forced hides the windows whatever the manager's option says.
void ShowFloatingBars(TbxBarManager& manager, bool show, bool forced, QWidget* otherWindow);
void KeepFloatingBarsOnScreen(TbxBarManager& manager);
