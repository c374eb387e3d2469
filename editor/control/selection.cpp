// The editor's text primitives: deleting a selection and inserting text in normal, column and
// line mode, the selected-text setter with its undo items, pasting, and offsets in the text.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "editor/buffer/textpieces.h"
#include "editor/control/blockclip.h"
#include "editor/control/codeedit.h"
#include "editor/control/guard.h"
#include "platform/text/wintext.h"

namespace {

// The first n bytes of a line; a shorter line gives all of it.
std::string_view Head(std::string_view line, int n) {
  // Clamping lets a caret past the line's end, or a negative count, through without a bad length.
  return line.substr(0, static_cast<size_t>(std::clamp(n, 0, Length(line))));
}

// The bytes from the 1-based char on; empty past the end.
std::string_view Tail(std::string_view line, int aChar) {
  // substr throws when it starts beyond the size, so the start stops at the length, where the
  // result is empty.
  return line.substr(static_cast<size_t>(std::clamp(aChar - 1, 0, Length(line))));
}

}  // namespace

// Helpers shared with the commands.

void TCustomCodeEdit::ProperSetLine(int index, std::string_view text) {
  // The stored line can be shorter than the text given here, so callers that need its length read
  // it back afterwards.
  if (options_ & eoTrimTrailingSpaces)
    lines_->Put(index, TrimTrailingBlanks(text));
  else
    lines_->Put(index, text);
}

// Hands back the blanks that trimming cut off. InsertNormal needs them to place the caret behind
// blanks that were typed but not stored.
std::string TCustomCodeEdit::ProperReplaceInLine(int index, int from, int count,
                                                 std::string_view text) {
  lines_->ReplaceInLine(index, from, count, text);
  return (options_ & eoTrimTrailingSpaces) ? TrimLineEnd(index) : std::string();
}

std::string TCustomCodeEdit::TrimLineEnd(int index) {
  const std::string_view line = lines_->Get(index);
  const int kept = Length(TrimTrailingBlanks(line));
  if (kept == Length(line)) return {};
  // The line is only a view of the stored text, so the blanks are copied before the replacement
  // changes it.
  std::string trimmed(line.substr(static_cast<size_t>(kept)));
  lines_->ReplaceInLine(index, kept, Length(trimmed), {});
  return trimmed;
}

// The guard lives until the method returns, so PlaceCaret runs while a caret beyond the line's end
// is allowed.
void TCustomCodeEdit::PlaceCaretPastEol(const TBufferCoord& p) {
  auto pastEol = AllowPastEol();
  PlaceCaret(p);
}

int TCustomCodeEdit::LeadingWhiteWidth(std::string_view text, bool expandTabs) const {
  if (!(options_ & eoAutoIndent)) return 0;
  int width = 0;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    // Bytes 1 to 32 count as white; a zero byte or a byte above 32 ends the indent.
    if (byte < 1 || byte > 32) break;
    width += (c == '\t' && expandTabs) ? TabWidth() : 1;
  }
  return width;
}

std::string TCustomCodeEdit::MakeIndent(int width, bool useTabs) const {
  const int tabWidth = TabWidth();
  width = std::max(width, 0);
  // An indent narrower than one tab is made of blanks even when tabs are wanted. Otherwise width
  // 10 with tab width 4 gives two tabs and two blanks.
  if (!useTabs || (options_ & eoTabsToSpaces) || width < tabWidth)
    return std::string(static_cast<size_t>(width), ' ');
  return std::string(static_cast<size_t>(width / tabWidth), '\t') +
         std::string(static_cast<size_t>(width % tabWidth), ' ');
}

