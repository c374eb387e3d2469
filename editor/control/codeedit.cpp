// The editor control: construction, coordinates, selection queries, paint lock, invalidation and
// the reactions to changes of the line store.
#include "editor/control/codeedit.h"

#include <climits>
#include <cmath>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QStyleHints>

#include "editor/access/codeeditaccess.h"
#include "editor/buffer/textpieces.h"
#include "platform/style/fontfamilies.h"
#include "platform/text/utf8clusters.h"
#include "platform/text/wintext.h"

// lines_, undoList_ and redoList_ are plain pointers that start out at the objects held by
// ownLines_, ownUndoList_ and ownRedoList_; the editor's code works through the pointers, while
// the own members keep the objects alive.
TCustomCodeEdit::TCustomCodeEdit(QWidget* parent)
    : QAbstractScrollArea(parent),
      ownLines_(std::make_unique<TCodeEditStringList>()),
      lines_(ownLines_.get()),
      ownUndoList_(std::make_unique<TCodeEditUndoList>()),
      ownRedoList_(std::make_unique<TCodeEditUndoList>()),
      undoList_(ownUndoList_.get()),
      redoList_(ownRedoList_.get()),
      keystrokes_(this),
      wordWrapGlyph_("CodeEditWrapped", clLime),
      font_(fontfamilies::FamilyOrSystemFixed("Courier New"), 10) {
  InstallCodeEditAccessibility();
  ConnectLines();
  selectedColor_.OnChange = [this] { InvalidateSelection(); };
  bookMarkOptions_.OnChange = [this] { viewport()->update(); };
  gutter_.OnChange = [this] { GutterChanged(); };
  gutterWidth_ = gutter_.EffectiveWidth(0);
  wordWrapGlyph_.OnChange = [this] { viewport()->update(); };
  marks_.OnChange = [this] { InvalidateGutter(); };

  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);
  resize(200, 150);
  viewport()->setCursor(Qt::IBeamCursor);
  // Qt no longer clears the background before a paint event, so painting must fill the whole area
  // it is asked for.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_InputMethodEnabled);
  setFocusPolicy(Qt::StrongFocus);
  // With both bars always shown, the viewport does not change size when the text grows past the
  // window or shrinks back.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  textDrawer_ = std::make_unique<TTextDrawer>(fsBold, font_);
  keystrokes_.LoadDefaultBindings();

  // cursorFlashTime is a whole on and off cycle, so one phase is half of it: 1000 ms gives 500.
  // The interval is at least 100 ms.
  caretTimer_.setInterval(std::max(QGuiApplication::styleHints()->cursorFlashTime() / 2, 100));
  connect(&caretTimer_, &QTimer::timeout, this, [this] { RunGuarded([this] { BlinkCaret(); }); });
  OnError = [](TCustomCodeEdit*, const std::string& message) {
    qWarning("Editor: %s", message.c_str());
  };
  FontChanged();
}

TCustomCodeEdit::~TCustomCodeEdit() {
  SetHighlighter(nullptr);
  while (!plugins_.empty()) plugins_.pop_back();  // the last added first
  // These handlers capture this and call editor methods; reset here, they cannot run once the
  // editor's members are being destroyed.
  ownLines_->OnChange = nullptr;
  ownLines_->OnChanging = nullptr;
  ownLines_->OnLinesCleared = nullptr;
  ownLines_->OnLinesDeleted = nullptr;
  ownLines_->OnLinesInserted = nullptr;
  ownLines_->OnLineReplaced = nullptr;
}

// The list reports 0-based indexes, while caret and selection lines count from 1, hence the + 1 in
// the List handlers. OnChanging and OnChange drive the gathering of repaints; OnRangesWanted lets
// the list ask for highlighter ranges when they are needed.
void TCustomCodeEdit::ConnectLines() {
  lines_->OnChanging = [this] { LinesChanging(); };
  lines_->OnChange = [this] { LinesChanged(); };
  lines_->OnLinesCleared = [this] { ListCleared(); };
  lines_->OnLinesDeleted = [this](int index, int count) { ListDeleted(index, count); };
  lines_->OnLinesInserted = [this](int index, int count) { ListInserted(index, count); };
  lines_->OnLineReplaced = [this](int index, int count) { ListLineReplaced(index, count); };
  lines_->OnRangesWanted = [this](int first, int last) { ScanLines(first, last); };
}

