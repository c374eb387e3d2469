// The editor's text primitives: deleting a selection and inserting text in normal, column and
// line mode, the selected-text setter with its undo items, pasting, and offsets in the text.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "editor/buffer/textpieces.h"
#include "editor/control/blockclip.h"
#include "editor/control/codeedit.h"
#include "editor/control/guard.h"
#include "platform/wintext.h"

namespace {

// The first n bytes of a line; a shorter line gives all of it.
std::string_view Head(std::string_view line, int n) {
  return line.substr(0, static_cast<size_t>(std::clamp(n, 0, Length(line))));
}

// The bytes from the 1-based char on; empty past the end.
std::string_view Tail(std::string_view line, int aChar) {
  return line.substr(static_cast<size_t>(std::clamp(aChar - 1, 0, Length(line))));
}

}  // namespace

// Helpers shared with the commands.

void TCustomCodeEdit::ProperSetLine(int index, std::string_view text) {
  if (options_ & eoTrimTrailingSpaces)
    lines_->Put(index, TrimTrailingBlanks(text));
  else
    lines_->Put(index, text);
}

std::string TCustomCodeEdit::ProperReplaceInLine(int index, int from, int count,
                                                 std::string_view text) {
  lines_->ReplaceInLine(index, from, count, text);
  return (options_ & eoTrimTrailingSpaces) ? TrimLineEnd(index) : std::string();
}

std::string TCustomCodeEdit::TrimLineEnd(int index) {
  const std::string_view line = lines_->Get(index);
  const int kept = Length(TrimTrailingBlanks(line));
  if (kept == Length(line)) return {};
  std::string trimmed(line.substr(static_cast<size_t>(kept)));
  lines_->ReplaceInLine(index, kept, Length(trimmed), {});
  return trimmed;
}

void TCustomCodeEdit::PlaceCaretPastEol(const TBufferCoord& p) {
  auto pastEol = AllowPastEol();
  PlaceCaret(p);
}

int TCustomCodeEdit::LeadingWhiteWidth(std::string_view text, bool expandTabs) const {
  if (!(options_ & eoAutoIndent)) return 0;
  int width = 0;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 1 || byte > 32) break;
    width += (c == '\t' && expandTabs) ? TabWidth() : 1;
  }
  return width;
}

std::string TCustomCodeEdit::MakeIndent(int width, bool useTabs) const {
  const int tabWidth = TabWidth();
  width = std::max(width, 0);
  if (!useTabs || (options_ & eoTabsToSpaces) || width < tabWidth)
    return std::string(static_cast<size_t>(width), ' ');
  return std::string(static_cast<size_t>(width / tabWidth), '\t') +
         std::string(static_cast<size_t>(width % tabWidth), ' ');
}

TBufferCoord TCustomCodeEdit::PaddedInsertStart(const TBufferCoord& at) {
  int length = Length(lines_->Get(at.Line - 1));
  if (at.Char <= length + 1 || at.Line > lines_->Count()) return at;
  undoList_->RecordChange(urCaret, at, at, {}, activeSelectionMode_);
  return {length + 1, at.Line};
}

// The primitive.

void TCustomCodeEdit::SetSelTextPrimitiveEx(TCodeSelectionMode mode, std::string_view text,
                                            bool addToUndo) {
  BeginUpdate();
  lines_->BeginUpdate();
  TScopeExit unlock([this] {
    lines_->EndUpdate();
    EndUpdate();
  });
  TBufferCoord b = GetSelectionStartPoint(), e = GetSelectionEndPoint();
  if (SelAvail()) {
    // A column block's replacement goes back into its own columns, from its top line down.
    const bool block = activeSelectionMode_ == smColumn && !text.empty();
    const TBufferCoord corner = block ? ColumnBlockCorner(blockBegin_, blockEnd_) : b;
    DeleteSelectedText(b, e);
    if (block) PlaceCaretPastEol(corner);
  }
  if (!text.empty()) InsertText(mode, text, addToUndo);
  if (caretY_ < 1) SetInternalCaretY(1);
}

