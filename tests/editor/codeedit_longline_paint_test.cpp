// A line of many megabytes is painted as far as the window shows it: the painter takes the shown
// columns and a short look-ahead of the line, never the whole line, and draws what a paint of the
// line's start alone draws.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cstring>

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

}  // namespace
