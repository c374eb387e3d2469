#pragma once
// One paint of the editor's text area: each visible row token by token in the highlighter's
// styles, with the selection in its three modes, special line colours, visible special
// characters and the right edge. Consecutive tokens that look alike are drawn as one run.
#include <string>
#include <string_view>

#include <QRect>

#include "editor/control/codeedit.h"

class TTextLinePainter {
 public:
  TTextLinePainter(TCustomCodeEdit& edit, QPainter& painter, const QRect& clip, int firstCol,
                   int lastCol);

  // Paints the rows of the lines (1-based, existing lines only).
  void PaintLines(int firstLine, int lastLine);

 private:
  struct TRun {
    std::string Text;
    int ColumnsBefore = 0;
    TColor Foreground = clNone;
    TColor Background = clNone;
    TFontStyles Style = 0;
  };

  void ComputeSelection(int firstLine, int lastLine);
  void ComputeRowSelection(int row, int line);
  void PaintLine(int line);
  // Paints one row of the line: the columns after shift (columns of the rows before it) up to
  // last, with column shift + 1 at the row's left.
  void PaintRow(int line, const std::string& text, int row, int shift, int last);
  // False when the highlighter failed; the row is then to be painted plain.
  bool PaintHighlightedRow(int line, const std::string& text, std::string& error);
  void PaintPlainRow(const std::string& text);
  void AddTokenToRun(std::string_view token, int columnsBefore,
                     const TCodeHighlighterAttributes* attribute);
  void FlushRun(bool fillToRowEnd);
  void FillRowEnd(bool afterStyledRun);
  void PaintRun(std::string_view token, int columnsBefore, int first, int last);
  void DrawTabMarks(std::string_view token, int columnsBefore, int first, int last);
  void SetDrawingColors(bool selected);
  void FillTokenRect(int right, bool selected);
  int ColumnToX(int column) const;

  TCustomCodeEdit& edit_;
  QPainter& painter_;
  TTextDrawer& drawer_;
  QRect clip_;
  int firstCol_;
  int lastCol_;
  const int paintFirstCol_;
  const int paintLastCol_;
  int rowShift_ = 0;    // line columns left of the painted row
  const int firstRow_;  // the rows the clip shows
  const int lastRow_;
  int sliceColumns_ = 0;  // line columns left of the painted line's text
  int charWidth_;
  bool showSpecial_;
  TFontStyles plainStyle_;  // of tokens without an attribute: the control's font

  // Selection of the paint.
  bool anySelection_ = false;
  TCodeSelectionMode mode_ = smNormal;
  TDisplayPoint selStart_;
  TDisplayPoint selEnd_;

  // The line and row being painted.
  bool caretLine_ = false;
  TColor editorBg_ = clNone;  // the control's background on this line
  bool specialLine_ = false;
  TColor lineFg_ = clNone;
  TColor lineBg_ = clNone;
  TColor selFg_ = clNone;
  TColor selBg_ = clNone;
  int lineSelStart_ = 0;
  int lineSelEnd_ = 0;
  bool complexLine_ = false;
  bool lineSelected_ = false;
  QRect rowRect_;
  QRect tokenRect_;
  TRun run_;
  std::string marked_;    // a run's text with its visible marks
  std::string lineText_;  // the painted line's shown columns and some on either side
  // The highlighter's scan of the painted line, carried from one of its rows to the next: the
  // highlighter stays at the first token past the row painted last.
  struct TLineScan {
    struct TToken {
      std::string_view Text;
      int Start = 0;  // columns before it
      int End = 0;    // the line's byte after it
      const TCodeHighlighterAttributes* Style = nullptr;
    };
    bool Open = false;
    int Covered = 0;  // bytes of the line the tokens have covered
    int CoveredColumns = 0;
    size_t CountedBytes = 0;  // a byte and the columns before it
    int CountedColumns = 0;
    TToken Crossing;  // the part of a token past the row painted last
  };
  TLineScan scan_;
};
