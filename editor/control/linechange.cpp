// Changes in line and column mode, recorded for undo as the run of lines they replaced:
// normal-mode items that undo and redo reverse exactly, whatever the line and column primitives
// did with padding and at the text's end.
#include <algorithm>
#include <limits>
#include <vector>

#include "editor/buffer/textpieces.h"
#include "editor/control/codeedit.h"
#include "editor/control/guard.h"

namespace {

// Lines [from, to) of a text, each followed by a line break, or with breaks between them.
template <typename TLineAt>
std::string JoinLines(TLineAt lineAt, int from, int to, bool breakAfter) {
  std::string text;
  for (int i = from; i < to; ++i) {
    if (!breakAfter && i > from) text += "\r\n";
    text += lineAt(i);
    if (breakAfter) text += "\r\n";
  }
  return text;
}

}  // namespace

// A column block's change stays within its lines and those its text reaches; a line-mode
// change is taken as one of the whole text.
int TCustomCodeEdit::FirstLineTouched() const {
  if (activeSelectionMode_ != smColumn) return 1;
  // The line above too: an insert past the text's end fills from the last line's end.
  return std::min({blockBegin_.Line, blockEnd_.Line, caretY_, lines_->Count()}) - 1;
}

int TCustomCodeEdit::LastLineTouched(std::string_view text) const {
  if (activeSelectionMode_ != smColumn) return std::numeric_limits<int>::max();
  const int breaks = static_cast<int>(SplitAtLineBreaks(text).size()) - 1;
  return std::max({blockBegin_.Line, blockEnd_.Line, caretY_}) + breaks + 1;
}

void TCustomCodeEdit::RecordLinesChange(int firstLine, int lastLine,
                                        const std::function<void()>& change) {
  if (lines_->Count() == 0) lines_->Add("");
  // Only the lines the change may touch are kept: those above stay, those below move as a whole.
  const int first = std::clamp(firstLine - 1, 0, lines_->Count());
  const int oldCount = lines_->Count();
  const int windowEnd = std::clamp(lastLine, first, oldCount);
  std::vector<std::string> kept;
  std::string keptBreaks;
  kept.reserve(static_cast<size_t>(windowEnd - first));
  for (int i = first; i < windowEnd; ++i) {
    kept.emplace_back(lines_->Get(i));
    keptBreaks += static_cast<char>(lines_->BreakAfterLine(i));
  }
  undoList_->OpenBlock();
  TScopeExit close([this] { undoList_->CloseBlock(); });
  const TCodeEditUndoItem* mark = undoList_->TopItem();
  const TBufferCoord caret = CaretXY();
  const bool hadSelection = SelAvail();
  if (hadSelection)
    undoList_->RecordChange(urSelection, blockBegin_, blockEnd_, {}, activeSelectionMode_);
  undoList_->RecordChange(urCaret, CaretXY(), CaretXY(), {}, activeSelectionMode_);
  LockUndo();
  {
    TScopeExit unlock([this] { UnlockUndo(); });
    change();
  }
  if (lines_->Count() == 0) lines_->Add("");
  const int newCount = lines_->Count(), moved = newCount - oldCount;
  // Line i of the text before the change, and of the text after it.
  auto before = [&](int i) -> std::string_view {
    if (i < first) return lines_->Get(i);
    return i < windowEnd ? std::string_view(kept[static_cast<size_t>(i - first)])
                         : lines_->Get(i + moved);
  };
  auto after = [&](int i) { return lines_->Get(i); };
  // The breaks after lines [from, to) of the text before the change.
  auto breaksBefore = [&](int from, int to) {
    std::string breaks;
    for (int i = from; i < to; ++i)
      breaks += i >= first && i < windowEnd
                    ? keptBreaks[static_cast<size_t>(i - first)]
                    : static_cast<char>(lines_->BreakAfterLine(i < first ? i : i + moved));
    return breaks;
  };
  int head = first;
  while (head < windowEnd && head < newCount && before(head) == after(head)) ++head;
  int tail = oldCount - windowEnd;
  while (tail < oldCount - head && tail < newCount - head &&
         before(oldCount - 1 - tail) == after(newCount - 1 - tail))
    ++tail;
  TBufferCoord start, oldEnd, newEnd;
  std::string oldText, newText, oldBreaks;
  if (tail > 0) {  // whole lines with their breaks, before an unchanged line
    start = {1, head + 1};
    oldEnd = {1, oldCount - tail + 1};
    newEnd = {1, newCount - tail + 1};
    oldText = JoinLines(before, head, oldCount - tail, true);
    oldBreaks = breaksBefore(head, oldCount - tail);
    newText = JoinLines(after, head, newCount - tail, true);
  } else if (head > 0) {  // up to the text's end, from the end of the unchanged line above
    const size_t above = before(head - 1).size();
    start = {static_cast<int>(above) + 1, head};
    oldEnd = {Length(before(oldCount - 1)) + 1, oldCount};
    newEnd = {Length(after(newCount - 1)) + 1, newCount};
    oldText = JoinLines(before, head - 1, oldCount, false).substr(above);
    oldBreaks = breaksBefore(head - 1, oldCount - 1);
    newText = JoinLines(after, head - 1, newCount, false).substr(above);
  } else {  // the whole text
    start = {1, 1};
    oldEnd = {Length(before(oldCount - 1)) + 1, oldCount};
    newEnd = {Length(after(newCount - 1)) + 1, newCount};
    oldText = JoinLines(before, 0, oldCount, false);
    oldBreaks = breaksBefore(0, oldCount - 1);
    newText = JoinLines(after, 0, newCount, false);
  }
  if (oldText == newText && CaretXY() == caret && !SelAvail() && !hadSelection) {
    DropUndoItemsAbove(mark);
    return;  // nothing changed: no step either
  }
  if (oldText != newText) {
    undoList_->RecordChange(urDeleteSel, start, oldEnd, oldText, smNormal, oldBreaks);
    undoList_->RecordChange(urInsert, start, newEnd, {}, smNormal);
  }
  // Where redo leaves the caret and the selection.
  undoList_->RecordChange(urCaret, CaretXY(), CaretXY(), {}, activeSelectionMode_);
  if (activeSelectionMode_ == smColumn && SelAvail())  // a block kept selected
    undoList_->RecordChange(urSelection, blockBegin_, blockEnd_, {}, smColumn);
}

