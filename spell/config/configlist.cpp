/*
 * Keeps the strings in one vector and calls onChange after an edit, so a listener sees the
 * finished list. Add does the work for the sorted mode and Insert for the unsorted one. Each
 * passes the other mode on, so the two calls can't loop.
 */
#include "spell/config/configlist.h"

#include <algorithm>

#include "platform/text/wintext.h"

int TConfigList::IndexOf(const std::string& item, bool ignoreCase) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (ignoreCase ? wintext::SameText(items_[i], item) : items_[i] == item)
      return static_cast<int>(i);
  return -1;
}

void TConfigList::Add(const std::string& item) {
  if (!sorted_) return Insert(Count(), item);
  auto at = std::lower_bound(items_.begin(), items_.end(), item);
  if (at != items_.end() && *at == item) return;
  items_.insert(at, item);
  Changed();
}

void TConfigList::Insert(int index, const std::string& item) {
  if (sorted_) return Add(item);
  items_.insert(items_.begin() + std::clamp(index, 0, Count()), item);
  Changed();
}

void TConfigList::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
  Changed();
}

bool TConfigList::Remove(const std::string& item) {
  int index = IndexOf(item);
  // A missing item gives -1, which Delete ignores, so no change is reported.
  Delete(index);
  return index >= 0;
}

void TConfigList::Clear() {
  if (items_.empty()) return;
  items_.clear();
  Changed();
}

void TConfigList::Assign(const std::vector<std::string>& items) {
  items_.clear();
  for (const std::string& item : items) {
    if (!sorted_) {
      items_.push_back(item);
      continue;
    }
    auto at = std::lower_bound(items_.begin(), items_.end(), item);
    if (at == items_.end() || *at != item) items_.insert(at, item);
  }
  // Reported once for the whole batch, even when the new items equal the old ones.
  Changed();
}
