/*
 * Splits the editor's lines into display rows that fit the window and converts positions between
 * the two. Row widths lie end to end in rowWidths_, and lineRowEnds_ holds for each line the index
 * after its last row: a line of 10 columns and one wrapped into 75 and 25 give {10, 75, 25} and
 * {1, 3}. Reset builds both lists; later notifications splice changed lines in through rowBuffer_
 * and report how many rows came or went. Insertions and replacements read the owner's text, so it
 * must already hold the new lines.
 */
#include "editor/control/wordwrap.h"

#include <algorithm>
#include <cassert>
#include <numeric>
#include <stdexcept>
#include <string_view>

#include "editor/control/codeedit.h"
#include "platform/text/utf8clusters.h"

TCodeWordWrapPlugin::TCodeWordWrapPlugin(TCustomCodeEdit* owner) : owner_(owner) {
  if (!owner) throw std::runtime_error("Owner of TCodeWordWrapPlugin must be a TCustomCodeEdit");
  Reset();
}

void TCodeWordWrapPlugin::Reset() {
  // Row widths are stored in one byte, hence the limit of 255. A width of 80 gives a
  // minBreakWidth_ of 54, so breaks are sought in roughly the last third of a row.
  wrapWidth_ = std::min(owner_->CharsInWindow(), 255);
  minBreakWidth_ = std::max(wrapWidth_ - wrapWidth_ / 3, 1);
  if (owner_->Highlighter()) {
    breakChars_ = ~owner_->Highlighter()->GetIdentifierChars();
  } else {
    breakChars_.reset();
    for (int c = 0; c <= 32; ++c) breakChars_.set(c);
  }
  // A right half is the second column of a wide cluster; a break there would cut the cluster in
  // two.
  breakChars_.reset(static_cast<unsigned char>(kRightHalf));
  const int count = owner_->Lines().Count();
  narrowedLine_ = -1;
  lineRowEnds_.clear();
  rowWidths_.clear();
  if (count == 0 || wrapWidth_ == 0) {
    wrappedLineCount_ = 0;
    lineRowEnds_.shrink_to_fit();
    rowWidths_.shrink_to_fit();
    return;
  }
  lineRowEnds_.reserve(count);
  for (int i = 0; i < count; ++i) {
    WrapLine(i);
    rowWidths_.insert(rowWidths_.end(), rowBuffer_.begin(), rowBuffer_.end());
    lineRowEnds_.push_back(static_cast<std::int32_t>(rowWidths_.size()));
  }
  wrappedLineCount_ = count;
}

void TCodeWordWrapPlugin::DisplayChanged() {
  if (owner_->CharsInWindow() != wrapWidth_) Reset();
}

// Tabs() belongs to the text narrowed last, so this has to follow Narrow. For "ab", a tab and "c"
// at tab width 8, the tab spans columns 2 to 7, "c" lands in column 8 and the result is 9.
int TCodeWordWrapPlugin::ExpandTabs(int length) {
  const int tabWidth = owner_->TabWidth();
  tabs_.clear();
  int column = 0;
  int raw = 0;
  for (const int tab : narrower_.Tabs()) {
    column += tab - raw;
    const int stop = tabWidth < 2 ? column + 1 : column + tabWidth - column % tabWidth;
    tabs_.push_back({column, stop, tab});
    column = stop;
    raw = tab + 1;
  }
  return column + length - raw;
}

