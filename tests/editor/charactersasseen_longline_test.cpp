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
  // The text area of a paint, right of the gutter, as far down as whole rows reach.
  QImage ShownText() {
    return Render().copy(edit.TextOffset(), 0, edit.viewport()->width() - edit.TextOffset(),
                         edit.LinesInWindow() * edit.LineHeight());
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

// A wrapped row of a long line looks as its text on a line of its own: rows that start inside a
// token, with short tokens, with one token as long as the line, and without a highlighter.
TEST_F(CharactersAsSeenLongLine, AWrappedRowLooksAsItsTextOnALineOfItsOwn) {
  const struct {
    std::string_view pattern;
    bool highlighted;
  } cases[] = {{"Жук и жаба 😀 漢字 ", true},
               {"Жук😀🇩🇪❤️漢字ё\u0301—", true},
               {"Жук и жаба 😀 漢字 ", false}};
  for (const auto& [pattern, highlighted] : cases) {
    SCOPED_TRACE(std::string(pattern) + (highlighted ? "" : ", not highlighted"));
    edit.SetHighlighter(highlighted ? &meter : nullptr);
    edit.SetWordWrap(true);
    SetText(Repeated(pattern, 1u << 20));
    const ICodeEditBufferPlugin& wrap = *edit.WordWrapPlugin();
    const int top = wrap.RowCount() / 2;
    int from = 0;
    for (int row = 1; row < top; ++row) from += wrap.GetRowLength(row);
    std::string rows, row;
    for (int i = 0; i <= edit.LinesInWindow(); ++i) {
      const int length = wrap.GetRowLength(top + i);
      ASSERT_EQ(edit.Lines().GetExpandedLineFrom(0, from, length, row), from);
      rows += row + "\n";
      from += length;
    }
    edit.SetTopLine(top);
    const QImage wrapped = ShownText();
    edit.SetWordWrap(false);
    SetText(rows);
    edit.SetTopLine(1);
    const QImage own = ShownText();
    const QRect both = QRect(QPoint(), wrapped.size().boundedTo(own.size()));
    EXPECT_EQ(own.copy(both), wrapped.copy(both));
  }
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

// A long line's columns are found from its marks, and its width from the walk that sets them: they
// agree with a walk from the line's start at every place, before and after an edit that moves the
// marks.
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
    EXPECT_EQ(edit.Lines().GetExpandedLineLength(0), ExpandedLength(text, 4));
  };
  check(7919);
  edit.Lines().ReplaceInLine(0, static_cast<int>(line.find("漢", 100000)), 3, "漢\t😀");
  check(7907);
}

}  // namespace
