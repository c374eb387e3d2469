#pragma once
// A sub item whose sub-menu lists the manager's toolbars: its links are made afresh each time
// the menu opens; while the bars are customized it opens nothing.
#include "bars/controls/subitemcontrol.h"
#include "bars/items/subitem.h"

class TbxBarToolbarsListItem : public TCustombxBarSubItem {
  Q_OBJECT

 public:
  using TCustombxBarSubItem::TCustombxBarSubItem;
  const char* ClassName() const override { return "TbxBarToolbarsListItem"; }

  // Replaces the links by one check button per closable, not hidden toolbar (down while the
  // toolbar is visible; a click shows or hides it), then the customize command.
  void FillToolbarsList();
};

class TbxBarToolbarsListItemControl : public TbxBarSubItemControl {
  Q_OBJECT

 public:
  using TbxBarSubItemControl::TbxBarSubItemControl;

 protected:
  TbxSubMenuWindow* CreateSubMenuControl() override;
};