void TCustomCodeEdit::SetSelTextPrimitive(std::string_view text) {
  SetSelTextPrimitiveEx(activeSelectionMode_, text, true);
}

void TCustomCodeEdit::OrderSelectionBounds() {
  TBufferCoord b = GetSelectionStartPoint(), e = GetSelectionEndPoint();
  blockBegin_ = b;
  blockEnd_ = e;
}

void TCustomCodeEdit::RecordSelectionDeletion() {
  if (CaretXY() != blockEnd_) {  // undoing the deletion puts the caret at the end: then here
    undoList_->RecordChange(urSelection, blockBegin_, blockEnd_, {}, activeSelectionMode_);
    undoList_->RecordChange(urCaret, CaretXY(), CaretXY(), {}, activeSelectionMode_);
  }
  undoList_->RecordChange(urDeleteSel, blockBegin_, blockEnd_, GetSelText(), activeSelectionMode_);
}

std::string TCustomCodeEdit::DeleteNormalRange(const TBufferCoord& begin, const TBufferCoord& end) {
  TCodeSelectionMode mode = activeSelectionMode_;
  TScopeExit restore([&] { activeSelectionMode_ = mode; });
  activeSelectionMode_ = smNormal;
  blockBegin_ = begin;
  blockEnd_ = end;
  std::string deleted = GetSelText();
  SetSelTextPrimitiveEx(smNormal, {}, false);
  return deleted;
}

void TCustomCodeEdit::DeleteSelectedText(const TBufferCoord& b, const TBufferCoord& e) {
  switch (activeSelectionMode_) {
    case smNormal: {
      if (lines_->Count() == 0) break;
      // The first line keeps its head and takes the last line's tail, changed in place.
      const int length = Length(lines_->Get(b.Line - 1));
      const int from = Length(Head(lines_->Get(b.Line - 1), b.Char - 1));
      if (e.Line == b.Line) {
        const int to = length - Length(Tail(lines_->Get(e.Line - 1), e.Char));
        lines_->ReplaceInLine(b.Line - 1, from, std::max(to - from, 0), {});
      } else {
        const std::string tail(Tail(lines_->Get(e.Line - 1), e.Char));
        lines_->ReplaceInLine(b.Line - 1, from, length - from, tail);
      }
      if ((options_ & eoScrollPastEol) && (options_ & eoTrimTrailingSpaces))
        TrimLineEnd(b.Line - 1);
      lines_->DeleteLineRun(b.Line, e.Line - b.Line);
      PlaceCaretPastEol(b);
      DoLinesDeleted(b.Line, e.Line - b.Line);
      break;
    }
    case smLine:
      if (e.Line >= lines_->Count()) {
        lines_->Put(e.Line - 1, "");
        lines_->DeleteLineRun(b.Line - 1, e.Line - b.Line);
      } else {
        lines_->DeleteLineRun(b.Line - 1, e.Line - b.Line + 1);
      }
      PlaceCaret({1, b.Line});
      DoLinesDeleted(b.Line, e.Line - b.Line + 1);
      break;
    case smColumn: {
      // The block spans the same display columns on every line, whatever its characters.
      const int tabWidth = TabWidth();
      const int bColumn = CharIndexToColumn(b.Char, tabWidth, lines_->Get(b.Line - 1));
      const int eColumn = CharIndexToColumn(e.Char, tabWidth, lines_->Get(e.Line - 1));
      const int left = std::min(bColumn, eColumn), right = std::max(bColumn, eColumn);
      for (int line = b.Line; line <= e.Line && line <= lines_->Count(); ++line) {
        std::string text(lines_->Get(line - 1));
        const int first = ColumnToCharIndex(left, tabWidth, text);
        const int last = ColumnToCharIndex(right, tabWidth, text);
        if (first <= Length(text))
          text.erase(static_cast<size_t>(first - 1),
                     static_cast<size_t>(std::min(last, Length(text) + 1) - first));
        ProperSetLine(line - 1, text);
      }
      PlaceCaretPastEol(
          {ColumnToCharIndex(left, tabWidth, lines_->Get(blockEnd_.Line - 1)), blockEnd_.Line});
      break;
    }
  }
}

