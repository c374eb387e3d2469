// Mouse input of the editor: clicks, selecting by dragging with scrolling at the edges, double
// click word selection, the wheel, and dragging text within and between editors.
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWheelEvent>

#include "editor/control/codeedit.h"
#include "editor/control/dragdata.h"
#include "editor/control/guard.h"
#include "platform/files/files.h"
#include "platform/keys/qtkeys.h"
#include "platform/text/wintext.h"

namespace {

// Buttons other than right and middle count as the left one.
TMouseButton ButtonOf(Qt::MouseButton button) {
  if (button == Qt::RightButton) return mbRight;
  if (button == Qt::MiddleButton) return mbMiddle;
  return mbLeft;
}

}  // namespace

// Positions.

void TCustomCodeEdit::SetInternalDisplayXY(const TDisplayPoint& p) {
  BeginUpdate();
  TScopeExit unlock([this] { EndUpdate(); });
  // The position can belong to another row than p's, so the caret is placed first and the test
  // below compares the row it got with the row asked for.
  PlaceCaret(DisplayToBufferPos(p));
  // Past the end of a row that is not the caret's: shown at that row's end.
  if (wordWrapPlugin_ && p.Row >= 1 && p.Row <= wordWrapPlugin_->RowCount() &&
      p.Column > wordWrapPlugin_->GetRowLength(p.Row) && BufferToDisplayPos(CaretXY()).Row != p.Row)
    caretAtRowEnd_ = true;
  UpdateLastCaretX();
}

void TCustomCodeEdit::MoveCaretToPixel(int x, int y) {
  TDisplayPoint p = PixelToDisplayNearest(x, y);
  // A point below the last row goes to the last one; the max keeps the range valid when there are
  // no rows.
  p.Row = std::clamp(p.Row, 1, std::max(GetDisplayLineCount(), 1));
  SetInternalDisplayXY(p);
}

// The start counts as inside and the end as outside: with a normal selection from Char 3 to Char 6
// of one line, 3, 4 and 5 are in it and 6 is not.
bool TCustomCodeEdit::IsPointInSelection(const TBufferCoord& p) const {
  TBufferCoord b = GetSelectionStartPoint(), e = GetSelectionEndPoint();
  if (p.Line < b.Line || p.Line > e.Line || b == e) return false;
  switch (activeSelectionMode_) {
    case smLine:
      return true;
    case smColumn: {  // the bytes the block covers on the line; past its end, by shown columns
      const TBlockColumns block = ColumnBlockColumns(b, e);
      if (p.Char > static_cast<int>(lines_->Get(p.Line - 1).size())) {
        const int column = ShownColumn(p);
        return column >= block.LeftColumn && column < block.RightColumn;
      }
      const TBlockBytes bytes = ColumnBlockBytes(p.Line, block);
      return p.Char >= bytes.FirstByte && p.Char < bytes.EndByte;
    }
    case smNormal:
      if (p.Line == b.Line && p.Char < b.Char) return false;
      return p.Line < e.Line || p.Char < e.Char;
  }
  return false;
}

// Words.

void TCustomCodeEdit::SetWordBlock(TBufferCoord p) {
  p = ClampBufferPoint(p);
  int length = static_cast<int>(lines_->Get(p.Line - 1).size());
  // Char length + 1, just after the last byte, still looks for a word; a point farther right only
  // puts the caret there. In a line of 5 bytes, 7 becomes 6.
  if (p.Char > length + 1) {
    SetCaretXY({length + 1, p.Line});
    return;
  }
  TBufferCoord s = WordStartAt(p), t = WordEndAt(p);
  if (s.Line == t.Line && s.Char < t.Char) SetCaretAndSelection(t, s, t);
}

// Returns an empty string unless both word ends are on one line with something between them. Char
// counts from 1, so a word from 3 to 7 is substr(2, 4).
std::string TCustomCodeEdit::GetWordAtBufferPos(const TBufferCoord& p) const {
  TBufferCoord s = WordStartAt(p), t = WordEndAt(p);
  if (s.Line != t.Line || s.Char >= t.Char) return {};
  return std::string(
      lines_->Get(p.Line - 1)
          .substr(static_cast<size_t>(s.Char - 1), static_cast<size_t>(t.Char - s.Char)));
}

