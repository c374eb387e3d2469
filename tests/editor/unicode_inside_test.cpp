// The editor on UTF-8 text: every move, count, deletion and display goes by characters, never
// into a character's bytes; a byte that is not UTF-8 is a character of its own and is kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <random>
#include <string>
#include <vector>

#include "editor/access/textoffsets.h"
#include "editor/buffer/tabs.h"
#include "editor/control/narrowline.h"
#include "editor/control/wordwrap.h"
#include "platform/text/utf8chars.h"
#include "platform/text/utf8clusters.h"
#include "platform/text/wintext.h"
#include "tests/editor/input_fixture.h"

namespace {

// Lines holding Cyrillic, Latin accents, a check mark, an emoji (two columns wide), a combining
// mark (one character with the letter before it), tabs, a stray byte and a cut sequence.
const std::vector<std::string> kLines = {
    "Жук и жаба",
    "Grüße aus München",
    "✓ → ok",
    "a😀b",
    "e\xCC\x81x",
    "\tЖ\tx✓",
    "a\xFF"
    "b",
    "caf\xC3",
};

// The 1-based byte index of every character (cluster) of a line, then the index past its end.
std::vector<int> CharStarts(std::string_view line) {
  std::vector<int> starts;
  for (size_t at = 0; at < line.size(); at = utf8::NextCluster(line, at))
    starts.push_back(static_cast<int>(at) + 1);
  starts.push_back(static_cast<int>(line.size()) + 1);
  return starts;
}

// The shown column of each character: its cells, a tab up to its stop.
std::vector<int> ShownColumns(std::string_view line, int tabWidth) {
  std::vector<int> columns;
  int column = 1;
  for (size_t at = 0, end = 0; at < line.size(); at = end) {
    end = utf8::NextCluster(line, at);
    columns.push_back(column);
    column = line[at] == '\t' ? (column - 1) / tabWidth * tabWidth + tabWidth + 1
                              : column + utf8::ClusterCells(line, at, end);
  }
  columns.push_back(column);
  return columns;
}

class UnicodeInsideEditing : public EditingFixture {
 protected:
  void TypeCharacter(std::string_view character) { edit.KeyPressCharacter(character); }
};

}  // namespace

TEST(UnicodeInsideColumns, EveryCharacterTakesItsCellsAndTabsReachTheirStop) {
  for (const std::string& line : kLines) {
    SCOPED_TRACE(line);
    const std::vector<int> starts = CharStarts(line), columns = ShownColumns(line, 4);
    EXPECT_EQ(ExpandedLength(line, 4), columns.back() - 1);
    for (size_t i = 0; i < starts.size(); ++i) {
      EXPECT_EQ(CharIndexToColumn(starts[i], 4, line), columns[i]);
      EXPECT_EQ(ColumnToCharIndex(columns[i], 4, line), starts[i]);
    }
    // Past the end every column is one index; the expanded form has one cell per column.
    EXPECT_EQ(ColumnToCharIndex(columns.back() + 3, 4, line), starts.back() + 3);
    EXPECT_EQ(static_cast<int>(utf8::Cells(ExpandTabsAny(line, 4))), columns.back() - 1);
  }
}

TEST(UnicodeInsideColumns, TheLineStoreCountsShownWidthsInCells) {
  TCodeEditStringList lines;
  lines.SetTabWidth(4);
  for (const std::string& line : kLines) lines.Add(line);
  int widest = 0;
  for (int i = 0; i < lines.Count(); ++i) {
    const int width = ShownColumns(kLines[static_cast<size_t>(i)], 4).back() - 1;
    EXPECT_EQ(lines.GetExpandedLineLength(i), width) << kLines[static_cast<size_t>(i)];
    widest = std::max(widest, width);
    // A start of the expanded line is whole characters.
    std::string start;
    lines.GetExpandedLineStart(i, 3, start);
    EXPECT_EQ(start, ExpandTabsAny(kLines[static_cast<size_t>(i)], 4)
                         .substr(0, utf8::CellsPrefix(
                                        ExpandTabsAny(kLines[static_cast<size_t>(i)], 4), 3)));
  }
  EXPECT_EQ(lines.GetLongestLineLength(), widest);
}

