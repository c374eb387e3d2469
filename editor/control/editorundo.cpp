// Undo and redo in the editor, the modified flag, bookmarks and how marks follow line changes.
#include "editor/buffer/textpieces.h"
#include "editor/control/codeedit.h"
#include "editor/control/guard.h"

namespace {

// The other half of a marker pair: 10 and 11, 12 and 13, ...
TUndoReason MarkerPartner(TUndoReason r) {
  return static_cast<TUndoReason>(IsOpeningMarker(r) ? r + 1 : r - 1);
}

// The item of an unindent's removal; the items bounding an indent or unindent step hold no text
// (an unindent that removes nothing records nothing).
bool HoldsUnindentedText(const TCodeEditUndoItem& item) {
  return item.Reason == urUnindent && !item.Text.empty();
}

// Whether the step that began with first (of change number n) goes on with the list's top item.
// The items of one change number are never split, also when grouping joined a step to it.
bool ContinuesStep(TUndoReason first, std::uint32_t n, const TCodeEditUndoItem& lastDone,
                   bool groupUndo, const TCodeEditUndoItem& top, bool enclosing) {
  // A marker's step runs to its partner and no further, whatever numbers the items carry.
  if (enclosing) return top.Reason != MarkerPartner(first);
  if (top.ChangeNumber == n || top.ChangeNumber == lastDone.ChangeNumber) return true;
  // Indent steps begin and end with an item of their reason: two in a row stay two steps.
  return groupUndo && top.Reason == lastDone.Reason && lastDone.Reason != urIndent &&
         lastDone.Reason != urUnindent;
}

// Takes the group break off the top of one list and puts it on the other, under its number.
void MoveGroupBreak(TCodeEditUndoList& from, TCodeEditUndoList& to) {
  std::unique_ptr<TCodeEditUndoItem> item = from.TakeTopItem();
  if (to.TopReason() != urGroupBreak) to.AppendItem(std::move(item));
}

// Reverses the step on top of from: reverseItem takes one item off and records its counterpart
// on to, which numbers them all with the step's change number. A step that begins with a marker
// for which enclosesStep holds runs up to the marker's partner, which is reversed as well.
// False when from is empty.
template <class ReverseItem>
bool ReverseStep(TCodeEditUndoList& from, TCodeEditUndoList& to, bool groupUndo,
                 bool (*enclosesStep)(TUndoReason), ReverseItem reverseItem) {
  const TCodeEditUndoItem* top = from.TopItem();
  if (!top) return false;
  TUndoReason first = top->Reason;
  std::uint32_t n = top->ChangeNumber;
  bool enclosing = enclosesStep(first);
  std::uint32_t saved = to.BlockNumber();
  to.SetBlockNumber(n);
  TScopeExit restore([&] { to.SetBlockNumber(saved); });
  for (;;) {
    TCodeEditUndoItem done = *from.TopItem();
    reverseItem();
    top = from.TopItem();
    if (!top || !ContinuesStep(first, n, done, groupUndo, *top, enclosing)) break;
  }
  if (enclosing && from.TopReason() == MarkerPartner(first)) reverseItem();
  return true;
}

}  // namespace

void TCustomCodeEdit::UndoRedoAdded(TCodeEditUndoList* list) {
  UpdateModifiedStatus();
  if (list == undoList_ && !undoList_->Redoing() && undoList_->TopReason() != urGroupBreak)
    redoList_->ClearItems();
  if (list->BlockNumber() == 0 && OnChange) OnChange(this);
}

void TCustomCodeEdit::SetModified(bool value) {
  if (value == modified_) return;
  modified_ = value;
  if (!value && (options_ & eoGroupUndo) && undoList_->HasItems()) undoList_->AddGroupSeparator();
  undoList_->SetUnmodifiedPoint(!value);
  StatusChanged(scModified);
}

void TCustomCodeEdit::ClearUndo() {
  undoList_->ClearItems();
  redoList_->ClearItems();
}

void TCustomCodeEdit::LockUndo() {
  undoList_->Suspend();
  redoList_->Suspend();
}

