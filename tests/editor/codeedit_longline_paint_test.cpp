// A line of many megabytes is painted as far as the window shows it: the painter takes the shown
// columns and a short look-ahead of the line, never the whole line, and draws what a paint of the
// line's start alone draws.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cstring>

#include "editor/control/wordwrap.h"
#include "tests/editor/editor_fixture.h"
#include "tests/editor/stub_highlighter.h"

namespace {

class BoundedSaidPaint : public EditorFixture {
 protected:
  // "x\r\n", one line of the pattern repeated to size bytes, "y".
  static std::string WithLongLine(std::string_view pattern, size_t size) {
    std::string text = "x\r\n";
    while (text.size() < size) text.append(pattern);
    return text.append("\r\ny");
  }
};

TEST_F(BoundedSaidPaint, AHugeLineIsScannedAndDrawnOnlyAsFarAsShown) {
  constexpr size_t kHuge = 8u << 20;
  constexpr size_t kStart = 16384;  // far more than the window shows
  struct Case {
    const char* name;
    const char* pattern;
    bool highlighted;
    int leftChar;
  };
  const Case cases[] = {
      {"plain", "ABC def 12+", false, 1},
      {"highlighted", "ABC def 12+", true, 1},
      {"highlighted with tabs", "ABC\tdef 1\t2+", true, 1},
      {"scrolled to the right", "ABC\tdef 1\t2+", true, 5000},
  };
  TLineMeter meter;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit.SetHighlighter(c.highlighted ? &meter : nullptr);
    const std::string huge = WithLongLine(c.pattern, kHuge);
    std::string start = huge.substr(0, kStart);
    start.append(huge, huge.rfind("\r\n"));
    SetText(start);
    edit.SetLeftChar(c.leftChar);
    const QImage expected = Render();
    ASSERT_EQ(edit.LeftChar(), c.leftChar);

    SetText(huge);
    edit.SetLeftChar(c.leftChar);
    Render();  // the lines' ranges are scanned once, each line whole
    meter.longest = 0;
    EXPECT_EQ(Render(), expected);
    if (c.highlighted) {
      EXPECT_LE(meter.longest, static_cast<size_t>(c.leftChar + edit.CharsInWindow() + 1024));
    }
  }
  edit.SetHighlighter(nullptr);
}

TEST_F(BoundedSaidPaint, TheStartOfAnExpandedLineIsItsFirstColumns) {
  struct Case {
    const char* line;
    int columns;
    const char* start;
  };
  const Case cases[] = {
      {"abcdef", 3, "abc"},
      {"abcdef", 10, "abcdef"},
      {"ab\tcd", 5, "ab\t\t\t"},  // a tab cut inside its run
      {"ab\tcd", 9, "ab\t\t\t\t\t\tc"},
      {"\t\tx", 17, "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tx"},
      {"abc", 0, ""},
  };
  TCodeEditStringList lines;
  lines.SetTabWidth(8);
  std::string out = "old";
  for (const Case& c : cases) {
    lines.SetTextStr(c.line);
    lines.GetExpandedLineStart(0, c.columns, out);
    EXPECT_EQ(out, c.start) << c.line << " " << c.columns;
  }
  lines.GetExpandedLineStart(1, 5, out);
  EXPECT_EQ(out, "");
}

// The stub highlighter that counts the bytes of the tokens it scans.
class TTokenMeter : public TStubHighlighter {
 public:
  void ScanNextToken() override {
    TStubHighlighter::ScanNextToken();
    scanned += GetTokenText().size();
  }
  size_t scanned = 0;
};

class InItsUnitWrappedPaint : public BoundedSaidPaint {
 protected:
  void SetUp() override {
    BoundedSaidPaint::SetUp();
    edit.SetGutterWidth(edit.viewport()->width() - 2 - 20 * edit.CharWidth());
    ASSERT_EQ(edit.CharsInWindow(), 20);
    edit.SetOptions(edit.Options() | eoNoCaret);
  }
};

// The rows of a wrapped long line, painted in the middle of the line, show what the same rows
// show as lines of their own without wrap: tokens that cross a row's end, a word longer than a
// row, wide characters at a row's edge. A paint scans the tokens of the rows it shows and a
// few hundred columns before them once, not once a row.
TEST_F(InItsUnitWrappedPaint, RowsGoOnWithTheTokenThatCrossedTheRowBefore) {
  TTokenMeter meter;
  edit.SetHighlighter(&meter);
  const std::string_view pattern =
      "ABC def 12+ \u5b57\u5b57 \U0001F600x qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq Zy,";
  std::string line;
  while (line.size() < 200000) line.append(pattern);
  SetText("x\r\n" + line + "\r\ny");
  edit.SetWordWrap(true);
  const std::vector<int> rows =
      dynamic_cast<const TCodeWordWrapPlugin&>(*edit.WordWrapPlugin()).LineRows(1);
  const int top = static_cast<int>(rows.size()) / 2;
  edit.SetTopLine(top);
  Render();  // the lines' ranges are scanned once, each line whole
  meter.scanned = 0;
  const QImage wrapped = Render();
  EXPECT_LE(meter.scanned, static_cast<size_t>(edit.LinesInWindow() * 20 + 1024));

  // The rows from the first shown as lines of their own.
  std::string split;
  int column = 1;
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    const int end = column + rows[static_cast<size_t>(row)];
    if (row + 2 >= top && row + 1 <= top + edit.LinesInWindow()) {
      const int from = edit.Lines().CharIndexOfColumn(1, column) - 1;
      split.append(line, static_cast<size_t>(from),
                   static_cast<size_t>(edit.Lines().CharIndexOfColumn(1, end) - 1 - from));
      split += "\r\n";
    }
    column = end;
  }
  edit.SetWordWrap(false);
  SetText(split);
  edit.SetTopLine(1);
  // The text area of the rows both show: the gutter marks wrapped rows, and a line without wrap
  // has a horizontal scroll bar.
  const QImage own = Render();
  const QRect text(edit.TextOffset(), 0, wrapped.width() - edit.TextOffset(),
                   std::min(own.height(), wrapped.height()));
  EXPECT_EQ(own.copy(text), wrapped.copy(text));
  edit.SetHighlighter(nullptr);
}

}  // namespace