TEST_F(UnicodeInsideEditing, ArrowsStepWholeCharactersBothWays) {
  edit.SetTabWidth(4);
  for (const std::string& line : kLines) {
    SCOPED_TRACE(line);
    Load(line, {1, 1});
    const std::vector<int> starts = CharStarts(line), columns = ShownColumns(line, 4);
    for (size_t i = 1; i < starts.size(); ++i) {
      Run(ecRight);
      EXPECT_EQ(edit.CaretX(), starts[i]);
      EXPECT_EQ(edit.CaretColumn(), columns[i]);
    }
    for (size_t i = starts.size() - 1; i-- > 0;) {
      Run(ecLeft);
      EXPECT_EQ(edit.CaretX(), starts[i]);
    }
    Run(ecLineEnd);
    EXPECT_EQ(edit.CaretX(), starts.back());
    EXPECT_EQ(FromCrLf(edit.GetText()), line);
  }
}

TEST_F(UnicodeInsideEditing, DeleteAndBackspaceTakeOneWholeCharacterAndUndoGivesItBack) {
  for (const std::string& line : kLines) {
    const std::vector<int> starts = CharStarts(line);
    for (size_t i = 0; i + 1 < starts.size(); ++i) {
      SCOPED_TRACE(line + " at " + std::to_string(starts[i]));
      std::string expected = line;
      expected.erase(static_cast<size_t>(starts[i] - 1),
                     static_cast<size_t>(starts[i + 1] - starts[i]));
      Load(line, {starts[i], 1});
      Run(ecDeleteChar);
      EXPECT_EQ(State().text, expected);
      EXPECT_EQ(edit.CaretX(), starts[i]);
      Run(ecUndo);
      EXPECT_EQ(State().text, line);
      Run(ecRedo);
      EXPECT_EQ(State().text, expected);

      Load(line, {starts[i + 1], 1});
      Run(ecDeleteLastChar);
      EXPECT_EQ(State().text, expected);
      EXPECT_EQ(edit.CaretX(), starts[i]);
      Run(ecUndo);
      EXPECT_EQ(State().text, line);
      EXPECT_EQ(edit.CaretX(), starts[i + 1]);
    }
  }
}

TEST_F(UnicodeInsideEditing, ShiftArrowsSelectWholeCharacters) {
  for (const std::string& line : kLines) {
    SCOPED_TRACE(line);
    const std::vector<int> starts = CharStarts(line);
    Load(line, {1, 1});
    for (size_t i = 1; i < starts.size(); ++i) {
      Run(ecSelRight);
      EXPECT_EQ(edit.GetSelText(), line.substr(0, static_cast<size_t>(starts[i] - 1)));
    }
  }
}

TEST_F(UnicodeInsideEditing, WordsAreLettersAndDigitsOfEveryScript) {
  const std::string line = "Жук и Żółw, ✓ grüße9_x";
  Load(line, {1, 1});
  std::vector<std::string> starts;
  for (int i = 0; i < 4; ++i) {
    Run(ecWordRight);
    starts.push_back(line.substr(static_cast<size_t>(edit.CaretX() - 1)));
  }
  EXPECT_EQ(starts,
            (std::vector<std::string>{"и Żółw, ✓ grüße9_x", "Żółw, ✓ grüße9_x", "grüße9_x", ""}));
  Run(ecWordLeft);
  EXPECT_EQ(line.substr(static_cast<size_t>(edit.CaretX() - 1)), "grüße9_x");
  Run(ecWordLeft);
  EXPECT_EQ(line.substr(static_cast<size_t>(edit.CaretX() - 1)), "Żółw, ✓ grüße9_x");
  // The caret inside "Żółw" (after "Żó") selects the whole word.
  Load(line, {static_cast<int>(line.find("łw")) + 1, 1});
  Run(ecSelWord);
  EXPECT_EQ(edit.GetSelText(), "Żółw");
  Load(line, {static_cast<int>(line.size()) + 1, 1});
  Run(ecDeleteLastWord);
  EXPECT_EQ(State().text, "Жук и Żółw, ✓ ");
}

TEST_F(UnicodeInsideEditing, TypedCharactersGoInWholeAndOverwriteReplacesOneCharacter) {
  Load("Жук", {3, 1});  // after "Ж"
  TypeCharacter("ü");
  TypeCharacter("😀");
  TypeCharacter("x");
  EXPECT_EQ(State().text, "Жü😀xук");
  EXPECT_EQ(edit.CaretColumn(), 6);  // the emoji takes two columns
  Run(ecUndo);
  EXPECT_EQ(State().text, "Жук");
  Run(ecRedo);
  EXPECT_EQ(State().text, "Жü😀xук");

  Load("Жук✓", {3, 1});
  edit.SetInsertMode(false);
  TypeCharacter("a");
  TypeCharacter("✓");
  EXPECT_EQ(State().text, "Жa✓✓");
  Run(ecUndo);
  Run(ecUndo);
  EXPECT_EQ(State().text, "Жук✓");
  edit.SetInsertMode(true);
}