// Coordinates.

TDisplayPoint TCustomCodeEdit::PixelToDisplayNearest(int x, int y) const {
  // Rounds to the nearest cell edge, as placing a caret between characters needs. With 10-pixel
  // cells and leftChar_ 1, a point 14 pixels into the text gives column 2 and one at 16 pixels
  // gives column 3.
  float cells = static_cast<float>(x - gutterWidth_ - 2) / static_cast<float>(charWidth_);
  int column = std::max(1, leftChar_ + static_cast<int>(std::nearbyint(cells)));
  // A point below the last full row counts as that row. A negative y is not raised to 0, so a
  // point a full row or more above the window gives a row before topLine_, down to row 1.
  y = std::min(y, std::max(linesInWindow_ * lineHeight_ - 1, 0));
  return {column, std::max(1, topLine_ + y / lineHeight_)};
}

// Gives the cell under the point by whole division: with 10-pixel cells and leftChar_ 1, both 14
// and 16 pixels into the text are column 2. Unlike PixelToDisplayNearest it does not hold y to the
// window's rows.
TDisplayPoint TCustomCodeEdit::PixelToDisplay(int x, int y) const {
  return {std::max(1, (x - gutterWidth_ - 2) / charWidth_ + leftChar_),
          std::max(1, y / lineHeight_ + topLine_)};
}

QPoint TCustomCodeEdit::DisplayToPixel(const TDisplayPoint& p) const {
  return {(p.Column - 1) * charWidth_ + TextOffset(), (p.Row - topLine_) * lineHeight_};
}

QPoint TCustomCodeEdit::BufferToPixel(const TBufferCoord& p) const {
  return DisplayToPixel(BufferToDisplayPos(p));
}

// Two steps in a fixed order: the char index becomes a shown column of its line, then the word
// wrap plugin turns line and column into a row and a column in that row. A line outside the list
// keeps its char as the column.
TDisplayPoint TCustomCodeEdit::BufferToDisplayPos(const TBufferCoord& p) const {
  TDisplayPoint result{p.Char, p.Line};
  if (p.Line >= 1 && p.Line <= lines_->Count())
    result.Column = lines_->ColumnOfCharIndex(p.Line - 1, p.Char);
  if (wordWrapPlugin_ && result.Column >= 1 && result.Row >= 1)
    result = wordWrapPlugin_->BufferToDisplayPos(result);
  return result;
}

// Undoes BufferToDisplayPos in reverse order: rows go back to lines first, since the column can be
// looked up only in a known line. For a line outside the list the column itself is returned as the
// char.
TBufferCoord TCustomCodeEdit::DisplayToBufferPos(const TDisplayPoint& p) const {
  const TDisplayPoint q =
      wordWrapPlugin_ && p.Row >= 1 ? wordWrapPlugin_->DisplayToBufferPos(p) : p;
  const int line = q.Row;
  if (line < 1 || line > lines_->Count()) return {q.Column, line};
  return {lines_->CharIndexOfColumn(line - 1, q.Column), line};
}

// The column in the unwrapped line, so the edges of a column block do not depend on word wrap.
// p.Line is passed on without the range check that BufferToDisplayPos makes.
int TCustomCodeEdit::ShownColumn(const TBufferCoord& p) const {
  return lines_->ColumnOfCharIndex(p.Line - 1, p.Char);
}

TBufferCoord TCustomCodeEdit::AtShownColumn(int line, int column) const {
  return {lines_->CharIndexOfColumn(line - 1, column), line};
}

TBufferCoord TCustomCodeEdit::ColumnBlockCorner(const TBufferCoord& a,
                                                const TBufferCoord& b) const {
  return AtShownColumn(std::min(a.Line, b.Line), std::min(ShownColumn(a), ShownColumn(b)));
}

