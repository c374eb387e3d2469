#pragma once
// The most recently chosen entries of a flat combo box, most recent first, each once.
#include <vector>

class TbxfMRUList {
 public:
  int Count() const { return static_cast<int>(entries_.size()); }
  int Entry(int row) const { return entries_[row]; }
  // The row holding entry, or -1.
  int RowOf(int entry) const;
  // Moves entry to the front.
  void Promote(int entry);
  // Drops the oldest entries beyond count.
  void CutTo(int count);
  // Forgets the entries at `count` and after, which the list no longer holds.
  void DropEntriesFrom(int count);
  void Clear() { entries_.clear(); }

 private:
  std::vector<int> entries_;
};
