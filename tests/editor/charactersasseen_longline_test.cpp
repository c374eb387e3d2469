// A paint costs what it shows: a wrapped line of megabytes, or one scrolled to its end, is taken
// and scanned only around the shown rows, and draws what the same rows of a short line draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "editor/buffer/tabs.h"
#include "tests/editor/editor_fixture.h"
#include "tests/editor/stub_highlighter.h"

namespace {

class CharactersAsSeenLongLine : public EditorFixture {
 protected:
  // One line of the pattern repeated to at least size bytes.
  static std::string Repeated(std::string_view pattern, size_t size) {
    std::string text;
    while (text.size() < size) text.append(pattern);
    return text;
  }
  // The longest line the highlighter was given in a paint.
  size_t MeteredPaint(QImage* image = nullptr) {
    meter.longest = 0;
    const QImage painted = Render();
    if (image) *image = painted;
    return meter.longest;
  }
  TLineMeter meter;
};

TEST_F(CharactersAsSeenLongLine, AWrappedLineIsTakenOnlyAroundTheShownRows) {
  edit.SetHighlighter(&meter);
  edit.SetWordWrap(true);
  const std::string pattern = "Жук и жаба 😀 漢字\tx ";
  const size_t shown = static_cast<size_t>(edit.CharsInWindow() * (edit.LinesInWindow() + 1));
  const size_t bound = shown * 4 + 4096;  // bytes of the shown cells and those around them
  for (const size_t size : {size_t{64} << 10, size_t{4} << 20}) {
    SCOPED_TRACE(size);
    SetText(Repeated(pattern, size));
    edit.SetTopLine(1);
    EXPECT_LE(MeteredPaint(), bound);
    edit.SetTopLine(edit.WordWrapPlugin()->RowCount() / 2);
    EXPECT_LE(MeteredPaint(), bound);
  }
  // Rows in the middle of a long line look as the same rows of a short line whose start is cut.
  const std::string start = Repeated(pattern, 64u << 10);
  SetText(start);
  const int row = edit.WordWrapPlugin()->RowCount() / 2;
  edit.SetTopLine(row);
  QImage expected;
  MeteredPaint(&expected);
  SetText(Repeated(pattern, 4u << 20));
  edit.SetTopLine(row);
  QImage long_;
  MeteredPaint(&long_);
  EXPECT_EQ(long_, expected);
  edit.SetWordWrap(false);
  edit.SetHighlighter(nullptr);
}

TEST_F(CharactersAsSeenLongLine, ALineScrolledToItsEndIsTakenOnlyAroundTheWindow) {
  edit.SetHighlighter(&meter);
  SetText(Repeated("😀🇩🇪❤️漢 ", 4u << 20));
  edit.SetCaretXY({static_cast<int>(edit.Lines().Get(0).size()) + 1, 1});
  edit.EnsureCursorPosVisible();
  ASSERT_GT(edit.LeftChar(), 1000000);
  EXPECT_LE(MeteredPaint(), static_cast<size_t>(edit.CharsInWindow()) * 4 + 4096);
  edit.SetHighlighter(nullptr);
}

// A long line's columns are found from its marks: they agree with a walk from the line's start at
// every place, before and after an edit that moves the marks.
TEST_F(CharactersAsSeenLongLine, ALongLinesColumnsAgreeWithAWalkFromItsStart) {
  const std::string line = Repeated("Жук😀🇩🇪e\u0301漢\tx ❤\uFE0F ", 300000);
  edit.Lines().Add(line);
  edit.SetTabWidth(4);
  const auto check = [this](int step) {
    const std::string text(edit.Lines().Get(0));
    const int size = static_cast<int>(text.size());
    for (int index = 1; index <= size + 3; index += step) {
      const int column = CharIndexToColumn(index, 4, text);
      ASSERT_EQ(edit.Lines().ColumnOfCharIndex(0, index), column) << index;
      ASSERT_EQ(edit.Lines().CharIndexOfColumn(0, column), ColumnToCharIndex(column, 4, text))
          << column;
    }
  };
  check(7919);
  edit.Lines().ReplaceInLine(0, static_cast<int>(line.find("漢", 100000)), 3, "漢\t😀");
  check(7907);
}

}  // namespace
