/*
 * Grows the vector on demand, filling skipped rows with empty rectangles; negative indices are
 * ignored.
 */
#include "flatcombo/rectslist.h"

void TbxfRectsList::StoreRect(int index, const TRect& rect) {
  if (index < 0) return;
  if (index >= Count()) rects_.resize(index + 1);
  rects_[index] = rect;
}

TRect TbxfRectsList::FetchRect(int index) const {
  return index >= 0 && index < Count() ? rects_[index] : TRect{};
}