TBlockColumns TCustomCodeEdit::ColumnBlockColumns(const TBufferCoord& a,
                                                  const TBufferCoord& b) const {
  // Chars of different lines cannot be compared directly: behind a tab, the same char index lies
  // further to the right. Shown columns can.
  const int first = ShownColumn(a), second = ShownColumn(b);
  return {std::min(first, second), std::max(first, second)};
}

// Returns the 1-based, half-open byte range that the block covers on one line. Indexes are held to
// length + 1, so a line ending left of the block gives an empty range at its end and 0 cells.
TBlockBytes TCustomCodeEdit::ColumnBlockBytes(int line, const TBlockColumns& block) const {
  const std::string_view text = lines_->Get(line - 1);
  const int length = Length(text);
  TBlockBytes bytes;
  bytes.FirstByte = std::min(lines_->CharIndexOfColumn(line - 1, block.LeftColumn), length + 1);
  int end = std::min(lines_->CharIndexOfColumn(line - 1, block.RightColumn), length + 1);
  // The index is that of the character drawn over the right column: one that starts left of
  // it is crossed by the edge and taken whole.
  if (end <= length && lines_->ColumnOfCharIndex(line - 1, end) < block.RightColumn)
    end = static_cast<int>(utf8::NextCluster(text, static_cast<size_t>(end - 1))) + 1;
  bytes.EndByte = std::max(end, bytes.FirstByte);
  // Can differ from the block's width both ways: less on a short line, more where a wide character
  // or tab crosses an edge. A tab filling columns 1 to 8 under a block from column 3 to 5 is taken
  // whole and counts 8 cells, not 2.
  bytes.ShownCells = lines_->ColumnOfCharIndex(line - 1, bytes.EndByte) -
                     lines_->ColumnOfCharIndex(line - 1, bytes.FirstByte);
  return bytes;
}

int TCustomCodeEdit::CaretColumn() const { return ShownColumn(CaretXY()); }

int TCustomCodeEdit::GetCaretPixelX() const { return BufferToPixel(CaretXY()).x(); }

int TCustomCodeEdit::GetCaretPixelY() const { return DisplayToPixel({1, LineToRow(caretY_)}).y(); }

// Selection queries.

TBufferCoord TCustomCodeEdit::GetSelectionStartPoint() const {
  return EarlierBufferCoord(blockBegin_, blockEnd_);
}

TBufferCoord TCustomCodeEdit::GetSelectionEndPoint() const {
  // blockBegin_ may lie after blockEnd_, so the end is whichever bound is not the earlier one.
  // With equal bounds both choices are the same position.
  return EarlierBufferCoord(blockBegin_, blockEnd_) == blockBegin_ ? blockEnd_ : blockBegin_;
}

bool TCustomCodeEdit::SelAvail() const {
  if (activeSelectionMode_ != smColumn)
    return blockBegin_.Char != blockEnd_.Char || blockBegin_.Line != blockEnd_.Line;
  // A column block has width when its bounds lie in different shown columns.
  if (blockBegin_.Line == blockEnd_.Line) return blockBegin_.Char != blockEnd_.Char;
  return ShownColumn(blockBegin_) != ShownColumn(blockEnd_);
}

// False for a column block even over several lines, so this test does not make the tab keys indent
// it.
bool TCustomCodeEdit::SelectionSpansLines() const {
  return blockBegin_.Line != blockEnd_.Line && activeSelectionMode_ != smColumn;
}

bool TCustomCodeEdit::SelectionCoversCaretLine() const {
  TBufferCoord start = GetSelectionStartPoint(), end = GetSelectionEndPoint();
  // Compares chars with the caret line's length. On an empty caret line both comparisons hold even
  // without a selection (1 <= 1 and 1 > 0), so SelAvail has to decide.
  return start.Char <= 1 && end.Char > static_cast<int>(GetCaretLineText().size()) && SelAvail();
}

