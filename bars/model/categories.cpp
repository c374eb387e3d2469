/*
 * Keeps names_ and flags_ as parallel lists and makes each change of position in the items too,
 * whose category_ is an index into them. Insert, Delete, Exchange and Move renumber the items
 * before they touch the lists, while the old indexes still hold. Both lists must change together,
 * or a category would get the flags of its neighbour.
 */
#include "bars/model/categories.h"

#include <algorithm>

#include "bars/items/item.h"
#include "bars/model/manager.h"
#include "bars/model/strings.h"

TbxBarManagerCategories::TbxBarManagerCategories(TbxBarManager& manager) : manager_(manager) {
  AddDefault();
}

void TbxBarManagerCategories::AddDefault() {
  names_.push_back(BarString(TBarString::DefaultCategory));
  flags_.emplace_back();
}

void TbxBarManagerCategories::SetString(int index, const std::string& name) {
  names_.at(index) = name;
  manager_.Modified();
}

int TbxBarManagerCategories::IndexOf(const std::string& name) const {
  auto it = std::find(names_.begin(), names_.end(), name);
  return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

void TbxBarManagerCategories::Add(const std::string& name) {
  names_.push_back(name);
  flags_.emplace_back();
  manager_.Modified();
}

// Refuses negative numbers on both sides, so it cannot park items or fetch them back; Move does
// that in loops of its own.
void TbxBarManagerCategories::ReassignCategory(int from, int to) {
  if (from < 0 || from >= Count() || to < 0) return;
  for (TbxBarItem* item : manager_.items_)
    if (item->category_ == from) item->category_ = to;
}

void TbxBarManagerCategories::Insert(int index, const std::string& name) {
  if (index < 0 || index > Count()) return;
  // An index equal to Count() appends, and no item needs a new number. Inserting at 1 turns
  // category 1 into 2 and leaves 0 alone.
  for (TbxBarItem* item : manager_.items_)
    if (index < Count() && item->category_ >= index) ++item->category_;
  names_.insert(names_.begin() + index, name);
  flags_.insert(flags_.begin() + index, std::nullopt);
  manager_.Modified();
}

void TbxBarManagerCategories::Delete(int index) {
  if (index >= 0 && index < Count()) {
    // The items are gathered in a separate list first, so deleting them cannot disturb the loop.
    // With category 2 gone, items of category 3 move to 2.
    std::vector<TbxBarItem*> items;
    manager_.GetItemsByCategory(index, items);
    for (auto it = items.rbegin(); it != items.rend(); ++it) delete *it;
    for (TbxBarItem* item : manager_.items_)
      if (item->category_ > index) --item->category_;
    names_.erase(names_.begin() + index);
    flags_.erase(flags_.begin() + index);
    manager_.Modified();
  }
  if (names_.empty()) AddDefault();
}

void TbxBarManagerCategories::Exchange(int index1, int index2) {
  if (index1 < 0 || index1 >= Count() || index2 < 0 || index2 >= Count()) return;
  for (TbxBarItem* item : manager_.items_) {
    // The second test must be an else: an item just moved to index2 would otherwise be moved
    // straight back.
    if (item->category_ == index1)
      item->category_ = index2;
    else if (item->category_ == index2)
      item->category_ = index1;
  }
  std::swap(names_[index1], names_[index2]);
  std::swap(flags_[index1], flags_[index2]);
  manager_.Modified();
}

void TbxBarManagerCategories::Move(int curIndex, int newIndex) {
  if (curIndex == newIndex || curIndex < 0 || curIndex >= Count() || newIndex < 0 ||
      newIndex >= Count())
    return;
  // Parking frees the moved category's number. For a move from 1 to 3, items of 1 are parked, 2
  // becomes 1, 3 becomes 2, and the parked ones get 3. The loops start next to the freed number;
  // starting at the far end would merge categories.
  constexpr int kParked = -1000;
  for (TbxBarItem* item : manager_.items_)
    if (item->category_ == curIndex) item->category_ = kParked;
  if (curIndex < newIndex) {
    for (int c = curIndex + 1; c <= newIndex; ++c) ReassignCategory(c, c - 1);
  } else {
    for (int c = curIndex - 1; c >= newIndex; --c) ReassignCategory(c, c + 1);
  }
  for (TbxBarItem* item : manager_.items_)
    if (item->category_ == kParked) item->category_ = newIndex;
  std::string name = names_[curIndex];
  auto flags = flags_[curIndex];
  names_.erase(names_.begin() + curIndex);
  flags_.erase(flags_.begin() + curIndex);
  // newIndex is the position after the move, so it is used unchanged even though the erase has
  // shifted the later entries.
  names_.insert(names_.begin() + newIndex, name);
  flags_.insert(flags_.begin() + newIndex, flags);
  manager_.Modified();
}

// Leaves the list empty, without a default category, and the items' numbers as they are.
void TbxBarManagerCategories::Clear() {
  names_.clear();
  flags_.clear();
}

// The pointer leads into flags_, so it must not be kept across a change of the category list.
TbxBarManagerCategories::TFlags* TbxBarManagerCategories::Flags(int index, bool create) {
  if (index < 0 || index >= Count()) return nullptr;
  if (!flags_[index] && create) flags_[index].emplace();
  return flags_[index] ? &*flags_[index] : nullptr;
}