void TCustomCodeEdit::UnlockUndo() {
  undoList_->Resume();
  redoList_->Resume();
}

void TCustomCodeEdit::ClearAll() {
  lines_->Clear();
  marks_.Clear();
  bookmarks_.fill(nullptr);
  ClearUndo();
  SetModified(false);
}

void TCustomCodeEdit::SetMaxUndo(int value) {
  if (value < 0) return;
  undoList_->SetLimit(value);
  redoList_->SetLimit(value);
}

// Steps.

void TCustomCodeEdit::Undo() {
  if (ReadOnly()) return;
  if (undoList_->TopReason() == urGroupBreak) MoveGroupBreak(*undoList_, *redoList_);
  bool undone = ReverseStep(*undoList_, *redoList_, options_ & eoGroupUndo, IsClosingMarker,
                            [this] { ReverseItem(*undoList_, *redoList_); });
  UpdateModifiedStatus();
  if (undone && OnChange) OnChange(this);
}

void TCustomCodeEdit::Redo() {
  if (ReadOnly()) return;
  bool redone = ReverseStep(*redoList_, *undoList_, options_ & eoGroupUndo, IsOpeningMarker,
                            [this] { ReverseItem(*redoList_, *undoList_); });
  if (redoList_->TopReason() == urGroupBreak) MoveGroupBreak(*redoList_, *undoList_);
  UpdateModifiedStatus();
  if (redone && OnChange) OnChange(this);
}

// Items.

void TCustomCodeEdit::ReverseItem(TCodeEditUndoList& from, TCodeEditUndoList& to) {
  std::unique_ptr<TCodeEditUndoItem> item = from.TakeTopItem();
  if (!item) return;
  bool redoing = &to == undoList_;
  SetActiveSelectionMode(item->SelMode);
  BeginUpdate();
  if (redoing) undoList_->SetRedoing(true);
  TScopeExit restore([&] {
    if (redoing) undoList_->SetRedoing(false);
    EndUpdate();
  });
  auto pastEol = AllowPastEol();
  switch (item->Reason) {
    case urCaret:
      // The same place both ways: a caret recorded after a change is where redoing ends, not
      // where the caret stood when undoing began.
      to.RecordChange(urCaret, item->StartPos, item->StartPos, {}, activeSelectionMode_);
      SetCaretXY(item->StartPos);
      break;
    case urSelection:
      // Also the same both ways: undoing must not hand redo a selection made after the step.
      to.RecordChange(urSelection, item->StartPos, item->EndPos, {}, activeSelectionMode_);
      SetCaretAndSelection(CaretXY(), item->StartPos, item->EndPos);
      break;
    default:
      if (redoing)
        RedoTextItem(std::move(item));
      else
        UndoTextItem(std::move(item));
      break;
  }
}

void TCustomCodeEdit::ReplaceItemRange(const TCodeEditUndoItem& item, TCodeEditUndoList& to) {
  SetCaretAndSelection(item.StartPos, item.StartPos, item.EndPos);
  std::string kept = GetSelText(), keptBreaks;
  if (item.SelMode == smNormal) {
    const TBufferCoord b = GetSelectionStartPoint(), e = GetSelectionEndPoint();
    keptBreaks = BreaksAfterLines(b.Line, e.Line - b.Line);
  }
  InsertWithBreaks(item.SelMode, item.Text, item.Breaks);
  to.RecordChange(item.Reason, item.StartPos, item.EndPos, kept, item.SelMode, keptBreaks);
}