std::string TCustomCodeEdit::GetCaretLineText() const {
  if (caretY_ < 1 || caretY_ > lines_->Count()) return {};
  return std::string(lines_->Get(caretY_ - 1));
}

namespace {

// Bytes [first, last) of a line as 1-based chars, clipped to the line.
std::string_view LineSlice(std::string_view line, int first, int last) {
  int size = static_cast<int>(line.size());
  // first must be clamped before it serves as the lower bound for last, because std::clamp needs
  // its bounds in order. For "abc", first 2 and last INT_MAX become 2 and 4, giving "bc"; a last
  // before first gives an empty view.
  first = std::clamp(first, 1, size + 1);
  last = std::clamp(last, first, size + 1);
  return line.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first));
}

}  // namespace

// GetSelText joins lines with CR LF whatever the list's style is; this puts the list's own line
// break between the pieces instead.
std::string TCustomCodeEdit::WithPageLineBreaks(std::string_view text) const {
  const std::string_view lineBreak = LineBreak(lines_->LineBreakStyle());
  std::string out;
  out.reserve(text.size());
  const std::vector<std::string_view> pieces = SplitAtLineBreaks(text);
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) out.append(lineBreak);
    out.append(pieces[i]);
  }
  return out;
}

std::string TCustomCodeEdit::GetSelText() const {
  if (!SelAvail()) return {};
  TBufferCoord b = GetSelectionStartPoint(), e = GetSelectionEndPoint();
  int lineCount = lines_->Count();
  std::string result;
  switch (activeSelectionMode_) {
    case smNormal: {
      if (b.Line == e.Line) return std::string(LineSlice(lines_->Get(b.Line - 1), b.Char, e.Char));
      size_t size = 0;
      // An upper estimate: the first and last lines count in full, and each line adds 2 for CR LF.
      for (int line = b.Line; line <= e.Line; ++line) size += lines_->Get(line - 1).size() + 2;
      result.reserve(size);
      result += LineSlice(lines_->Get(b.Line - 1), b.Char, INT_MAX);
      for (int line = b.Line + 1; line < e.Line; ++line) {
        result += "\r\n";
        result += lines_->Get(line - 1);
      }
      result += "\r\n";
      result += LineSlice(lines_->Get(e.Line - 1), 1, e.Char);
      return result;
    }
    case smLine:
      // Whole lines are taken whatever the chars of the bounds are. Each ends with a break except
      // the document's last line, which has none to copy.
      for (int line = b.Line; line <= e.Line; ++line) {
        result += lines_->Get(line - 1);
        if (line != lineCount) result += "\r\n";
      }
      return result;
    case smColumn: {
      // The bytes a delete of the block removes, line by line.
      const TBlockColumns block = ColumnBlockColumns(b, e);
      for (int line = b.Line; line <= e.Line; ++line) {
        const TBlockBytes bytes = ColumnBlockBytes(line, block);
        result += LineSlice(lines_->Get(line - 1), bytes.FirstByte, bytes.EndByte);
        // The break is added even when the line gives no bytes, so the text keeps one row for each
        // line of the block.
        if (line < e.Line) result += "\r\n";
      }
      return result;
    }
  }
  return result;
}

std::string TCustomCodeEdit::PaddedColumnText() const {
  const TBufferCoord b = GetSelectionStartPoint(), e = GetSelectionEndPoint();
  const TBlockColumns block = ColumnBlockColumns(b, e);
  std::string result;
  for (int line = b.Line; line <= e.Line; ++line) {
    const TBlockBytes bytes = ColumnBlockBytes(line, block);
    result += LineSlice(lines_->Get(line - 1), bytes.FirstByte, bytes.EndByte);
    // Needed because ShownCells can exceed the block's width; the negative difference would turn
    // into a huge count when cast to size_t.
    if (bytes.ShownCells < block.Cells())
      result.append(static_cast<size_t>(block.Cells() - bytes.ShownCells), ' ');
    if (line < e.Line) result += "\r\n";
  }
  return result;
}