// Mouse buttons.

void TCustomCodeEdit::mousePressEvent(QMouseEvent* event) {
  int x = static_cast<int>(event->position().x()), y = static_cast<int>(event->position().y());
  TShiftState shift = ShiftStateFromQt(event->modifiers());
  bool left = event->button() == Qt::LeftButton, right = event->button() == Qt::RightButton;
  TBufferCoord oldBegin = blockBegin_, oldEnd = blockEnd_;
  bool hadSelection = SelAvail();
  // A text drag needs a selection, so the press point is kept only with one. mouseMoveEvent
  // measures the drag distance from it, and DragOver sends the caret back to it.
  if (left && hadSelection) {
    mouseDownX_ = x;
    mouseDownY_ = y;
  }
  kbdHandler_.RunMouseDownChain(this, ButtonOf(event->button()), shift, x, y);
  TBufferCoord clicked = DisplayToBufferPos(PixelToDisplay(x, y));
  if (right) {
    // Without the option, or on the selection, a right press ends here: this method then leaves
    // caret, selection and focus alone and reports no gutter click.
    if (!(options_ & eoRightMouseMovesCursor) || IsPointInSelection(clicked)) return;
    InvalidateSelection();
    SetBlockBegin(blockBegin_);
    MoveCaretToPixel(x, y);
  } else if (left) {
    MoveCaretToPixel(x, y);
    // The block from before the caret move is put back, so that the hit test and the Shift
    // extension below work on the selection that was clicked.
    blockBegin_ = oldBegin;
    blockEnd_ = oldEnd;
    mouseCaptured_ = true;
    stateFlags_ &= ~esDragPending;
    if (hadSelection && (options_ & eoDragDropEditing) && x >= gutterWidth_ + 2 &&
        selectionMode_ == smNormal && IsPointInSelection(clicked)) {
      // This press may become a click or a drag, so the selection is left alone for now:
      // mouseMoveEvent starts the drag, mouseReleaseEvent carries out the click.
      stateFlags_ |= esDragPending;
    } else if (!(stateFlags_ & esDoubleClicked)) {
      if (shift & ssShift) {
        SetBlockEnd(CaretXY());
      } else {
        if ((options_ & eoAltSetsColumnMode) && activeSelectionMode_ != smLine)
          SetSelectionMode((shift & ssAlt) ? smColumn : smNormal);
        SetBlockBegin(CaretXY());
      }
    }
  }
  if (x < gutterWidth_ + 2) {
    // The right button reports its gutter click on the press, the others on the release.
    if (right)
      DoOnGutterClick(mbRight, x, y);
    else
      stateFlags_ |= esGutterPressed;
  }
  SetFocus();
}

void TCustomCodeEdit::mouseMoveEvent(QMouseEvent* event) {
  int x = static_cast<int>(event->position().x()), y = static_cast<int>(event->position().y());
  lastMousePos_ = {x, y};
  if (mouseCaptured_ && (stateFlags_ & esDragPending)) {
    if (std::abs(x - mouseDownX_) >= QApplication::startDragDistance() ||
        std::abs(y - mouseDownY_) >= QApplication::startDragDistance()) {
      // Cleared before the call, because StartTextDrag returns only when the drag is over.
      stateFlags_ &= ~esDragPending;
      StartTextDrag();
    }
    return;
  }
  if (!mouseCaptured_) UpdateMouseCursor();
  if (!mouseCaptured_ || !(event->buttons() & Qt::LeftButton)) return;
  UpdateDragScroll(x, y);
  TDisplayPoint p = PixelToDisplayNearest(x, y);
  p.Row = std::clamp(p.Row, 1, std::max(GetDisplayLineCount(), 1));
  TDisplayPoint caret = BufferToDisplayPos(CaretXY());
  // On an axis that is being scrolled the caret stays where it is: DragScrollTick moves it at the
  // timer's pace, not with each mouse event.
  if (scrollDeltaX_ != 0) p.Column = caret.Column;
  if (scrollDeltaY_ != 0) p.Row = caret.Row;
  BeginUpdate();
  TScopeExit unlock([this] { EndUpdate(); });
  PlaceCaret(DisplayToBufferPos(p));
  SetBlockEnd(CaretXY());
  if ((stateFlags_ & esGutterPressed) && caretY_ != blockBegin_.Line)
    stateFlags_ |= esGutterDragging;
}