void TCustomCodeEdit::UndoTextItem(std::unique_ptr<TCodeEditUndoItem> item) {
  const TBufferCoord start = item->StartPos, end = item->EndPos;
  switch (item->Reason) {
    case urInsert:
    case urPaste:
    case urDragMove:
      ReplaceItemRange(*item, *redoList_);
      SetCaretXY(start);
      break;
    case urDeleteSelReversed:
    case urDeleteSel:
    case urDeleteBefore:
    case urDeleteAfter: {
      TBufferCoord at = item->SelMode == smColumn ? ColumnBlockCorner(start, end)
                                                  : EarlierBufferCoord(start, end);
      bool caretAtStart = item->Reason == urDeleteSelReversed || item->Reason == urDeleteAfter;
      if (caretAtStart && at.Line > lines_->Count()) {
        SetCaretXY({1, lines_->Count()});
        lines_->Add("");
      }
      SetCaretXY(at);
      InsertWithBreaks(item->SelMode, item->Text, item->Breaks);
      // Deleting lines up to the last one leaves an empty last line; the lines put back
      // take its place again.
      bool reachedLastLine = !item->Text.empty() && item->Text.back() != '\n';
      if (item->SelMode == smLine && reachedLastLine && caretY_ == lines_->Count() &&
          lines_->Get(caretY_ - 1).empty())
        lines_->Delete(caretY_ - 1);
      // A selection comes back with the caret at its end, where the caret was.
      if (item->Reason == urDeleteSelReversed || item->Reason == urDeleteSel)
        SetCaretAndSelection(end, start, end);
      else
        SetCaretXY(caretAtStart ? start : end);
      redoList_->RecordChange(item->Reason, start, end, {}, item->SelMode);
      EnsureCursorPosVisible();
      break;
    }
    case urLineBreak: {
      PlaceCaret(start);
      const int length = Length(lines_->Get(caretY_ - 1));
      // Only a break that split text pads the line up to the caret: padding the line of a
      // break typed past its end would leave blanks that were never there.
      bool pad = !item->Text.empty() &&
                 (!(options_ & eoAutoIndent) || !IsBlank(item->Text.front())) &&
                 length < caretX_ - 1;
      std::string joined(pad ? static_cast<size_t>(caretX_ - 1 - length) : 0, ' ');
      joined += item->Text;
      // Redo puts the removed line back as it was, indent and all.
      std::string removed(lines_->Get(caretY_));
      lines_->BeginUpdate();
      ProperReplaceInLine(caretY_ - 1, length, 0, joined);
      lines_->SetBreakAfterLine(caretY_ - 1, lines_->BreakAfterLine(caretY_));
      if (caretY_ < lines_->Count()) lines_->Delete(caretY_);
      lines_->EndUpdate();
      DoLinesDeleted(caretY_ + 1, 1);
      redoList_->RecordChange(urLineBreak, start, end, removed, item->SelMode);
      break;
    }
    // The caret comes back by the step's caret items.
    case urIndent:
    case urUnindent:
      if (HoldsUnindentedText(*item)) {
        const int column =
            item->SelMode == smColumn ? std::min(ShownColumn(start), ShownColumn(end)) : 1;
        InsertBlock(AtShownColumn(start.Line, column), AtShownColumn(end.Line, column), item->Text,
                    false);
        activeSelectionMode_ = item->SelMode;
      }
      SetCaretAndSelection(CaretXY(), start, end);
      redoList_->AppendItem(std::move(item));
      break;
    default:  // markers and group breaks: dropped
      break;
  }
}

