/*
 * Keeps a stack of pointers to the child lists being filled, with a plain count for folders beyond
 * the limit.
 */
#include "controls/bookmarks/bookmarklevels.h"

void TBookmarkLevels::Open(TBookmarkEntry folder) {
  Add(std::move(folder));
  // The size includes the top level, so 64 folders nest and the 65th only raises flat_, which its
  // Close lowers again. Only the innermost list grows, which keeps the pointers to the outer lists
  // valid.
  if (static_cast<int>(open_.size()) > kMaxDepth)
    ++flat_;
  else
    open_.push_back(&open_.back()->back().Children);
}

bool TBookmarkLevels::Close() {
  if (flat_ > 0) {
    --flat_;
    return true;
  }
  if (open_.size() == 1) return false;
  open_.pop_back();
  return true;
}