void TCustomCodeEdit::CopySelectionToClipboard() {
  if (!SelAvail()) return;
  const bool column = activeSelectionMode_ == smColumn;
  std::string text = GetSelText();
  // A column block lying wholly past the end of its one line is a selection without text; the
  // clipboard then keeps what it had.
  if (text.empty()) return;
  auto data = std::make_unique<QMimeData>();
  // Other programs get a column block as a rectangle, every row padded to the block's width;
  // the editors of the program get the bytes the block covers and the width.
  data->setText(ExportedText(WithPageLineBreaks(column ? PaddedColumnText() : text)));
  // The raw rows of short lines do not show how wide the block was, so its width goes along
  // separately.
  if (column) {
    const int cells = ColumnBlockColumns(blockBegin_, blockEnd_).Cells();
    data->setData(kBlockCellsClipboardFormat, QByteArray::number(cells));
  }
  // The editors of the program get the page's own bytes, those that are no UTF-8 too.
  QByteArray block;
  // The layout is one byte for the selection mode, then the text's bytes, then a zero byte.
  block.append(static_cast<char>(activeSelectionMode_));
  block.append(text.data(), static_cast<qsizetype>(text.size()));
  block.append('\0');
  data->setData(kBlockClipboardFormat, block);
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) throw ECodeEditError("Clipboard copy operation failed");
  // The clipboard takes ownership of the data, hence release. Until this call the unique_ptr still
  // frees it, also when the throw above is taken.
  clipboard->setMimeData(data.release());
}

// Paint lock and invalidation.

void TCustomCodeEdit::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored, so the count cannot go below zero and
  // upset later pairs.
  if (paintLock_ <= 0) return;
  if (--paintLock_ > 0) return;
  if (stateFlags_ & esScrollBarsDirty) UpdateScrollBars();
  // Moves the wrapped caret into its row before UpdateCaret runs, so that the caret is shown where
  // it ends up. Status changes gathered under the lock go out last, as one call.
  if (wordWrapPlugin_ && (pendingStatusChanges_ & (scCaretX | scCaretY))) KeepWrappedCaretInRow();
  if (stateFlags_ & esCaretDirty) UpdateCaret();
  if (pendingStatusChanges_) DoOnStatusChange(pendingStatusChanges_);
}

void TCustomCodeEdit::StatusChanged(TCodeStatusChanges changes) {
  pendingStatusChanges_ |= changes;
  if (paintLock_ == 0) DoOnStatusChange(pendingStatusChanges_);
}

void TCustomCodeEdit::DoOnStatusChange(TCodeStatusChanges changes) {
  // Cleared before anyone is told: a handler that changes the editor again then starts a new set.
  // changes is a copy, so the set being reported stays intact.
  pendingStatusChanges_ = 0;
  if (changes & scSelection) ShowRowsForMode();  // a block may have come or gone
  if (changes & (scAll | scCaretX | scCaretY | scSelection))
    accessEvents_.CaretMoved(*this, *lines_, CaretXY(), GetSelectionStartPoint(),
                             GetSelectionEndPoint(), changes & (scAll | scSelection));
  if (OnStatusChange) OnStatusChange(this, changes);
}

void TCustomCodeEdit::InvalidateArea(const QRect& rect) {
  // While lines change, areas are merged into one bounding rectangle, which LinesChanged repaints
  // once. It may cover more than the changed parts.
  if (stateFlags_ & esLinesChanging)
    pendingInvalidRect_ = pendingInvalidRect_.united(rect);
  else
    viewport()->update(rect);
}

