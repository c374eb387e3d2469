// Caret moves, Home and End, word boundaries and word selection.
#include <gtest/gtest.h>

#include "platform/text/wintext.h"
#include "tests/editor/editing_fixture.h"

namespace {

class CaretTest : public EditingFixture {};

TEST_F(CaretTest, MovesAtLineEnds) {
  // Columns and lines count from 1. Wrapping over a line end happens only without eoScrollPastEol:
  // left from {1, 3} goes to {3, 2}, behind "ab". With the option on, left stays put and right
  // walks on to column 4.
  struct {
    const char* name;
    TCodeEditorCommand command;
    TBufferCoord from;
    bool pastEol;
    TBufferCoord to;
  } cases[] = {
      {"left from line start wraps", ecLeft, {1, 3}, false, {3, 2}},
      {"left from line start stays past eol", ecLeft, {1, 3}, true, {1, 3}},
      {"right at line end wraps", ecRight, {3, 2}, false, {1, 3}},
      {"right at line end goes on past eol", ecRight, {3, 2}, true, {4, 2}},
      {"right on the last line end stays", ecRight, {4, 3}, false, {4, 3}},
      {"editor bottom", ecEditorBottom, {1, 1}, true, {4, 3}},
      {"editor top", ecEditorTop, {2, 3}, true, {1, 1}},
      {"word right", ecWordRight, {1, 1}, true, {5, 1}},
      {"word left to previous line end", ecWordLeft, {1, 2}, true, {8, 1}},
  };
  for (const auto& c : cases) {
    // The option is set or cleared for every case, since the same editor serves them all and would
    // carry the setting over.
    edit.SetOptions(c.pastEol ? edit.Options() | eoScrollPastEol
                              : edit.Options() & ~eoScrollPastEol);
    Load("foo.bar\nab\nxyz", c.from);
    Run(c.command);
    EXPECT_EQ(edit.CaretXY(), c.to) << c.name;
  }
}

// Lines may be longer than the scroll width: only the space past a line's end is limited.
TEST_F(CaretTest, ReachesTheWholeLineBeyondTheScrollWidth) {
  // With automatic sizing on, the width could grow with the line, and the limit of 20 would not be
  // put to the test.
  edit.SetOptions((edit.Options() | eoScrollPastEol) & ~eoAutoSizeMaxScrollWidth);
  edit.SetMaxScrollWidth(20);
  Load(std::string(30, 'a') + "\nb", {28, 1});
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{28, 1}));
  // 30 characters put the line end at column 31, well beyond the width of 20.
  Run(ecLineEnd);
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{31, 1}));
  Run(ecRight);
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{31, 1})) << "past the end the width limit holds";
  Run(ecSelLineStart);
  EXPECT_EQ(edit.GetSelText(), std::string(30, 'a'));
  edit.SetSelectionMode(smColumn);
  // A column selection may also end inside the long line: column 30 must not be cut back to the
  // width.
  edit.SetCaretAndSelection({30, 1}, {25, 1}, {30, 1});
  EXPECT_EQ(edit.BlockEnd(), (TBufferCoord{30, 1}));
  edit.SetCaretXY({50, 2});
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{21, 2}));
}

TEST_F(CaretTest, VerticalMovesKeepTheColumnWithKeepCaretX) {
  edit.SetOptions(edit.Options() & ~eoScrollPastEol);
  Load("0123456789012345678901\nabcd\n0123456789012345678901", {20, 1});
  Run(ecDown);
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{5, 2}));
  Run(ecDown);
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{5, 3}));
  edit.SetOptions(edit.Options() | eoKeepCaretX);
  Load("0123456789012345678901\nabcd\n0123456789012345678901", {20, 1});
  Run(ecDown);
  Run(ecDown);
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{20, 3}));
}

TEST_F(CaretTest, HomeAndEndToggle) {
  edit.SetOptions(edit.Options() | eoEnhanceHomeKey);
  // The text covers columns 5 to 7 and the line is 10 long. Home alternates between the first
  // character at 5 and column 1, End between column 8 behind the "c" and the full line end at 11.
  Load("    abc   ", {7, 1});
  std::vector<int> homes;
  for (int i = 0; i < 3; ++i) {
    Run(ecLineStart);
    homes.push_back(edit.CaretX());
  }
  EXPECT_EQ(homes, (std::vector<int>{5, 1, 5}));
  std::vector<int> ends;
  for (int i = 0; i < 3; ++i) {
    Run(ecLineEnd);
    ends.push_back(edit.CaretX());
  }
  EXPECT_EQ(ends, (std::vector<int>{8, 11, 8}));
}

TEST_F(CaretTest, SelectingMovesExtendFromTheAnchor) {
  Load("abcdef", {2, 1});
  Run(ecSelRight);
  Run(ecSelRight);
  EXPECT_EQ(State(), (EditState{"abcdef", {4, 1}, {2, 1}, {4, 1}}));
  // The anchor stays at column 2 while the caret goes back from 4 to 3, which leaves "b".
  Run(ecSelLeft);
  EXPECT_EQ(edit.GetSelText(), "b");
  // A plain move drops the selection and steps from column 3 to 4, so the selection to column 5
  // that follows covers just "d".
  Run(ecRight);
  EXPECT_FALSE(edit.SelAvail());
  TBufferCoord target{5, 1};
  Run(ecSelGotoXY, 0, &target);
  EXPECT_EQ(edit.GetSelText(), "d");
}

TEST_F(CaretTest, WordBoundaries) {
  Load("foo.bar baz\n  next", {1, 1});
  struct {
    TBufferCoord at, next, start, end, prev;
  } cases[] = {
      {{1, 1}, {5, 1}, {1, 1}, {4, 1}, {1, 1}},
      {{8, 1}, {9, 1}, {5, 1}, {8, 1}, {5, 1}},
      {{6, 1}, {9, 1}, {5, 1}, {8, 1}, {5, 1}},
      {{11, 1}, {3, 2}, {9, 1}, {12, 1}, {9, 1}},
      {{1, 2}, {3, 2}, {1, 2}, {1, 2}, {12, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(edit.NextWordStartAt(c.at), c.next) << c.at;
    EXPECT_EQ(edit.WordStartAt(c.at), c.start) << c.at;
    EXPECT_EQ(edit.WordEndAt(c.at), c.end) << c.at;
    EXPECT_EQ(edit.PrevWordStartAt(c.at), c.prev) << c.at;
  }
  EXPECT_EQ(edit.GetWordAtBufferPos({6, 1}), "bar");
  // Column 4 holds the dot, but it touches the end of "foo" and so gives that word.
  EXPECT_EQ(edit.GetWordAtBufferPos({4, 1}), "foo");
}

TEST_F(CaretTest, CyrillicLettersAreWordCharacters) {
  Load("один два"_w, {2, 1});
  Run(ecSelWord);
  EXPECT_EQ(edit.GetSelText(), "один"_w);
}

TEST_F(CaretTest, WordSelection) {
  Load("word  next", {3, 1});
  Run(ecSelWord);
  EXPECT_EQ(State(), (EditState{"word  next", {5, 1}, {1, 1}, {5, 1}}));
  // Column 6 lies between the two blanks and touches neither word, while column 5 would still
  // count as "word".
  edit.SetCaretXY({6, 1});
  Run(ecSelWord);
  EXPECT_FALSE(edit.SelAvail()) << "between words";
  // Column 20 is past the end of the 10-character line, so the caret lands at column 11 and
  // nothing is selected.
  edit.SetWordBlock({20, 1});
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{11, 1}));
  EXPECT_FALSE(edit.SelAvail());
}

}  // namespace