// Gives the place where an insertion's undo range must start. In a non-blank line of 3 bytes with
// the caret at char 8, the insertion first fills chars 4 to 7, so the range starts at char 4 and
// covers the filling too. The caret's own place is recorded separately, before the text changes.
TBufferCoord TCustomCodeEdit::PaddedInsertStart(const TBufferCoord& at) {
  int length = Length(lines_->Get(at.Line - 1));
  if (at.Char <= length + 1 || at.Line > lines_->Count()) return at;
  undoList_->RecordChange(urCaret, at, at, {}, activeSelectionMode_);
  return {length + 1, at.Line};
}

// The primitive.

void TCustomCodeEdit::SetSelTextPrimitiveEx(TCodeSelectionMode mode, std::string_view text,
                                            bool addToUndo, int blockCells) {
  // Both the editor and its lines are locked, and the guard releases them in reverse order on
  // every way out.
  BeginUpdate();
  lines_->BeginUpdate();
  TScopeExit unlock([this] {
    lines_->EndUpdate();
    EndUpdate();
  });
  TBufferCoord b = GetSelectionStartPoint(), e = GetSelectionEndPoint();
  // LeftColumn 0 tells InsertColumn that no block is being replaced, so it takes the caret's
  // column.
  TColumnInsert insert{blockCells, 0, {}};
  if (SelAvail()) {
    // A column block's replacement goes back where the block's bytes were, from its top line
    // down.
    const bool block = activeSelectionMode_ == smColumn && !text.empty();
    // The corner and the bytes of each row are worked out before the deletion, because afterwards
    // the lines no longer show where the block was.
    const TBufferCoord corner = block ? ColumnBlockCorner(blockBegin_, blockEnd_) : b;
    if (block) {
      // Past a line's end, its piece goes in at the block's left column.
      const TBlockColumns columns = ColumnBlockColumns(b, e);
      insert.LeftColumn = columns.LeftColumn;
      for (int line = b.Line; line <= e.Line && line <= lines_->Count(); ++line) {
        const int first = ColumnBlockBytes(line, columns).FirstByte;
        // Entry i belongs to line b.Line + i. InsertColumn relies on this order, as it starts at
        // the corner's line and goes down one line per piece.
        insert.FirstBytes.push_back(first <= Length(lines_->Get(line - 1))
                                        ? first
                                        : AtShownColumn(line, columns.LeftColumn).Char);
      }
    }
    DeleteSelectedText(b, e);
    if (block) PlaceCaretPastEol(corner);
  }
  // An empty text makes the call a plain deletion.
  if (!text.empty()) InsertText(mode, text, addToUndo, insert);
  if (caretY_ < 1) SetInternalCaretY(1);
}

void TCustomCodeEdit::SetSelTextPrimitive(std::string_view text) {
  SetSelTextPrimitiveEx(activeSelectionMode_, text, true);
}

void TCustomCodeEdit::OrderSelectionBounds() {
  TBufferCoord b = GetSelectionStartPoint(), e = GetSelectionEndPoint();
  // Both bounds are read before either is written, since the ordered start and end come from the
  // same two fields.
  blockBegin_ = b;
  blockEnd_ = e;
}

// Must run before the deletion, because GetSelText and the line breaks are read from the text that
// is about to go. SetSelText and PasteFromClipboard also call it before OrderSelectionBounds, so
// the bounds are recorded in the direction they were selected.
void TCustomCodeEdit::RecordSelectionDeletion() {
  if (CaretXY() != blockEnd_) {  // undoing the deletion puts the caret at the end: then here
    undoList_->RecordChange(urSelection, blockBegin_, blockEnd_, {}, activeSelectionMode_);
    undoList_->RecordChange(urCaret, CaretXY(), CaretXY(), {}, activeSelectionMode_);
  }
  std::string breaks;
  if (activeSelectionMode_ == smNormal) {
    const TBufferCoord b = GetSelectionStartPoint(), e = GetSelectionEndPoint();
    breaks = BreaksAfterLines(b.Line, e.Line - b.Line);
  }
  undoList_->RecordChange(urDeleteSel, blockBegin_, blockEnd_, GetSelText(), activeSelectionMode_,
                          breaks);
}

