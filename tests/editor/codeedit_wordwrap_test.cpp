// The word wrap plug-in's rows and mappings, and its edits against a fresh wrap.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QScrollBar>

#include "editor/buffer/tabs.h"
#include "editor/control/wordwrap.h"
#include "tests/editor/editing_fixture.h"

namespace {

class WordWrapTest : public EditingFixture {
 protected:
  // The window is 4000 pixels wide so that the text area can hold the 300 columns one of the cases
  // asks for; SetCharsInWindow then narrows it from there.
  void SetUp() override {
    edit.resize(4000, 300);
    edit.show();
  }
  // Narrows the text area to a number of columns through the gutter.
  void SetCharsInWindow(int chars) {
    // What the gutter leaves over is the text area: chars whole characters plus 2 pixels. In a
    // 4000-pixel viewport with 8-pixel characters, 20 columns need a gutter of 3838, which leaves
    // 162 pixels for the text.
    edit.SetGutterWidth(edit.viewport()->width() - 2 - chars * edit.CharWidth());
    // A failed ASSERT leaves just this helper, not the test that called it, so the caller goes on
    // with the wrong width.
    ASSERT_EQ(edit.CharsInWindow(), chars);
  }
  // Gives one inner vector per buffer line, counted from 0, with the lengths of that line's rows
  // from top to bottom. Comparing the whole nest shows which line wrapped differently, where a row
  // count alone could hide two errors that cancel out.
  std::vector<std::vector<int>> AllRows(const TCodeWordWrapPlugin& plugin) {
    std::vector<std::vector<int>> rows;
    for (int i = 0; i < plugin.WrappedLineCount(); ++i) rows.push_back(plugin.LineRows(i));
    return rows;
  }
};

// One text and the rows expected for it in a window of chars columns; rows[i] belongs to line i of
// the text.
struct RowsCase {
  int chars;
  std::string text;
  std::vector<std::vector<int>> rows;
};

// A line of exactly two widths gives two rows and no empty third, while an empty line still owns
// one row of length 0. In "aaaa bbbb cccc dddd eeee" the last blank is the 20th character, so the
// first row ends before it with 19 and the blank opens the second row. A row holds at most 255
// characters even when the window has 300 columns: 600 = 255 + 255 + 90.
TEST_F(WordWrapTest, RowsOfLines) {
  const std::vector<RowsCase> cases = {
      {20, std::string(50, 'a'), {{20, 20, 10}}},
      {20, "aaaa bbbb cccc dddd eeee", {{19, 5}}},
      {20, std::string(40, 'a'), {{20, 20}}},
      {20, "\n\n", {{0}, {0}, {0}}},
      {20, "a\tb", {{9}}},  // tabs expanded to width 8
      {300, std::string(600, 'x'), {{255, 255, 90}}},
  };
  for (const RowsCase& c : cases) {
    SCOPED_TRACE(c.text);
    SetCharsInWindow(c.chars);
    edit.SetTabWidth(8);
    Load(c.text, {1, 1});
    // Built after the width, tab width and text are in place, because the plug-in is told of no
    // change afterwards and has to find its rows from this state.
    TCodeWordWrapPlugin plugin(&edit);
    EXPECT_EQ(AllRows(plugin), c.rows);
  }
}

TEST_F(WordWrapTest, Mappings) {
  SetCharsInWindow(20);
  Load(std::string(50, 'a') + "\nb", {1, 1});
  TCodeWordWrapPlugin plugin(&edit);
  EXPECT_EQ(plugin.RowCount(), 4);
  EXPECT_EQ(plugin.BufferToDisplayPos({21, 1}), (TDisplayPoint{1, 2}));
  EXPECT_EQ(plugin.BufferToDisplayPos({20, 1}), (TDisplayPoint{20, 1}));
  EXPECT_EQ(plugin.BufferToDisplayPos({55, 1}), (TDisplayPoint{15, 3}));
  EXPECT_EQ(plugin.BufferToDisplayPos({3, 2}), (TDisplayPoint{3, 4}));
  EXPECT_EQ(plugin.BufferToDisplayPos({1, 5}), (TDisplayPoint{1, 7}));  // past the text
  // The plug-in's answer is a display point whose second number is a line. A display column is
  // first cut to one past the window width, here 21, so row 3 gives 40 + 21 = 61 and row 2 gives
  // 20 + 21 = 41. The short last row is not cut to its own length of 10.
  EXPECT_EQ(plugin.DisplayToBufferPos({25, 3}), (TDisplayPoint{61, 1}));
  EXPECT_EQ(plugin.DisplayToBufferPos({25, 2}), (TDisplayPoint{41, 1}));
  EXPECT_EQ(plugin.DisplayToBufferPos({2, 4}), (TDisplayPoint{2, 2}));
  EXPECT_EQ(plugin.DisplayToBufferPos({2, 6}), (TDisplayPoint{2, 4}));
  EXPECT_EQ(plugin.GetRowLength(3), 10);
  EXPECT_THROW(plugin.GetRowLength(5), std::out_of_range);
  EXPECT_THROW(TCodeWordWrapPlugin(nullptr), std::runtime_error);
}

// The rows of a line wrapped over its expanded text: at the width, or after the last break
// character (a blank or control byte) past two thirds of it.
std::vector<int> RowsOfExpanded(const std::string& line, int tabWidth, int width) {
  std::string text;
  ExpandTabsInto(line, tabWidth, text);
  const int n = static_cast<int>(text.size());
  // The shortest stretch that a break must exceed: 20 - 6 = 14 for a width of 20, 5 for 7, 27 for
  // 40.
  const int least = std::max(width - width / 3, 1);
  std::vector<int> rows;
  int start = 0;
  // The comparison is strict, so a rest that fits the width exactly leaves the loop and becomes
  // the last row.
  while (start + width < n) {
    int end = start + width;
    // The search begins at the first character that no longer fits: if that one is a blank, the
    // row keeps its full width. The break character itself opens the next row. With a width of 20
    // a row cut here has 15 to 20 characters. Bytes are compared as unsigned, or those from 128 up
    // could turn negative and pass for control bytes.
    for (int i = end; i > start + least; --i)
      if (static_cast<unsigned char>(text[i]) <= 32) {
        end = i;
        break;
      }
    rows.push_back(end - start);
    start = end;
  }
  // Without the test for n == 0 an empty line would get no row, though it fills one on screen.
  if (start < n || n == 0) rows.push_back(n - start);
  return rows;
}

// Lines full of tabs wrap as their expanded text does, for tab widths that expand to spaces, to
// powers of two and to other widths.
TEST_F(WordWrapTest, TabbedLinesWrapAsTheirExpandedText) {
  // A fixed seed gives the same lines on each run, so a failing line can be looked at again.
  std::mt19937 random(81);
  const std::string pieces[] = {"\t", "\t\t", "word", " ", "longidentifier", "x", ".,"};
  std::string text;
  std::vector<std::string> lines;
  for (int i = 0; i < 300; ++i) {
    std::string line;
    for (int n = random() % 30; n > 0; --n) line += pieces[random() % 7];
    lines.push_back(line);
    text += line + "\n";
  }
  // The text ends in a line break, which leaves one more, empty line after the 300 built above.
  lines.push_back("");
  for (const int chars : {7, 12, 40}) {
    for (const int tabWidth : {1, 3, 4, 8}) {
      SCOPED_TRACE(testing::Message() << chars << " columns, tab width " << tabWidth);
      SetCharsInWindow(chars);
      edit.SetTabWidth(tabWidth);
      Load(text, {1, 1});
      TCodeWordWrapPlugin plugin(&edit);
      for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        ASSERT_EQ(plugin.LineRows(i), RowsOfExpanded(lines[i], tabWidth, chars)) << "line " << i;
    }
  }
}

// Random line edits told to the plug-in leave the rows of a fresh wrap.
TEST_F(WordWrapTest, EditsMatchAFreshWrap) {
  SetCharsInWindow(12);
  Load("", {1, 1});
  // Starts from a buffer without lines, so that the first insertion goes into a plug-in that has
  // no rows yet.
  edit.Lines().Clear();
  TCodeWordWrapPlugin plugin(&edit);
  std::mt19937 random(116);
  const std::string pieces[] = {"word ", "\t", "x", "longidentifier", " ", ".,"};
  auto line = [&] {
    std::string s;
    for (int n = random() % 8; n > 0; --n) s += pieces[random() % 6];
    return s;
  };
  for (int step = 0; step < 400; ++step) {
    TCodeEditStringList& lines = edit.Lines();
    const int count = lines.Count();
    // With no lines the step has to be an insertion: there is nothing to delete or replace, and a
    // remainder by a count of 0 is undefined.
    const int op = count == 0 ? 0 : random() % 3;
    const int index = count == 0 ? 0 : random() % count;
    if (op == 0) {
      // One more than the count, so that lines are also appended after the last one.
      const int at = count == 0 ? 0 : random() % (count + 1);
      const int n = 1 + random() % 3;
      // The lines change first and the plug-in is told afterwards, here and in the other two
      // branches, since it has to wrap the text as it now stands.
      for (int k = 0; k < n; ++k) lines.Insert(at + k, line());
      plugin.LinesInserted(at, n);
    } else if (op == 1) {
      // Keeps the deletion inside the buffer: at index 4 of 5 lines, min(3, 1) leaves exactly one
      // line to delete.
      const int n = 1 + random() % std::min(3, count - index);
      // The index stays put because each deletion moves the following lines up by one.
      for (int k = 0; k < n; ++k) lines.Delete(index);
      plugin.LinesDeleted(index, n);
    } else {
      lines.Put(index, line());
      plugin.LinesPut(index, 1);
    }
    // Compared after each step, so the first step that leaves wrong rows is the one named in the
    // failure.
    TCodeWordWrapPlugin fresh(&edit);
    ASSERT_EQ(AllRows(plugin), AllRows(fresh)) << "step " << step;
    ASSERT_EQ(plugin.RowCount(), fresh.RowCount());
  }
}

}  // namespace