TEST_F(UnicodeInsideEditing, ColumnModeSpansTheSameShownColumnsOnEveryLine) {
  edit.SetTabWidth(4);
  Load("Жук12\nabc12\n✓😀✓12\n\tx", {1, 1});
  edit.SetSelectionMode(smColumn);
  // Columns 2..4 of lines 1-3 (the emoji takes two): begin after the first character of line 1,
  // end before "1" of line 3.
  edit.SetCaretAndSelection({11, 3}, {3, 1}, {11, 3});
  EXPECT_EQ(FromCrLf(edit.GetSelText()), "ук1\nbc1\n😀✓");
  Run(ecDeleteChar);
  EXPECT_EQ(State().text, "Ж2\na2\n✓12\n\tx");
  Run(ecUndo);
  EXPECT_EQ(State().text, "Жук12\nabc12\n✓😀✓12\n\tx");
  edit.SetSelectionMode(smNormal);
}

TEST_F(UnicodeInsideEditing, CaseCommandsChangeLettersOfEveryScript) {
  struct Case {
    TCodeEditorCommand command;
    std::string text, expected;
  };
  const std::vector<Case> cases = {
      {ecUpperCaseBlock, "grüße żółw жук ✓", "GRÜSSE ŻÓŁW ЖУК ✓"},
      {ecLowerCaseBlock, "GRÜSSE ŻÓŁW ЖУК", "grüsse żółw жук"},
      {ecToggleCaseBlock, "Grü Жук a\xFF", "gRÜ жУК A\xFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Load(c.text, {static_cast<int>(c.text.size()) + 1, 1}, {1, 1});
    Run(c.command);
    EXPECT_EQ(State().text, c.expected);
    Run(ecUndo);
    EXPECT_EQ(State().text, c.text);
  }
  // The word commands take the word at the caret.
  Load("ёЖИК и", {1, 1});
  Run(ecTitleCase);
  EXPECT_EQ(State().text, "Ёжик и");
  Run(ecToggleCase);
  EXPECT_EQ(State().text, "ёЖИК и");
}

TEST_F(UnicodeInsideEditing, AccessibilityCountsUtf16Units) {
  Load("a😀b\nЖ", {1, 1});
  const TCodeEditStringList& lines = edit.Lines();
  EXPECT_EQ(textoffsets::OffsetOf(lines, {2, 1}), 1);
  EXPECT_EQ(textoffsets::OffsetOf(lines, {6, 1}), 3);
  EXPECT_EQ(textoffsets::OffsetOf(lines, {3, 2}), 6);
  EXPECT_EQ(textoffsets::TextLength(lines), 6);
  EXPECT_EQ(textoffsets::CoordAt(lines, 3), (TBufferCoord{6, 1}));
  EXPECT_EQ(textoffsets::CoordAt(lines, 6), (TBufferCoord{3, 2}));
  EXPECT_EQ(textoffsets::TextBetween(lines, 1, 4), QString::fromUtf8("😀b"));
}

class UnicodeInsideInput : public InputTest {};

TEST_F(UnicodeInsideInput, KeysTypeWholeCharactersAndClicksLandOnCharacters) {
  Load("", {1, 1});
  for (const char* text : {"ж", "ü", "😀", "✓"}) Key(0, Qt::NoModifier, QString::fromUtf8(text));
  EXPECT_EQ(State().text, "жü😀✓");
  Load("Жук✓😀x", {1, 1});
  const std::vector<int> starts = CharStarts("Жук✓😀x");
  for (size_t i = 0; i < starts.size(); ++i) {
    Mouse(edit, QEvent::MouseButtonPress, Pixel(edit, {starts[i], 1}), Qt::LeftButton);
    Mouse(edit, QEvent::MouseButtonRelease, Pixel(edit, {starts[i], 1}), Qt::NoButton);
    EXPECT_EQ(edit.CaretX(), starts[i]);
  }
  // A drag from the second character to the fifth selects whole characters.
  Mouse(edit, QEvent::MouseButtonPress, Pixel(edit, {starts[1], 1}), Qt::LeftButton);
  Mouse(edit, QEvent::MouseMove, Pixel(edit, {starts[4], 1}), Qt::LeftButton);
  Mouse(edit, QEvent::MouseButtonRelease, Pixel(edit, {starts[4], 1}), Qt::NoButton);
  EXPECT_EQ(edit.GetSelText(), "ук✓");
}

// The wrap reads a line as one byte a cell: ASCII as it is, a letter or digit as 'a', any other
// character as DEL, the right half of a wide one as kRightHalf. The narrowing by blocks of
// sixteen bytes must give what stepping by clusters gives, wherever a letter, a stray byte or a
// tab falls against a block's edge.
TEST(UnicodeInsideNarrowLine, BlocksGiveWhatCharactersGive) {
  const auto byCharacters = [](std::string_view line, std::vector<int>& tabs) {
    std::string narrowed;
    tabs.clear();
    for (std::size_t at = 0, end = 0; at < line.size(); at = end) {
      end = utf8::NextCluster(line, at);
      const char32_t c = utf8::CharAt(line, at);
      if (c == '\t') tabs.push_back(static_cast<int>(narrowed.size()));
      narrowed += c < 0x80 ? static_cast<char>(c) : wintext::IsLetterOrDigit(c) ? 'a' : '\x7F';
      if (utf8::ClusterCells(line, at, end) > 1) narrowed += kRightHalf;
    }
    return narrowed;
  };
  // Whole Cyrillic letters, a lone first byte, a stray second byte, a two-byte letter of another
  // script, a sign, three and four bytes, a cut sequence, tabs and ASCII.
  const std::vector<std::string> pieces = {"Ж", "я",   "ѿ",   "\xD0",     "\x80", "é",
                                           "×", "✓",   "😀",   "\xE2\x9C", "\t",   "\t\t",
                                           "a", "b c", "<p>", "1"};
  // First, to a narrower that has seen no line, more tabs than a few blocks hold. Then a letter's
  // first byte ending a block: at the line's end alone, before its second byte, before ASCII,
  // before another letter; a second byte alone beginning a block.
  const std::string block(15, 'x');
  std::vector<std::string> lines = {std::string(200, '\t') + "Жук\t" + std::string(50, '\t'),
                                    block + "\xD0",
                                    block + "Жx",
                                    block + "\xD0x",
                                    block + "\xD0Жж\t",
                                    block + "x\x80Ж",
                                    block + "\t\xD1" + block + "\xD1"};
  std::mt19937 random(1251);
  while (lines.size() < 20000) {
    std::string& line = lines.emplace_back();
    const int count = static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) line += pieces[random() % pieces.size()];
  }
  TLineNarrower narrower;
  std::vector<int> tabs;
  for (const std::string& line : lines) {
    SCOPED_TRACE(::testing::PrintToString(line));
    const std::string expected = byCharacters(line, tabs);
    ASSERT_EQ(narrower.Narrow(line), expected);
    ASSERT_EQ(std::vector<int>(narrower.Tabs().begin(), narrower.Tabs().end()), tabs);
    ASSERT_EQ(narrower.NarrowPortably(line), expected);
    ASSERT_EQ(std::vector<int>(narrower.Tabs().begin(), narrower.Tabs().end()), tabs);
  }
}

