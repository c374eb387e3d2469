// The editor control's view: first row and column, scroll bars, caret placement and shape, the
// blinking caret and the selection bounds.
#include <climits>

#include <QGuiApplication>
#include <QInputMethod>
#include <QScrollBar>

#include "editor/control/codeedit.h"
#include "editor/control/guard.h"

// Scrolling.

void TCustomCodeEdit::SetTopLine(int row) {
  // With 100 rows and 20 in the window the highest top row is 81, or 100 when scrolling past the
  // end is on. The lower bound is applied last: 5 rows give a highest of -14, and the result must
  // still be 1.
  int count = GetDisplayLineCount();
  int highest = (options_ & eoScrollPastEof) ? count : count - linesInWindow_ + 1;
  row = std::max(std::min(row, highest), 1);
  if (row == topLine_) return;
  int rows = topLine_ - row;
  topLine_ = row;
  ScrollViewRows(rows);
  UpdateScrollBars();
  UpdateCaret();
  StatusChanged(scTopLine);
}

// Near moves blit the rows still in view and repaint only the rows that come into view; the
// caret drawn on the moved pixels is repainted where they went. Far jumps, and moves while lines
// are changing (their invalid areas wait in old positions), repaint everything.
void TCustomCodeEdit::ScrollViewRows(int rows) {
  QWidget* view = viewport();
  if (std::abs(rows) >= linesInWindow_ || lineHeight_ <= 0 || !view->isVisible() ||
      (stateFlags_ & esLinesChanging)) {
    view->update();
    return;
  }
  int dy = rows * lineHeight_;
  view->scroll(0, dy, view->rect());
  if (!caretShownRect_.isEmpty()) view->update(caretShownRect_.translated(0, dy));
}

void TCustomCodeEdit::SetLeftChar(int column) {
  int highest;
  // In the unlimited case, leaving room for charsInWindow_ keeps the sum leftChar_ +
  // charsInWindow_ below from overflowing an int.
  if (options_ & eoScrollPastEol) {
    highest = (options_ & eoAutoSizeMaxScrollWidth) ? INT_MAX - charsInWindow_
                                                    : HorizontalRange() - charsInWindow_ + 1;
  } else {
    int longest = HorizontalRange();
    highest = longest > charsInWindow_ ? longest - charsInWindow_ + 1 : 1;
  }
  column = wordWrapPlugin_ ? 1 : std::max(std::min(column, highest), 1);
  if (column == leftChar_) return;
  leftChar_ = column;
  InvalidateLines(-1, -1);
  if ((options_ & eoScrollPastEol) && (options_ & eoAutoSizeMaxScrollWidth) &&
      maxScrollWidth_ < leftChar_ + charsInWindow_)
    maxScrollWidth_ = leftChar_ + charsInWindow_;
  else
    UpdateScrollBars();
  UpdateCaret();
  StatusChanged(scLeftChar);
}

void TCustomCodeEdit::SetGutterWidth(int pixels) {
  pixels = std::max(pixels, 0);
  if (pixels == gutterWidth_) return;
  gutterWidth_ = pixels;
  // Two pixels beside the gutter are not used for text: a viewport of 842, a gutter of 40 and
  // characters of 8 give 100 columns. The check avoids dividing by a width of 0.
  if (charWidth_ > 0)
    charsInWindow_ = std::max(viewport()->width() - gutterWidth_ - 2, 0) / charWidth_;
  // The plugin reads the new charsInWindow_, and the scroll bars depend on the rows it yields, so
  // this order matters.
  if (wordWrapPlugin_) wordWrapPlugin_->Reset();
  UpdateScrollBars();
  viewport()->update();
}

namespace {

// Shows the bar with its range, page and position, signals blocked so that nothing scrolls back.
void SetBar(QScrollBar* bar, int range, int page, int position) {
  QSignalBlocker blocker(bar);
  // The maximum is the highest first position: range 100 and page 20 give 81, the same limit as in
  // SetTopLine.
  bar->setRange(1, std::max(range - page + 1, 1));
  bar->setPageStep(std::max(page, 1));
  bar->setSingleStep(1);
  bar->setValue(position);
  bar->setEnabled(page < range || position > 1);
}

Qt::ScrollBarPolicy BarPolicy(bool wanted, bool hideUnneeded, bool needed) {
  if (!wanted || (hideUnneeded && !needed)) return Qt::ScrollBarAlwaysOff;
  return Qt::ScrollBarAlwaysOn;
}

}  // namespace