// Searches backwards from the row's limit. The break character found opens the next row, as its
// column becomes the end of this one. A tab that is no break character is skipped as a whole.
int TCodeWordWrapPlugin::LastBreak(std::string_view text, int from, int to, int tab) const {
  const bool breaksAtTab = breakChars_[static_cast<unsigned char>(tabByte_)];
  int column = from;
  while (column > to) {
    if (tab > 0 && column < tabs_[tab - 1].Stop) {
      if (breaksAtTab) return column;
      column = tabs_[tab - 1].Column - 1;
      --tab;
      continue;
    }
    const int runStart = tab > 0 ? tabs_[tab - 1].Stop : 0;
    // Turns a column into an index of the unexpanded text. After the tab in the ExpandTabs example
    // it is 2 + 1 - 8 = -5, so column 8 reads index 3.
    const int rawOffset = tab > 0 ? tabs_[tab - 1].Raw + 1 - runStart : 0;
    for (; column > to && column >= runStart; --column)
      if (breakChars_[static_cast<unsigned char>(text[column + rawOffset])]) return column;
  }
  return -1;
}

bool TCodeWordWrapPlugin::IsRightHalf(std::string_view text, int column, int tab) const {
  if (tab > 0 && column < tabs_[tab - 1].Stop) return false;
  const int rawOffset = tab > 0 ? tabs_[tab - 1].Raw + 1 - tabs_[tab - 1].Stop : 0;
  return text[static_cast<size_t>(column + rawOffset)] == kRightHalf;
}

void TCodeWordWrapPlugin::WrapLine(int index) {
  const std::string_view line = owner_->Lines().Get(index);
  const std::string_view text = narrower_.Narrow(line);
  tabByte_ = owner_->TabWidth() < 2 ? ' ' : '\t';
  const int n = ExpandTabs(static_cast<int>(text.size()));
  rowBuffer_.clear();
  WrapRows(text, n);
  // Long lines without tabs keep their narrowed text for WrapLineTail to patch; otherwise a text
  // kept earlier for this line is dropped as stale.
  if (line.size() >= kTailWrappedLine && tabs_.empty()) {
    narrowed_ = narrower_.Take(text);
    narrowedLine_ = index;
  } else if (index == narrowedLine_) {
    narrowedLine_ = -1;
  }
}

// Past the change, a new row that starts where an old one did, allowing for the shift, continues
// exactly like it, so the remaining widths are copied. With one column inserted, a new start at
// 151 meets an old one at 150.
bool TCodeWordWrapPlugin::MeetOldRows(TOldRows& old, int column) {
  if (column < old.Settled) return false;
  while (old.Row < old.End && old.Start + old.Shift < column) old.Start += rowWidths_[old.Row++];
  if (old.Row == old.End || old.Start + old.Shift != column) return false;
  rowBuffer_.insert(rowBuffer_.end(), rowWidths_.begin() + old.Row, rowWidths_.begin() + old.End);
  return true;
}

void TCodeWordWrapPlugin::WrapRows(std::string_view text, int n, int start, TOldRows* old) {
  int tab = 0;  // the tabs that begin at or before the row's limit
  while (start + wrapWidth_ < n) {
    const int limit = start + wrapWidth_;
    while (tab < static_cast<int>(tabs_.size()) && tabs_[tab].Column <= limit) ++tab;
    // At width 80 the columns 80 down to 55 of the row are tried, so a space in column 40 is
    // passed over.
    const int found = LastBreak(text, limit, start + minBreakWidth_, tab);
    // Without a break the row ends at its limit, before a wide cluster that the limit would cut.
    const int end = found >= 0 ? found : limit - (IsRightHalf(text, limit, tab) ? 1 : 0);
    rowBuffer_.push_back(static_cast<std::uint8_t>(end - start));
    ++wrappedRows_;
    start = end;
    if (old && MeetOldRows(*old, start)) return;
  }
  // An empty line still takes one row, of width 0.
  if (start < n || n == 0) rowBuffer_.push_back(static_cast<std::uint8_t>(n - start));
}

