/*
 * Changes marks and the list that owns them, and calls OnChange so that a listener can repaint. A
 * mark's image and line setters stay silent while it is hidden; the list has its own OnChange,
 * separate from those of its marks.
 */
#include "editor/buffer/marks.h"

#include <algorithm>

#include "editor/buffer/types.h"

void TCodeEditMark::SetImageIndex(int value) {
  imageIndex_ = value;
  if (visible_) Changed();
}

void TCodeEditMark::SetLine(int value) {
  if (value == line_ || !visible_ || !OnChange) {
    line_ = value;
    return;
  }
  // The handler gets no arguments and can only read Line(), so it must run while the old line is
  // still set. Moving from 3 to 7 fires at 3 and again at 7; moving from 0 to 7 fires once.
  if (line_ > 0) Changed();
  line_ = value;
  if (line_ > 0) Changed();
}

void TCodeEditMark::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  // Fires on hiding too, so the row can be drawn without the mark.
  Changed();
}

void TCodeEditMark::SetUseBuiltInImage(bool value) {
  useBuiltInImage_ = value;
  if (visible_) Changed();
}

int TCodeEditMarkList::Add(std::unique_ptr<TCodeEditMark> mark) {
  marks_.push_back(std::move(mark));
  Changed();
  return Count() - 1;
}

void TCodeEditMarkList::Delete(int index) {
  if (index < 0 || index >= Count()) throw EListError(ListIndexError(index));
  marks_.erase(marks_.begin() + index);
}

int TCodeEditMarkList::Remove(TCodeEditMark* mark) {
  auto it = std::find_if(marks_.begin(), marks_.end(),
                         [mark](const auto& item) { return item.get() == mark; });
  int index = it == marks_.end() ? -1 : static_cast<int>(it - marks_.begin());
  // For a mark not found the index is -1, so Delete throws and Changed is not reached.
  Delete(index);
  Changed();
  return index;
}

void TCodeEditMarkList::Clear() {
  marks_.clear();
  Changed();
}

TCodeEditMark* TCodeEditMarkList::Items(int index) const {
  if (index < 0 || index >= Count()) throw EListError(ListIndexError(index));
  return marks_[static_cast<size_t>(index)].get();
}

void TCodeEditMarkList::CollectLineMarks(int line, TCodeEditLineMarks& marks) const {
  marks.fill(nullptr);
  size_t found = 0;
  for (const auto& mark : marks_) {
    // Marks of the line beyond the array's size are left out.
    if (found == marks.size()) break;
    if (mark->Line() == line) marks[found++] = mark.get();
  }
}