void TCustomCodeEdit::UpdateScrollBars() {
  // A locked or nested call leaves just a mark. Changing a policy can resize the viewport and lead
  // back here, which updatingScrollBars_ stops from recursing; the mark is cleared before the
  // work, so one set by a nested call survives it.
  if (paintLock_ > 0 || updatingScrollBars_) {
    stateFlags_ |= esScrollBarsDirty;
    return;
  }
  stateFlags_ &= ~esScrollBarsDirty;
  updatingScrollBars_ = true;
  bool hideUnneeded = options_ & eoHideShowScrollbars;
  int hRange = HorizontalRange();
  int vRange = GetDisplayLineCount();
  // 100 rows and 20 in the window make 119, from which SetBar gets a maximum of 100, so the last
  // row can become the top row.
  if (options_ & eoScrollPastEof) vRange += linesInWindow_ - 1;
  vRange = std::max(vRange, 1);
  // Setting a policy lays the bars out again, even the same one: only changes are set.
  Qt::ScrollBarPolicy horizontal =
      BarPolicy(!wordWrapPlugin_ && (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth),
                hideUnneeded, charsInWindow_ < hRange);
  Qt::ScrollBarPolicy vertical = BarPolicy(scrollBars_ == ssVertical || scrollBars_ == ssBoth,
                                           hideUnneeded, linesInWindow_ < vRange);
  if (horizontal != horizontalScrollBarPolicy()) setHorizontalScrollBarPolicy(horizontal);
  if (vertical != verticalScrollBarPolicy()) setVerticalScrollBarPolicy(vertical);
  SetBar(horizontalScrollBar(), hRange, charsInWindow_, leftChar_);
  SetBar(verticalScrollBar(), vRange, linesInWindow_, topLine_);
  updatingScrollBars_ = false;
}

int TCustomCodeEdit::HorizontalRange() const {
  int longest = lines_->GetLongestLineLength();
  // Past line ends the column after the widest line, where its end leaves the caret, shows too.
  return (options_ & eoScrollPastEol) ? std::max(maxScrollWidth_, longest + 1)
                                      : std::max(longest, 1);
}

void TCustomCodeEdit::scrollContentsBy(int, int) {
  RunGuarded([this] {
    // Both bars are read and the deltas ignored, since the setters return at once for an unchanged
    // position. SetBar blocks signals, so updating the bars from here does not scroll again.
    SetLeftChar(horizontalScrollBar()->value());
    SetTopLine(verticalScrollBar()->value());
  });
}

void TCustomCodeEdit::SetScrollBars(TScrollStyle value) {
  if (value == scrollBars_) return;
  scrollBars_ = value;
  UpdateScrollBars();
  viewport()->update();
}

// Caret placement.

void TCustomCodeEdit::PlaceCaretEx(bool ensureVisible, const TBufferCoord& point) {
  caretAtRowEnd_ = false;
  DoOnPaintTransient(ttBefore);
  // The scope guard fires ttAfter on the early return too, so the ttBefore above gets its pair.
  TScopeExit after([this] { DoOnPaintTransient(ttAfter); });
  TBufferCoord p = point;
  bool pastEol = options_ & eoScrollPastEol;
  int highest = wordWrapPlugin_ ? INT_MAX : maxScrollWidth_ + 1;
  p.Line = std::min(p.Line, lines_->Count());
  if (p.Line < 1) {
    p.Line = 1;
    if (!pastEol) highest = 1;
  } else {
    // Past the line's end the width limit applies; inside the line the caret reaches every char.
    int lineEnd = static_cast<int>(lines_->Get(p.Line - 1).size()) + 1;
    highest = pastEol ? std::max(highest, lineEnd) : lineEnd;
  }
  if (p.Char > highest && !(pastEol && (options_ & eoAutoSizeMaxScrollWidth))) p.Char = highest;
  p.Char = std::max(p.Char, 1);
  // The caret stands before a character, never inside its bytes. Keys and the mouse step by
  // whole clusters; a place inside one (undo, a search hit, a caller) is kept as it is.
  if (p.Line >= 1 && p.Line <= lines_->Count())
    p.Char = CodePointIndexStart(lines_->Get(p.Line - 1), p.Char);
  if (p == CaretXY()) {
    UpdateLastCaretX();
    return;
  }
  BeginUpdate();
  if (p.Char != caretX_) {
    caretX_ = p.Char;
    StatusChanged(scCaretX);
  }
  if (p.Line != caretY_) {
    if (activeLineColor_ != clNone) {
      InvalidateLines(caretY_, caretY_);
      InvalidateLines(p.Line, p.Line);
    }
    caretY_ = p.Line;
    StatusChanged(scCaretY);
  }
  UpdateLastCaretX();
  if (ensureVisible) EnsureCursorPosVisible();
  stateFlags_ |= esCaretDirty | esScrollBarsDirty;
  EndUpdate();
}