void TCustomCodeEdit::mouseReleaseEvent(QMouseEvent* event) {
  int x = static_cast<int>(event->position().x()), y = static_cast<int>(event->position().y());
  TShiftState shift = ShiftStateFromQt(event->modifiers());
  kbdHandler_.RunMouseUpChain(this, ButtonOf(event->button()), shift, x, y);
  scrollTimer_.stop();
  mouseCaptured_ = false;
  // Press and release must both be over the gutter, so leaving it before letting go cancels the
  // click.
  if ((stateFlags_ & esGutterPressed) && x < gutterWidth_ && event->button() != Qt::RightButton) {
    DoOnGutterClick(ButtonOf(event->button()), x, y);
  } else if ((stateFlags_ & esDragPending) && !(stateFlags_ & esDoubleClicked)) {
    // The press on the selection did not become a drag, so the click it put off is done now.
    MoveCaretToPixel(x, y);
    if (shift & ssShift)
      SetBlockEnd(CaretXY());
    else
      SetBlockBegin(CaretXY());
    stateFlags_ &= ~esDragPending;
  }
  stateFlags_ &= ~(esDoubleClicked | esGutterPressed | esGutterDragging);
}

void TCustomCodeEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->position().x() < gutterWidth_ + 2 || event->button() != Qt::LeftButton) return;
  // The press before the double click has already placed the caret, so the word is looked up
  // there.
  if (!(options_ & eoNoSelection)) SetWordBlock(CaretXY());
  stateFlags_ |= esDoubleClicked;
  // Without the capture, mouse moves before the release don't change the selected word.
  mouseCaptured_ = false;
}

void TCustomCodeEdit::DoOnGutterClick(TMouseButton button, int x, int y) {
  if (!OnGutterClick) return;
  int line = DisplayToBufferPos(PixelToDisplay(x, y)).Line;
  if (line < 1 || line > lines_->Count()) return;
  TCodeEditLineMarks marks{};
  marks_.CollectLineMarks(line, marks);
  TCodeEditMark* clicked = nullptr;
  int offset = 0;
  for (TCodeEditMark* mark : marks) {
    if (!mark) continue;
    // Each mark takes Xoffset() pixels and empty slots take none. With an offset of 12, x from 0
    // to 11 hits the first mark and 12 to 23 the second; beyond the last mark the event gets null.
    offset += bookMarkOptions_.Xoffset();
    if (x < offset) {
      clicked = mark;
      break;
    }
  }
  OnGutterClick(this, button, x, y, line, clicked);
}

void TCustomCodeEdit::UpdateMouseCursor() {
  QPoint at = lastMousePos_;
  Qt::CursorShape cursor = gutter_.Cursor();
  // Over the gutter its own shape is used, and neither OnMouseCursor nor the handler chain is
  // asked.
  if (at.x() >= gutterWidth_) {
    TBufferCoord p = DisplayToBufferPos(PixelToDisplay(at.x(), at.y()));
    bool onSelection = (options_ & eoDragDropEditing) && !mouseCaptured_ && IsPointInSelection(p);
    cursor = onSelection ? Qt::ArrowCursor : Qt::IBeamCursor;
    if (OnMouseCursor) OnMouseCursor(this, p, cursor);
    kbdHandler_.RunMouseCursorChain(this, p, cursor);
  }
  viewport()->setCursor(cursor);
}

// Scrolling while the mouse selects or drags beyond the text area.

