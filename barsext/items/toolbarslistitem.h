#pragma once
// A sub item whose sub-menu lists the manager's toolbars; while the bars are customized it
// opens nothing.
#include "bars/controls/subitemcontrol.h"
#include "bars/subitem.h"

class TbxBarToolbarsListItem : public TCustombxBarSubItem {
  Q_OBJECT

 public:
  using TCustombxBarSubItem::TCustombxBarSubItem;
  const char* ClassName() const override { return "TbxBarToolbarsListItem"; }
};

class TbxBarToolbarsListItemControl : public TbxBarSubItemControl {
  Q_OBJECT

 public:
  using TbxBarSubItemControl::TbxBarSubItemControl;

 protected:
  TbxSubMenuWindow* CreateSubMenuControl() override {
    return IsCustomizing() ? nullptr : TbxBarSubItemControl::CreateSubMenuControl();
  }
};