void TCustomCodeEdit::SetCaretXY(const TBufferCoord& p) {
  BeginUpdate();
  StatusChanged(scSelection);
  PlaceCaretEx(true, p);
  // The old selection has to be invalidated before the bounds collapse, as afterwards its extent
  // is lost. The bounds take CaretXY(), not p, because PlaceCaretEx may have moved the point.
  if (SelAvail()) InvalidateSelection();
  blockBegin_ = blockEnd_ = CaretXY();
  EndUpdate();
}

void TCustomCodeEdit::UpdateLastCaretX() {
  caretSteppedAside_ = false;
  lastCaretX_ = GetDisplayXY().Column;
}

bool TCustomCodeEdit::IsCaretVisible() const {
  // The bounds include one column and one row past the full ones, so a caret just after the last
  // whole column counts as visible.
  TDisplayPoint p = GetDisplayXY();
  return p.Column >= leftChar_ && p.Column <= leftChar_ + charsInWindow_ && p.Row >= topLine_ &&
         p.Row <= topLine_ + linesInWindow_;
}

void TCustomCodeEdit::EnsureCursorPosVisibleEx(bool forceToMiddle) {
  BeginUpdate();
  TDisplayPoint p = GetDisplayXY();
  // With 80 columns from 1, a caret in column 100 makes column 21 the first. When the caret
  // already fits, the setters still run with the current values to apply their limits again, for
  // example after the text has shrunk.
  if (p.Column < leftChar_)
    SetLeftChar(p.Column);
  else if (p.Column >= leftChar_ + charsInWindow_ && charsInWindow_ > 0)
    SetLeftChar(p.Column - charsInWindow_ + 1);
  else
    SetLeftChar(leftChar_);
  if (forceToMiddle) {
    // Row 50 in a window of 20 gives top row 41, about the middle, while the plain branch below
    // would give 31. A row already in view is not centred.
    if (p.Row < topLine_ || p.Row > topLine_ + linesInWindow_ - 1)
      SetTopLine(p.Row - (linesInWindow_ - 1) / 2);
  } else if (p.Row < topLine_) {
    SetTopLine(p.Row);
  } else if (p.Row > topLine_ + linesInWindow_ - 1) {
    SetTopLine(p.Row - linesInWindow_ + 1);
  } else {
    SetTopLine(topLine_);
  }
  EndUpdate();
}

void TCustomCodeEdit::SetActiveLineColor(TColor value) {
  if (value == activeLineColor_) return;
  activeLineColor_ = value;
  InvalidateLines(caretY_, caretY_);
}

// The caret: drawn by the control and blinking while shown.

void TCustomCodeEdit::InitializeCaret() {
  TCodeEditCaretType shape = insertMode_ ? insertCaret_ : overwriteCaret_;
  int w = charWidth_, h = lineHeight_;
  // UpdateCaret adds 1 to the vertical offset, so at a line height of 16 the vertical line and the
  // block, 14 high, leave one pixel free above and below. The vertical line is shifted one pixel
  // left of its character.
  switch (shape) {
    case ctVerticalLine:
      caretSize_ = QSize(2, h - 2);
      caretOffset_ = QPoint(-1, 0);
      break;
    case ctHorizontalLine:
      caretSize_ = QSize(w, 2);
      caretOffset_ = QPoint(0, h - 2);
      break;
    case ctHalfBlock:
      caretSize_ = QSize(w, (h - 2) / 2);
      caretOffset_ = QPoint(0, (h - 2) / 2);
      break;
    case ctBlock:
      caretSize_ = QSize(w, h - 2);
      caretOffset_ = QPoint(0, 0);
      break;
  }
  HideCaretNow();
  if (hasFocus() || alwaysShowCaret_) UpdateCaret();
}