std::string TCustomCodeEdit::BreaksAfterLines(int firstLine, int count) const {
  std::string breaks;
  for (int line = firstLine; line < firstLine + count; ++line)
    breaks += static_cast<char>(lines_->BreakAfterLine(line - 1));
  return breaks;
}

void TCustomCodeEdit::InsertWithBreaks(TCodeSelectionMode mode, std::string_view text,
                                       std::string_view breaks) {
  // InsertNormal uses these breaks only if there is exactly one for every break in the text. They
  // are cleared on the way out, even after an exception, so that a later insertion doesn't pick
  // them up.
  insertBreaks_ = breaks;
  TScopeExit forget([this] { insertBreaks_ = {}; });
  SetSelTextPrimitiveEx(mode, text, false);
}

// Deletes a range as normal text whatever the current selection mode, which is put back at the
// end. The selection bounds are overwritten and not restored. No undo item is recorded here; the
// text and breaks returned are in the form InsertWithBreaks takes.
TCustomCodeEdit::TDeletedText TCustomCodeEdit::DeleteNormalRange(const TBufferCoord& begin,
                                                                 const TBufferCoord& end) {
  TCodeSelectionMode mode = activeSelectionMode_;
  TScopeExit restore([&] { activeSelectionMode_ = mode; });
  activeSelectionMode_ = smNormal;
  blockBegin_ = begin;
  blockEnd_ = end;
  // Read before the deletion on the next line removes them.
  TDeletedText deleted{GetSelText(), BreaksAfterLines(begin.Line, end.Line - begin.Line)};
  SetSelTextPrimitiveEx(smNormal, {}, false);
  return deleted;
}

void TCustomCodeEdit::DeleteSelectedText(const TBufferCoord& b, const TBufferCoord& e) {
  switch (activeSelectionMode_) {
    case smNormal: {
      if (lines_->Count() == 0) break;
      // The first line keeps its head and takes the last line's tail, changed in place.
      const int length = Length(lines_->Get(b.Line - 1));
      // Taken from the clamped head, so a start past the line's end becomes the end itself.
      const int from = Length(Head(lines_->Get(b.Line - 1), b.Char - 1));
      if (e.Line == b.Line) {
        // The end is found from what remains after it. In "abcdef" with chars 3 to 5, from is 2
        // and to is 6 - 2 = 4, so "cd" goes. If both bounds lie past the line's end, from and to
        // meet and nothing is removed.
        const int to = length - Length(Tail(lines_->Get(e.Line - 1), e.Char));
        lines_->ReplaceInLine(b.Line - 1, from, std::max(to - from, 0), {});
      } else {
        const std::string tail(Tail(lines_->Get(e.Line - 1), e.Char));
        lines_->ReplaceInLine(b.Line - 1, from, length - from, tail);
      }
      if ((options_ & eoScrollPastEol) && (options_ & eoTrimTrailingSpaces))
        TrimLineEnd(b.Line - 1);
      // The joined line ends where the last line did, with its break.
      if (e.Line > b.Line)
        lines_->SetBreakAfterLine(b.Line - 1, lines_->BreakAfterLine(e.Line - 1));
      // Comes after the tail and the break have been taken from the last line, which is deleted
      // here. As a zero-based index, b.Line is the line below the first; a selection within one
      // line gives a run of 0.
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
      // The block spans the same shown columns on every line, whatever its characters.
      const TBlockColumns block = ColumnBlockColumns(b, e);
      for (int line = b.Line; line <= e.Line && line <= lines_->Count(); ++line) {
        const TBlockBytes bytes = ColumnBlockBytes(line, block);
        std::string text(lines_->Get(line - 1));
        // FirstByte is 1-based and EndByte lies just past the block: 3 and 6 erase three bytes
        // from offset 2.
        text.erase(static_cast<size_t>(bytes.FirstByte - 1),
                   static_cast<size_t>(bytes.EndByte - bytes.FirstByte));
        ProperSetLine(line - 1, text);
      }
      // The caret goes to the block's left column on the line of blockEnd_. When text follows,
      // SetSelTextPrimitiveEx moves it on to the block's corner.
      PlaceCaretPastEol(AtShownColumn(blockEnd_.Line, block.LeftColumn));
      break;
    }
  }
}