class UnicodeInsideWrap : public EditingFixture {
 protected:
  void SetUp() override {
    edit.resize(4000, 300);
    edit.show();
  }
};

// Rows are counted in cells, and break at a blank or sign, never inside a word of any script.
TEST_F(UnicodeInsideWrap, RowsCountCharactersAndBreakBetweenWords) {
  struct Case {
    std::string text;
    std::vector<int> rows;
  };
  const std::vector<Case> cases = {
      {"жжжжжжжжжжжжжжжжжжжжжжжжж", {20, 5}},
      {"Жук жаба Żółw grüße мир ✓✓", {19, 7}},
      {"😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀", {20, 20, 2}},  // two columns each
  };
  edit.SetGutterWidth(edit.viewport()->width() - 2 - 20 * edit.CharWidth());
  ASSERT_EQ(edit.CharsInWindow(), 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Load(c.text, {1, 1});
    TCodeWordWrapPlugin plugin(&edit);
    EXPECT_EQ(plugin.LineRows(0), c.rows);
  }
  // The caret at the end of the wrapped Cyrillic line shows on its second row, after 5 letters.
  Load(cases[0].text, {static_cast<int>(cases[0].text.size()) + 1, 1});
  edit.SetWordWrap(true);
  EXPECT_EQ(edit.BufferToDisplayPos(edit.CaretXY()), (TDisplayPoint{6, 2}));
  edit.SetWordWrap(false);
}
