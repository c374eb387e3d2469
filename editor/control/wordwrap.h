#pragma once
// Soft word wrap: the display rows of every line of an editor, and the mapping between
// (display column, line) and (column, row). Rows wrap the tab-expanded line at the window's
// width, early at a break character when the row stays longer than two thirds of it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/buffer/lines.h"
#include "editor/buffer/types.h"
#include "editor/control/narrowline.h"
#include "editor/control/plugin.h"

class TCustomCodeEdit;

class TCodeWordWrapPlugin : public ICodeEditBufferPlugin {
 public:
  // A line of at least these bytes is wrapped again from a change on, not from its start.
  static constexpr std::size_t kTailWrappedLine = 64 << 10;

  explicit TCodeWordWrapPlugin(TCustomCodeEdit* owner);

  TDisplayPoint BufferToDisplayPos(const TDisplayPoint& p) const override;
  TDisplayPoint DisplayToBufferPos(const TDisplayPoint& p) const override;
  int RowCount() const override {
    return wrappedLineCount_ == 0 ? 0 : lineRowEnds_[wrappedLineCount_ - 1];
  }
  int GetRowLength(int row) const override;
  int LinesInserted(int index, int count) override;
  int LinesDeleted(int index, int count) override;
  int LinesPut(int index, int count) override;
  void DisplayChanged() override;
  void Reset() override;

  int WrapWidth() const { return wrapWidth_; }
  int WrappedLineCount() const { return wrappedLineCount_; }
  // How many bytes of lines were narrowed to wrap them.
  std::uint64_t NarrowedBytes() const { return narrower_.NarrowedBytes(); }
  // How many rows were wrapped, not taken over from before a change.
  std::uint64_t WrappedRows() const { return wrappedRows_; }
  // Row lengths of one line (0-based index).
  std::vector<int> LineRows(int index) const;

 private:
  int FirstRowOf(int index) const { return index == 0 ? 0 : lineRowEnds_[index - 1]; }
  // The rows of a line into rowBuffer_. The wrap reads the line by display column as it would be
  // with its tabs expanded, without expanding them.
  void WrapLine(int index);
  // The tabs of the line narrowed last, of `length` bytes, into tabs_; its expanded length.
  int ExpandTabs(int length);
  // The highest column in (to, from] holding a break character, or -1; `tab` counts the tabs
  // that begin at or before `from`.
  int LastBreak(std::string_view text, int from, int to, int tab) const;
  // Whether the column, outside tabs (`tab` counts those that begin at or before it), is the
  // right half of a wide cluster.
  bool IsRightHalf(std::string_view text, int column, int tab) const;
  // A line's rows before a change, which the rows wrapped again after it meet: from the column
  // Settled on the text is the old one moved by Shift columns, so a new row that starts there or
  // later, where an old row started before the move, begins the old rows from that one on.
  struct TOldRows {
    // The next old row in rowWidths_ and the column where it started, and the end of the line's
    // old rows there.
    int Row, Start, End;
    // Columns of the changed line.
    int Settled, Shift;
  };
  // Appends the old rows from the one the move puts at column, when there is one; whether so.
  bool MeetOldRows(TOldRows& old, int column);
  // The rows of the narrowed text of n columns after those in rowBuffer_, from its column start
  // (a row's start) on to its end; with old, only up to a row that meets the old rows, which then
  // follow.
  void WrapRows(std::string_view text, int n, int start = 0, TOldRows* old = nullptr);
  // The rows of the long line without tabs narrowed last into rowBuffer_ after a change in it:
  // the change is narrowed into the kept narrowed line, the rows before those the change may
  // move are kept, and the rows from there on are wrapped until they meet the old ones. False,
  // leaving the rows, for another line.
  bool WrapLineTail(int index, const TCodeEditStringList::TLineEdit& edit);
  // Re-wraps a line in place, after the change edit when there is one; the change in rows.
  int RewrapLine(int index, const TCodeEditStringList::TLineEdit* edit = nullptr);

  TCustomCodeEdit* owner_;
  std::vector<std::int32_t> lineRowEnds_;  // per line: rows of it and the lines before
  std::vector<std::uint8_t> rowWidths_;
  int wrappedLineCount_ = 0;
  int wrapWidth_ = 0;
  int minBreakWidth_ = 1;
  TCharSet breakChars_;
  std::vector<std::uint8_t> rowBuffer_;
  // A tab of the line being wrapped: the columns it fills and its byte.
  struct TTab {
    int Column, Stop, Raw;
  };
  std::vector<TTab> tabs_;
  char tabByte_ = '\t';  // what a tab expands to
  TLineNarrower narrower_;
  // The narrowed text of the long line without tabs wrapped last, and its index (-1: none).
  std::string narrowed_;
  int narrowedLine_ = -1;
  std::uint64_t wrappedRows_ = 0;
};