int TCustomCodeEdit::InsertText(TCodeSelectionMode mode, std::string_view text, bool addToUndo,
                                const TColumnInsert& insert) {
  // Saved first, because the insertion moves the caret and the line notice needs the old place.
  int line = caretY_, aChar = caretX_;
  int added = 0;
  switch (mode) {
    case smNormal:
      added = InsertNormal(text);
      // Breaks inserted at char 1 push the caret's own line down, so the new lines count from that
      // line; further right the line keeps its head and the new ones come below it.
      if (added > 0) DoLinesInserted(aChar > 1 ? line + 1 : line, added);
      break;
    case smColumn:
      added = InsertColumn(text, addToUndo, insert);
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

// Inserts at the caret and returns the number of line breaks added. Text without a break edits the
// line in place; otherwise the first piece ends the current line, and the last piece takes over
// what stood right of the caret. The caret is then worked out from the stored line's end, as
// filling and trimming can change its length.
int TCustomCodeEdit::InsertNormal(std::string_view text) {
  std::string_view line = lines_->Get(caretY_ - 1);
  const int length = Length(line);
  // The line's bytes from..from+replaced give way to fill and the text: a caret past the end
  // fills the line up to it, and a blank line takes the caret's indent instead.
  int from = caretX_ - 1, replaced = 0;
  std::string fill;
  // In the line "ab" with the caret at char 6, three blanks are added from offset 2, so the text
  // lands at char 6.
  if (length < from && ((options_ & eoTabsToSpaces) || !IsBlankText(line))) {
    fill.assign(static_cast<size_t>(from - length), ' ');
    from = length;
  } else if (length < from) {
    // The old blanks are replaced as a whole by an indent of the caret's shown width, which may
    // use tabs.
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
    // Counting back from the end leaves the fill out of the sum: "XY" put into "abcd" at char 3
    // stores 6 bytes, 2 of them to the right, so the caret goes to char 5.
    newChar = stored - rightLength + 1;
    if ((options_ & eoTrimTrailingSpaces) && rightLength == 0) {
      const int width = lines_->GetExpandedLineLength(index);
      // With nothing to the right, trimming may have cut the blanks just typed, and the caret must
      // still stand after them. A blank typed after "ab" leaves 2 bytes stored and a width of 2;
      // the blank reaches column 3, so the caret goes to 2 + 3 - 2 + 1 = 4. A cut tab counts by
      // its shown width.
      newChar = stored + ColumnAfter(width, trimmed, TabWidth()) - width + 1;
    }
  } else {
    // Copied, since line is a view of the stored text that the replacement below changes.
    const std::string right(Tail(line, caretX_));
    // The line's own break stays after its end, on the last new line; the new breaks are those
    // undo puts back, or the line's.
    const std::uint8_t own = lines_->BreakAfterLine(index);
    auto breakAt = [&](int i) {
      return Length(insertBreaks_) == breaks
                 ? static_cast<std::uint8_t>(insertBreaks_[static_cast<size_t>(i)])
                 : own;
    };
    ProperReplaceInLine(index, from, length - from, fill.append(pieces[0]));
    lines_->SetBreakAfterLine(index, breakAt(0));
    // Adds the new lines in one call; the loop then fills them in order.
    lines_->InsertEmptyLines(index + 1, breaks);
    std::string last;
    for (int i = 1; i <= breaks; ++i) {
      ++index;
      last = pieces[static_cast<size_t>(i)];
      ProperSetLine(index, i == breaks ? last + right : last);
      lines_->SetBreakAfterLine(index, i == breaks ? own : breakAt(i));
    }
    const int stored = Length(lines_->Get(index));
    newChar = stored - Length(right) + 1;
    // The same correction as for a single line: a last piece "x" with two blanks is stored as 1
    // byte but was 3 wide, so the caret goes to 1 + 3 - 1 + 1 = 4.
    if ((options_ & eoTrimTrailingSpaces) && right.empty())
      newChar = stored + ExpandedLength(last, TabWidth()) -
                ExpandedLength(lines_->Get(index), TabWidth()) + 1;
  }
  PlaceCaretPastEol({newChar, index + 1});
  return breaks;
}

// Puts one piece on each line from the caret's line down, adding lines below the text's end, and
// returns how many it added. With addToUndo each row gets its own undo items; otherwise the caller
// must record the change itself.
int TCustomCodeEdit::InsertColumn(std::string_view text, bool addToUndo,
                                  const TColumnInsert& insert) {
  // Every piece goes in at the caret's shown column, whatever the characters before it, or
  // where the block it replaces began on that line.
  const int column = insert.LeftColumn > 0 ? insert.LeftColumn : ShownColumn(CaretXY());
  int k = caretX_, line = caretY_, added = 0, lastPiece = 0;
  std::vector<std::string_view> pieces = SplitAtLineBreaks(text);
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) ++line;
    std::string_view piece = pieces[i];
    const int nextK = i < insert.FirstBytes.size() ? insert.FirstBytes[i]
                                                   : lines_->CharIndexOfColumn(line - 1, column);
    // An empty row only keeps the text after it in place, where there is some.
    if (piece.empty() &&
        (insert.BlockCells == 0 || nextK > Length(lines_->Get(line - 1)) || line > lines_->Count()))
      continue;
    // Set only for rows that are written, so after skipped rows the caret's char still comes from
    // the last written one, although its line moves on.
    k = nextK;
    std::string stored;
    int inserted = Length(piece);
    if (line > lines_->Count()) {
      // The new line has no text before the block, so blanks fill it up to char k.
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
      if (length < k) {
        stored =
            stored + std::string(static_cast<size_t>(k - 1 - length), ' ') + std::string(piece);
      } else {
        // A row narrower than the block keeps the text after it in the block's columns.
        const int at = lines_->ColumnOfCharIndex(line - 1, k) - 1;
        // Width is measured from the piece's own column, because a tab's width depends on where it
        // starts. In a block of 4 cells the piece "ab" takes 2 and gets 2 blanks.
        const int cells = ColumnAfter(at, piece, TabWidth()) - at;
        std::string padded(piece);
        if (cells < insert.BlockCells)
          padded.append(static_cast<size_t>(insert.BlockCells - cells), ' ');
        stored.insert(static_cast<size_t>(k - 1), padded);
        // The padding belongs to the insertion, so the undo range and the caret count it too.
        inserted = Length(padded);
      }
    }
    ProperSetLine(line - 1, stored);
    if (addToUndo)
      undoList_->RecordChange(urPaste, {k, line}, {k + inserted, line}, {}, activeSelectionMode_);
    lastPiece = inserted;
  }
  PlaceCaretPastEol({k + lastPiece, line});
  return added;
}

