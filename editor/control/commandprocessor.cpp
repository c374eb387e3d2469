// The editor's command processor: the built-in effect of every command of the command table.
#include "editor/buffer/textpieces.h"
#include "editor/control/codeedit.h"
#include "editor/control/guard.h"
#include "platform/text/textcase.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

namespace {

// True for the commands that ExecuteCommand refuses in a read-only editor. Cut is among them, so a
// read-only editor does not copy on cut either. The case commands are tested as one range, so
// their values must stay contiguous between ecUpperCase and ecToggleCaseBlock.
bool ChangesText(TCodeEditorCommand command) {
  switch (command) {
    case ecCut:
    case ecPaste:
    case ecDeleteLastChar:
    case ecDeleteChar:
    case ecDeleteWord:
    case ecDeleteLastWord:
    case ecDeleteBOL:
    case ecDeleteEOL:
    case ecDeleteLine:
    case ecClearAll:
    case ecLineBreak:
    case ecInsertLine:
    case ecChar:
    case ecImeStr:
    case ecUndo:
    case ecRedo:
    case ecBlockIndent:
    case ecBlockUnindent:
    case ecTab:
    case ecShiftTab:
      return true;
    default:
      return command >= ecUpperCase && command <= ecToggleCaseBlock;
  }
}

// Tests two ranges of the command table, plain caret moves and the same moves with selection. A
// caret command has to lie inside one of them to reach ExecuteMove.
bool IsMove(TCodeEditorCommand command) {
  return (command >= ecLeft && command <= ecGotoXY) ||
         (command >= ecSelLeft && command <= ecSelGotoXY);
}

// A character equal to its own upper form is lowered, any other is raised: 'a' gives 'A' and 'A'
// gives 'a'. A digit is its own upper and lower form and comes back unchanged.
char32_t SwapLetterCase(char32_t c) {
  return wintext::UpperChar(c) == c ? wintext::LowerChar(c) : wintext::UpperChar(c);
}

// Each character of the text through change; a byte that is not UTF-8 stays as it is.
template <typename TChange>
std::string MapChars(std::string_view text, TChange change) {
  std::string result;
  result.reserve(text.size());
  for (size_t at = 0; at < text.size(); at = utf8::NextChar(text, at)) {
    const size_t length = utf8::CharLength(text, at);
    const char32_t c = utf8::CharAt(text, at);
    // A replacement character written in the text takes three bytes in UTF-8, so U+FFFD with
    // length 1 can only mean a byte that did not decode. That byte is copied raw, because
    // appending the decoded value would replace it with three others.
    if (c == U'\uFFFD' && length == 1)
      result += text[at];
    else
      utf8::AppendChar(result, change(c));
  }
  return result;
}

// Applies the case rule of a command to a whole text; a word command and its block variant share
// one rule. DoCaseChange picks the text and puts the result back.
std::string ChangeCase(TCodeEditorCommand command, std::string text) {
  switch (command) {
    case ecUpperCase:
    case ecUpperCaseBlock:
      return textcase::Upper(text);
    case ecLowerCase:
    case ecLowerCaseBlock:
      return textcase::Lower(text);
    case ecToggleCase:
    case ecToggleCaseBlock:
      return MapChars(text, SwapLetterCase);
    default: {  // ecTitleCase
      // The first character is measured after lowering, since lowering may change how many bytes
      // it takes. Only that character is raised, not the first of each word: "hELLO wORLD" becomes
      // "Hello world".
      text = textcase::Lower(text);
      if (text.empty()) return text;
      const size_t first = utf8::CharLength(text, 0);
      return MapChars(std::string_view(text).substr(0, first), wintext::UpperChar) +
             text.substr(first);
    }
  }
}

// Transient paint ttBefore now and ttAfter when the returned guard ends.
auto TransientPair(TCustomCodeEdit& edit, bool lock) {
  // The caller has to keep the returned guard in a named variable. A discarded result would end at
  // once and paint ttAfter before the edit instead of after it. The same lock value goes to both
  // calls.
  edit.DoOnPaintTransientEx(ttBefore, lock);
  return TScopeExit([&edit, lock] { edit.DoOnPaintTransientEx(ttAfter, lock); });
}

}  // namespace