void TCustomCodeEdit::UpdateDragScroll(int x, int y) {
  if (!mouseCaptured_ && !dragging_) {
    scrollTimer_.stop();
    return;
  }
  QRect area(gutterWidth_, 0, charsInWindow_ * charWidth_, linesInWindow_ * lineHeight_);
  // Without a border, scrolling begins two pixels earlier at each edge.
  if (borderStyle_ == bsNone) area.adjust(2, 2, -2, -2);
  int right = area.x() + area.width(), bottom = area.y() + area.height();
  scrollDeltaX_ = 0;
  // The speed grows with the distance. With characters 8 pixels wide, 0 to 7 pixels past the right
  // edge give 1, and 20 pixels give 20 / 8 + 1 = 3. The division cuts toward zero, so without the
  // extra 1 the first pixels outside would not scroll.
  if (x < area.x())
    scrollDeltaX_ = (x - area.x()) / charWidth_ - 1;
  else if (x >= right)
    scrollDeltaX_ = (x - right) / charWidth_ + 1;
  scrollDeltaY_ = 0;
  if (y < area.y())
    scrollDeltaY_ = (y - area.y()) / lineHeight_ - 1;
  else if (y >= bottom)
    scrollDeltaY_ = (y - bottom) / lineHeight_ + 1;
  if (scrollDeltaX_ != 0 || scrollDeltaY_ != 0) {
    if (!scrollTimer_.isActive()) scrollTimer_.start();
  } else {
    scrollTimer_.stop();
  }
}

// A pointer held still outside the text sends no mouse events, so each timer tick goes on from the
// last known position and the deltas UpdateDragScroll left.
void TCustomCodeEdit::DragScrollTick() {
  TDisplayPoint p = PixelToDisplay(lastMousePos_.x(), lastMousePos_.y());
  int rows = std::max(GetDisplayLineCount(), 1);
  p.Row = std::clamp(p.Row, 1, rows);
  if (scrollDeltaX_ != 0) {
    SetLeftChar(leftChar_ + scrollDeltaX_);
    // leftChar_ is read again after SetLeftChar, so the column fits what is shown even if another
    // value than the one asked for was set.
    p.Column = leftChar_ + (scrollDeltaX_ > 0 ? charsInWindow_ : 0);
  }
  if (scrollDeltaY_ != 0) {
    bool page = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
    // Shift makes each step a page. In a long text with topLine_ 10, a delta of 2 and 30 lines in
    // the window, the top becomes 12 and the caret row 12 + 29 = 41; with Shift the top becomes
    // 70.
    SetTopLine(topLine_ + scrollDeltaY_ * (page ? linesInWindow_ : 1));
    p.Row = std::clamp(topLine_ + (scrollDeltaY_ > 0 ? linesInWindow_ - 1 : 0), 1, rows);
  }
  TBufferCoord target = DisplayToBufferPos(p);
  if (target != CaretXY()) {
    BeginUpdate();
    TScopeExit unlock([this] { EndUpdate(); });
    PlaceCaret(target);
    if (mouseCaptured_) SetBlockEnd(CaretXY());
  }
  UpdateDragScroll(lastMousePos_.x(), lastMousePos_.y());
}

// The wheel.

bool TCustomCodeEdit::DoMouseWheel(TShiftState shift, int delta) {
  int rows = 3;
  if (shift & ssCtrl) rows = (options_ & eoHalfPageScroll) ? linesInWindow_ >> 1 : linesInWindow_;
  // Qt counts 120 units per wheel notch, and finer devices send less at a time, so the rest is
  // kept. Three events of 50 give no notch, no notch, then 150 / 120 = 1, leaving 30. The rest
  // keeps its sign, so turning back uses it up first.
  int total = wheelAccumulator_ + delta;
  SetTopLine(topLine_ - rows * (total / 120));
  wheelAccumulator_ = total % 120;
  if (OnScroll) OnScroll(this, Qt::Vertical);
  return true;
}

// Sideways wheels and touchpads scroll three columns per notch, keeping the rest likewise.
void TCustomCodeEdit::DoHorizontalWheel(int delta) {
  int total = hWheelAccumulator_ + delta;
  // A positive delta goes left: 240 is two notches, six columns.
  SetLeftChar(leftChar_ - 3 * (total / 120));
  hWheelAccumulator_ = total % 120;
  if (OnScroll) OnScroll(this, Qt::Horizontal);
}

void TCustomCodeEdit::wheelEvent(QWheelEvent* event) {
  QPoint delta = event->angleDelta();
  if (delta.y() != 0) DoMouseWheel(ShiftStateFromQt(event->modifiers()), delta.y());
  if (delta.x() != 0) DoHorizontalWheel(delta.x());
  event->accept();
}

