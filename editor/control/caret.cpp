// Caret movement, word boundaries, the tab keys and block indent and unindent.
#include "editor/buffer/textpieces.h"
#include "editor/control/codeedit.h"
#include "editor/control/guard.h"

namespace {

// ASCII word characters; beyond ASCII every Unicode letter and digit is one (IsWordCharAt).
TCharSet DefaultIdentifierChars() {
  TCharSet set;
  for (int c = '0'; c <= '9'; ++c) set.set(static_cast<size_t>(c));
  for (int c = 'A'; c <= 'Z'; ++c) set.set(static_cast<size_t>(c));
  for (int c = 'a'; c <= 'z'; ++c) set.set(static_cast<size_t>(c));
  set.set('_');
  return set;
}

// With word wrap: the caret's position lies at the start of a row that continues its line.
bool AtContinuationRowStart(const TCustomCodeEdit& edit) {
  const TDisplayPoint p = edit.BufferToDisplayPos(edit.CaretXY());
  return edit.WordWrapPlugin() && p.Column == 1 && p.Row != edit.LineToRow(edit.CaretY());
}

}  // namespace

// Word boundaries.

TCharSet TCustomCodeEdit::GetWordChars() const {
  if (highlighter_) return highlighter_->GetIdentifierChars() & ~highlighter_->WordBreakChars();
  return DefaultIdentifierChars() & ~DefaultWordBreakChars();
}

TBufferCoord TCustomCodeEdit::NextWordStartAt(const TBufferCoord& p) const {
  if (p.Line < 1 || p.Line > lines_->Count()) return p;
  const TCharSet word = GetWordChars();
  std::string_view line = lines_->Get(p.Line - 1);
  int x = CharIndexStart(line, p.Char);
  const int last = line.empty() ? 0 : PrevCharIndex(line, Length(line) + 1);  // the last character
  if (x >= 1 && x < last) {
    if (IsWordCharAt(line, x, word)) x = lines_->ScanForWordChar(p.Line - 1, x, word, false);
    if (x > 0) x = lines_->ScanForWordChar(p.Line - 1, x, word, true);
    return {x == 0 ? Length(line) + 1 : x, p.Line};
  }
  if (x >= last && p.Line < lines_->Count()) {
    const int first = lines_->ScanForWordChar(p.Line, 1, word, true);
    return {first == 0 ? 1 : first, p.Line + 1};
  }
  return p;
}

TBufferCoord TCustomCodeEdit::WordStartAt(const TBufferCoord& p) const {
  if (p.Line < 1 || p.Line > lines_->Count()) return p;
  const TCharSet word = GetWordChars();
  std::string_view line = lines_->Get(p.Line - 1);
  int x = CharIndexStart(line, std::min(p.Char, Length(line) + 1));
  if (x > 1 && IsWordCharAt(line, PrevCharIndex(line, x), word))
    x = NextCharIndex(line, lines_->ScanBackForWordChar(p.Line - 1, x - 1, word, false));
  return {x, p.Line};
}

TBufferCoord TCustomCodeEdit::WordEndAt(const TBufferCoord& p) const {
  if (p.Line < 1 || p.Line > lines_->Count()) return p;
  std::string_view line = lines_->Get(p.Line - 1);
  int x = lines_->ScanForWordChar(p.Line - 1, std::max(p.Char, 1), GetWordChars(), false);
  return {x == 0 ? Length(line) + 1 : x, p.Line};
}

TBufferCoord TCustomCodeEdit::PrevWordStartAt(const TBufferCoord& p) const {
  if (p.Line < 1 || p.Line > lines_->Count()) return p;
  const TCharSet word = GetWordChars();
  std::string_view line = lines_->Get(p.Line - 1);
  int x = CharIndexStart(line, std::min(p.Char, Length(line) + 1));
  if (x > 1) {
    if (!IsWordCharAt(line, PrevCharIndex(line, x), word))
      x = lines_->ScanBackForWordChar(p.Line - 1, x - 1, word, true);
    if (x > 0) x = NextCharIndex(line, lines_->ScanBackForWordChar(p.Line - 1, x - 1, word, false));
    if (x > 0) return {x, p.Line};
  }
  if (p.Line == 1) return {1, 1};
  return {Length(lines_->Get(p.Line - 2)) + 1, p.Line - 1};
}

// Caret moves.