int TCustomCodeEdit::InsertText(TCodeSelectionMode mode, std::string_view text, bool addToUndo) {
  int line = caretY_, aChar = caretX_;
  int added = 0;
  switch (mode) {
    case smNormal:
      added = InsertNormal(text);
      if (added > 0) DoLinesInserted(aChar > 1 ? line + 1 : line, added);
      break;
    case smColumn:
      added = InsertColumn(text, addToUndo);
      if (added > 0) DoLinesInserted(line, added);
      break;
    case smLine:
      added = InsertLine(text);
      if (added > 0) DoLinesInserted(line, added);
      break;
  }
  EnsureCursorPosVisible();
  return added;
}

int TCustomCodeEdit::InsertNormal(std::string_view text) {
  std::string_view line = lines_->Get(caretY_ - 1);
  const int length = Length(line);
  // The line's bytes from..from+replaced give way to fill and the text: a caret past the end
  // fills the line up to it, and a blank line takes the caret's indent instead.
  int from = caretX_ - 1, replaced = 0;
  std::string fill;
  if (length < from && ((options_ & eoTabsToSpaces) || !IsBlankText(line))) {
    fill.assign(static_cast<size_t>(from - length), ' ');
    from = length;
  } else if (length < from) {
    fill = MakeIndent(BufferToDisplayPos(CaretXY()).Column - 1, true);
    from = 0;
    replaced = length;
  }
  const int rightLength = length - from - replaced;
  std::vector<std::string_view> pieces = SplitAtLineBreaks(text);
  int breaks = static_cast<int>(pieces.size()) - 1;
  int index = caretY_ - 1;
  int newChar = 0;
  if (breaks == 0) {
    // The line changes in place: typing into a long line costs what it adds.
    const std::string trimmed = ProperReplaceInLine(index, from, replaced, fill.append(text));
    const int stored = Length(lines_->Get(index));
    newChar = stored - rightLength + 1;
    if ((options_ & eoTrimTrailingSpaces) && rightLength == 0) {
      const int width = lines_->GetExpandedLineLength(index);
      newChar = stored + ColumnAfter(width, trimmed, TabWidth()) - width + 1;
    }
  } else {
    const std::string right(Tail(line, caretX_));
    ProperReplaceInLine(index, from, length - from, fill.append(pieces[0]));
    lines_->InsertEmptyLines(index + 1, breaks);
    std::string last;
    for (int i = 1; i <= breaks; ++i) {
      ++index;
      last = pieces[static_cast<size_t>(i)];
      ProperSetLine(index, i == breaks ? last + right : last);
    }
    const int stored = Length(lines_->Get(index));
    newChar = stored - Length(right) + 1;
    if ((options_ & eoTrimTrailingSpaces) && right.empty())
      newChar = stored + ExpandedLength(last, TabWidth()) -
                ExpandedLength(lines_->Get(index), TabWidth()) + 1;
  }
  PlaceCaretPastEol({newChar, index + 1});
  return breaks;
}

int TCustomCodeEdit::InsertColumn(std::string_view text, bool addToUndo) {
  // Every piece goes in at the caret's display column, whatever the characters before it.
  const int column = ShownColumn(CaretXY());
  int k = caretX_, line = caretY_, added = 0, lastPiece = 0;
  std::vector<std::string_view> pieces = SplitAtLineBreaks(text);
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) ++line;
    std::string_view piece = pieces[i];
    if (piece.empty()) continue;
    std::string stored;
    k = ColumnToCharIndex(column, TabWidth(), lines_->Get(line - 1));
    if (line > lines_->Count()) {
      stored = std::string(static_cast<size_t>(k - 1), ' ') + std::string(piece);
      int previous = lines_->Count();
      lines_->Add("");
      ++added;
      if (addToUndo)
        undoList_->RecordChange(urLineBreak, {Length(lines_->Get(previous - 1)) + 1, previous},
                                {Length(lines_->Get(previous - 1)) + 1, previous}, {},
                                activeSelectionMode_);
    } else {
      stored = lines_->Get(line - 1);
      int length = Length(stored);
      if (length < k - 1 && addToUndo)  // the filling blanks go again on undo
        undoList_->RecordChange(urPaste, {length + 1, line}, {k, line}, {}, smNormal);
      if (length < k)
        stored =
            stored + std::string(static_cast<size_t>(k - 1 - length), ' ') + std::string(piece);
      else
        stored.insert(static_cast<size_t>(k - 1), piece);
    }
    ProperSetLine(line - 1, stored);
    if (addToUndo)
      undoList_->RecordChange(urPaste, {k, line}, {k + Length(piece), line}, {},
                              activeSelectionMode_);
    lastPiece = Length(piece);
  }
  PlaceCaretPastEol({k + lastPiece, line});
  return added;
}

