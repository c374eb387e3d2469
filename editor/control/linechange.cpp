// Changes in line and column mode, recorded for undo as the run of lines they replaced:
// normal-mode items that undo and redo reverse exactly, whatever the line and column primitives
// did with padding and at the text's end.
#include <vector>

#include "editor/buffer/textpieces.h"
#include "editor/control/codeedit.h"
#include "editor/control/guard.h"

namespace {

std::vector<std::string> CopyLines(const TCodeEditStringList& lines) {
  std::vector<std::string> copy;
  copy.reserve(static_cast<size_t>(lines.Count()));
  for (int i = 0; i < lines.Count(); ++i) copy.emplace_back(lines.Get(i));
  return copy;
}

// Lines [from, to), each followed by a line break, or with breaks between them.
std::string JoinLines(const std::vector<std::string>& lines, int from, int to, bool breakAfter) {
  std::string text;
  for (int i = from; i < to; ++i) {
    if (!breakAfter && i > from) text += "\r\n";
    text += lines[static_cast<size_t>(i)];
    if (breakAfter) text += "\r\n";
  }
  return text;
}

}  // namespace

void TCustomCodeEdit::RecordLinesChange(const std::function<void()>& change) {
  if (lines_->Count() == 0) lines_->Add("");
  const std::vector<std::string> before = CopyLines(*lines_);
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
  const std::vector<std::string> after = CopyLines(*lines_);
  const int oldCount = static_cast<int>(before.size()), newCount = static_cast<int>(after.size());
  int head = 0;
  while (head < oldCount && head < newCount && before[head] == after[head]) ++head;
  int tail = 0;
  while (tail < oldCount - head && tail < newCount - head &&
         before[oldCount - 1 - tail] == after[newCount - 1 - tail])
    ++tail;
  TBufferCoord start, oldEnd, newEnd;
  std::string oldText, newText;
  if (tail > 0) {  // whole lines with their breaks, before an unchanged line
    start = {1, head + 1};
    oldEnd = {1, oldCount - tail + 1};
    newEnd = {1, newCount - tail + 1};
    oldText = JoinLines(before, head, oldCount - tail, true);
    newText = JoinLines(after, head, newCount - tail, true);
  } else if (head > 0) {  // up to the text's end, from the end of the unchanged line above
    start = {Length(before[static_cast<size_t>(head - 1)]) + 1, head};
    oldEnd = {Length(before.back()) + 1, oldCount};
    newEnd = {Length(after.back()) + 1, newCount};
    oldText = JoinLines(before, head - 1, oldCount, false).substr(before[head - 1].size());
    newText = JoinLines(after, head - 1, newCount, false).substr(after[head - 1].size());
  } else {  // the whole text
    start = {1, 1};
    oldEnd = {Length(before.back()) + 1, oldCount};
    newEnd = {Length(after.back()) + 1, newCount};
    oldText = JoinLines(before, 0, oldCount, false);
    newText = JoinLines(after, 0, newCount, false);
  }
  if (oldText == newText && CaretXY() == caret && !SelAvail() && !hadSelection) {
    DropUndoItemsAbove(mark);
    return;  // nothing changed: no step either
  }
  if (oldText != newText) {
    undoList_->RecordChange(urDeleteSel, start, oldEnd, oldText, smNormal);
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
    RecordLinesChange(change);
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