void TCustomCodeEdit::UpdateCaret() {
  if (paintLock_ > 0 || !(hasFocus() || alwaysShowCaret_)) {
    stateFlags_ |= esCaretDirty;
    return;
  }
  stateFlags_ &= ~esCaretDirty;
  TDisplayPoint shown = GetDisplayXY();
  // With word wrap a caret beyond the window's width is shown just after the last column, as the
  // view cannot scroll sideways to it.
  if (wordWrapPlugin_ && charsInWindow_ > 0)
    shown.Column = std::min(shown.Column, charsInWindow_ + 1);
  QPoint at = DisplayToPixel(shown) + caretOffset_ + QPoint(0, 1);
  QRect rect(at, caretSize_);
  bool inside = at.x() >= gutterWidth_ && viewport()->rect().contains(at);
  if (!inside || (options_ & eoNoCaret)) {
    HideCaretNow();
    caretRect_ = rect;
    return;
  }
  // The old place is repainted before caretRect_ moves on, or the previous caret would stay on
  // screen.
  if (rect != caretRect_ || !(stateFlags_ & esCaretShown)) viewport()->update(caretRect_);
  caretRect_ = rect;
  stateFlags_ |= esCaretShown;
  // Restarting the blink in its visible half keeps the caret steady while it is being moved.
  caretBlinkOn_ = true;
  caretTimer_.start();
  viewport()->update(caretRect_);
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void TCustomCodeEdit::HideCaretNow() {
  if (!(stateFlags_ & esCaretShown)) return;
  stateFlags_ &= ~esCaretShown;
  caretTimer_.stop();
  viewport()->update(caretShownRect_);
  viewport()->update(caretRect_);
}

void TCustomCodeEdit::BlinkCaret() {
  caretBlinkOn_ = !caretBlinkOn_;
  viewport()->update(caretRect_);
}

void TCustomCodeEdit::SetAlwaysShowCaret(bool value) {
  if (value == alwaysShowCaret_) return;
  alwaysShowCaret_ = value;
  if (hasFocus()) return;
  if (value)
    InitializeCaret();
  else
    HideCaretNow();
}

// Selection bounds.

TBufferCoord TCustomCodeEdit::ClampBufferPoint(TBufferCoord p) const {
  p.Line = std::clamp(p.Line, 1, std::max(lines_->Count(), 1));
  int length = static_cast<int>(lines_->Get(p.Line - 1).size());
  // A maxScrollWidth_ of 1024 allows char 1025, and more if the line itself is longer. Without
  // eoScrollPastEol no upper limit is applied here; ClampBlockPoint adds one for normal
  // selections.
  if (options_ & eoScrollPastEol)
    p.Char = std::clamp(p.Char, 1, std::max(maxScrollWidth_, length) + 1);
  else
    p.Char = std::max(p.Char, 1);
  p.Char = CodePointIndexStart(lines_->Get(p.Line - 1), p.Char);
  return p;
}

TBufferCoord TCustomCodeEdit::ClampBlockPoint(TBufferCoord p) const {
  p = ClampBufferPoint(p);
  if (activeSelectionMode_ == smNormal)
    p.Char = std::min(p.Char, static_cast<int>(lines_->Get(p.Line - 1).size()) + 1);
  return p;
}

// Collapses the selection onto p, so the beginning has to be set before the end.
void TCustomCodeEdit::SetBlockBegin(TBufferCoord p) {
  activeSelectionMode_ = selectionMode_;
  p = ClampBlockPoint(p);
  if (SelAvail()) {
    InvalidateSelection();
    InvalidateLines(p.Line, p.Line);
  }
  bool changed = blockBegin_ != p || blockEnd_ != p;
  blockBegin_ = blockEnd_ = p;
  if (changed) StatusChanged(scSelection);
}

void TCustomCodeEdit::SetBlockEnd(TBufferCoord p) {
  if (options_ & eoNoSelection) return;
  activeSelectionMode_ = selectionMode_;
  p = ClampBlockPoint(p);
  if (p == blockEnd_) return;
  // In a column selection a new column moves the edge in every row of the block, so all of it is
  // repainted; otherwise the lines between the old and the new end are enough.
  if (activeSelectionMode_ == smColumn && ShownColumn(p) != ShownColumn(blockEnd_))
    InvalidateLines(std::min({blockBegin_.Line, blockEnd_.Line, p.Line}),
                    std::max({blockBegin_.Line, blockEnd_.Line, p.Line}));
  else
    InvalidateLines(blockEnd_.Line, p.Line);
  blockEnd_ = p;
  StatusChanged(scSelection);
}

void TCustomCodeEdit::SetCaretAndSelection(const TBufferCoord& caret, const TBufferCoord& begin,
                                           const TBufferCoord& end) {
  BeginUpdate();
  // Both block setters reset the active mode to selectionMode_, so it is saved and put back, and
  // the selection is then invalidated in its restored shape.
  TCodeSelectionMode mode = activeSelectionMode_;
  PlaceCaret(caret);
  SetBlockBegin(begin);
  SetBlockEnd(end);
  activeSelectionMode_ = mode;
  InvalidateSelection();
  EndUpdate();
}

void TCustomCodeEdit::SetSelectionMode(TCodeSelectionMode mode) {
  selectionMode_ = mode;
  SetActiveSelectionMode(mode);
  ShowRowsForMode();
}

void TCustomCodeEdit::SetActiveSelectionMode(TCodeSelectionMode mode) {
  if (mode == activeSelectionMode_) return;
  // The same bounds cover different text in another mode, so the area is invalidated both before
  // and after the switch.
  if (SelAvail()) InvalidateSelection();
  activeSelectionMode_ = mode;
  if (SelAvail()) InvalidateSelection();
  ShowRowsForMode();
  StatusChanged(scSelection);
}