int TCustomCodeEdit::InsertLine(std::string_view text) {
  std::vector<std::string_view> pieces = SplitAtLineBreaks(text);
  // Text that ends with a line break splits into one empty piece too many, which would add a blank
  // line. A lone empty piece stays.
  if (pieces.size() > 1 && pieces.back().empty()) pieces.pop_back();
  int line = caretY_, inserted = 0;
  for (std::string_view piece : pieces) {
    // In insert mode every piece gets a new line. In overwrite mode pieces replace lines until the
    // last one is reached; from there each is inserted, as the line number and the count then grow
    // together.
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
  // With nothing selected, the active mode may be left over from an earlier selection, so the
  // chosen mode applies again.
  if (!SelAvail()) activeSelectionMode_ = selectionMode_;
  if (activeSelectionMode_ != smNormal) {
    // Column and line changes are recorded as whole lines. The last line depends on the text,
    // whose rows can reach below the selection.
    RecordLinesChange(FirstLineTouched(), LastLineTouched(text), [&] {
      OrderSelectionBounds();
      SetSelTextPrimitive(text);
    });
    return;
  }
  // Groups the deletion and the insertion, so that one undo step covers a replacement.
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
  // The caret now stands at the end of the inserted text, so start and caret enclose what undo has
  // to remove.
  if (!text.empty()) undoList_->RecordChange(urInsert, start, CaretXY(), {}, smNormal);
}

void TCustomCodeEdit::ClearSelection() {
  if (SelAvail()) SetSelText({});
}

// Replaces the block between begin and end in column mode, whatever mode was active, and leaves
// column mode active.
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
    // An offset within a line's break still belongs to that line and gives a char past its end. An
    // offset beyond the text falls through to the line after the last.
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
  // The length counts line breaks as two, like the offsets it is added to.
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
  // Copies first, as the next call removes the selected text.
  CopySelectionToClipboard();
  SetSelText({});
}

