#pragma once
// A sub item that, in menus, shows its links in place below itself while Expanded instead of
// opening a sub-menu. With KeepBeginGroupWhileExpanded the link after the expanded block starts
// a group while it is open.
#include <functional>

#include "bars/items/listitem.h"

class TbxBarInPlaceSubItem : public TbxBarContainerItem {
  Q_OBJECT

 public:
  using TbxBarContainerItem::TbxBarContainerItem;
  const char* ClassName() const override { return "TbxBarInPlaceSubItem"; }

  bool Expanded() const { return expanded_; }
  void SetExpanded(bool value);
  bool KeepBeginGroupWhileExpanded = false;
  std::function<void(TbxBarItem&, TbxBarItemLink&)> OnAfterExpand;
  std::function<void(TbxBarItem&, TbxBarItemLink&)> OnBeforeCollapse;

  void AddItemLinks(TbxBarItemLinks& links, int index, TbxBarItemLink& link, bool getData) override;
  void RemoveItemLinks(TbxBarItemLinks& links, int index) override;
  bool ExpandsAsGroup() const override { return false; }
  bool CanBeVisible() const override { return true; }
  // Marks or unmarks the start of a group on the visible link after the link's expanded block.
  void KeepBeginGroup(TbxBarItemLink& link, bool value);

 private:
  void RelayoutMenus();

  bool expanded_ = false;
  bool changing_ = false;
};