void TCustomCodeEdit::MoveCaretAndSelection(const TBufferCoord& before, const TBufferCoord& after,
                                            bool select) {
  if ((options_ & eoGroupUndo) && undoList_->HasItems()) undoList_->AddGroupSeparator();
  BeginUpdate();
  TScopeExit unlock([this] { EndUpdate(); });
  if (select) {
    if (!SelAvail()) SetBlockBegin(before);
    SetBlockEnd(after);
  } else {
    SetBlockBegin(after);
  }
  PlaceCaret(after);
}

void TCustomCodeEdit::MoveCaretHorz(int delta, bool select) {
  // At a row boundary the first step only moves the caret between the row's end and the next
  // row's start, which are the same buffer position.
  if (wordWrapPlugin_) {
    if (delta <= 0 && !caretAtRowEnd_ && caretX_ > 1 && AtContinuationRowStart(*this)) {
      caretAtRowEnd_ = true;
      UpdateLastCaretX();
      if (lastCaretX_ > charsInWindow_ + 1)
        SetInternalDisplayXY({charsInWindow_ + 1, BufferToDisplayPos(CaretXY()).Row - 1});
      UpdateCaret();
      return;
    }
    if (delta > 0 && caretAtRowEnd_) {
      caretAtRowEnd_ = false;
      UpdateLastCaretX();
      UpdateCaret();
      return;
    }
  }
  TBufferCoord dest = CaretXY();
  int length = Length(lines_->Get(caretY_ - 1));
  bool pastEol = options_ & eoScrollPastEol;
  if (!pastEol && delta == -1 && caretX_ == 1 && caretY_ > 1) {
    dest = {Length(lines_->Get(caretY_ - 2)) + 1, caretY_ - 1};
  } else if (!pastEol && delta == 1 && caretX_ >= length + 1 && caretY_ < lines_->Count()) {
    dest = {1, caretY_ + 1};
  } else {
    dest.Char = MoveCharIndex(lines_->Get(caretY_ - 1), caretX_, delta);
    if (!pastEol && delta > 0) dest.Char = std::min(dest.Char, length + 1);
  }
  MoveCaretAndSelection(blockBegin_, dest, select);
  if (wordWrapPlugin_ && delta > 0 && caretX_ <= Length(lines_->Get(caretY_ - 1))) {
    const TDisplayPoint p = BufferToDisplayPos(CaretXY());
    if (AtContinuationRowStart(*this)) {  // shown at the end of the row it came from
      caretAtRowEnd_ = true;
      UpdateLastCaretX();
      UpdateCaret();
    } else if (p.Column > charsInWindow_ + 1) {
      SetInternalDisplayXY({1, p.Row + 1});
    }
  }
}

void TCustomCodeEdit::MoveCaretVert(int delta, bool select) {
  TDisplayPoint p = GetDisplayXY();
  TDisplayPoint dest = p;
  dest.Row = std::clamp(p.Row + delta, 1, std::max(GetDisplayLineCount(), 1));
  if (dest.Row != p.Row && (options_ & eoKeepCaretX)) dest.Column = lastCaretX_;
  TBufferCoord target = DisplayToBufferPos(dest);
  int savedLastCaretX = lastCaretX_;
  BeginUpdate();
  TScopeExit unlock([this] { EndUpdate(); });
  MoveCaretAndSelection(blockBegin_, target, select);
  // A row shorter than the column ends where the next row starts: shown at its end.
  if (wordWrapPlugin_) {
    const TDisplayPoint shown = BufferToDisplayPos(CaretXY());
    if (shown.Column == 1 && shown.Row != dest.Row) caretAtRowEnd_ = true;
  }
  lastCaretX_ = savedLastCaretX;
  caretSteppedAside_ = false;
}

void TCustomCodeEdit::DoHomeKey(bool select) {
  const TDisplayPoint shown = GetDisplayXY();
  std::string_view line = lines_->Get(caretY_ - 1);
  int x = 1;
  if ((options_ & eoEnhanceHomeKey) && shown.Row == LineToRow(caretY_)) {
    // Home toggles between the first non-blank character and the line's start; with word wrap
    // only the first row's characters count.
    int limit = Length(line);
    if (wordWrapPlugin_) {
      const int rowEnd = std::min(charsInWindow_, wordWrapPlugin_->GetRowLength(shown.Row) + 1);
      limit = std::min(DisplayToBufferPos({rowEnd, shown.Row}).Char - 1, limit);
    }
    size_t first = line.substr(0, static_cast<size_t>(limit)).find_first_not_of(" \t");
    x = first == std::string_view::npos ? limit + 1 : static_cast<int>(first) + 1;
    if (x >= caretX_ && caretX_ != 1) x = 1;
  }
  if (!wordWrapPlugin_) {
    MoveCaretAndSelection(CaretXY(), {x, caretY_}, select);
    return;
  }
  // On a continuation row Home goes to the row's start.
  const int column = BufferToDisplayPos({x, caretY_}).Column;
  MoveCaretAndSelection(CaretXY(), DisplayToBufferPos({column, shown.Row}), select);
}

