// Caret moves, Delete, Backspace and double-click selection go by what the user sees as one
// character (a grapheme cluster), and a wide one takes two columns where the editor counts them.
#include <gtest/gtest.h>

#include <string>

#include "editor/buffer/tabs.h"
#include "editor/keys/commandtable.h"
#include "tests/editor/editing_fixture.h"

namespace {

class CharactersAsSeenEditing : public EditingFixture {};

struct Cluster {
  const char* name;
  std::string text;
  int cells;
};

const Cluster kClusters[] = {
    {"a flag", "\U0001F1E9\U0001F1EA", 2},      {"a heart shown as emoji", "\u2764\uFE0F", 2},
    {"e and a combining accent", "e\u0301", 1}, {"a ZWJ sequence", "\U0001F469\u200D\U0001F4BB", 2},
    {"a CJK ideograph", "\u6F22", 2},           {"a Cyrillic letter", "\u0436", 1},
};

TEST_F(CharactersAsSeenEditing, CaretDeleteAndBackspaceTakeAWholeCluster) {
  for (const Cluster& c : kClusters) {
    SCOPED_TRACE(c.name);
    const std::string line = "a" + c.text + "b";
    const int after = 2 + static_cast<int>(c.text.size());
    Load(line, {2, 1});
    Run(ecRight);
    EXPECT_EQ(edit.CaretXY(), (TBufferCoord{after, 1}));
    Run(ecLeft);
    EXPECT_EQ(edit.CaretXY(), (TBufferCoord{2, 1}));

    Load(line, {after, 1});
    Run(ecDeleteLastChar);
    EXPECT_EQ(State(), (EditState{"ab", {2, 1}, {2, 1}, {2, 1}}));
    Load(line, {2, 1});
    Run(ecDeleteChar);
    EXPECT_EQ(State(), (EditState{"ab", {2, 1}, {2, 1}, {2, 1}}));

    // The status line's column, and back from it: a wide cluster's right half is the cluster.
    Load(line, {after, 1});
    EXPECT_EQ(edit.CaretColumn(), 2 + c.cells);
    EXPECT_EQ(edit.BufferToDisplayPos({after + 1, 1}).Column, 3 + c.cells);
    for (int column = 2; column < 2 + c.cells; ++column)
      EXPECT_EQ(edit.DisplayToBufferPos({column, 1}), (TBufferCoord{2, 1})) << column;
    EXPECT_EQ(edit.DisplayToBufferPos({2 + c.cells, 1}), (TBufferCoord{after, 1}));
  }
}

TEST_F(CharactersAsSeenEditing, DoubleClickSelectsAWordWithCombiningMarks) {
  // "é" written as "e" and a combining accent, twice, in one word.
  Load("x e\u0301te\u0301 y", {1, 1});
  edit.SetWordBlock({4, 1});
  EXPECT_EQ(edit.BlockBegin(), (TBufferCoord{3, 1}));
  EXPECT_EQ(edit.BlockEnd(), (TBufferCoord{10, 1}));
}

// A place inside a cluster that undo or a search hit sets is kept: typing "e" and then its
// combining accent undoes to the text before, and the hit "e" of "e" + accent is what is replaced.
TEST_F(CharactersAsSeenEditing, PlacesInsideAClusterAreKeptForUndoAndReplace) {
  Load("<p>", {1, 1});
  for (const char* key : {"e", "\u0301", "&"}) Run(ecChar, 0, key);
  ASSERT_EQ(State().text, "e\u0301&<p>");
  while (edit.IsUndoAvailable()) Run(ecUndo);
  EXPECT_EQ(State().text, "<p>");

  Load("xe\u0301y", {1, 1});
  edit.SetCaretAndSelection({3, 1}, {2, 1}, {3, 1});
  EXPECT_EQ(edit.GetSelText(), "e");
  edit.SetSelText("a");
  EXPECT_EQ(State().text, "xa\u0301y");
  Run(ecUndo);
  EXPECT_EQ(State().text, "xe\u0301y");
}

TEST_F(CharactersAsSeenEditing, TabsStopAfterWideClusters) {
  struct Case {
    const char* line;
    int index;   // 1-based byte index
    int column;  // its 1-based display column, tab width 4
  };
  const Case cases[] = {
      {"\u6F22\tx", 4, 3},        // the tab after two cells
      {"\u6F22\tx", 5, 5},        // and the stop it reaches
      {"\u6F22\u6F22\tx", 8, 9},  // four cells reach a stop: the tab goes on to the next
      {"e\u0301\tx", 4, 2},      {"e\u0301\tx", 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(CharIndexToColumn(c.index, 4, c.line), c.column);
    EXPECT_EQ(ColumnToCharIndex(c.column, 4, c.line), c.index);
  }
  EXPECT_EQ(ExpandedLength("\u6F22\tx", 4), 5);
}

}  // namespace
