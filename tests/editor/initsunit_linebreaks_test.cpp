// Undo puts back each line's own break: a page with LF, CR LF and lone CR breaks keeps its bytes
// through every edit undone back to the start.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "tests/editor/editing_fixture.h"

namespace {

// Six lines with all three kinds of break; the last line has none.
constexpr std::string_view kMixed = "one\ntwo\r\nthree\rfour\nfive\r\nsix";

class InItsUnitLineBreaks : public EditingFixture {
 protected:
  // The undo list is cleared after loading, so that UndoAll stops at the loaded bytes and not
  // before them.
  void LoadBytes(std::string_view bytes) {
    edit.Lines().LoadFromBytes(bytes);
    edit.ClearUndo();
    edit.SetCaretXY({1, 1});
  }
  std::string Bytes() { return edit.Lines().SaveToBytes(); }
  void UndoAll() {
    // The bound ends the loop even if an undo leaves its item in the list.
    for (int i = 0; i < 1000 && edit.UndoList().HasItems(); ++i) edit.Undo();
  }
};

TEST_F(InItsUnitLineBreaks, UndoGivesEveryLineItsOwnBreakBack) {
  struct Step {
    const char* name;
    std::function<void()> edit;
  };
  const std::vector<Step> steps = {
      {"select all, type", [&] {
         edit.SelectAll();
         Type("Z");
       }},
      {"cut two lines", [&] {
         // From after the "t" of "two" to after the "f" of "four": the cut takes a CR LF and a
         // lone CR with it.
         edit.SetCaretAndSelection({2, 4}, {2, 2}, {2, 4});
         Run(ecCut);
       }},
      {"backspace at a line's start", [&] {
         // Joins "three" to "two", which removes the CR LF between them.
         edit.SetCaretXY({1, 3});
         Run(ecDeleteLastChar);
       }},
      {"delete at a line's end", [&] {
         // Column 6 is just past the five letters of "three", so the lone CR goes and "four" moves
         // up.
         edit.SetCaretXY({6, 3});
         Run(ecDeleteChar);
       }},
      {"delete a line", [&] {
         edit.SetCaretXY({1, 2});
         Run(ecDeleteLine);
       }},
      {"a line mode cut", [&] {
         edit.SetSelectionMode(smLine);
         edit.SetCaretAndSelection({1, 4}, {1, 2}, {1, 4});
         Run(ecCut);
         // The steps share one editor, so the mode is set back before the next one runs.
         edit.SetSelectionMode(smNormal);
       }},
      {"a column cut", [&] {
         edit.SetSelectionMode(smColumn);
         // The right edge is exclusive: the second letter of each of the first five lines goes,
         // and no break does.
         edit.SetCaretAndSelection({3, 5}, {2, 1}, {3, 5});
         Run(ecCut);
         edit.SetSelectionMode(smNormal);
       }},
      {"Enter, then paste", [&] {
         edit.SetCaretXY({3, 2});
         Run(ecLineBreak);
         edit.SetCaretAndSelection({3, 4}, {1, 3}, {3, 4});
         Run(ecCopy);
         Run(ecPaste);
         Run(ecPaste);
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    LoadBytes(kMixed);
    step.edit();
    // A step that changed nothing would pass the undo checks below without testing them.
    EXPECT_NE(Bytes(), kMixed);
    UndoAll();
    EXPECT_EQ(Bytes(), kMixed);
    // A redo and an undo again keep them.
    for (int i = 0; i < 1000 && edit.RedoList().HasItems(); ++i) edit.Redo();
    UndoAll();
    EXPECT_EQ(Bytes(), kMixed);
  }
}

// Select all, type, undo twice, type: the lines nobody touched keep their LF.
TEST_F(InItsUnitLineBreaks, UntouchedLinesKeepTheirBreaksAfterUndoAndTyping) {
  LoadBytes(kMixed);
  edit.SelectAll();
  Type("Z");
  // Two undos bring the whole page back: the expected bytes differ from kMixed by the Q alone.
  edit.Undo();
  edit.Undo();
  edit.SetCaretXY({1, 6});
  Type("Q");
  EXPECT_EQ(Bytes(), "one\ntwo\r\nthree\rfour\nfive\r\nQsix");
}

// A random session of typing, breaks, deletions, cuts and pastes over a mixed page, undone back
// to the start, gives the file's bytes.
TEST_F(InItsUnitLineBreaks, ARandomSessionUndoneGivesTheBytes) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    std::string bytes;
    const char* breaks[] = {"\n", "\r\n", "\r"};
    // Two to seven lines of up to five letters, each with a break of its own: picks of 3 and 1
    // give "abc\r\n". The page thus ends in a break, unlike kMixed.
    for (int line = pick(6) + 2; line > 0; --line)
      bytes += std::string("abcde").substr(0, static_cast<size_t>(pick(6))) + breaks[pick(3)];
    SCOPED_TRACE("seed " + std::to_string(seed));
    LoadBytes(bytes);
    // Reads the text as it is at the call, so a place is valid after the edits before it. Columns
    // run from 1 to one past the last byte: "abc" gives 1 to 4.
    auto somewhere = [&] {
      const int line = 1 + pick(edit.Lines().Count());
      return TBufferCoord{1 + pick(static_cast<int>(edit.Lines().Get(line - 1).size()) + 1), line};
    };
    for (int step = 0; step < 12; ++step) {
      switch (pick(7)) {
        case 0:
          edit.SetCaretXY(somewhere());
          Type("xy");
          break;
        case 1:
          edit.SetCaretXY(somewhere());
          Run(ecLineBreak);
          break;
        case 2:
          edit.SetCaretXY(somewhere());
          Run(ecDeleteLastChar);
          break;
        case 3:
          edit.SetCaretXY(somewhere());
          Run(ecDeleteChar);
          break;
        case 4: {
          // The two places come in any order and may be equal, so selections run backward or are
          // empty too.
          const TBufferCoord a = somewhere(), b = somewhere();
          edit.SetCaretAndSelection(b, a, b);
          Run(ecCut);
          break;
        }
        case 5: {
          const TBufferCoord a = somewhere(), b = somewhere();
          edit.SetCaretAndSelection(b, a, b);
          Run(ecCopy);
          // Moving the caret drops the selection, so the paste goes in at a new place instead of
          // over the copied block.
          edit.SetCaretXY(somewhere());
          Run(ecPaste);
          break;
        }
        default:
          edit.SetCaretXY(somewhere());
          Run(ecDeleteLine);
          break;
      }
    }
    // The whole session is undone before the one comparison, so a break lost by any of the twelve
    // steps shows here, under the seed in the trace.
    UndoAll();
    EXPECT_EQ(Bytes(), bytes);
  }
}

}  // namespace