void TCustomCodeEdit::DoEndKey(bool select) {
  const TDisplayPoint shown = GetDisplayXY();
  std::string_view line = lines_->Get(caretY_ - 1);
  int x = Length(line);
  // End toggles between the end of the non-blank text and the line's end, on the line's last
  // row; with word wrap the blanks are only looked for from the caret row's start.
  const bool lastRow = !wordWrapPlugin_ || shown.Row == LineToRow(caretY_ + 1) - 1;
  const bool enhanced = (options_ & eoEnhanceEndKey) && lastRow;
  if (enhanced) {
    const int rowStart = wordWrapPlugin_ ? DisplayToBufferPos({1, shown.Row}).Char - 1 : 0;
    while (x > rowStart && IsBlank(line[static_cast<size_t>(x - 1)])) --x;
    if (caretX_ == x + 1) x = Length(line);
  }
  if (!wordWrapPlugin_) {
    MoveCaretAndSelection(CaretXY(), {x + 1, caretY_}, select);
    return;
  }
  int column = enhanced ? BufferToDisplayPos({x + 1, caretY_}).Column
                        : wordWrapPlugin_->GetRowLength(shown.Row) + 1;
  if (charsInWindow_ > 0) column = std::min(column, charsInWindow_ + 1);
  BeginUpdate();
  TScopeExit unlock([this] { EndUpdate(); });
  MoveCaretAndSelection(CaretXY(), DisplayToBufferPos({column, shown.Row}), select);
  SetInternalDisplayXY({column, shown.Row});
}

// Tab keys.

int TCustomCodeEdit::SmartTabWidth() const {
  if (!(options_ & eoSmartTabs)) return 0;
  int column = BufferToDisplayPos(CaretXY()).Column;
  for (int line = caretY_ - 1; line >= 1; --line) {
    std::string_view text = lines_->Get(line - 1);
    int m = DisplayToBufferPos({column, line}).Char;
    if (m > Length(text)) continue;
    int i = m;
    while (i <= Length(text) && !IsBlank(text[static_cast<size_t>(i - 1)])) ++i;
    while (i <= Length(text) && IsBlank(text[static_cast<size_t>(i - 1)])) ++i;
    return CharIndexToColumn(i, TabWidth(), text) - CharIndexToColumn(m, TabWidth(), text);
  }
  return 0;
}