void TCustomCodeEdit::InvalidateGutterLines(int first, int last) {
  if (!HasWindow() || lineHeight_ <= 0) return;
  if (first == -1 && last == -1) {
    InvalidateArea(QRect(0, 0, gutterWidth_, viewport()->height()));
    return;
  }
  if (last < first) std::swap(first, last);
  if (wordWrapPlugin_) {  // lines to rows
    // A line past the end, such as the INT_MAX passed by ListDeleted, has no row to look up; the
    // large value is cut to the window below.
    last = last > lines_->Count() ? INT_MAX - 1 : LineToRow(last);
    first = LineToRow(first);
  }
  // Clipped to the window before the pixel arithmetic, which INT_MAX would overflow. The range
  // goes one row past linesInWindow_ to take in a row cut off at the bottom.
  first = std::max(first, topLine_);
  last = std::min(last, topLine_ + linesInWindow_);
  if (last < first) return;
  InvalidateArea(
      QRect(0, (first - topLine_) * lineHeight_, gutterWidth_, (last - first + 1) * lineHeight_));
}

void TCustomCodeEdit::InvalidateLines(int first, int last) {
  if (!HasWindow() || lineHeight_ <= 0) return;
  QRect textArea(gutterWidth_, 0, std::max(viewport()->width() - gutterWidth_, 0),
                 viewport()->height());
  if (first == -1 && last == -1) {
    InvalidateArea(textArea);
    return;
  }
  first = std::max(first, 1);
  last = std::max(last, 1);
  if (last < first) std::swap(first, last);
  // From the last line on, everything down to the window's bottom is repainted, which also wipes
  // rows left over from deleted lines.
  if (last >= lines_->Count()) {
    last = INT_MAX - 1;
  } else if (wordWrapPlugin_) {  // every row of the last line
    last = LineToRow(last + 1) - 1;
  }
  if (wordWrapPlugin_) first = LineToRow(first);
  // With topLine_ 101, 20-pixel rows and a window of 30, rows 95 to 105 become 101 to 105: a
  // rectangle from y 0, 100 pixels high.
  first = std::max(first, topLine_);
  last = std::min(last, topLine_ + linesInWindow_);
  if (last < first) return;
  InvalidateArea(QRect(gutterWidth_, (first - topLine_) * lineHeight_, textArea.width(),
                       (last - first + 1) * lineHeight_));
}

void TCustomCodeEdit::InvalidateSelection() {
  InvalidateLines(GetSelectionStartPoint().Line, GetSelectionEndPoint().Line);
}

// Line store notifications.

void TCustomCodeEdit::LinesChanging() {
  // From here until LinesChanged, InvalidateArea gathers areas instead of passing them to the
  // viewport.
  stateFlags_ |= esLinesChanging;
  accessEvents_.Changing(*lines_, caretY_);
}

void TCustomCodeEdit::LinesChanged() {
  stateFlags_ &= ~esLinesChanging;
  accessEvents_.Changed(*this, *lines_);
  UpdateScrollBars();
  TCodeSelectionMode mode = activeSelectionMode_;
  // Drops the selection onto the caret; the mode is put back afterwards. Code that must keep its
  // selection over an edit sets it again after the change, as DoBlockUnindent does.
  SetBlockBegin(CaretXY());
  activeSelectionMode_ = mode;
  viewport()->update(pendingInvalidRect_);
  pendingInvalidRect_ = QRect();
  if (gutter_.ShowLineNumbers() && gutter_.AutoSize())
    gutter_.FitDigitsToLineCount(lines_->Count());
  if (!(options_ & eoScrollPastEof)) SetTopLine(topLine_);
  if (OnLinesChange) OnLinesChange(this);
}

void TCustomCodeEdit::ListCleared() {
  accessEvents_.Cleared();
  // The plugin is reset before the caret moves, because display positions are worked out through
  // it. Undo and redo are emptied since their positions refer to text that is gone.
  if (wordWrapPlugin_) wordWrapPlugin_->Reset();
  undoList_->ClearItems();
  redoList_->ClearItems();
  pendingInvalidRect_ = QRect();
  viewport()->update();
  SetCaretXY({1, 1});
  SetTopLine(1);
  SetLeftChar(1);
  StatusChanged(scAll);
}