void TCustomCodeEdit::ExecuteCommand(TCodeEditorCommand command, char aChar, const void* data) {
  // The guard closes the update on every path out, including the early returns below for
  // read-only, moves and bookmarks.
  BeginUpdate();
  TScopeExit unlock([this] { EndUpdate(); });
  if (ChangesText(command) && ReadOnly()) return;
  if (IsMove(command)) {
    ExecuteMove(command, data);
    return;
  }
  if (command >= ecGotoMarker0 && command <= ecGotoMarker9) {
    // With bookmark keys disabled the command is still consumed: it returns here without reaching
    // the switch.
    if (bookMarkOptions_.EnableKeys()) GotoBookMark(command - ecGotoMarker0);
    return;
  }
  if (command >= ecSetMarker0 && command <= ecSetMarker9) {
    if (bookMarkOptions_.EnableKeys()) ToggleBookmark(command - ecSetMarker0, data);
    return;
  }
  switch (command) {
    case ecSelWord:
      SelectWordAtCaret();
      break;
    case ecSelectAll:
      SelectAll();
      break;
    case ecCopy:
      CopySelectionToClipboard();
      break;
    case ecCut:
      if (SelAvail()) CutSelectionToClipboard();
      break;
    case ecPaste:
      PasteFromClipboard();
      break;
    case ecScrollUp:
    case ecScrollDown:
      ScrollByCommand(command);
      break;
    case ecScrollLeft:
    case ecScrollRight:
      // Scrolls sideways by one column and leaves the caret where it is, unlike ScrollByCommand,
      // which pulls the caret along.
      SetLeftChar(leftChar_ + (command == ecScrollLeft ? -1 : 1));
      break;
    case ecInsertMode:
    case ecOverwriteMode:
    case ecToggleMode:
      SetInsertMode(command == ecInsertMode || (command == ecToggleMode && !insertMode_));
      break;
    case ecNormalSelect:
      SetSelectionMode(smNormal);
      break;
    case ecColumnSelect:
      SetSelectionMode(smColumn);
      break;
    case ecLineSelect:
      SetSelectionMode(smLine);
      break;
    case ecContextHelp:
      if (OnContextHelp) OnContextHelp(this, GetWordAtBufferPos(CaretXY()));
      break;
    case ecDeleteLastChar: {
      auto transient = TransientPair(*this, true);
      DeleteLastChar();
      break;
    }
    case ecDeleteChar: {
      auto transient = TransientPair(*this, false);
      DeleteChar();
      break;
    }
    case ecDeleteWord:
    case ecDeleteEOL:
    case ecDeleteLastWord:
    case ecDeleteBOL:
    case ecDeleteLine: {
      auto transient = TransientPair(*this, false);
      DeleteAtCaret(command);
      break;
    }
    case ecClearAll:
      ClearAll();
      break;
    case ecLineBreak:
    case ecInsertLine:
      InsertLineBreak(command);
      break;
    case ecChar: {
      auto transient = TransientPair(*this, false);
      // A nonzero aChar wins over data. Otherwise data is read as a zero-terminated string, which
      // leaves room for a character of several UTF-8 bytes; null or an empty string types nothing.
      if (aChar != 0)
        TypeChar(std::string_view(&aChar, 1));
      else if (data && *static_cast<const char*>(data))
        TypeChar(static_cast<const char*>(data));
      break;
    }
    case ecImeStr:
      if (data && *static_cast<const char*>(data)) InsertImeString(static_cast<const char*>(data));
      break;
    case ecUndo:
      Undo();
      break;
    case ecRedo:
      Redo();
      break;
    case ecBlockIndent:
      RecordIndentStep(urIndent, [this] { DoBlockIndent(); });
      break;
    case ecBlockUnindent:
      RecordIndentStep(urUnindent, [this] { DoBlockUnindent(); });
      break;
    case ecTab:
      DoTabKey();
      break;
    case ecShiftTab:
      DoShiftTabKey();
      break;
    default:
      // The value just after ecTitleCase falls inside the numeric range but is kept out, so it
      // does nothing here.
      if (command >= ecUpperCase && command <= ecToggleCaseBlock && command != ecTitleCase + 1)
        DoCaseChange(command);
      break;
  }
}

// Caret commands.