bool TCodeWordWrapPlugin::WrapLineTail(int index, const TCodeEditStringList::TLineEdit& edit) {
  const TCodeEditStringList& lines = owner_->Lines();
  const std::string_view line = lines.Get(index);
  const auto fromByte = static_cast<size_t>(edit.FromByte);
  const auto endByte = static_cast<size_t>(edit.EndByte);
  TOldRows old{FirstRowOf(index), 0, lineRowEnds_[index], 0, 0};
  const int oldWidth =
      std::accumulate(rowWidths_.begin() + old.Row, rowWidths_.begin() + old.End, 0);
  // The kept narrowed text is the line's before the change, which added no tab.
  if (index != narrowedLine_ || static_cast<int>(narrowed_.size()) != oldWidth ||
      line.size() < kTailWrappedLine ||
      line.substr(fromByte, endByte - fromByte).find('\t') != std::string_view::npos)
    return false;
  const auto columnOf = [&](size_t byte) {
    return lines.ColumnOfCharIndex(index, static_cast<int>(byte) + 1) - 1;
  };
  // The clusters from a boundary before the change up to a firm one after it are narrowed
  // again; the text after it is the old one moved by the change in the line's width.
  const size_t measuredByte = utf8::BoundaryBefore(line, fromByte);
  const size_t settledByte = utf8::FirmBoundaryAfter(line, endByte);
  const int measuredColumn = columnOf(measuredByte);
  // Settled counts in new columns and Shift is the line's growth. Taking the shift off gives the
  // old columns to replace: from 49 to 52 with a shift of 1, 2 old columns make way for 3 new
  // ones.
  old.Settled = columnOf(settledByte);
  old.Shift = columnOf(line.size()) - oldWidth;
  narrowed_.replace(static_cast<size_t>(measuredColumn),
                    static_cast<size_t>(old.Settled - old.Shift - measuredColumn),
                    narrower_.Narrow(line.substr(measuredByte, settledByte - measuredByte)));
  // A row whose limit lies before the first column the change may move keeps its end.
  const int changedColumn = columnOf(fromByte);
  rowBuffer_.clear();
  // At width 80, with rows of 75 and a change in column 200, the rows starting at 0 and 75 stay
  // and wrapping resumes at 150. The last row is never skipped, since it may have to take in added
  // text.
  for (; old.Row < old.End - 1 && old.Start + wrapWidth_ < changedColumn; ++old.Row) {
    rowBuffer_.push_back(rowWidths_[static_cast<size_t>(old.Row)]);
    old.Start += rowWidths_[static_cast<size_t>(old.Row)];
  }
  // WrapRows would otherwise apply tab stops left from another line.
  tabs_.clear();
  WrapRows(narrowed_, static_cast<int>(narrowed_.size()), old.Start, &old);
  return true;
}

int TCodeWordWrapPlugin::RewrapLine(int index, const TCodeEditStringList::TLineEdit* edit) {
  if (!edit || !WrapLineTail(index, *edit)) WrapLine(index);
  const int first = FirstRowOf(index);
  const int oldCount = lineRowEnds_[index] - first;
  const int newCount = static_cast<int>(rowBuffer_.size());
  auto at = rowWidths_.begin() + first;
  if (newCount > oldCount)
    rowWidths_.insert(at + oldCount, newCount - oldCount, 0);
  else
    rowWidths_.erase(at + newCount, at + oldCount);
  // The insert or erase may have invalidated at, so the position is computed afresh.
  std::copy(rowBuffer_.begin(), rowBuffer_.end(), rowWidths_.begin() + first);
  const int delta = newCount - oldCount;
  if (delta != 0)
    for (int i = index; i < wrappedLineCount_; ++i) lineRowEnds_[i] += delta;
  return delta;
}

int TCodeWordWrapPlugin::LinesInserted(int index, int count) {
  if (wrapWidth_ == 0) return 0;
  assert(index >= 0 && count >= 1 && index <= wrappedLineCount_);
  // New lines start with zero rows, their end being their own beginning, so RewrapLine finds no
  // old rows to replace.
  lineRowEnds_.insert(lineRowEnds_.begin() + index, count, FirstRowOf(index));
  wrappedLineCount_ += count;
  if (narrowedLine_ >= index) narrowedLine_ += count;
  int delta = 0;
  for (int i = index; i < index + count; ++i) delta += RewrapLine(i);
  return delta;
}

