#pragma once
// The minimize, restore and close buttons that an MDI parent's main menu bar shows for its
// maximized active child: which child they are for, which of them can be pressed and what a
// click on each does to the child.
class QMdiSubWindow;
class TbxBarManager;

enum TMDIButton : int { mbMinimize = 0, mbRestore = 1, mbClose = 2 };
inline constexpr int kMDIButtonCount = 3;

// The manager's active MDI child while it is maximized and has a system menu; nullptr
// otherwise (no buttons then).
QMdiSubWindow* MDIButtonsChild(const TbxBarManager& manager);
// Restore always; minimize and close while the child's system menu offers them.
bool CanPressMDIButton(const QMdiSubWindow& child, int button);
// Minimizes, restores or closes the child.
void ClickMDIButton(QMdiSubWindow& child, int button);
