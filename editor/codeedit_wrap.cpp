// The editor's side of soft word wrap: rows through the plug-in while it is on.
#include "editor/codeedit.h"

int TCustomCodeEdit::GetDisplayLineCount() const {
  return wordWrapPlugin_ ? wordWrapPlugin_->RowCount() : lines_->Count();
}

// Asks for the row of column 1, the start of the line; values below 1 pass through unchanged.
int TCustomCodeEdit::LineToRow(int line) const {
  return wordWrapPlugin_ && line >= 1 ? BufferToDisplayPos({1, line}).Row : line;
}

int TCustomCodeEdit::RowToLine(int row) const {
  return wordWrapPlugin_ && row >= 1 ? DisplayToBufferPos({1, row}).Line : row;
}

void TCustomCodeEdit::SetWordWrap(bool value) {
  if (value == WordWrap()) return;
  viewport()->update();
  const bool caretVisible = IsCaretVisible();
  // Taken before the plug-in changes, because topLine_ counts rows of the old mode. LineToRow
  // turns the line back into a row of the new mode below.
  const int shownLine = RowToLine(topLine_);
  if (value) {
    wordWrapPlugin_ = std::make_unique<TCodeWordWrapPlugin>(this);
    SetLeftChar(1);
  } else {
    wordWrapPlugin_.reset();
  }
  SetTopLine(LineToRow(shownLine));
  UpdateScrollBars();
  InvalidateGutter();
  if (caretVisible) EnsureCursorPosVisible();
}
