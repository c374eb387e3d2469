#pragma once
// The menu window a control opened (a sub item's menu, a split button's drop-down), while it is
// open: it opens beside the control in menus (raised by the menu's top offset) and on vertical
// bars, below it elsewhere, and attached to it when the painter draws menus so. Closing tells
// the window to forget its opener first (and tells assistive technology itself that the opener
// collapsed); Forget is for a window that closed itself.
#include <QPointer>
#include <QWidget>

class TbxBarItemControl;
class TbxSubMenuWindow;

class TbxOpenedMenu {
 public:
  bool IsOpen() const { return window_ != nullptr; }
  TbxSubMenuWindow* Window() const { return window_; }
  QWidget* Widget() const { return widget_.data(); }
  void Open(TbxSubMenuWindow& window, TbxBarItemControl& opener, bool animate);
  void Close();
  void Forget();

 private:
  TbxSubMenuWindow* window_ = nullptr;
  QPointer<QWidget> widget_;
  QPointer<TbxBarItemControl> opener_;
};