std::string TCustomCodeEdit::ImportedText(std::string text) { return text; }

QString TCustomCodeEdit::ExportedText(std::string_view text) const { return wintext::ToQt(text); }

// Takes the editor's own block format if it decodes, and plain text otherwise. The whole paste is
// one undo block, marked by a begin and an end item. Column and line pastes are recorded as whole
// lines; a normal paste records the deletion and the inserted range.
void TCustomCodeEdit::PasteFromClipboard() {
  if (!CanPaste()) return;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  TCodeSelectionMode blockMode = smNormal;
  std::string text;
  bool isBlock =
      data->hasFormat(kBlockClipboardFormat) &&
      DecodeClipboardBlock(data->data(kBlockClipboardFormat).toStdString(), blockMode, text);
  int blockCells = 0;
  if (isBlock) {
    text = ImportedText(std::move(text));
    // Only column blocks have a width. Missing or unreadable data gives 0, which means no padding.
    if (blockMode == smColumn)
      blockCells = std::max(data->data(kBlockCellsClipboardFormat).toInt(), 0);
  } else {
    if (!data->hasText()) return;  // broken block data and no text: the paste is refused
    text = ImportedText(wintext::FromQt(data->text()));
  }
  if (text.empty() && !SelAvail()) return;  // nothing changes: no undo step either
  DoOnPaintTransient(ttBefore);
  // Guards run in reverse order, so this one comes last, after EndUpdate has released the editor.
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
    // The begin item still on top means that nothing was recorded since, so it is dropped. This
    // guard runs before the one that closes the undo block, so the end item still falls inside it.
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
      // The bounds are put in order inside the recorded change. The primitive gets addToUndo false
      // because the whole lines are already recorded.
      OrderSelectionBounds();
      SetSelTextPrimitiveEx(mode, text, false, blockCells);
    });
    return;
  }
  // Records the deletion while the selected text is still there, and ahead of the paste item, so
  // that undo takes the pasted text out before it puts the old text back.
  if (SelAvail()) RecordSelectionDeletion();
  TBufferCoord start = SelAvail() ? GetSelectionStartPoint() : CaretXY();
  if (activeSelectionMode_ == smLine && SelAvail()) start.Char = 1;
  // With the caret past the line's end, the range must also cover the blanks that fill the gap.
  if (!SelAvail() && mode == smNormal) start = PaddedInsertStart(start);
  OrderSelectionBounds();
  SetSelTextPrimitiveEx(mode, text, true);
  undoList_->RecordChange(urPaste, start, CaretXY(), {}, mode);
}
