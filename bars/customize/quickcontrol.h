#pragma once
// Quick customization: the small bar that drops down from a toolbar's pressed mark. It shows the
// toolbar's links that did not fit, then "&Add or Remove Buttons", a sub menu with a check entry
// per command of the toolbar (unchecking hides the command at once, the menu stays open),
// "&Reset Toolbar" and "&Customize...". At most one is open; it shows the links of a hidden bar
// made for it, freed with it.
#include <QPointer>

#include "bars/subitem.h"
#include "bars/window/toolbarcontrol.h"

class TbxBarQuickControl : public TbxBarControl {
 public:
  // The toolbar's mark was pressed (2) or released: opens or closes its quick customization.
  static void MarkStateChanged(TbxBarControl& owner, int markState);
  // The one open; nullptr when none.
  static TbxBarQuickControl* Shown();

  TbxBarControl* OwnerBarControl() const { return owner_.data(); }
  TbxBarSubItem* QuickSubItem() const { return subItem_.data(); }

  bool IsQuickCustomizing() const override { return true; }
  bool IsQuickToolbar() const override { return true; }

 private:
  TbxBarQuickControl(TbxBarManager& manager, TbxBar& quickBar, TbxBarControl& owner);
  static void Open(TbxBarControl& owner);
  static void Close();
  void AddHiddenLinks();
  void FillSubItem();
  void ShowAtMark();

  QPointer<TbxBarControl> owner_;
  QPointer<TbxBarSubItem> subItem_;
};