void TCustomCodeEdit::DoTabKey() {
  const int tabWidth = TabWidth();
  if ((options_ & eoTabIndent) && (SelectionSpansLines() || SelectionCoversCaretLine())) {
    bool covered = SelectionCoversCaretLine();
    RecordIndentStep(urIndent, [this, covered] {
      DoBlockIndent();
      if (!covered) return;
      if (blockBegin_.Char < blockEnd_.Char)
        blockBegin_.Char = 1;
      else
        blockEnd_.Char = 1;
      InvalidateSelection();
    });
    return;
  }
  int smart = SmartTabWidth();
  int width = smart;
  undoList_->OpenBlock();
  TScopeExit close([this] { undoList_->CloseBlock(); });
  DeleteSelectionBeforeInsert();
  lines_->BeginUpdate();
  TScopeExit linesDone([this] { lines_->EndUpdate(); });
  TBufferCoord start = CaretXY();
  std::string_view line = lines_->Get(caretY_ - 1);
  int column = BufferToDisplayPos(start).Column;
  if (width == 0) {
    width = tabWidth;
    if (options_ & eoTabsToSpaces) width = tabWidth - (column - 1) % tabWidth;
  }
  std::string s;
  int newChar;
  if (options_ & eoTabsToSpaces) {
    s.assign(static_cast<size_t>(width), ' ');
    newChar = start.Char + width;
  } else if ((options_ & eoTrimTrailingSpaces) && start.Char > Length(line)) {
    newChar = start.Char + (smart > 0 ? smart : tabWidth - (column - 1) % tabWidth);
  } else {
    if (smart > 0 &&
        IsBlankText(line.substr(0, static_cast<size_t>(std::min(start.Char - 1, Length(line)))))) {
      int target = column + smart, at = column;
      int toStop = tabWidth - (at - 1) % tabWidth;
      if (target - at >= toStop) {
        s += '\t';
        at += toStop;
        for (; target - at >= tabWidth; at += tabWidth) s += '\t';
      }
      s.append(static_cast<size_t>(target - at), ' ');
    } else {
      s.assign(1, '\t');
    }
    newChar = start.Char + Length(s);
    if ((options_ & eoTrimTrailingSpaces) && IsBlankText(line)) {
      // The inserted blanks are trimmed away: the caret goes to the column they reached.
      std::string reached(static_cast<size_t>(column - 1), ' ');
      reached += s;
      newChar = start.Char + ExpandedLength(reached, tabWidth) - (column - 1);
    }
  }
  if (activeSelectionMode_ != smNormal) {
    // The blanks go in as a line or a column, recorded as typing records them; redo ends on
    // the caret placed after them.
    SetSelText(s);
    PlaceCaretPastEol({newChar, caretY_});
    undoList_->RecordChange(urCaret, CaretXY(), CaretXY(), {}, activeSelectionMode_);
  } else {
    // Past the line's end the blanks filling up to the caret go in too, and out on undo.
    TBufferCoord undoStart = s.empty() ? start : PaddedInsertStart(start);
    SetSelTextPrimitive(s);
    undoList_->RecordChange(urInsert, undoStart, CaretXY(), {}, smNormal);
    PlaceCaretPastEol({newChar, caretY_});
  }
  EnsureCursorPosVisible();
}

void TCustomCodeEdit::DoShiftTabKey() {
  if ((options_ & eoTabIndent) && (SelectionSpansLines() || SelectionCoversCaretLine()))
    RecordIndentStep(urUnindent, [this] { DoBlockUnindent(); });
  else  // its deletion from the caret drops a selection: undo gives that back as well
    RecordCaretAndSelectionAround([this] { DeleteToPreviousStop(); });
}

void TCustomCodeEdit::DeleteToPreviousStop() {
  const int tabWidth = TabWidth();
  std::string_view line = lines_->Get(caretY_ - 1);
  const int column = ShownColumn(CaretXY());
  int x = caretX_;
  if ((options_ & eoSmartTabs) && x > 1 && caretY_ > 1) {
    // The start of the word above the caret's column, or of the blanks before it.
    for (int above = caretY_ - 1; above >= 1; --above) {
      std::string_view text = lines_->Get(above - 1);
      if (ExpandedLength(text, tabWidth) < column - 1) continue;
      int i = ColumnToCharIndex(column, tabWidth, text) - 1;
      while (i > 0 && text[static_cast<size_t>(i - 1)] == ' ') --i;
      while (i > 0 && text[static_cast<size_t>(i - 1)] != ' ') --i;
      x = ColumnToCharIndex(CharIndexToColumn(i + 1, tabWidth, text), tabWidth, line);
      break;
    }
  }
  // Only blanks before the caret go, and the room past the end of the line.
  auto blankBefore = [&](int at) {
    return at - 1 > Length(line) || IsBlank(line[static_cast<size_t>(at - 2)]);
  };
  if (x == caretX_) {
    // Blanks and the room past the end take one column each.
    int stop = caretX_ - (column - (tabWidth * ((column - 2) / tabWidth) + 1));
    if (stop < x && x - 1 <= Length(line) && line[static_cast<size_t>(x - 2)] == '\t') {
      --x;
    } else {
      while (x > stop && (x - 1 > Length(line) || line[static_cast<size_t>(x - 2)] == ' ')) --x;
    }
  } else {
    int limit = caretX_;
    while (limit > x && blankBefore(limit)) --limit;
    x = limit;
  }
  if (x == caretX_) return;
  TBufferCoord oldCaret = CaretXY();
  lines_->BeginUpdate();
  TScopeExit linesDone([this] { lines_->EndUpdate(); });
  const TDeletedText deleted =
      DeleteNormalRange({x, caretY_}, {std::min(caretX_, Length(line) + 1), caretY_});
  undoList_->RecordChange(urDeleteBefore, {x, caretY_}, oldCaret, deleted.Text, smNormal);
  PlaceCaretPastEol({x, caretY_});
}

// Block indent and unindent, recorded as one step by RecordIndentStep.

