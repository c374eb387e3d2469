// The editor's side of soft word wrap: rows through the plug-in while it is on.
#include "editor/control/codeedit.h"
#include "editor/control/wordwrap.h"

int TCustomCodeEdit::GetDisplayLineCount() const {
  return wordWrapPlugin_ ? wordWrapPlugin_->RowCount() : lines_->Count();
}

// With caretAtRowEnd_ set, a caret that maps to column 1 of a row is shown just past the end of
// the row before: {1, 5} becomes {81, 4} when row 4 is 80 columns long.
TDisplayPoint TCustomCodeEdit::GetDisplayXY() const {
  const TDisplayPoint p = BufferToDisplayPos(CaretXY());
  if (wordWrapPlugin_ && caretAtRowEnd_ && p.Column == 1 && p.Row > 1 &&
      p.Row <= wordWrapPlugin_->RowCount())
    return {wordWrapPlugin_->GetRowLength(p.Row - 1) + 1, p.Row - 1};
  return p;
}

int TCustomCodeEdit::LineToRow(int line) const {
  return wordWrapPlugin_ && line >= 1 ? BufferToDisplayPos({1, line}).Row : line;
}

int TCustomCodeEdit::RowToLine(int row) const {
  return wordWrapPlugin_ && row >= 1 ? DisplayToBufferPos({1, row}).Line : row;
}

void TCustomCodeEdit::SetWordWrap(bool value) {
  wrapWanted_ = value;
  ShowRowsForMode();
}

void TCustomCodeEdit::ShowRowsForMode() {
  const bool columns =
      selectionMode_ == smColumn || (activeSelectionMode_ == smColumn && SelAvail());
  const bool value = wrapWanted_ && !columns;
  if (value == (wordWrapPlugin_ != nullptr)) return;
  viewport()->update();
  const bool caretVisible = IsCaretVisible();
  // topLine_ counts rows of the mode being left, so its line is looked up before the plug-in
  // changes and turned into a row again afterwards.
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

// Column charsInWindow_ + 1, just past the last visible one, is still allowed. Beyond it a set
// caretAtRowEnd_ is dropped first; otherwise the caret is pulled back to that column of its row,
// but only while a change of its line is pending.
void TCustomCodeEdit::KeepWrappedCaretInRow() {
  const TDisplayPoint p = BufferToDisplayPos(CaretXY());
  if (charsInWindow_ <= 0 || p.Column <= charsInWindow_ + 1) return;
  if (caretAtRowEnd_) {
    caretAtRowEnd_ = false;
  } else if (pendingStatusChanges_ & scCaretY) {
    PlaceCaret(DisplayToBufferPos({charsInWindow_ + 1, p.Row}));
    StatusChanged(scCaretX);
    UpdateLastCaretX();
  }
  stateFlags_ |= esCaretDirty;
}