int TCustomCodeEdit::InsertLine(std::string_view text) {
  std::vector<std::string_view> pieces = SplitAtLineBreaks(text);
  if (pieces.size() > 1 && pieces.back().empty()) pieces.pop_back();
  int line = caretY_, inserted = 0;
  for (std::string_view piece : pieces) {
    if (line == lines_->Count() || insertMode_) {
      lines_->Insert(line - 1, "");
      ++inserted;
    }
    ProperSetLine(line - 1, piece);
    ++line;
  }
  PlaceCaretPastEol({1, line});
  return inserted;
}

// Selected text with undo.

void TCustomCodeEdit::SetSelText(std::string_view text) {
  if (!SelAvail()) activeSelectionMode_ = selectionMode_;
  if (activeSelectionMode_ != smNormal) {
    RecordLinesChange(FirstLineTouched(), LastLineTouched(text), [&] {
      OrderSelectionBounds();
      SetSelTextPrimitive(text);
    });
    return;
  }
  undoList_->OpenBlock();
  TScopeExit close([this] { undoList_->CloseBlock(); });
  if (SelAvail()) RecordSelectionDeletion();
  OrderSelectionBounds();
  TBufferCoord b = blockBegin_;
  bool replacing = SelAvail();
  TBufferCoord start = b;
  if (!text.empty() && activeSelectionMode_ == smNormal && !replacing)
    start = PaddedInsertStart(CaretXY());
  SetSelTextPrimitive(text);
  if (!text.empty()) undoList_->RecordChange(urInsert, start, CaretXY(), {}, smNormal);
}

void TCustomCodeEdit::ClearSelection() {
  if (SelAvail()) SetSelText({});
}

void TCustomCodeEdit::InsertBlock(const TBufferCoord& begin, const TBufferCoord& end,
                                  std::string_view text, bool addToUndo) {
  SetCaretAndSelection(begin, begin, end);
  activeSelectionMode_ = smColumn;
  SetSelTextPrimitiveEx(smColumn, text, addToUndo);
  StatusChanged(scSelection);
}

void TCustomCodeEdit::SelectAll() {
  TBufferCoord end{1, 1};
  if (lines_->Count() > 0) end = {Length(lines_->Get(lines_->Count() - 1)) + 1, lines_->Count()};
  activeSelectionMode_ = smNormal;  // everything is the whole text, in every selection mode
  SetCaretAndSelection(end, {1, 1}, end);
  StatusChanged(scSelection);
}

// Offsets.

int TCustomCodeEdit::RowColToCharIndex(const TBufferCoord& p) const {
  int index = 0;
  for (int line = 1; line < p.Line && line <= lines_->Count(); ++line)
    index += Length(lines_->Get(line - 1)) + 2;
  return index + p.Char - 1;
}

TBufferCoord TCustomCodeEdit::CharIndexToRowCol(int index) const {
  int start = 0;
  for (int line = 1; line <= lines_->Count(); ++line) {
    int span = Length(lines_->Get(line - 1)) + 2;
    if (index < start + span) return {index - start + 1, line};
    start += span;
  }
  return {1, lines_->Count() + 1};
}

int TCustomCodeEdit::SelStart() const {
  return RowColToCharIndex(SelAvail() ? GetSelectionStartPoint() : CaretXY());
}

