#pragma once
// A list item of recently used file names: at most MaxItemCount entries (0: no limit), each
// shown with a path ellipsis in 300 pixels of the application font; with RemoveItemOnClick a
// chosen entry leaves the list after its click.
#include <string>

#include "bars/items/listitem.h"

class TbxBarMRUListItem : public TbxBarListItem {
  Q_OBJECT

 public:
  using TbxBarListItem::TbxBarListItem;
  const char* ClassName() const override { return "TbxBarMRUListItem"; }

  int MaxItemCount() const { return maxItemCount_; }
  void SetMaxItemCount(int value);
  bool RemoveItemOnClick = false;
  // Deletes the entry of that text; nothing when there is none.
  void RemoveItem(const std::string& text);

  std::string GetDisplayText(const std::string& text) const override;
  void Click() override;

  static constexpr int kDisplayWidth = 300;

 private:
  int maxItemCount_ = 5;
};
