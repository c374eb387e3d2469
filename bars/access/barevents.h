#pragma once
// The accessibility events of the bar windows and item controls. Each returns at once while no
// assistive technology listens.
#include <QAccessible>

class QWidget;
class TbxBarItemControl;

// The selection of a window moved; in menu mode the new control has the focus.
void AccessSelectionMoved(QWidget& window, TbxBarItemControl* old, TbxBarItemControl* now,
                          bool menuMode);
// A chain of windows in menu mode began at the window, or ended (the focus widget has the focus
// again).
void AccessMenuModeStarted(QWidget& window);
void AccessMenuModeEnded();
// A menu window was shown or hidden; its opener's expanded state changed. After a hidden menu, in
// menu mode, the item selected in the window heading the chain has the focus again.
void AccessMenuWindowShown(QWidget& window, TbxBarItemControl* opener, bool shown);
// The menu of the control opened or closed.
void AccessOpenerExpandedChanged(TbxBarItemControl& opener);
// A control's states or name changed.
void AccessControlStateChanged(TbxBarItemControl& control, QAccessible::State changed);
void AccessControlNameChanged(TbxBarItemControl& control);
// The window's controls were made anew.
void AccessChildrenChanged(QWidget& window);
