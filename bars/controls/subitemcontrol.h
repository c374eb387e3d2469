#pragma once
// The control of a sub item: opens its menu window and closes it again. In menus both wait
// 400 ms (one pending opening or closing for the whole program), so that the pointer can cross
// sub items; on toolbars menus open at once, but only in menu mode or while customizing.
#include "bars/controls/itemcontrol.h"
#include "bars/controls/openedmenu.h"

class TCustombxBarSubItem;
class TbxSubMenuWindow;

class TbxBarSubItemControl : public TbxBarItemControl {
  Q_OBJECT

 public:
  explicit TbxBarSubItemControl(TbxBarItemLink& link);
  ~TbxBarSubItemControl() override;

  TCustombxBarSubItem& SubItem() const;
  // The next opening may animate the menu: set when the mouse selects the control.
  bool AnimateOpening = false;
  // The menu window now showing the sub item's links; nullptr while closed.
  TbxSubMenuWindow* GetSubMenuControl() const { return subMenu_.Window(); }
  virtual bool CanOpenSubMenu() const { return true; }
  // The one sub item control whose opening or closing waits, if any.
  static TbxBarSubItemControl* Pending();

  void GlyphChanged() override { UpdateBar(); }
  bool CanClickItem() const override { return false; }
  void ControlActivate(bool immediate) override;
  void ControlInactivate(bool immediate) override;
  void ControlPress(bool byMouse) override;
  void KeyDown(TKeyCode key) override;
  bool WantsKey(TKeyCode key) const override;
  int GetHeight() const override;
  int GetWidth() const override;
  QWidget* GetOpenedSubMenu() const override { return subMenu_.Widget(); }
  void OpenedMenuClosed() override { subMenu_.Forget(); }
  bool CloseSubMenuOnClick() const override { return false; }
  bool IsSubMenuControl() const override { return true; }
  bool WantsDblClick() const override { return true; }
  void Paint(TDC& dc, const TRect& rect, TbxPaintType type) override;

 protected:
  // The menu window for the sub item's links; nullptr when none can be made.
  virtual TbxSubMenuWindow* CreateSubMenuControl();
  int CalcHeight() const;
  int CalcWidth() const;
  void PaintSubItem(TDC& dc, const TRect& rect, TbxPaintType type);

 private:
  void OpenSubMenu();
  // On a toolbar: the caption unless the item hides it; the button face for an image or
  // without a caption.
  bool ShowsCaption() const;
  bool ShowsBarButton() const;
  int FontPixelHeight() const;

  TbxOpenedMenu subMenu_;
};