int TCodeWordWrapPlugin::LinesDeleted(int index, int count) {
  if (wrapWidth_ == 0) return 0;
  assert(index >= 0 && count >= 1 && index + count <= wrappedLineCount_);
  const int first = FirstRowOf(index);
  // Counted before the lists are cut. The result is the positive number of rows removed, not a
  // signed change as from LinesPut.
  const int removed = lineRowEnds_[index + count - 1] - first;
  rowWidths_.erase(rowWidths_.begin() + first, rowWidths_.begin() + first + removed);
  lineRowEnds_.erase(lineRowEnds_.begin() + index, lineRowEnds_.begin() + index + count);
  wrappedLineCount_ -= count;
  for (int i = index; i < wrappedLineCount_; ++i) lineRowEnds_[i] -= removed;
  if (narrowedLine_ >= index + count)
    narrowedLine_ -= count;
  else if (narrowedLine_ >= index)
    narrowedLine_ = -1;
  return removed;
}

int TCodeWordWrapPlugin::LinesPut(int index, int count) {
  if (wrapWidth_ == 0) return 0;
  assert(index >= 0 && count >= 1 && index + count <= wrappedLineCount_);
  // A line typed into is wrapped again from the change on.
  const TCodeEditStringList::TLineEdit& edit = owner_->Lines().EditBeingNotified();
  int delta = 0;
  for (int i = index; i < index + count; ++i)
    delta += RewrapLine(i, edit.Index == i ? &edit : nullptr);
  return delta;
}

int TCodeWordWrapPlugin::GetRowLength(int row) const {
  if (row < 1 || row > RowCount())
    throw std::out_of_range("List index out of bounds (" + std::to_string(row) + ")");
  return rowWidths_[row - 1];
}

std::vector<int> TCodeWordWrapPlugin::LineRows(int index) const {
  return {rowWidths_.begin() + FirstRowOf(index), rowWidths_.begin() + lineRowEnds_[index]};
}

TDisplayPoint TCodeWordWrapPlugin::BufferToDisplayPos(const TDisplayPoint& p) const {
  assert(p.Column >= 1 && p.Row >= 1);
  if (p.Row > wrappedLineCount_) return {p.Column, RowCount() + p.Row - wrappedLineCount_};
  const int first = FirstRowOf(p.Row - 1);
  const int last = lineRowEnds_[p.Row - 1] - 1;
  // With rows of 75 and 25, column 80 gives column 5 of the second row, while column 75 still
  // belongs to the first. A column past the end stays on the last row.
  int sum = 0;
  for (int r = first; r <= last; ++r) {
    sum += rowWidths_[r];
    if (sum >= p.Column) return {rowWidths_[r] + p.Column - sum, r + 1};
  }
  return {rowWidths_[last] + p.Column - sum, last + 1};
}

TDisplayPoint TCodeWordWrapPlugin::DisplayToBufferPos(const TDisplayPoint& p) const {
  const int rows = RowCount();
  if (p.Row > rows) return {p.Column, p.Row + wrappedLineCount_ - rows};
  const int row = p.Row - 1;
  const int line = static_cast<int>(
      std::upper_bound(lineRowEnds_.begin(), lineRowEnds_.begin() + wrappedLineCount_, row) -
      lineRowEnds_.begin());
  const bool lastRow = row == lineRowEnds_[line] - 1;
  // A row that continues is limited to one column past its width; the last row lets the column
  // reach beyond the text. The widths of the line's earlier rows are then added: column 5 after a
  // row of 75 becomes 80.
  int column = std::min(p.Column, lastRow ? wrapWidth_ + 1 : rowWidths_[row] + 1);
  for (int r = FirstRowOf(line); r < row; ++r) column += rowWidths_[r];
  return {column, line + 1};
}