void TCustomCodeEdit::ExecuteMove(TCodeEditorCommand command, const void* data) {
  // Each selecting move sits at the same distance from its plain twin, so subtracting ecSelLeft -
  // ecLeft leaves one switch to serve both. This holds only while the two groups of commands keep
  // the same order.
  bool select = command >= ecSelLeft;
  TCodeEditorCommand move = select ? command - (ecSelLeft - ecLeft) : command;
  TBufferCoord caret = CaretXY();
  auto moveTo = [&](const TBufferCoord& p) { MoveCaretAndSelection(caret, p, select); };
  // The display column is taken before anything moves, so that page top and page bottom keep the
  // caret in its visual column even where tabs make it differ from the character index.
  int column = BufferToDisplayPos(caret).Column;
  switch (move) {
    case ecLeft:
    case ecRight:
      MoveCaretHorz(move == ecLeft ? -1 : 1, select);
      break;
    case ecUp:
    case ecDown:
      MoveCaretVert(move == ecUp ? -1 : 1, select);
      break;
    case ecWordLeft:
      moveTo(PrevWordStart());
      break;
    case ecWordRight:
      moveTo(NextWordStart());
      break;
    case ecLineStart:
      DoHomeKey(select);
      break;
    case ecLineEnd:
      DoEndKey(select);
      break;
    case ecPageUp:
    case ecPageDown: {
      // Halving comes before the subtraction: 41 lines give 20 for a half page, then 19 with
      // eoScrollByOneLess. The sign is applied last, and view and caret then move by the same
      // count, which keeps the caret at its height in the window.
      int rows = linesInWindow_;
      if (options_ & eoHalfPageScroll) rows >>= 1;
      if (options_ & eoScrollByOneLess) --rows;
      if (move == ecPageUp) rows = -rows;
      SetTopLine(topLine_ + rows);
      MoveCaretVert(rows, select);
      break;
    }
    case ecPageLeft:
    case ecPageRight:
      MoveCaretHorz(move == ecPageLeft ? -charsInWindow_ : charsInWindow_, select);
      break;
    case ecPageTop:
      moveTo(DisplayToBufferPos({column, topLine_}));
      break;
    case ecPageBottom:
      // The last row is inclusive: with topLine_ 10 and 20 lines in the window it is row 29.
      moveTo(DisplayToBufferPos({column, topLine_ + linesInWindow_ - 1}));
      break;
    case ecEditorTop:
      moveTo({1, 1});
      break;
    case ecEditorBottom: {
      int count = lines_->Count();
      moveTo(count == 0 ? TBufferCoord{1, 0}
                        : TBufferCoord{Length(lines_->Get(count - 1)) + 1, count});
      break;
    }
    case ecGotoXY:
      if (data) moveTo(*static_cast<const TBufferCoord*>(data));
      break;
    default:
      break;
  }
}

void TCustomCodeEdit::ScrollByCommand(TCodeEditorCommand command) {
  // When the caret is outside the window the command only brings it back into view and does not
  // scroll. Otherwise the window moves by one row and the caret is carried along if it would drop
  // out: top 10 with 20 rows and the caret on 29 scrolls up to top 9, whose last row is 28, so the
  // caret moves up by one.
  int row = caretY_;
  if (row < topLine_ || row >= topLine_ + linesInWindow_) {
    EnsureCursorPosVisible();
    return;
  }
  if (command == ecScrollUp) {
    SetTopLine(topLine_ - 1);
    int lastRow = topLine_ + linesInWindow_ - 1;
    if (row > lastRow) MoveCaretVert(lastRow - row, false);
  } else {
    SetTopLine(topLine_ + 1);
    if (row < topLine_) MoveCaretVert(topLine_ - row, false);
  }
  EnsureCursorPosVisible();
}

// A bookmark already on the target line is removed; one on another line is moved to the target.
// The target is the point in data, or the caret when data is null.
void TCustomCodeEdit::ToggleBookmark(int index, const void* data) {
  TBufferCoord target = data ? *static_cast<const TBufferCoord*>(data) : CaretXY();
  if (TCodeEditMark* mark = Bookmark(index)) {
    // The line is read before ClearBookMark, so the mark is not touched once it has been cleared.
    int line = mark->Line();
    ClearBookMark(index);
    if (line == target.Line) return;
  }
  SetBookMark(index, target.Char, target.Line);
}

// Deleting.

void TCustomCodeEdit::DeleteSelectionWithUndo() {
  // A column or line selection is not one run of characters, so undo records the touched lines as
  // a whole around the deletion instead of a begin, an end and a text.
  if (activeSelectionMode_ != smNormal) {
    RecordLinesChange(FirstLineTouched(), LastLineTouched({}), [this] { SetSelTextPrimitive({}); });
    return;
  }
  // The reason keeps the direction of the selection: urDeleteSel when blockBegin_ is the earlier
  // end, urDeleteSelReversed when it was made backwards.
  TUndoReason reason =
      EarlierBufferCoord(blockBegin_, blockEnd_) == blockBegin_ ? urDeleteSel : urDeleteSelReversed;
  // Bounds, text and mode are copied before the deletion, which changes the selection they are
  // read from.
  TBufferCoord begin = blockBegin_, end = blockEnd_;
  std::string text = GetSelText();
  TCodeSelectionMode mode = activeSelectionMode_;
  SetSelTextPrimitive({});
  undoList_->RecordChange(reason, begin, end, text, mode);
}

