#pragma once
// Soft word wrap: the display rows of every line of an editor, and the mapping between
// (display column, line) and (column, row). Rows wrap the tab-expanded line at the window's
// width, early at a break character when the row stays longer than two thirds of it.
#include <cstdint>
#include <string>
#include <vector>

#include "editor/buffer/types.h"
#include "editor/control/plugin.h"

class TCustomCodeEdit;

class TCodeWordWrapPlugin : public ICodeEditBufferPlugin {
 public:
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
  // Row lengths of one line (0-based index).
  std::vector<int> LineRows(int index) const;

 private:
  int FirstRowOf(int index) const { return index == 0 ? 0 : lineRowEnds_[index - 1]; }
  // The rows of a line into rowBuffer_.
  void WrapLine(int index);
  // Re-wraps a line in place; the change in rows.
  int RewrapLine(int index);

  TCustomCodeEdit* owner_;
  std::vector<std::int32_t> lineRowEnds_;  // per line: rows of it and the lines before
  std::vector<std::uint8_t> rowWidths_;
  int wrappedLineCount_ = 0;
  int wrapWidth_ = 0;
  int minBreakWidth_ = 1;
  TCharSet breakChars_;
  std::vector<std::uint8_t> rowBuffer_;
  std::string expanded_;
};