void TCustomCodeEdit::SetSelEnd(int offset) { SetBlockEnd(CharIndexToRowCol(offset)); }

void TCustomCodeEdit::SetSelLength(int length) {
  TBufferCoord begin = GetSelectionStartPoint();
  TBufferCoord p = CharIndexToRowCol(RowColToCharIndex(begin) + length);
  SetCaretAndSelection(p, begin, p);
}

void TCustomCodeEdit::SetText(std::string_view text) { lines_->SetTextStr(text); }

void TCustomCodeEdit::SetLineText(std::string_view text) {
  if (caretY_ >= 1 && caretY_ <= std::max(1, lines_->Count())) lines_->Put(caretY_ - 1, text);
}

// Clipboard.

bool TCustomCodeEdit::CanPaste() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return !ReadOnly() && data && (data->hasText() || data->hasFormat(kBlockClipboardFormat));
}

void TCustomCodeEdit::CutSelectionToClipboard() {
  if (ReadOnly() || !SelAvail()) return;
  undoList_->OpenBlock();
  TScopeExit close([this] { undoList_->CloseBlock(); });
  CopySelectionToClipboard();
  SetSelText({});
}

std::string TCustomCodeEdit::ImportedText(std::string text) { return text; }

QString TCustomCodeEdit::ExportedText(std::string_view text) const { return wintext::ToQt(text); }

void TCustomCodeEdit::PasteFromClipboard() {
  if (!CanPaste()) return;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  TCodeSelectionMode blockMode = smNormal;
  std::string text;
  bool isBlock =
      data->hasFormat(kBlockClipboardFormat) &&
      DecodeClipboardBlock(data->data(kBlockClipboardFormat).toStdString(), blockMode, text);
  if (isBlock) {
    text = ImportedText(std::move(text));
  } else {
    if (!data->hasText()) return;  // broken block data and no text: the paste is refused
    text = ImportedText(wintext::FromQt(data->text()));
  }
  if (text.empty() && !SelAvail()) return;  // nothing changes: no undo step either
  DoOnPaintTransient(ttBefore);
  TScopeExit transientAfter([this] { DoOnPaintTransient(ttAfter); });
  BeginUpdate();
  undoList_->OpenBlock();
  TScopeExit close([this] {
    undoList_->CloseBlock();
    EnsureCursorPosVisible();
    StatusChanged(scSelection);
    EndUpdate();
  });
  const TCodeEditUndoItem* mark = undoList_->TopItem();
  undoList_->RecordChange(urPasteBegin, GetSelectionStartPoint(), GetSelectionEndPoint(), {},
                          smNormal);
  const TCodeEditUndoItem* pasteBegin = undoList_->TopItem();
  TScopeExit pasteEnd([this, mark, pasteBegin] {
    if (undoList_->TopItem() == pasteBegin) {  // a block that changed nothing: no step either
      DropUndoItemsAbove(mark);
      return;
    }
    undoList_->RecordChange(urPasteEnd, GetSelectionStartPoint(), GetSelectionEndPoint(), {},
                            smNormal);
  });
  if (!SelAvail() && !isBlock) activeSelectionMode_ = selectionMode_;
  TCodeSelectionMode mode = isBlock ? blockMode : activeSelectionMode_;
  if (mode != smNormal || (SelAvail() && activeSelectionMode_ != smNormal)) {
    RecordLinesChange(FirstLineTouched(), LastLineTouched(text), [&] {
      OrderSelectionBounds();
      SetSelTextPrimitiveEx(mode, text, false);
    });
    return;
  }
  if (SelAvail()) RecordSelectionDeletion();
  TBufferCoord start = SelAvail() ? GetSelectionStartPoint() : CaretXY();
  if (activeSelectionMode_ == smLine && SelAvail()) start.Char = 1;
  if (!SelAvail() && mode == smNormal) start = PaddedInsertStart(start);
  OrderSelectionBounds();
  SetSelTextPrimitiveEx(mode, text, true);
  undoList_->RecordChange(urPaste, start, CaretXY(), {}, mode);
}