// Clears the way for an insertion. InsertLineBreak calls it inside its own undo block, so that one
// undo brings back the selection and removes the break. A normal selection is recorded before it
// is deleted, while its text can still be read.
void TCustomCodeEdit::DeleteSelectionBeforeInsert() {
  if (!SelAvail()) return;
  if (activeSelectionMode_ != smNormal) {
    DeleteSelectionWithUndo();
    return;
  }
  RecordSelectionDeletion();
  SetSelTextPrimitive({});
}

// Without a selection there are three cases: past the end of the line only the caret moves, at
// column 1 the line joins the one above, and elsewhere characters before the caret go. The cases
// fill deleted and breaks for the single undo record at the end.
void TCustomCodeEdit::DeleteLastChar() {
  if (SelAvail()) {
    DeleteSelectionWithUndo();
    EnsureCursorPosVisible();
    return;
  }
  lines_->BeginUpdate();
  TScopeExit linesDone([this] { lines_->EndUpdate(); });
  std::string_view line = lines_->Get(caretY_ - 1);  // valid up to the change
  int length = Length(line), x = caretX_;
  TBufferCoord oldCaret = CaretXY();
  std::string deleted, breaks;
  // The leading-blank count of the nearest line above whose count is below limit; 0 when none.
  auto indentAbove = [&](int limit, bool expandTabs) {
    for (int above = caretY_ - 1; above >= 1; --above) {
      int count = LeadingWhiteWidth(lines_->Get(above - 1), expandTabs);
      if (count < limit) return count;
    }
    return 0;
  };
  // There is no text before the caret here, so nothing is deleted. With eoSmartTabDelete on an
  // empty line the caret drops to the next smaller indent above: from column 9 under an indent of
  // 4 it goes to column 5. On a line with text it jumps to the line's end.
  if (x > length + 1) {
    if ((options_ & eoSmartTabDelete) && line.empty())
      PlaceCaretPastEol({indentAbove(x - 1, options_ & eoTrimTrailingSpaces) + 1, caretY_});
    else if (options_ & eoSmartTabDelete)
      PlaceCaret({length + 1, caretY_});
    else
      PlaceCaretPastEol({x - 1, caretY_});
  } else if (x == 1) {
    if (caretY_ == 1) return;
    // The text is copied because the line it comes from is deleted before the text is appended to
    // the line above.
    std::string removed(line);
    if (options_ & eoTrimTrailingSpaces) removed.resize(TrimTrailingBlanks(removed).size());
    const int previous = Length(lines_->Get(caretY_ - 2));
    int y = caretY_;
    // The breaks are read while both lines still exist; after Delete the index y - 1 would name
    // the line that followed.
    breaks = BreaksAfterLines(y - 1, 1);
    lines_->BeginUpdate();
    // The joined line ends with the break of the line that joined it.
    lines_->SetBreakAfterLine(y - 2, lines_->BreakAfterLine(y - 1));
    lines_->Delete(y - 1);
    lines_->ReplaceInLine(y - 2, previous, 0, removed);
    PlaceCaretPastEol({previous + 1, y - 1});
    lines_->EndUpdate();
    DoLinesDeleted(y - 1, 1);
    // The recorded text has a fixed "\r\n" for the join, while the break really used travels in
    // breaks.
    deleted = "\r\n";
  } else {
    int leading = LeadingWhiteWidth(line, false);
    int count = 1;
    // Tab-like deletion applies only when the caret stands exactly at the end of the leading
    // blanks. Anywhere else one whole character goes, which may be several bytes: for a two-byte
    // letter before the caret count is 2.
    if (!IsBlank(line[static_cast<size_t>(x - 2)]) || x - 1 != leading) {
      count = x - PrevCharIndex(line, x);  // the whole character before the caret
    } else if ((options_ & eoSmartTabDelete) && leading > 0) {
      // Cuts the indent back to the nearest smaller one above: 8 blanks under a line with 4 lose
      // 4. With no smaller indent above, indentAbove gives 0 and all the leading blanks go.
      count = leading - indentAbove(leading, false);
    } else {
      int column = BufferToDisplayPos(CaretXY()).Column;
      // The distance back to the previous tab stop. With a tab width of 4, column 7 gives 2;
      // column 9 is itself on a stop, gives 0, and so takes a full 4.
      int d = (column - 1) % TabWidth();
      if (d == 0) d = TabWidth();
      count = 0;
      for (int i = x - 1; i >= 1 && count < d; --i) {
        ++count;
        // A tab is counted and ends the run, since it alone may span the distance to the stop.
        // Blanks before it stay.
        if (line[static_cast<size_t>(i - 1)] == '\t') break;
      }
    }
    deleted = line.substr(static_cast<size_t>(x - 1 - count), static_cast<size_t>(count));
    ProperReplaceInLine(caretY_ - 1, x - 1 - count, count, {});
    PlaceCaretPastEol({x - count, caretY_});
  }
  // The test is on the caret, not on the deleted text, so a mere step back past the end of the
  // line is recorded too, with an empty text.
  if (CaretXY() != oldCaret)
    undoList_->RecordChange(urDeleteBefore, CaretXY(), oldCaret, deleted, smNormal, breaks);
  EnsureCursorPosVisible();
}

