#pragma once
// Quick customization: the small bar that drops down from a toolbar's pressed mark. It shows the
// toolbar's links that did not fit, then "&Add or Remove Buttons", a sub menu with a check entry
// per command of the toolbar (unchecking hides the command at once, the menu stays open),
// "&Reset Toolbar" and "&Customize...". At most one is open; it shows the links of a hidden bar
// made for it, freed with it. Its frame has no caption and neither moves nor sizes it.
//
// It closes (its owner's mark goes back to normal) when hidden, when a mouse button is used
// anywhere but on it or on the owner's mark while it is not in menu mode, when its menu chain
// closes while it is in menu mode, and 200 ms after another window selected a control while it
// was not in menu mode, unless the selection then lies in a menu opened from it.
#include <QPointer>

#include "bars/items/subitem.h"
#include "bars/window/toolbarcontrol.h"

class QMouseEvent;

class TbxBarQuickControl : public TbxBarControl {
 public:
  // The toolbar's mark was pressed (2) or released: opens or closes its quick customization.
  static void MarkStateChanged(TbxBarControl& owner, int markState);
  // The toolbar moved or changed size: the open window hangs from the owner's mark where it is now.
  static void OwnerMoved(const TbxBarControl& owner);
  // The one open; nullptr when none.
  static TbxBarQuickControl* Shown();
  // A bar window selected a control: starts the close timer when that is not the open one.
  static void ControlSelected(const TCustombxBarControl& window);
  // A mouse button event for a widget, before it gets it.
  static void MouseButton(const QWidget& receiver, const QMouseEvent& event);

  TbxBarControl* OwnerBarControl() const { return owner_.data(); }
  TbxBarSubItem* QuickSubItem() const { return subItem_.data(); }

  bool IsQuickCustomizing() const override { return true; }
  TbxBrush GetBackgroundBrush() const override;
  // Inside the frame the client area, elsewhere the frame, which does nothing.
  TbxHitCode HitTest(QPoint p) const override;
  void HideAll() override;

 protected:
  // Only the painter's frame widths, without caption and extras.
  TToolbarFrameMetrics FrameMetrics(TbxBarDockingStyle style) const override;
  // No toolbars popup and no customizing popup.
  void RightButtonDown(QPoint, TShiftState) override {}
  void hideEvent(QHideEvent* event) override;

 private:
  TbxBarQuickControl(TbxBarManager& manager, TbxBar& quickBar, TbxBarControl& owner);
  static void Open(TbxBarControl& owner);
  static void Close();
  static void CloseTimerFired();
  void AddHiddenLinks();
  void FillSubItem();
  void ShowAtMark();
  // The owner's mark on the screen; empty when the owner is gone.
  TRect OwnerMarkRect() const;

  QPointer<TbxBarControl> owner_;
  QPointer<TbxBarSubItem> subItem_;
};
