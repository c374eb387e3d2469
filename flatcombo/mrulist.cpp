/*
 * Keeps entry indices in a plain vector without duplicates by erasing an entry before putting it
 * back at the front.
 */
#include "flatcombo/mrulist.h"

#include <algorithm>

int TbxfMRUList::RowOf(int entry) const {
  const auto at = std::find(entries_.begin(), entries_.end(), entry);
  return at == entries_.end() ? -1 : static_cast<int>(at - entries_.begin());
}

void TbxfMRUList::Promote(int entry) {
  std::erase(entries_, entry);
  entries_.insert(entries_.begin(), entry);
}

void TbxfMRUList::DropEntriesFrom(int count) {
  std::erase_if(entries_, [count](int entry) { return entry >= count; });
}

void TbxfMRUList::CutTo(int count) {
  // A negative count empties the list.
  if (Count() > count) entries_.resize(std::max(count, 0));
}
