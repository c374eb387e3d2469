#pragma once
// The open folders while a bookmark store is read entry by entry: entries go into the innermost
// open folder. Nesting stops at a fixed depth (deeper folders are added flat and their entries
// join them in the deepest one), so damaged stores cannot exhaust the stack.
#include <vector>

#include "controls/bookmarks/bookmarkentry.h"

class TBookmarkLevels {
 public:
  static constexpr int kMaxDepth = 64;

  explicit TBookmarkLevels(std::vector<TBookmarkEntry>& top) : open_{&top} {}

  void Add(TBookmarkEntry entry) { open_.back()->push_back(std::move(entry)); }
  // Adds the folder and makes it the innermost.
  void Open(TBookmarkEntry folder);
  // Ends the innermost folder; false when the top level ends.
  bool Close();

 private:
  std::vector<std::vector<TBookmarkEntry>*> open_;
  int flat_ = 0;  // folders opened past the depth limit
};