// A stream or line selection ending at a line's start leaves that line out; a column block
// covers its columns on every line it is painted over, its last one too.
int TCustomCodeEdit::LastIndentedLine(const TBufferCoord& end, TCodeSelectionMode mode) {
  return mode != smColumn && end.Char == 1 ? end.Line - 1 : end.Line;
}

void TCustomCodeEdit::DoBlockIndent() {
  const int tabWidth = TabWidth();
  if (!SelAvail()) return;
  TBufferCoord b = GetSelectionStartPoint(), e = GetSelectionEndPoint();
  TCodeSelectionMode mode = activeSelectionMode_;
  const int lastLine = LastIndentedLine(e, mode);
  const bool endsBeforeLine = lastLine < e.Line;
  int newCaretChar = endsBeforeLine ? 1 : caretX_ + ((options_ & eoTabsToSpaces) ? tabWidth : 1);
  std::string unit = (options_ & eoTabsToSpaces) ? std::string(static_cast<size_t>(tabWidth), ' ')
                                                 : std::string("\t");
  std::string block;
  for (int line = b.Line; line <= lastLine; ++line) {
    block += unit;
    if (line < lastLine) block += "\r\n";
  }
  // A column block is indented at its left shown column on every line.
  const int column = mode == smColumn ? std::min(ShownColumn(b), ShownColumn(e)) : 1;
  int unitLength = Length(unit);
  TBufferCoord caret{newCaretChar, caretY_};
  TBufferCoord newBegin{b.Char + unitLength, b.Line};
  TBufferCoord newEnd{endsBeforeLine ? e.Char : e.Char + unitLength, e.Line};
  TScopeExit finish([&] {
    SetCaretAndSelection(caret, newBegin, newEnd);
    activeSelectionMode_ = mode;
  });
  InsertBlock(AtShownColumn(b.Line, column), AtShownColumn(lastLine, column), block, true);
}

void TCustomCodeEdit::DoBlockUnindent() {
  const int tabWidth = TabWidth();
  if (!SelAvail()) return;
  TBufferCoord b = GetSelectionStartPoint(), e = GetSelectionEndPoint();
  TCodeSelectionMode mode = activeSelectionMode_;
  const int lastLine = LastIndentedLine(e, mode);
  int x = caretX_;
  // A column block is unindented at its left shown column on every line.
  const int column = mode == smColumn ? std::min(ShownColumn(b), ShownColumn(e)) : 1;
  auto offsetIn = [&](std::string_view text) {
    return std::min(ColumnToCharIndex(column, tabWidth, text) - 1, Length(text));
  };
  std::vector<int> widths;
  std::string removed;
  bool something = false;
  for (int line = b.Line; line <= lastLine; ++line) {
    std::string_view text = lines_->Get(line - 1);
    int offset = offsetIn(text);
    std::string_view examined = text.substr(static_cast<size_t>(offset));
    int width = 0;
    if (!examined.empty() && examined[0] == '\t') {
      width = 1;
    } else {
      while (width < tabWidth && width < Length(examined) &&
             examined[static_cast<size_t>(width)] == ' ')
        ++width;
      if (width < tabWidth && width < Length(examined) &&
          examined[static_cast<size_t>(width)] == '\t')
        ++width;
    }
    something = something || width > 0;
    if (line > b.Line) removed += "\r\n";
    removed += examined.substr(0, static_cast<size_t>(width));
    widths.push_back(width);
    if (line == caretY_ && x != 1) x -= width;
  }
  if (something) {
    lines_->BeginUpdate();
    for (int line = b.Line; line <= lastLine; ++line) {
      std::string text(lines_->Get(line - 1));
      int width = widths[static_cast<size_t>(line - b.Line)];
      if (offsetIn(text) < Length(text))
        text.erase(static_cast<size_t>(offsetIn(text)), static_cast<size_t>(width));
      lines_->Put(line - 1, text);
    }
    lines_->EndUpdate();
    undoList_->RecordChange(urUnindent, b, e, removed, mode);
  }
  TBufferCoord caret = CaretXY();
  if (mode != smColumn) {
    caret.Char = x;
    if (!widths.empty()) b.Char -= widths.front();
    for (auto it = widths.rbegin(); it != widths.rend(); ++it) {
      if (*it == 0) continue;
      e.Char -= *it;
      break;
    }
  }
  SetCaretAndSelection(caret, b, e);
  activeSelectionMode_ = mode;
}