void TCustomCodeEdit::ListDeleted(int index, int count) {
  accessEvents_.Touched(*lines_, index, 0);
  // index is now the line that followed the deleted ones. It starts from another line's range than
  // before, so scanning resumes there.
  if (highlighter_ && lines_->Count() > 0) ScanFrom(index);
  if (wordWrapPlugin_) wordWrapPlugin_->LinesDeleted(index, count);
  InvalidateLines(index + 1, INT_MAX);
  InvalidateGutterLines(index + 1, INT_MAX);
}

void TCustomCodeEdit::ListInserted(int index, int count) {
  accessEvents_.Touched(*lines_, index, count);
  if (highlighter_ && lines_->Count() > 0) {
    int line = index;
    // ScanFrom stops at the first line whose range matches the stored one, which may be inside the
    // inserted block. The loop restarts behind it: with index 4 and count 3 it goes on until line
    // reaches 7.
    do {
      line = ScanFrom(line) + 1;
    } while (line < index + count);
  }
  if (wordWrapPlugin_) wordWrapPlugin_->LinesInserted(index, count);
  InvalidateLines(index + 1, INT_MAX);
  InvalidateGutterLines(index + 1, INT_MAX);
  if (options_ & eoAutoSizeMaxScrollWidth)
    maxScrollWidth_ = std::max(maxScrollWidth_, lines_->GetExpandedLineLength(index));
}

void TCustomCodeEdit::ListLineReplaced(int index, int count) {
  accessEvents_.Touched(*lines_, index, count);
  int end = index + 1;
  if (wordWrapPlugin_ && wordWrapPlugin_->LinesPut(index, count) != 0) {
    end = lines_->Count();
    InvalidateGutterLines(index + 1, end);
  }
  // No line starts from the last line's range: it is scanned again when next asked for, so an
  // edit of a long last line does not scan all of it.
  if (highlighter_ && index == lines_->Count() - 1)
    lines_->ForgetRangesFrom(index);
  else if (highlighter_)
    end = std::max(end, ScanFrom(index) + 1);
  InvalidateLines(index + 1, end);
  if (options_ & eoAutoSizeMaxScrollWidth)
    maxScrollWidth_ = std::max(maxScrollWidth_, lines_->GetExpandedLineLength(index));
}

// Highlighter ranges.

void TCustomCodeEdit::ScanRanges() {
  lines_->ForgetRanges();
  // Asking for the last range makes the list request the forgotten ones through OnRangesWanted,
  // which ScanLines answers.
  lines_->GetLineRange(lines_->Count() - 1);
}

// Lines past the known ranges are scanned when first asked for.
int TCustomCodeEdit::ScanFrom(int index) {
  const int known = lines_->RangesKnown();
  if (!highlighter_ || index >= known) return index;
  StartScanAt(index);
  for (;; ++index) {
    TRangeState range = ScanLine(index);
    // An unchanged range means the next line starts as it did before, so the stored ranges below
    // still hold and the scan can stop.
    if (range == lines_->GetLineRange(index)) return index;
    lines_->SetLineRange(index, range);
    if (index == known - 1) return index;
  }
}

void TCustomCodeEdit::ScanLines(int first, int last) {
  if (!highlighter_) return;
  // The highlighter is set once and then carries its state from line to line, so the lines must be
  // scanned in order without gaps.
  StartScanAt(first);
  for (int i = first; i <= last; ++i) lines_->SetLineRange(i, ScanLine(i));
}

// Needs a highlighter; ScanFrom and ScanLines check for one first. The first line starts from the
// reset state, others from the range at the end of the line before.
void TCustomCodeEdit::StartScanAt(int index) {
  if (index <= 0)
    highlighter_->ResetRange();
  else
    highlighter_->SetRange(lines_->GetLineRange(index - 1));
}

TRangeState TCustomCodeEdit::ScanLine(int index) {
  // The copy gives BeginLine a zero-terminated text, and as a member it stays valid while
  // ScanToLineEnd runs.
  scannedLine_.assign(lines_->Get(index));  // reused: a line per scan allocates nothing
  highlighter_->BeginLine(scannedLine_.c_str(), index);
  highlighter_->ScanToLineEnd();
  return highlighter_->GetRange();
}
