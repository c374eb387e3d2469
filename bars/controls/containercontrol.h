#pragma once
// The control of a container or list item: a placeholder in customized menus, otherwise a sub
// item whose menu shows the entries the item generates for it.
#include "bars/controls/subitemcontrol.h"

class TCustombxBarContainerItem;

class TbxBarContainerItemControl : public TbxBarSubItemControl {
  Q_OBJECT

 public:
  using TbxBarSubItemControl::TbxBarSubItemControl;

  TCustombxBarContainerItem& Container() const;
  const std::string& GetCaption() const override;
  bool IsSubMenuControl() const override { return !IsCustomizing(); }
  void Paint(TDC& dc, const TRect& rect, TbxPaintType type) override;

 protected:
  TbxSubMenuWindow* CreateSubMenuControl() override;

 private:
  mutable std::string groupCaption_;  // the caption in brackets, as a group shows it
};
