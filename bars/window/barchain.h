#pragma once
// The process-wide state of the bar windows: every window alive, the head of the chain of
// windows in menu mode (each window knows the one that was head before it) and whether menus
// show all their links. GUI thread only.
#include <QPointer>
#include <QRect>
#include <vector>

class QWidget;
class TCustombxBarControl;
class TbxBarManager;

// Every bar window alive, in creation order.
const std::vector<TCustombxBarControl*>& BarControls();
// The bar windows of one manager, in creation order.
std::vector<TCustombxBarControl*> BarControlsOf(const TbxBarManager& manager);
// Alive means still in BarControls: a call into user code may have destroyed the window.
bool IsBarControlAlive(const TCustombxBarControl* control);
void AddBarControl(TCustombxBarControl* control);
void RemoveBarControl(TCustombxBarControl* control);

// The head of the active chain; nullptr when no window is in menu mode.
TCustombxBarControl* ActiveBarControl();
void SetActiveBarControl(TCustombxBarControl* control);

// Menus show all their links rather than the recent ones; reset when a chain begins.
bool MenusExpanded();
void SetMenusExpanded(bool value);

// Whether a window survived a call that may have run user code.
bool SurvivedUserCode(const QPointer<TCustombxBarControl>& window);
// The window's rectangle on the screen.
QRect ScreenRect(const QWidget& widget);