namespace {

// Compares the rows the editor's own plug-in has kept through its edits with those of a plug-in
// built just now. The row counts must agree first, because asking for the length of a row past the
// end throws.
void ExpectFreshRows(TCustomCodeEdit& edit) {
  TCodeWordWrapPlugin fresh(&edit);
  ICodeEditBufferPlugin& rows = *edit.WordWrapPlugin();
  ASSERT_EQ(rows.RowCount(), fresh.RowCount());
  for (int r = 1; r <= fresh.RowCount(); ++r)
    ASSERT_EQ(rows.GetRowLength(r), fresh.GetRowLength(r));
}

// Sends each column of the line, with the one after its last character, to the display and back. A
// position where two rows meet must survive this too. Then the line's first row must lead back to
// the line, and the line to that row.
void ExpectRoundTrips(TCustomCodeEdit& edit, int line) {
  const int length = static_cast<int>(edit.Lines().Get(line - 1).size());
  for (int c = 1; c <= length + 1; ++c) {
    const TBufferCoord p{c, line};
    ASSERT_EQ(edit.DisplayToBufferPos(edit.BufferToDisplayPos(p)), p);
  }
  const TDisplayPoint first = edit.BufferToDisplayPos({1, line});
  ASSERT_EQ(edit.RowToLine(first.Row), line);
  ASSERT_EQ(edit.LineToRow(line), first.Row);
}

// Unlike the test above, the edits go through editor commands, so the editor itself has to pass
// each change on to its plug-in.
TEST_F(WordWrapTest, EditorEditsKeepTheRows) {
  SetCharsInWindow(15);
  Load("", {1, 1});
  edit.SetWordWrap(true);
  ASSERT_TRUE(edit.WordWrap());
  std::mt19937 random(2116);
  const std::string typed[] = {"hello ", "world", "\t", "x.y(z)", "                "};
  for (int step = 0; step < 300; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const int count = edit.Lines().Count();
    // An empty buffer is treated as one line of length 0, which puts the caret at {1, 1}.
    const int line = count == 0 ? 1 : 1 + random() % count;
    const int length = count == 0 ? 0 : static_cast<int>(edit.Lines().Get(line - 1).size());
    edit.SetCaretXY({1 + static_cast<int>(random() % (length + 1)), line});
    switch (random() % 7) {
      case 0:
        Type(typed[random() % 5]);
        break;
      case 1:
        Run(ecLineBreak);
        break;
      case 2:
        edit.SetSelText("pasted\tblock with\ttabs\nsecond line that is long\n\tthird");
        break;
      case 3: {  // a deletion across lines
        const int last = std::min(line + 2, std::max(count, 1));
        edit.SetCaretAndSelection({1, last}, {2, line}, {1, last});
        Run(ecDeleteChar);
        break;
      }
      case 4:
        Run(ecDeleteLastChar);
        break;
      case 5:
        edit.SetTabWidth(1 + random() % 8);
        break;
      default:
        // A new width between 5 and 34 columns, which affects the rows of all lines and not just
        // the one under the caret.
        SetCharsInWindow(5 + random() % 30);
        break;
    }
    ExpectFreshRows(edit);
    // All rows were compared above; the costlier check column by column covers the lines within
    // two of the caret, cut to the lines that exist.
    const int caretLine = edit.CaretY();
    for (int l = std::max(caretLine - 2, 1); l <= std::min(caretLine + 2, edit.Lines().Count());
         ++l)
      ExpectRoundTrips(edit, l);
  }
}

// Caret moves at row ends. Line 1 is 50 letters (rows 20, 20, 10); line 2 breaks after 19
// characters at a space (rows 19, 20, 11). The end of a row and the start of the next one are
// one buffer position: the caret stops at both.
struct RowEndCase {
  // The keys run in order from start, and the other fields describe the caret after the last key.
  // Buffer position {21, 1} alone is ambiguous: with atRowEnd it is shown at {21, 1}, without it
  // at {1, 2}.
  TBufferCoord start;
  std::vector<TCodeEditorCommand> keys;
  TBufferCoord caret;
  bool atRowEnd;
  TDisplayPoint shown;
};

TEST_F(WordWrapTest, CaretAtRowEnds) {
  const std::vector<RowEndCase> cases = {
      {{20, 1}, {ecRight}, {21, 1}, true, {21, 1}},
      {{20, 1}, {ecRight, ecRight}, {21, 1}, false, {1, 2}},
      {{20, 1}, {ecRight, ecRight, ecRight}, {22, 1}, false, {2, 2}},
      {{22, 1}, {ecLeft}, {21, 1}, false, {1, 2}},
      {{22, 1}, {ecLeft, ecLeft}, {21, 1}, true, {21, 1}},
      {{22, 1}, {ecLeft, ecLeft, ecLeft}, {20, 1}, false, {20, 1}},
      {{5, 1}, {ecLineEnd}, {21, 1}, true, {21, 1}},
      {{5, 1}, {ecLineEnd, ecLineStart}, {1, 1}, false, {1, 1}},
      {{25, 1}, {ecLineStart}, {21, 1}, false, {1, 2}},
      {{25, 1}, {ecLineEnd}, {41, 1}, true, {21, 2}},
      {{45, 1}, {ecLineEnd}, {51, 1}, false, {11, 3}},
      {{15, 1}, {ecDown}, {35, 1}, false, {15, 2}},
      {{20, 1}, {ecDown, ecDown}, {60, 1}, false, {20, 3}},  // past the line's end
      // The remembered column 20 lies past the end of line 2's first row.
      {{20, 1}, {ecDown, ecDown, ecDown}, {20, 2}, true, {20, 4}},
      {{20, 1}, {ecDown, ecDown, ecDown, ecUp}, {60, 1}, false, {20, 3}},
      {{20, 1}, {ecDown, ecDown, ecDown, ecRight}, {20, 2}, false, {1, 5}},
  };
  SetCharsInWindow(20);
  edit.SetOptions(edit.Options() | eoKeepCaretX);
  Load(std::string(50, 'a') + "\n" + std::string(19, 'b') + " " + std::string(30, 'c'), {1, 1});
  edit.SetWordWrap(true);
  for (const RowEndCase& c : cases) {
    edit.SetCaretXY(c.start);
    std::string keys;
    for (TCodeEditorCommand key : c.keys) {
      Run(key);
      keys += " " + std::to_string(key);
    }
    EXPECT_EQ(edit.CaretXY(), c.caret) << c.start << keys;
    EXPECT_EQ(edit.CaretAtRowEnd(), c.atRowEnd) << c.start << keys;
    EXPECT_EQ(edit.GetDisplayXY(), c.shown) << c.start << keys;
  }
}

TEST_F(WordWrapTest, ClickPastARowEndPutsTheCaretThere) {
  SetCharsInWindow(20);
  Load(std::string(50, 'a'), {1, 1});
  edit.SetWordWrap(true);
  edit.SetAlwaysShowCaret(true);
  // Column 25 lies past the 20 characters of row 1, so the caret is cut to column 21 and stays on
  // that row instead of going to the start of row 2.
  edit.SetInternalDisplayXY({25, 1});
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{21, 1}));
  EXPECT_TRUE(edit.CaretAtRowEnd());
  QApplication::processEvents();
  const QRect caret = edit.CaretRect();
  // The caret is drawn one pixel left of the edge after 20 characters; at the start of row 2 it
  // would stand at the left edge, one line lower.
  EXPECT_EQ(caret.left(), 20 * edit.CharWidth() + edit.TextOffset() - 1) << "after column 20";
  EXPECT_LT(caret.top(), edit.LineHeight()) << "on the first row";
}

TEST_F(WordWrapTest, TogglingKeepsTheFirstVisibleLine) {
  edit.resize(400, 200);
  std::string text;
  for (int i = 0; i < 200; ++i) text += std::string(120, 'a' + i % 26) + "\n";
  Load(text, {1, 1});
  edit.SetTopLine(50);
  edit.SetWordWrap(true);
  // While wrapped, TopLine counts rows, so it has to be turned into a line before it is compared
  // with 50. After unwrapping it counts lines again.
  EXPECT_EQ(edit.RowToLine(edit.TopLine()), 50);
  EXPECT_EQ(edit.LeftChar(), 1);
  EXPECT_GT(edit.GetDisplayLineCount(), edit.Lines().Count());
  EXPECT_FALSE(edit.horizontalScrollBar()->isVisible());
  // Wrapped text has nothing to scroll to sideways, so the request is expected to leave the first
  // column at 1.
  edit.SetLeftChar(5);
  EXPECT_EQ(edit.LeftChar(), 1);
  edit.SetWordWrap(false);
  EXPECT_EQ(edit.TopLine(), 50);
  EXPECT_EQ(edit.GetDisplayLineCount(), edit.Lines().Count());
}

}  // namespace