// Deletes from the caret to p, a later point. A caret past the end of its line first fills
// the line up to the caret with blanks, recorded apart so that undo takes them away again.
void TCustomCodeEdit::DeleteForward(const TBufferCoord& p) {
  TBufferCoord caret = CaretXY();
  undoList_->OpenBlock();
  TScopeExit close([this] { undoList_->CloseBlock(); });
  lines_->BeginUpdate();
  TScopeExit linesDone([this] { lines_->EndUpdate(); });
  TBufferCoord start = PaddedInsertStart(caret);
  if (start != caret) {  // the caret is past the end: the line is filled up to it
    // With a line of 3 characters and the caret at 6, two blanks are added, so that the caret
    // stands right after existing text before the range is removed.
    const int length = Length(lines_->Get(caret.Line - 1));
    lines_->ReplaceInLine(caret.Line - 1, length, 0,
                          std::string(static_cast<size_t>(caret.Char - 1 - length), ' '));
    undoList_->RecordChange(urInsert, start, caret, {}, smNormal);
  }
  const TDeletedText deleted = DeleteNormalRange(caret, p);
  undoList_->RecordChange(urDeleteAfter, caret, p, deleted.Text, smNormal, deleted.Breaks);
  PlaceCaretPastEol(caret);
}

void TCustomCodeEdit::DeleteChar() {
  if (SelAvail()) {
    DeleteSelectionWithUndo();
    EnsureCursorPosVisible();
    return;
  }
  UpdateLastCaretX();
  // Inside the line the next whole character goes. At or past its end the line break goes, which
  // joins the next line; on the last line nothing happens.
  int length = Length(lines_->Get(caretY_ - 1));
  if (caretX_ <= length)
    DeleteForward({NextCharIndex(lines_->Get(caretY_ - 1), caretX_), caretY_});
  else if (caretY_ < lines_->Count())
    DeleteForward({1, caretY_ + 1});
}

// These deletions work from the caret and drop a selection without deleting it: undo gives the
// selection and the caret back with the text.
void TCustomCodeEdit::DeleteAtCaret(TCodeEditorCommand command) {
  // The selection and caret records come before the deletion in one block. Undo runs backwards, so
  // it restores the text first and then these two.
  undoList_->OpenBlock();
  TScopeExit close([this] { undoList_->CloseBlock(); });
  // Deleting a line leaves the caret at its start; undo puts it back too.
  bool selection = SelAvail(), caret = selection || (command == ecDeleteLine && caretX_ != 1);
  if (selection)
    undoList_->RecordChange(urSelection, blockBegin_, blockEnd_, {}, activeSelectionMode_);
  if (caret) undoList_->RecordChange(urCaret, CaretXY(), CaretXY(), {}, activeSelectionMode_);
  // The caret record is the last one made so far, so comparing it with the top item afterwards
  // shows whether the deletion recorded anything.
  const TCodeEditUndoItem* kept = caret ? undoList_->TopItem() : nullptr;
  if (command == ecDeleteLine)
    DeleteLine();
  else if (command == ecDeleteWord || command == ecDeleteEOL)
    DeleteToEnd(command);
  else
    DeleteToStart(command);
  if (kept && undoList_->TopItem() == kept) {  // nothing deleted
    // Items come off in reverse order, the caret first and then the selection, so that a command
    // that deleted nothing leaves no undo step of its own.
    undoList_->TakeTopItem();
    if (selection) undoList_->TakeTopItem();
  }
}

