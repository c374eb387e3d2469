#include "editor/render/paintlines.h"

#include <algorithm>
#include <stdexcept>

#include <QPainter>

#include "platform/text/utf8chars.h"
#include "platform/text/utf8clusters.h"

namespace {

constexpr std::string_view kSpaceMark = "·";
constexpr std::string_view kTabMark = "»";
constexpr std::string_view kLineEndMark = "¶";
constexpr const char* kInfiniteLoop = "The highlighter seems to be in an infinite loop";
// Columns on either side of the shown ones that a line is taken with.
constexpr int kLookAround = 256;

bool IsSpaces(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// The display columns of an expanded text: the cells of its clusters.
int Columns(std::string_view text) { return static_cast<int>(utf8::Cells(text)); }

// The first columns of an expanded text (a wide cluster across the last is in).
std::string_view FirstColumns(std::string_view text, int columns) {
  if (static_cast<size_t>(std::max(columns, 0)) >= text.size()) return text;  // no more bytes
  return text.substr(0, utf8::CellsPrefix(text, static_cast<size_t>(std::max(columns, 0))));
}

// The columns of an expanded text, counted no further than limit: at least limit when the text
// reaches it.
int ColumnsUpTo(std::string_view text, int limit) { return Columns(FirstColumns(text, limit)); }

// The part of an expanded text, whose columns begin after `before`, that starts at the cluster
// covering column `first` (1-based); `before` moves to the columns left of it. A text with tabs
// is kept whole, so that a tab's mark stays in the middle of its columns.
std::string_view FromColumn(std::string_view text, int& before, int first) {
  if (first <= before + 1 || text.find('\t') != std::string_view::npos) return text;
  size_t cell = 0;
  const size_t at = utf8::CellOffset(text, static_cast<size_t>(first - 1 - before), &cell);
  before += static_cast<int>(cell);
  return text.substr(at);
}

}  // namespace

TTextLinePainter::TTextLinePainter(TCustomCodeEdit& edit, QPainter& painter, const QRect& clip,
                                   int firstCol, int lastCol)
    : edit_(edit),
      painter_(painter),
      drawer_(edit.TextDrawer()),
      clip_(clip),
      firstCol_(firstCol),
      lastCol_(lastCol),
      paintFirstCol_(firstCol),
      paintLastCol_(lastCol),
      firstRow_(edit.TopLine() + clip.top() / std::max(edit.LineHeight(), 1)),
      lastRow_(edit.TopLine() + clip.bottom() / std::max(edit.LineHeight(), 1)),
      charWidth_(edit.CharWidth()),
      showSpecial_(edit.specialCharsShown_) {
  const QFont& font = edit.Font();
  plainStyle_ = (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) |
                (font.underline() ? fsUnderline : 0) | (font.strikeOut() ? fsStrikeOut : 0);
  run_.Text.reserve(static_cast<size_t>(std::max(128, edit.CharsInWindow())));
}

int TTextLinePainter::ColumnToX(int column) const {
  return (column - 1 - rowShift_) * charWidth_ + edit_.TextOffset();
}

void TTextLinePainter::ComputeSelection(int firstLine, int lastLine) {
  anySelection_ = false;
  if (edit_.HideSelection() && !edit_.hasFocus()) return;
  TBufferCoord b = edit_.GetSelectionStartPoint(), e = edit_.GetSelectionEndPoint();
  if (b == e || b.Line > lastLine || e.Line < firstLine) return;
  anySelection_ = true;
  mode_ = edit_.ActiveSelectionMode();
  selStart_ = edit_.BufferToDisplayPos(b);
  selEnd_ = edit_.BufferToDisplayPos(e);
  if (ICodeEditBufferPlugin* wrap = edit_.WordWrapPlugin()) {
    // Columns within the whole line, as the rows are painted.
    selStart_.Column = wrap->DisplayToBufferPos(selStart_).Column;
    selEnd_.Column = wrap->DisplayToBufferPos(selEnd_).Column;
  }
  if (mode_ == smColumn && selStart_.Column > selEnd_.Column)
    std::swap(selStart_.Column, selEnd_.Column);
}

void TTextLinePainter::ComputeRowSelection(int row, int line) {
  lineSelStart_ = lineSelEnd_ = 0;
  complexLine_ = false;
  if (anySelection_ && row >= selStart_.Row && row <= selEnd_.Row) {
    int startColumn = selStart_.Column, endColumn = selEnd_.Column;
    if (mode_ == smColumn && !edit_.WordWrapPlugin()) {
      // A character that an edge of the block crosses is in the block whole, as the commands
      // take it.
      const TBlockBytes bytes = edit_.ColumnBlockBytes(line, {startColumn, endColumn});
      if (bytes.FirstByte <= static_cast<int>(edit_.Lines().Get(line - 1).size()))
        startColumn = edit_.ShownColumn({bytes.FirstByte, line});
      endColumn = std::max(endColumn, edit_.ShownColumn({bytes.EndByte, line}));
    }
    lineSelStart_ = firstCol_;
    lineSelEnd_ = lastCol_ + 1;
    if (mode_ == smColumn || (mode_ == smNormal && row == selStart_.Row)) {
      if (startColumn > lastCol_) {
        lineSelStart_ = lineSelEnd_ = 0;
      } else if (startColumn > firstCol_) {
        lineSelStart_ = startColumn;
        complexLine_ = true;
      }
    }
    if (mode_ == smColumn || (mode_ == smNormal && row == selEnd_.Row)) {
      if (endColumn < firstCol_) {
        lineSelStart_ = lineSelEnd_ = 0;
      } else if (endColumn < lastCol_) {
        lineSelEnd_ = endColumn;
        complexLine_ = true;
      }
    }
  }
  lineSelected_ = !complexLine_ && lineSelStart_ > 0;
}

void TTextLinePainter::PaintLines(int firstLine, int lastLine) {
  ComputeSelection(firstLine, lastLine);
  for (int line = firstLine; line <= lastLine; ++line) PaintLine(line);
}

void TTextLinePainter::PaintLine(int line) {
  scan_.Open = false;
  ICodeEditBufferPlugin* wrap = edit_.WordWrapPlugin();
  int row = edit_.LineToRow(line);
  const bool wrapped = wrap && row <= wrap->RowCount();
  // The line's rows that the clip shows, and the columns of the line left of the first; a long
  // wrapped line's rows above the window are only counted.
  int lastRow = row, shift = 0;
  if (wrapped) {
    lastRow = std::min(edit_.LineToRow(line + 1) - 1, wrap->RowCount());
    for (; row < firstRow_ && row < lastRow; ++row) shift += wrap->GetRowLength(row);
  }
  int lastShift = shift;
  for (int r = row; r < std::min(lastRow, lastRow_); ++r) lastShift += wrap->GetRowLength(r);
  // A line is taken only as far as the window shows it, with some columns on either side, so
  // that a token crossing an edge is scanned as the whole line would give it: a paint costs the
  // columns it shows, not the line's length.
  const int from = std::max(shift + paintFirstCol_ - 1 - kLookAround, 0);
  const int to = lastShift + paintLastCol_ + kLookAround;
  if (from == 0) {
    sliceColumns_ = 0;
    edit_.Lines().GetExpandedLineStart(line - 1, to, lineText_);
  } else {
    sliceColumns_ = edit_.Lines().GetExpandedLineFrom(line - 1, from, to - from, lineText_);
  }
  const std::string& text = lineText_;
  caretLine_ = edit_.CaretY() == line;
  lineFg_ = edit_.FontColor();
  // Asked once per line: the whitespace attribute is read after resetting the highlighter's
  // range, which must not happen while the line's tokens are being scanned.
  editorBg_ = edit_.EditorBackground(caretLine_);
  lineBg_ = editorBg_;
  TColor fg = lineFg_, bg = lineBg_;
  specialLine_ = false;
  edit_.DoOnSpecialLineColors(line, specialLine_, fg, bg);
  if (specialLine_) {
    lineFg_ = fg;
    lineBg_ = bg;
    selFg_ = lineBg_;
    selBg_ = lineFg_;
  } else {
    selFg_ = edit_.SelectedColor().Foreground();
    selBg_ = edit_.SelectedColor().Background();
  }
  if (!wrapped) {
    PaintRow(line, text, row, 0, paintLastCol_);
    return;
  }
  const bool lineEnds = lastRow == edit_.LineToRow(line + 1) - 1;
  for (; row <= std::min(lastRow, lastRow_); ++row) {
    const int length = wrap->GetRowLength(row);
    // The last row runs to the window's end; the others stop before the next row's text.
    PaintRow(line, text, row, shift,
             row == lastRow && lineEnds ? shift + paintLastCol_ : shift + length);
    shift += length;
  }
}

void TTextLinePainter::PaintRow(int line, const std::string& text, int row, int shift, int last) {
  rowShift_ = shift;
  firstCol_ = paintFirstCol_ + shift;
  lastCol_ = last;
  ComputeRowSelection(row, line);
  rowRect_ = QRect(clip_.left(), (row - edit_.TopLine()) * edit_.LineHeight(), clip_.width(),
                   edit_.LineHeight());
  tokenRect_ = rowRect_;

  TCodeCustomHighlighter* highlighter = edit_.Highlighter();
  if (highlighter && highlighter->Enabled()) {
    std::string error;
    TColor savedFg = lineFg_, savedBg = lineBg_;
    if (!PaintHighlightedRow(line, text, error)) {
      edit_.ReportPaintError(error);
      run_.Text.clear();
      lineFg_ = savedFg;
      lineBg_ = savedBg;
      tokenRect_ = rowRect_;
      PaintPlainRow(text);
    }
  } else {
    PaintPlainRow(text);
  }

  int edge = edit_.RightEdge() * charWidth_ + edit_.TextOffset();
  if (edit_.RightEdge() > 0 && edge >= clip_.left() && edge <= clip_.right())
    painter_.fillRect(edge, rowRect_.top(), 1, rowRect_.height() + 1,
                      ColorToQColor(edit_.RightEdgeColor()));
}

bool TTextLinePainter::PaintHighlightedRow(int line, const std::string& text, std::string& error) {
  TCodeCustomHighlighter& hl = *edit_.Highlighter();
  try {
    if (!scan_.Open) {
      if (line == 1)
        hl.ResetRange();
      else
        hl.SetRange(edit_.Lines().GetLineRange(line - 2));
      scan_ = {};
      scan_.CoveredColumns = scan_.CountedColumns = sliceColumns_;
      hl.BeginLine(text.c_str(), line - 1);
      scan_.Open = true;
    }
    run_.Text.clear();
    // The columns before a byte of the line, counted on from the last token's.
    auto columnsBefore = [&](size_t bytes) {
      if (bytes < scan_.CountedBytes) {
        scan_.CountedBytes = 0;
        scan_.CountedColumns = sliceColumns_;
      }
      scan_.CountedColumns +=
          Columns(std::string_view(text).substr(scan_.CountedBytes, bytes - scan_.CountedBytes));
      scan_.CountedBytes = bytes;
      return scan_.CountedColumns;
    };
    // A token's columns in the row, measured no further than the row's end; the tokens cover
    // the line up to its end.
    auto measure = [&](std::string_view token, int start, int end) {
      const int length = ColumnsUpTo(token, std::max(lastCol_ - start, 0) + 1);
      if (end >= scan_.Covered) {
        scan_.Covered = end;
        scan_.CoveredColumns = start + length;
      }
      return length;
    };
    // Adds the part of a token the row shows; one that runs on past the row is kept for the next.
    auto show = [&](const TLineScan::TToken& token, int length) {
      if (token.Start + length < firstCol_) return;
      int shownStart = token.Start;
      const std::string_view shown = FromColumn(token.Text, shownStart, firstCol_);
      AddTokenToRun(FirstColumns(shown, lastCol_ - shownStart), shownStart, token.Style);
      if (token.Start + length > lastCol_)
        scan_.Crossing = {shown, shownStart, token.End, token.Style};
    };
    if (!scan_.Crossing.Text.empty()) {
      const TLineScan::TToken crossing = scan_.Crossing;
      scan_.Crossing = {};
      const int length = measure(crossing.Text, crossing.Start, crossing.End);
      if (crossing.Start + 1 <= lastCol_)
        show(crossing, length);
      else
        scan_.Crossing = crossing;
    }
    while (!hl.AtLineEnd()) {
      std::string_view token = hl.GetTokenText();
      if (token.empty()) {
        hl.ScanNextToken();
        if (hl.AtLineEnd()) break;
        token = hl.GetTokenText();
        if (token.empty()) throw std::runtime_error(kInfiniteLoop);
      }
      int startByte = hl.GetTokenStart();
      if (startByte < 0 || startByte + token.size() > text.size())
        throw std::runtime_error("The highlighter returned a token outside its line");
      const TLineScan::TToken at{token, columnsBefore(static_cast<size_t>(startByte)),
                                 startByte + static_cast<int>(token.size()), hl.GetTokenStyle()};
      const int length = measure(token, at.Start, at.End);
      // A token past the row is left to the highlighter for the next row.
      if (at.Start + 1 > lastCol_) break;
      show(at, length);
      hl.ScanNextToken();
    }
    const int covered = scan_.Covered, coveredColumns = scan_.CoveredColumns;
    const std::string_view tail = std::string_view(text).substr(static_cast<size_t>(covered));
    const int textLength =
        coveredColumns + ColumnsUpTo(tail, std::max(lastCol_ - coveredColumns, 0) + 1);
    const int tailEnd = std::min(textLength, lastCol_);
    if (coveredColumns < tailEnd && tailEnd >= firstCol_)
      AddTokenToRun(FirstColumns(tail, tailEnd - coveredColumns), coveredColumns, nullptr);
    if (showSpecial_ && textLength < lastCol_ && textLength + 1 >= firstCol_)
      AddTokenToRun(kLineEndMark, textLength, nullptr);
    FlushRun(true);
    return true;
  } catch (const std::exception& failure) {
    error = failure.what();
  } catch (...) {
    error = "The highlighter failed";
  }
  scan_.Open = false;
  return false;
}

void TTextLinePainter::PaintPlainRow(const std::string& text) {
  int before = sliceColumns_;
  const std::string_view shown = FromColumn(text, before, firstCol_);
  std::string row(FirstColumns(shown, lastCol_ - before));
  if (showSpecial_ && before + Columns(row) < lastCol_) row += kLineEndMark;
  if (complexLine_) {
    SetDrawingColors(false);
    tokenRect_.setLeft(std::max(rowRect_.left(), ColumnToX(firstCol_)));
    tokenRect_.setRight(std::min(rowRect_.right(), ColumnToX(lineSelStart_) - 1));
    PaintRun(row, before, firstCol_, lineSelStart_);
    tokenRect_.setLeft(std::max(rowRect_.left(), ColumnToX(lineSelEnd_)));
    tokenRect_.setRight(std::min(rowRect_.right(), ColumnToX(lastCol_ + 1) - 1));
    PaintRun(row, before, lineSelEnd_, lastCol_);
    SetDrawingColors(true);
    tokenRect_.setLeft(std::max(rowRect_.left(), ColumnToX(lineSelStart_)));
    tokenRect_.setRight(std::min(rowRect_.right(), ColumnToX(lineSelEnd_) - 1));
    PaintRun(row, before, lineSelStart_, lineSelEnd_ - 1);
  } else {
    SetDrawingColors(lineSelected_);
    PaintRun(row, before, firstCol_, lastCol_);
  }
}

void TTextLinePainter::AddTokenToRun(std::string_view token, int columnsBefore,
                                     const TCodeHighlighterAttributes* attribute) {
  TColor fg = lineFg_, bg = lineBg_;
  TFontStyles style = plainStyle_;
  if (attribute) {
    fg = attribute->Foreground();
    bg = attribute->Background();
    style = attribute->Style();
  }
  if (bg == clNone || (caretLine_ && edit_.ActiveLineColor() != clNone)) bg = editorBg_;
  if (fg == clNone) fg = edit_.FontColor();

  bool spaces = IsSpaces(token);
  bool canAppend = false;
  if (!run_.Text.empty()) {
    bool styleFits = style == run_.Style || (!((style | run_.Style) & fsUnderline) && spaces);
    bool looksAlike =
        (specialLine_ && !(edit_.Options() & eoSpecialLineDefaultFg)) || lineSelected_ ||
        (bg == run_.Background && (fg == run_.Foreground || (spaces && !showSpecial_)));
    canAppend = styleFits && looksAlike;
  }
  if (!canAppend && !run_.Text.empty()) FlushRun(false);
  if (canAppend) {
    run_.Text += token;
    return;
  }
  run_.Text.assign(token);
  run_.ColumnsBefore = columnsBefore;
  run_.Foreground = fg;
  run_.Background = bg;
  run_.Style = style;
}

void TTextLinePainter::FlushRun(bool fillToRowEnd) {
  bool styledRun = false;
  if (!run_.Text.empty()) {
    int length = Columns(run_.Text);
    int c1 = std::max(firstCol_, run_.ColumnsBefore + 1);
    int c2 = std::min(lastCol_ + 1, run_.ColumnsBefore + length + 1);  // one past the last
    bool unselectedLeft = false, selected, unselectedRight = false, split = false;
    if (complexLine_) {
      unselectedLeft = c1 < lineSelStart_;
      selected = c1 < lineSelEnd_ && c2 >= lineSelStart_;
      unselectedRight = c2 >= lineSelEnd_;
      split = selected && (unselectedLeft || unselectedRight);
    } else {
      selected = lineSelected_;
    }
    if (!specialLine_) {
      lineBg_ = run_.Background;
      lineFg_ = run_.Foreground;
    } else if (edit_.Options() & eoSpecialLineDefaultFg) {
      lineFg_ = run_.Foreground;
    }
    drawer_.SelectStyle(run_.Style);
    if (split) {
      if (unselectedLeft) {
        SetDrawingColors(false);
        tokenRect_.setRight(ColumnToX(lineSelStart_) - 1);
        PaintRun(run_.Text, run_.ColumnsBefore, c1, lineSelStart_);
      }
      SetDrawingColors(true);
      tokenRect_.setRight(ColumnToX(std::min(lineSelEnd_, c2)) - 1);
      PaintRun(run_.Text, run_.ColumnsBefore, std::max(lineSelStart_, c1),
               std::min(lineSelEnd_, c2));
      if (unselectedRight) {
        SetDrawingColors(false);
        tokenRect_.setRight(ColumnToX(c2) - 1);
        PaintRun(run_.Text, run_.ColumnsBefore, lineSelEnd_, c2);
      }
    } else {
      SetDrawingColors(selected);
      tokenRect_.setRight(ColumnToX(c2) - 1);
      PaintRun(run_.Text, run_.ColumnsBefore, c1, c2);
    }
    styledRun = (run_.Style & (fsBold | fsItalic)) != 0;
  }
  if (fillToRowEnd) FillRowEnd(styledRun);
  run_.Text.clear();
}

void TTextLinePainter::FillRowEnd(bool afterStyledRun) {
  if (tokenRect_.left() > rowRect_.right()) return;
  if (!specialLine_) lineBg_ = editorBg_;
  // Keep the overhang of a bold or italic last character.
  if (afterStyledRun)
    tokenRect_.setLeft(tokenRect_.left() +
                       std::max(drawer_.InkWidth(utf8::CharAt(
                                    run_.Text, utf8::PrevChar(run_.Text, run_.Text.size()))) -
                                    charWidth_,
                                0));
  if (complexLine_) {
    FillTokenRect(std::min(ColumnToX(lineSelStart_), rowRect_.right() + 1), false);
    FillTokenRect(std::min(ColumnToX(lineSelEnd_), rowRect_.right() + 1), true);
    FillTokenRect(rowRect_.right() + 1, false);
  } else {
    FillTokenRect(rowRect_.right() + 1, lineSelected_);
  }
}

// Fills from the token rectangle's left up to right (exclusive) and moves the left there.
void TTextLinePainter::FillTokenRect(int right, bool selected) {
  if (right <= tokenRect_.left()) return;
  SetDrawingColors(selected);
  tokenRect_.setRight(right - 1);
  drawer_.PutTextClipped(0, 0, true, tokenRect_, {});
  tokenRect_.setLeft(right);
}

void TTextLinePainter::SetDrawingColors(bool selected) {
  drawer_.SetForeground(selected ? selFg_ : lineFg_);
  drawer_.SetBackground(selected ? selBg_ : lineBg_);
}

void TTextLinePainter::PaintRun(std::string_view token, int columnsBefore, int first, int last) {
  if (last >= first && tokenRect_.right() >= tokenRect_.left()) {
    int x = ColumnToX(first);
    int from = first - columnsBefore;  // 1-based position in the token
    int to = last - columnsBefore;
    int length = Columns(token);
    if (from > length) {
      drawer_.PutTextClipped(x, tokenRect_.top(), true, tokenRect_, {});
    } else {
      // A wide cluster whose right half is the first column shown is drawn from its left half.
      size_t start = 0;
      const size_t at = utf8::CellOffset(token, static_cast<size_t>(from - 1), &start);
      x -= (from - 1 - static_cast<int>(start)) * charWidth_;
      const int count = std::min(to, length) - static_cast<int>(start);
      std::string_view shown = FirstColumns(token.substr(at), count);
      if (showSpecial_) {
        marked_.clear();
        for (char c : shown)
          if (c == ' ')
            marked_ += kSpaceMark;
          else
            marked_ += c;
        shown = marked_;
      }
      drawer_.PutTextClipped(x, tokenRect_.top(), true, tokenRect_, shown);
      if (showSpecial_ && token.find('\t') != std::string_view::npos)
        DrawTabMarks(token, columnsBefore, from, std::min(to, length));
    }
  }
  tokenRect_.setLeft(tokenRect_.right() + 1);
}

// One "»" in the middle of each run of expanded tab bytes from position from on, up to to.
void TTextLinePainter::DrawTabMarks(std::string_view token, int columnsBefore, int from, int to) {
  int tabWidth = edit_.TabWidth();
  // p is the 1-based column in the token of the cluster at byte at.
  size_t at = 0;
  for (int p = 1; p <= to && at < token.size();) {
    const size_t end = utf8::NextCluster(token, at);
    if (p < from || token[at] != '\t') {
      p += utf8::ClusterCells(token, at, end);
      at = end;
      continue;
    }
    int n = 1;
    while ((p + columnsBefore + n - 1) % tabWidth != 0) ++n;
    int x = ColumnToX(p + columnsBefore + n / 2 - 1) + (n % 2 ? charWidth_ : charWidth_ / 2);
    QRect cell(x, tokenRect_.top(), charWidth_, tokenRect_.height());
    drawer_.PutTextClipped(x, tokenRect_.top(), true, cell.intersected(tokenRect_), kTabMark);
    p += n;
    at += static_cast<size_t>(n);  // the run's tab bytes
  }
}
