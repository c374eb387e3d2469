#pragma once
// The names of a layout's bar and sub-item sections, and the manager's sub items that have one.
#include <string>
#include <utility>
#include <vector>

#include "bars/persist/layoutstore.h"

class TbxBarManager;
class TCustombxBarSubItem;

inline constexpr const char* kBarSectionPrefix = "Bar";

inline std::string BarPath(const TbxLayoutStore& store, int index) {
  return store.Child(store.Root(), kBarSectionPrefix + std::to_string(index));
}

inline std::string SubItemPath(const TbxLayoutStore& store, const std::string& name) {
  return store.Child(store.Root(), "SubItem_" + name);
}

// In item-list order, with their names.
std::vector<std::pair<TCustombxBarSubItem*, std::string>> NamedSubItems(
    const TbxBarManager& manager);