void TCustomCodeEdit::DeleteToEnd(TCodeEditorCommand command) {
  std::string_view line = lines_->Get(caretY_ - 1);
  TBufferCoord p{Length(line) + 1, caretY_};
  if (command == ecDeleteWord) {
    p = WordEnd();
    bool hasNext = caretY_ < lines_->Count();
    // The word end did not get past the caret. At the end of the line the target becomes the start
    // of the next line, and line has to follow it because the loop below reads blanks from there.
    // Otherwise a character that is not a blank is taken singly, so the command still makes
    // progress.
    if (p.Char <= caretX_) {
      if (p.Char > Length(line)) {
        if (hasNext) {
          p = {1, caretY_ + 1};
          line = lines_->Get(caretY_);
        }
      } else if (line[static_cast<size_t>(p.Char - 1)] != ' ') {
        p.Char = NextCharIndex(line, p.Char);
      }
    }
    while (p.Char <= Length(line) && line[static_cast<size_t>(p.Char - 1)] == ' ') ++p.Char;
  }
  // Nothing follows a caret past the end of its line when p lies before it: nothing to delete.
  if (EarlierBufferCoord(p, CaretXY()) == p) return;
  DeleteForward(p);
}

void TCustomCodeEdit::DeleteToStart(TCodeEditorCommand command) {
  TBufferCoord p = command == ecDeleteLastWord ? PrevWordStart() : TBufferCoord{1, caretY_};
  TBufferCoord caret = CaretXY();
  if (p == caret) return;
  lines_->BeginUpdate();
  TScopeExit linesDone([this] { lines_->EndUpdate(); });
  // The range stops at the end of the line, as a caret past it has no text before it. The undo
  // record still keeps the real caret: with 3 characters and the caret at 6, deletion ends at 4
  // but undo returns to 6.
  const TDeletedText deleted = DeleteNormalRange(
      p, {std::min(caret.Char, Length(lines_->Get(caret.Line - 1)) + 1), caret.Line});
  undoList_->RecordChange(urDeleteBefore, p, caret, deleted.Text, smNormal, deleted.Breaks);
  PlaceCaret(p);
}

void TCustomCodeEdit::DeleteLine() {
  int count = lines_->Count(), y = caretY_;
  // An empty last line has nothing to delete. A last line with text is only emptied below, while
  // any other line is removed together with its break.
  if (count == 0 || (y == count && lines_->Get(y - 1).empty())) return;
  lines_->BeginUpdate();
  TScopeExit linesDone([this] { lines_->EndUpdate(); });
  SetBlockBegin(CaretXY());
  std::string text(lines_->Get(y - 1));
  if (y == count) {
    lines_->Put(y - 1, "");
    undoList_->RecordChange(urDeleteAfter, {1, y}, {Length(text) + 1, y}, text, smNormal);
  } else {
    // The break is read before Delete, while the line still owns it. The recorded range runs to
    // the start of the next line because the break is part of what was removed.
    const std::string breaks = BreaksAfterLines(y, 1);
    lines_->Delete(y - 1);
    undoList_->RecordChange(urDeleteAfter, {1, y}, {1, y + 1}, text + "\r\n", smNormal, breaks);
    DoLinesDeleted(std::max(y - 1, 1), 1);
  }
  PlaceCaretEx(true, {1, y});
}

// Inserting.

