#pragma once
// The control of an in-place sub item: in menus a press, a double click, Left (expanded) or
// Right (collapsed) toggles its expansion instead of opening a sub-menu, and the painter draws
// it as a band with an arrow; elsewhere it is a container control.
#include "bars/controls/containercontrol.h"

class TbxBarInPlaceSubItem;

class TbxBarInPlaceSubItemControl : public TbxBarContainerItemControl {
  Q_OBJECT

 public:
  using TbxBarContainerItemControl::TbxBarContainerItemControl;
  TbxBarInPlaceSubItem& InPlaceItem() const;

  bool CanOpenSubMenu() const override { return !Parent().IsMenu(); }
  bool IsSubMenuControl() const override;
  bool IsExpandedInPlace() const override { return Parent().IsMenu(); }
  void ControlPress(bool byMouse) override;
  void DblClick() override;
  void KeyDown(TKeyCode key) override;
  bool WantsKey(TKeyCode key) const override;
  int GetHeight() const override;
  int GetWidth() const override;
  void Paint(TDC& dc, const TRect& rect, TbxPaintType type) override;

 private:
  void Toggle();
};