void TCustomCodeEdit::RecordCaretAndSelectionAround(const std::function<void()>& change) {
  undoList_->OpenBlock();
  TScopeExit close([this] { undoList_->CloseBlock(); });
  const TCodeEditUndoItem* mark = undoList_->TopItem();
  undoList_->RecordChange(urSelection, blockBegin_, blockEnd_, {}, activeSelectionMode_);
  undoList_->RecordChange(urCaret, CaretXY(), CaretXY(), {}, activeSelectionMode_);
  const TCodeEditUndoItem* before = undoList_->TopItem();
  change();
  if (undoList_->TopItem() == before) {  // the change recorded nothing: no step either
    DropUndoItemsAbove(mark);
    return;
  }
  undoList_->RecordChange(urCaret, CaretXY(), CaretXY(), {}, activeSelectionMode_);
  undoList_->RecordChange(urSelection, blockBegin_, blockEnd_, {}, activeSelectionMode_);
}

void TCustomCodeEdit::RecordIndentStep(TUndoReason reason, const std::function<void()>& change) {
  undoList_->OpenBlock();
  TScopeExit close([this] { undoList_->CloseBlock(); });
  const TCodeEditUndoItem* mark = undoList_->TopItem();
  undoList_->RecordChange(reason, blockBegin_, blockEnd_, {}, activeSelectionMode_);
  const TCodeEditUndoItem* before = undoList_->TopItem();
  if (activeSelectionMode_ == smColumn)
    RecordLinesChange(GetSelectionStartPoint().Line, GetSelectionEndPoint().Line, change);
  else
    RecordCaretAndSelectionAround(change);
  if (undoList_->TopItem() == before) {
    DropUndoItemsAbove(mark);
    return;
  }
  undoList_->RecordChange(reason, blockBegin_, blockEnd_, {}, activeSelectionMode_);
}

void TCustomCodeEdit::DropUndoItemsAbove(const TCodeEditUndoItem* mark) {
  while (undoList_->HasItems() && undoList_->TopItem() != mark) undoList_->TakeTopItem();
  UpdateModifiedStatus();
}