void TCustomCodeEdit::RedoTextItem(std::unique_ptr<TCodeEditUndoItem> item) {
  const TBufferCoord start = item->StartPos, end = item->EndPos;
  switch (item->Reason) {
    case urInsert:
    case urPaste:
    case urDragMove:
      SetCaretAndSelection(start, start, start);
      InsertWithBreaks(item->SelMode, item->Text, item->Breaks);
      // A line-mode insert ends on the line after the inserted ones; end is inside the block.
      if (item->SelMode != smLine) PlaceCaret(end);
      undoList_->RecordChange(item->Reason, start, end, {}, item->SelMode);
      if (item->Reason == urDragMove) SetCaretAndSelection(CaretXY(), start, end);
      break;
    case urDeleteSelReversed:
    case urDeleteSel:
    case urDeleteBefore:
    case urDeleteAfter:
      ReplaceItemRange(*item, *undoList_);
      // A deleted selection leaves the caret where the deletion put it.
      if (item->Reason == urDeleteBefore || item->Reason == urDeleteAfter) SetCaretXY(start);
      break;
    case urLineBreak: {
      // The line is cut at start; the line below gets what undoing removed; the caret goes
      // where the break left it.
      if (lines_->Count() == 0) lines_->Add("");
      std::string line(lines_->Get(start.Line - 1));
      size_t cut = std::min(static_cast<size_t>(std::max(start.Char - 1, 0)), line.size());
      lines_->BeginUpdate();
      ProperSetLine(start.Line - 1, std::string_view(line).substr(0, cut));
      lines_->Insert(start.Line, item->Text);
      lines_->SetBreakAfterLine(start.Line, lines_->BreakAfterLine(start.Line - 1));
      lines_->EndUpdate();
      DoLinesInserted(start.Char == 1 ? start.Line : start.Line + 1, 1);
      undoList_->RecordChange(urLineBreak, start, end, line.substr(cut), item->SelMode);
      auto pastEol = AllowPastEol();
      SetCaretXY(end);
      break;
    }
    case urIndent:
    case urUnindent:
      if (HoldsUnindentedText(*item)) {  // unindented again, which records it
        SetCaretAndSelection(end, start, end);
        DoBlockUnindent();
        break;
      }
      SetCaretAndSelection(CaretXY(), start, end);
      undoList_->AppendItem(std::move(item));
      break;
    default:  // markers and group breaks: dropped
      break;
  }
}

// Bookmarks and marks.

void TCustomCodeEdit::SetBookMark(int index, int aChar, int line) {
  if (index < 0 || index > 9 || line < 1 || line > std::max(1, lines_->Count())) return;
  auto mark = std::make_unique<TCodeEditMark>();
  mark->SetLine(line);
  mark->SetChar(aChar);
  mark->SetImageIndex(index);
  mark->SetBookmarkIndex(index);
  mark->SetVisible(true);
  mark->SetUseBuiltInImage(bookMarkOptions_.BookmarkImages() == nullptr);
  TCodeEditMark* offered = mark.get();
  if (OnPlaceBookmark) OnPlaceBookmark(this, offered);
  if (!offered) return;
  if (bookmarks_[static_cast<size_t>(index)]) ClearBookMark(index);
  bookmarks_[static_cast<size_t>(index)] = mark.get();
  marks_.Add(std::move(mark));
}

void TCustomCodeEdit::ClearBookMark(int index) {
  if (index < 0 || index > 9 || !bookmarks_[static_cast<size_t>(index)]) return;
  TCodeEditMark* mark = bookmarks_[static_cast<size_t>(index)];
  if (OnClearBookmark) OnClearBookmark(this, mark);
  marks_.Remove(bookmarks_[static_cast<size_t>(index)]);
  bookmarks_[static_cast<size_t>(index)] = nullptr;
}

void TCustomCodeEdit::GotoBookMark(int index) {
  TCodeEditMark* mark = Bookmark(index);
  if (!mark || mark->Line() > lines_->Count()) return;
  PlaceCaretEx(false, {mark->Char(), mark->Line()});
  EnsureCursorPosVisibleEx(true);
  SetBlockBegin(CaretXY());
}

TCodeEditMark* TCustomCodeEdit::Bookmark(int index) const {
  return index >= 0 && index <= 9 ? bookmarks_[static_cast<size_t>(index)] : nullptr;
}

void TCustomCodeEdit::DoLinesInserted(int firstLine, int count) {
  for (int i = 0; i < marks_.Count(); ++i) {
    TCodeEditMark* mark = marks_.Items(i);
    if (mark->Line() >= firstLine) mark->SetLine(mark->Line() + count);
  }
  for (const auto& plugin : plugins_) plugin->LinesInserted(firstLine, count);
}

void TCustomCodeEdit::DoLinesDeleted(int firstLine, int count) {
  for (int i = 0; i < marks_.Count(); ++i) {
    TCodeEditMark* mark = marks_.Items(i);
    if (mark->Line() >= firstLine + count)
      mark->SetLine(mark->Line() - count);
    else if (mark->Line() > firstLine)
      mark->SetLine(firstLine);
  }
  for (const auto& plugin : plugins_) plugin->LinesDeleted(firstLine, count);
}