void TCustomCodeEdit::InsertLineBreak(TCodeEditorCommand command) {
  bool moveCaret = command == ecLineBreak;
  undoList_->OpenBlock();
  TScopeExit close([this] { undoList_->CloseBlock(); });
  DeleteSelectionBeforeInsert();
  // An empty buffer gets a first line, so that the caret line read below exists.
  if (lines_->Count() == 0) lines_->Add("");
  std::string_view line = lines_->Get(caretY_ - 1);  // its text stays until the line changes
  TBufferCoord caret = CaretXY();
  bool atStart = caret.Char == 1;
  TBufferCoord newCaret = caret;
  // The break is saved before the insertion, which shifts the line indexes.
  const std::uint8_t ownBreak = lines_->BreakAfterLine(caret.Line - 1);
  lines_->BeginUpdate();
  std::string rest;  // what undoing puts back on the caret line
  if (line.empty()) {
    // The nearest line with text sets the indent, even when that is 0. No blanks are written: the
    // caret is only placed at the indent, past the end of an empty line.
    int indent = 0;
    for (int above = caret.Line; above >= 1 && indent == 0; --above) {
      std::string_view text = lines_->Get(above - 1);
      if (!text.empty()) {
        indent = LeadingWhiteWidth(text, true);
        break;
      }
    }
    lines_->Insert(caret.Line - 1, "");
    newCaret = {indent + 1, caret.Line + 1};
  } else if (caret.Char > Length(line)) {
    // Only ecLineBreak copies the leading blanks to the new line. ecInsertLine adds an empty one,
    // as the caret does not go there.
    int indent = LeadingWhiteWidth(line, false);
    lines_->Insert(caret.Line, moveCaret ? line.substr(0, static_cast<size_t>(indent)) : "");
    newCaret = {indent + 1, caret.Line + 1};
  } else if (atStart) {
    // An empty line goes in above and the text moves down untouched, so it gets no added indent.
    lines_->Insert(caret.Line - 1, "");
    rest = line;
    newCaret = {1, caret.Line + 1};
  } else {
    // The caret line keeps its head in place; the new line gets the indent and the rest.
    const int cut = caret.Char - 1, length = Length(line);
    rest = line.substr(static_cast<size_t>(cut));
    std::string indent =
        MakeIndent(LeadingWhiteWidth(line.substr(0, static_cast<size_t>(cut)), true), true);
    newCaret = {Length(indent) + 1, caret.Line + 1};
    lines_->Insert(caret.Line, indent.empty() ? rest : indent.append(rest));
    ProperReplaceInLine(caret.Line - 1, cut, length - cut, {});
  }
  // Both lines end with the break the line had.
  lines_->SetBreakAfterLine(caret.Line - 1, ownBreak);
  lines_->SetBreakAfterLine(caret.Line, ownBreak);
  // The end is where the break leaves the caret, for redo.
  undoList_->RecordChange(urLineBreak, caret, moveCaret ? newCaret : caret, rest, smNormal);
  if (moveCaret)
    PlaceCaretPastEol(newCaret);
  else  // undo of the inserted line leaves the caret where it was
    undoList_->RecordChange(urCaret, caret, caret, {}, smNormal);
  lines_->EndUpdate();
  // With the caret at column 1 the new line takes the caret's own number; otherwise it comes after
  // it.
  DoLinesInserted(atStart ? caret.Line : caret.Line + 1, 1);
  EnsureCursorPosVisible();
  UpdateLastCaretX();
}

// The text must not be empty, as its first byte is read at once; ExecuteCommand sees to that.
// Control codes are dropped by that byte, while the lead bytes of longer UTF-8 characters are
// above 127 and pass.
void TCustomCodeEdit::TypeChar(std::string_view character) {
  const auto byte = static_cast<unsigned char>(character[0]);
  if (byte < 32 || byte == 127) return;
  undoList_->OpenBlock();
  TScopeExit close([this] { undoList_->CloseBlock(); });
  if (!insertMode_ && !SelAvail() && caretX_ <= Length(lines_->Get(caretY_ - 1))) {
    // Undo ends on the caret as it was, not on the one character typed over.
    undoList_->RecordChange(urSelection, CaretXY(), CaretXY(), {}, activeSelectionMode_);
    undoList_->RecordChange(urCaret, CaretXY(), CaretXY(), {}, activeSelectionMode_);
    // Overwriting works by selecting the character under the caret, which SetSelText then
    // replaces. The length is in bytes and covers the whole character. At the end of the line
    // nothing is selected, so typing there inserts.
    const TBufferCoord begin = GetSelectionStartPoint();
    SetSelLength(NextCharIndex(lines_->Get(begin.Line - 1), begin.Char) - begin.Char);
  }
  SetSelText(character);
}