// Dragging text.

void TCustomCodeEdit::StartTextDrag() {
  auto* drag = new QDrag(this);
  drag->setMimeData(
      MakeTextDragData(this, ExportedText(WithPageLineBreaks(GetSelText()))).release());
  // exec returns only after the drop, and this editor's drag events arrive meanwhile; dragging_
  // tells UpdateDragScroll and dragLeaveEvent about it. The scope exit resets the state however
  // exec ends, without counting on a mouse release event.
  dragging_ = true;
  TScopeExit done([this] {
    dragging_ = false;
    mouseCaptured_ = false;
    scrollTimer_.stop();
  });
  // The drop target deletes a moved selection itself, whatever the action reported here.
  drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

bool TCustomCodeEdit::DragOver(TCustomCodeEdit* source, int x, int y) {
  if (!source || ReadOnly()) return false;
  if (source != this) {
    MoveCaretToPixel(x, y);
    return true;
  }
  if (!viewport()->rect().contains(x, y)) {
    MoveCaretToPixel(mouseDownX_, mouseDownY_);
    return true;
  }
  TDisplayPoint p = PixelToDisplayNearest(x, y);
  // With leftChar_ 5 and 80 characters in the window, the column stays within 5 to 84. The max
  // keeps the upper bound from falling below the lower one, which std::clamp does not allow.
  p.Column = std::clamp(p.Column, leftChar_, std::max(leftChar_ + charsInWindow_ - 1, leftChar_));
  p.Row = std::clamp(p.Row, topLine_, std::max(topLine_ + linesInWindow_ - 1, topLine_));
  SetInternalDisplayXY(p);
  // Ordinary mouse moves don't arrive during a drag, so the position DragScrollTick needs is kept
  // here.
  lastMousePos_ = {x, y};
  UpdateDragScroll(x, y);
  return true;
}

void TCustomCodeEdit::DragDrop(TCustomCodeEdit* source, int x, int y, TShiftState shift) {
  if (ReadOnly() || !source || !source->SelAvail()) return;
  BeginUpdate();
  TScopeExit unlock([this] { EndUpdate(); });
  MoveCaretToPixel(x, y);
  TBufferCoord p = CaretXY();
  bool move, after = false;
  bool done = true;
  TBufferCoord b = source->GetSelectionStartPoint(), e = source->GetSelectionEndPoint();
  if (source == this) {
    move = !(shift & ssCtrl);
    // A drop inside the selection does nothing. The edges count as inside for a move and as
    // outside for a copy: with Chars 3 to 6 of a line selected, a move to 6 is ignored, but a copy
    // to 6 is inserted.
    after =
        p.Line > e.Line || (p.Line == e.Line && (p.Char > e.Char || (!move && p.Char == e.Char)));
    bool before =
        p.Line < b.Line || (p.Line == b.Line && (p.Char < b.Char || (!move && p.Char == b.Char)));
    done = after || before;
  } else {
    move = (shift & ssShift) && !source->ReadOnly();  // a read-only source gives a copy
  }
  if (!done) return;
  undoList_->OpenBlock();
  TScopeExit close([this] { undoList_->CloseBlock(); });
  // Another editor's text comes with its own bytes, as a copy between editors brings them.
  std::string text = source == this ? GetSelText() : ImportedText(source->GetSelText());
  // The text was read above, before this deletion takes away the selection it comes from.
  if (move) {
    source->SetSelText({});
    if (source == this && after) {
      if (p.Line == e.Line) p.Char -= e.Char - b.Char;
      p.Line -= e.Line - b.Line;
    }
  }
  auto pastEol = AllowPastEol();
  SetCaretXY(p);
  if ((SelAvail() ? activeSelectionMode_ : selectionMode_) != smNormal) {
    // Dropped as lines or a column: recorded as the lines it changed, which undo puts back.
    SetSelText(text);
  } else {
    // The start is worked out before the insertion, and the caret marks its end afterwards; one
    // undo item covers both. The inner scope lifts the lock before that item is recorded.
    TBufferCoord start = PaddedInsertStart(p);
    LockUndo();
    {
      TScopeExit unlockUndo([this] { UnlockUndo(); });
      SetSelText(text);
    }
    undoList_->RecordChange(source == this ? urDragMove : urInsert, start, CaretXY(), {}, smNormal);
  }
  SetBlockEnd(CaretXY());
  // Going through ProcessCommand lets the command events and hooked handlers see this step too.
  ProcessCommand(ecSelGotoXY, 0, &p);
}

bool TCustomCodeEdit::TakesDropOf(const QMimeData& data) const {
  // A read-only editor takes files too, as they go to OnDropFiles and not into the text.
  if (data.hasUrls() && (options_ & eoDropFiles) && OnDropFiles) return true;
  return data.hasText() && !ReadOnly();
}

// Expects a writable editor: dropEvent tests ReadOnly() before the call.
void TCustomCodeEdit::DropText(std::string_view text, int x, int y) {
  BeginUpdate();
  TScopeExit unlock([this] { EndUpdate(); });
  MoveCaretToPixel(x, y);
  TBufferCoord p = CaretXY();
  SetSelText(text);
  SetBlockEnd(CaretXY());
  ProcessCommand(ecSelGotoXY, 0, &p);
}

void TCustomCodeEdit::dragEnterEvent(QDragEnterEvent* event) {
  const QMimeData* data = event->mimeData();
  // With OnDragOver set, every drag is let in: Qt sends no drag moves after an ignored enter, and
  // the handler is asked on those moves.
  if (DragSourceEditor(*data) || TakesDropOf(*data) || OnDragOver)
    event->acceptProposedAction();
  else
    event->ignore();
}

void TCustomCodeEdit::dragMoveEvent(QDragMoveEvent* event) {
  const QMimeData* data = event->mimeData();
  QPoint at = event->position().toPoint();
  TCustomCodeEdit* source = DragSourceEditor(*data);
  if (!source) {
    bool accept = TakesDropOf(*data);
    if (OnDragOver) OnDragOver(this, *data, at.x(), at.y(), accept);
    if (!accept) {
      event->ignore();
      return;
    }
    // The caret follows only text that could be inserted; for files or in a read-only editor it
    // stays.
    if (data->hasText() && !data->hasUrls() && !ReadOnly()) MoveCaretToPixel(at.x(), at.y());
    event->acceptProposedAction();
    return;
  }
  if (!DragOver(source, at.x(), at.y())) {
    event->ignore();
    return;
  }
  bool copy = event->modifiers() & Qt::ControlModifier;
  event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
  event->accept();
}

void TCustomCodeEdit::dragLeaveEvent(QDragLeaveEvent* event) {
  scrollTimer_.stop();
  // Only a drag that began in this editor has its press point here to return to.
  if (dragging_) MoveCaretToPixel(mouseDownX_, mouseDownY_);
  event->accept();
}

void TCustomCodeEdit::dropEvent(QDropEvent* event) {
  scrollTimer_.stop();
  QPoint at = event->position().toPoint();
  const QMimeData* data = event->mimeData();
  // The order decides who gets the drop: a drag from an editor comes first and is not offered to
  // OnDragDrop; then come that handler, files and plain text.
  if (TCustomCodeEdit* source = DragSourceEditor(*data)) {
    DragDrop(source, at.x(), at.y(), ShiftStateFromQt(event->modifiers()));
    event->acceptProposedAction();
    return;
  }
  bool handled = false;
  if (OnDragDrop) OnDragDrop(this, *data, at.x(), at.y(), handled);
  if (handled) {
    event->acceptProposedAction();
  } else if (data->hasUrls() && (options_ & eoDropFiles) && OnDropFiles) {
    std::vector<std::string> names;
    // Links to anything but local files are passed over, so the list can be empty.
    for (const QUrl& url : data->urls())
      if (url.isLocalFile()) names.push_back(files::FromNative(url.toLocalFile().toStdString()));
    OnDropFiles(this, at.x(), at.y(), names);
    event->acceptProposedAction();
  } else if (data->hasText() && !ReadOnly()) {
    DropText(ImportedText(wintext::FromQt(data->text())), at.x(), at.y());
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}