void TCustomCodeEdit::InsertImeString(std::string_view text) {
  undoList_->OpenBlock();
  TScopeExit close([this] { undoList_->CloseBlock(); });
  if (SelAvail()) {  // recorded in the selection's own mode, as typing over it is
    SetSelText(text);
    InvalidateGutter();
    return;
  }
  lines_->BeginUpdate();
  TScopeExit linesDone([this] { lines_->EndUpdate(); });
  TBufferCoord caret = CaretXY();
  TBufferCoord start = PaddedInsertStart(caret);
  std::string line(lines_->Get(caret.Line - 1));
  // A caret past the end needs blanks up to it, or the replace below would start outside the
  // string.
  if (Length(line) < caret.Char - 1) line.resize(static_cast<size_t>(caret.Char - 1), ' ');
  // Typing over characters deletes them first, so that undo and redo each have one job.
  std::string replaced;
  if (!insertMode_) {  // as many whole characters as the text has
    // The count is in characters, not bytes, so a two-byte letter can replace a one-byte one. Near
    // the end of the line only what is left there is taken.
    const std::string_view after =
        std::string_view(line).substr(static_cast<size_t>(caret.Char - 1));
    replaced = after.substr(0, utf8::OffsetOfChar(after, utf8::CharCount(text)));
  }
  if (!replaced.empty())
    undoList_->RecordChange(urDeleteAfter, caret, {caret.Char + Length(replaced), caret.Line},
                            replaced, smNormal);
  // With nothing to type over, replaced is empty and this is a plain insertion. The line is
  // changed in one step even when undo gets two records.
  line.replace(static_cast<size_t>(caret.Char - 1), replaced.size(), text);
  ProperSetLine(caret.Line - 1, line);
  TBufferCoord end{caret.Char + Length(text), caret.Line};
  PlaceCaretPastEol(end);
  undoList_->RecordChange(urInsert, start, end, {}, smNormal);
  // When the caret reaches the right edge the view jumps by up to 25 columns, but by less than its
  // width: 25 for a window of 80, 19 for one of 20.
  if (caretX_ >= leftChar_ + charsInWindow_)
    SetLeftChar(leftChar_ + std::min(25, charsInWindow_ - 1));
}

// Word commands act on the word at the caret and put the caret back. Block commands act on the
// selection; without one they change the character at the caret and leave the caret after it, so
// repeating the command walks along the line.
void TCustomCodeEdit::DoCaseChange(TCodeEditorCommand command) {
  bool wordCommand = command <= ecTitleCase;
  bool hadSelection = SelAvail();
  bool restoreCaret = wordCommand || hadSelection;
  TBufferCoord oldBegin = blockBegin_, oldEnd = blockEnd_, oldCaret = CaretXY();
  TCodeSelectionMode mode = activeSelectionMode_;
  // This guard is declared before the one that closes the undo block, so it runs after it. It also
  // restores caret and mode on the early returns.
  TScopeExit finish([&] {
    if (restoreCaret) SetCaretXY(oldCaret);
    activeSelectionMode_ = mode;
  });
  if (wordCommand) {
    activeSelectionMode_ = smNormal;  // a word is a run of characters in every mode
    // A line or column selection left in place is taken as the characters it spans: its
    // bounds may lie past line ends, where no normal selection can.
    blockBegin_ = ClampBlockPoint(blockBegin_);
    blockEnd_ = ClampBlockPoint(blockEnd_);
    SelectWordAtCaret();
    // With no word at the caret, up to two steps back look for one. If that fails the text is
    // empty, the method returns without an undo step, and finish puts the caret back.
    for (int attempt = 0; attempt < 2 && !SelAvail(); ++attempt) {
      SetCaretXY(PrevWordStart());
      SelectWordAtCaret();
    }
  } else if (!hadSelection) {
    // There is no character to change past the end of the line, so the command only moves on to
    // the start of the next line, if there is one.
    if (caretX_ > Length(lines_->Get(caretY_ - 1))) {
      if (caretY_ < lines_->Count()) SetCaretXY({1, caretY_ + 1});
      return;
    }
    MoveCaretHorz(1, true);
  }
  std::string text = GetSelText();
  if (text.empty()) return;
  undoList_->OpenBlock();
  TScopeExit close([this] { undoList_->CloseBlock(); });
  if (hadSelection)
    undoList_->RecordChange(urSelection, oldBegin, oldEnd, {}, activeSelectionMode_);
  else
    undoList_->RecordChange(urSelection, oldCaret, oldCaret, {}, activeSelectionMode_);
  // Selection and caret are recorded ahead of the change, so undo, which runs backwards, ends by
  // restoring them.
  undoList_->RecordChange(urCaret, oldCaret, oldCaret, {}, activeSelectionMode_);
  std::string changed = ChangeCase(command, text);
  // A column block is written back as a rectangle, so whole lines are recorded around it, as in
  // DeleteSelectionWithUndo.
  if (activeSelectionMode_ == smColumn) {
    RecordLinesChange(GetSelectionStartPoint().Line, GetSelectionEndPoint().Line,
                      [&] { SetSelTextPrimitiveEx(smColumn, changed, false); });
  } else {
    SetSelText(changed);
  }
  if (restoreCaret) {
    SetCaretXY(oldCaret);
    undoList_->RecordChange(urCaret, oldCaret, oldCaret, {}, activeSelectionMode_);  // for redo
  }
}
