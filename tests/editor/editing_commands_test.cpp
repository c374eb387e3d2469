// Every command family does, undoes and redoes to exact texts, carets and selections, in the
// three selection modes and with the caret past the end of its line.
#include <gtest/gtest.h>

#include "platform/text/wintext.h"
#include "tests/editor/editing_fixture.h"

namespace {

struct CommandCase {
  const char* name;
  TCodeEditorCommand command;
  // Rows for other commands leave this empty, and it is not read for them.
  const char* typed;  // for ecChar: the characters typed one by one
  const char* before;
  TBufferCoord caret;
  TBufferCoord anchor;  // {}: no selection
  const char* after;
  TBufferCoord caretAfter;
  TBufferCoord anchorAfter;  // {}: the selection collapsed at the caret
  TCodeSelectionMode mode = smNormal;
  int tabWidth = 8;
  // Options are applied as (current | set) & ~clear, so a flag named in both ends up off.
  TCodeEditorOptions set = 0;
  TCodeEditorOptions clear = 0;
};

// Typing or joining past a line's end first fills the gap with blanks: "ab" with the caret at
// column 6 needs three before "xy", and "abcd" at column 10 needs five before "  next" is joined,
// seven in all. Backspace with a tab width of 4 goes from column 7 to the stop at 5, removing two
// blanks. A selection that ends at column 1 of a line does not cover that line, which is why
// BlockIndent with the caret at {1, 5} leaves "e" alone.
const CommandCase kCases[] = {
    {"TypeInLine", ecChar, "x", "abcd", {3, 1}, {}, "abxcd", {4, 1}, {}},
    {"TypePastEnd", ecChar, "xy", "ab", {6, 1}, {}, "ab   xy", {8, 1}, {}},
    {"TypeOverSelection", ecChar, "x", "abcd", {4, 1}, {2, 1}, "axd", {3, 1}, {}},
    {"TypeOverBackwardSelection", ecChar, "x", "abcd", {2, 1}, {4, 1}, "axd", {3, 1}, {}},
    {"TypeOverLineSelection", ecChar, "x", "ab\ncd\nef", {1, 2}, {1, 1}, "x\nef", {1, 2}, {},
     smLine},
    {"TypeOverColumnSelection", ecChar, "x", "abcd\nefgh", {4, 2}, {2, 1}, "axd\neh", {3, 1}, {},
     smColumn},
    {"TypeOverwrite", ecChar, "x", "abc", {2, 1}, {}, "axc", {3, 1}, {}, smNormal, 8, 0, 0},
    {"TypeOverwritePastEnd", ecChar, "x", "ab\ncd", {6, 1}, {}, "ab   x\ncd", {7, 1}, {}},
    {"BackspaceInLine", ecDeleteLastChar, "", "abcd", {3, 1}, {}, "acd", {2, 1}, {}},
    {"BackspaceJoinsLines", ecDeleteLastChar, "", "ab\ncd\nef", {1, 3}, {}, "ab\ncdef", {3, 2}, {}},
    {"BackspacePastEndJumpsToEnd", ecDeleteLastChar, "", "ab", {6, 1}, {}, "ab", {3, 1}, {}},
    {"BackspaceUnindentsToLineAbove", ecDeleteLastChar, "", "    if\n        x", {9, 2}, {},
     "    if\n    x", {5, 2}, {}},
    {"BackspaceToTabStop", ecDeleteLastChar, "", "      ", {7, 1}, {}, "    ", {5, 1}, {},
     smNormal, 4, 0, eoSmartTabDelete},
    {"BackspaceWithoutAutoIndentRemovesOneBlank", ecDeleteLastChar, "", "      ", {7, 1}, {},
     "     ", {6, 1}, {}, smNormal, 4, 0, eoSmartTabDelete | eoAutoIndent},
    {"BackspaceDeletesBackwardSelection", ecDeleteLastChar, "", "abcd", {2, 1}, {4, 1}, "ad",
     {2, 1}, {}},
    {"BackspaceDeletesColumn", ecDeleteLastChar, "", "abcd\nefgh", {3, 2}, {2, 1}, "acd\negh",
     {2, 2}, {}, smColumn},
    {"DeleteInLine", ecDeleteChar, "", "abcd", {2, 1}, {}, "acd", {2, 1}, {}},
    {"DeleteAtLineEndJoins", ecDeleteChar, "", "ab\ncd", {3, 1}, {}, "abcd", {3, 1}, {}},
    {"DeletePastEndPadsTheJoin", ecDeleteChar, "", "abcd\n  next", {10, 1}, {},
     "abcd       next", {10, 1}, {}},
    {"DeleteLineSelection", ecDeleteChar, "", "a\nb\nc", {1, 2}, {1, 1}, "c", {1, 1}, {}, smLine},
    {"DeleteLineSelectionToLastLine", ecDeleteChar, "", "a\nb\nc", {1, 3}, {1, 2}, "a\n",
     {1, 2}, {}, smLine},
    {"DeleteWord", ecDeleteWord, "", "foo bar", {1, 1}, {}, "bar", {1, 1}, {}},
    {"DeleteWordPastEndJoins", ecDeleteWord, "", "abcd\n   next", {8, 1}, {}, "abcd   next",
     {8, 1}, {}},
    {"DeleteEOL", ecDeleteEOL, "", "abcdef", {3, 1}, {}, "ab", {3, 1}, {}},
    {"DeleteLastWord", ecDeleteLastWord, "", "foo bar", {8, 1}, {}, "foo ", {5, 1}, {}},
    {"DeleteLastWordPastEnd", ecDeleteLastWord, "", "foo bar", {11, 1}, {}, "foo ", {5, 1}, {}},
    {"DeleteBOL", ecDeleteBOL, "", "foo bar", {5, 1}, {}, "bar", {1, 1}, {}},
    {"DeleteLine", ecDeleteLine, "", "a\nb\nc", {1, 2}, {}, "a\nc", {1, 2}, {}},
    {"DeleteLastLineEmptiesIt", ecDeleteLine, "", "a\nbc", {1, 2}, {}, "a\n", {1, 2}, {}},
    {"LineBreakIndents", ecLineBreak, "", "    abcdef", {8, 1}, {}, "    abc\n    def", {5, 2}, {}},
    {"LineBreakIndentsWithTab", ecLineBreak, "", "    abcdef", {8, 1}, {}, "    abc\n\tdef",
     {2, 2}, {}, smNormal, 4, 0, eoTabsToSpaces},
    {"LineBreakAtEnd", ecLineBreak, "", "abc", {4, 1}, {}, "abc\n", {1, 2}, {}},
    {"LineBreakPastEndCopiesIndent", ecLineBreak, "", "  abc", {9, 1}, {}, "  abc\n  ", {3, 2},
     {}},
    {"LineBreakAtStart", ecLineBreak, "", "abc", {1, 1}, {}, "\nabc", {1, 2}, {}},
    {"LineBreakOnEmptyLineIsVirtual", ecLineBreak, "", "    x\n", {1, 2}, {}, "    x\n\n", {5, 3},
     {}},
    {"LineBreakOverSelection", ecLineBreak, "", "abcdef", {4, 1}, {2, 1}, "a\ndef", {1, 2}, {}},
    {"InsertLineKeepsCaret", ecInsertLine, "", "abcdef", {4, 1}, {}, "abc\ndef", {4, 1}, {}},
    {"TabToSpaces", ecTab, "", "ab", {3, 1}, {}, "ab  ", {5, 1}, {}, smNormal, 4, 0, eoSmartTabs},
    {"SmartTab", ecTab, "", "int  value\n", {1, 2}, {}, "int  value\n     ", {6, 2}, {}},
    {"TabCharacter", ecTab, "", "ab", {3, 1}, {}, "ab\t", {4, 1}, {}, smNormal, 4, 0,
     eoSmartTabs | eoTabsToSpaces},
    {"SmartTabWithTabs", ecTab, "", "if  value\n", {1, 2}, {}, "if  value\n\t", {2, 2}, {},
     smNormal, 4, 0, eoTabsToSpaces},
    {"TabIndentsCoveredLines", ecTab, "", "a\nb\nc", {2, 2}, {1, 1}, "  a\n  b\nc", {4, 2},
     {1, 1}, smNormal, 2, eoTabIndent},
    {"ShiftTabUnindentsSpannedLines", ecShiftTab, "", "  a\n  b\nc", {2, 2}, {3, 1},
     "a\nb\nc", {1, 2}, {1, 1}, smNormal, 2, eoTabIndent},
    {"BackspacePastEndOfEmptyLineJumpsToIndent", ecDeleteLastChar, "", "    x\n", {9, 2}, {},
     "    x\n", {5, 2}, {}},
    {"TypeBlankAtEndWithTrimming", ecChar, " ", "ab", {3, 1}, {}, "ab", {4, 1}, {}, smNormal, 8,
     eoTrimTrailingSpaces},
    {"TabOverSelection", ecTab, "", "abcd", {3, 1}, {2, 1}, "a   cd", {5, 1}, {}, smNormal, 4, 0,
     eoSmartTabs},
    {"TabOverColumnSelection", ecTab, "", "abcd\nefgh", {3, 2}, {2, 1}, "acd\ne   gh", {5, 2},
     {}, smColumn, 4, 0, eoSmartTabs},
    {"LineBreakOverLineSelection", ecLineBreak, "", "a\nb\nc", {1, 2}, {1, 1}, "\nc", {1, 2}, {},
     smLine},
    {"DeleteLineInColumnMode", ecDeleteLine, "", "a\nb", {1, 1}, {}, "b", {1, 1}, {}, smColumn},
    {"UpperCaseColumnBlock", ecUpperCaseBlock, "", "abc\ndef", {3, 2}, {1, 1}, "ABc\nDEf",
     {3, 2}, {}, smColumn},
    {"ShiftTabToTabStop", ecShiftTab, "", "      x", {7, 1}, {}, "    x", {5, 1}, {}, smNormal, 4},
    {"ShiftTabPastEndMovesCaretOnly", ecShiftTab, "", "abcdefgh", {12, 1}, {}, "abcdefgh", {9, 1},
     {}, smNormal, 4},
    {"SmartShiftTabRemovesBlanksOnly", ecShiftTab, "", "foo bar baz\nabc     ", {9, 2}, {},
     "foo bar baz\nabc ", {5, 2}, {}, smNormal, 4},
    {"BlockIndent", ecBlockIndent, "", "a\nb\nc\nd\ne", {1, 5}, {1, 2}, "a\n  b\n  c\n  d\ne",
     {1, 5}, {3, 2}, smNormal, 2},
    {"BlockIndentColumn", ecBlockIndent, "", "abc\ndef", {3, 2}, {2, 1}, "a  bc\nd  ef", {5, 2},
     {4, 1}, smColumn, 2},
    {"BlockUnindent", ecBlockUnindent, "", "\tx\n  y\n        z", {10, 3}, {1, 1},
     "x\ny\n    z", {6, 3}, {1, 1}, smNormal, 4},
    {"UpperCaseWord", ecUpperCase, "", "hello world", {8, 1}, {}, "hello WORLD", {8, 1}, {}},
    {"UpperCaseBlockWalks", ecUpperCaseBlock, "", "abc", {1, 1}, {}, "Abc", {2, 1}, {}},
    {"ToggleCaseSelection", ecToggleCaseBlock, "", "aBc", {4, 1}, {1, 1}, "AbC", {4, 1}, {}},
    {"TitleCaseLineSelection", ecTitleCase, "", "hELLO", {3, 1}, {}, "Hello", {3, 1}, {}, smLine},
};

class CommandTest : public EditingFixture, public testing::WithParamInterface<CommandCase> {};

// Runs one row through do, undo and redo, comparing text, caret and selection each time.
TEST_P(CommandTest, DoesUndoesAndRedoesExactly) {
  const CommandCase& c = GetParam();
  edit.SetOptions((edit.Options() | c.set) & ~c.clear);
  // Overwrite mode has no field in the table and is chosen by the row's name. A row renamed away
  // from this prefix would run in insert mode and give "axbc" in place of "axc".
  if (std::string_view(c.name).starts_with("TypeOverwrite")) edit.SetInsertMode(false);
  edit.SetTabWidth(c.tabWidth);
  edit.SetSelectionMode(c.mode);
  Load(c.before, c.caret, c.anchor);
  // Taken from the editor after loading, so undo is measured against the caret and selection the
  // editor really held.
  EditState before = State();
  // Characters go in one at a time. "xy" in TypePastEnd is therefore two insertions plus the
  // filling blanks, and the single Undo below has to take all of it back.
  if (c.command == ecChar)
    Type(c.typed);
  else
    Run(c.command);
  // Without an expected anchor the selection must be empty at the caret. With one, it runs from
  // the anchor to the caret.
  TBufferCoord anchor = c.anchorAfter.Line ? c.anchorAfter : c.caretAfter;
  EditState after{c.after, c.caretAfter, anchor, c.caretAfter};
  EXPECT_EQ(State(), after) << "do";
  // Also holds for rows whose text stays the same, such as BackspacePastEndJumpsToEnd: moving the
  // caret back from past the line end counts as a change and can be undone.
  EXPECT_TRUE(edit.Modified());
  edit.Undo();
  EXPECT_EQ(State(), before) << "undo";
  // Going back to the loaded state must also clear the modified flag, and Redo must set it again.
  EXPECT_FALSE(edit.Modified());
  // After one Undo there must be no further real step. A non-empty list passes only if undo is
  // unavailable or the entry on top is a group break.
  EXPECT_FALSE(edit.UndoList().HasItems() && edit.IsUndoAvailable() &&
               edit.UndoList().TopReason() != urGroupBreak)
      << "one step";
  // Redo must restore the caret and selection the command left behind, not just its text.
  edit.Redo();
  EXPECT_EQ(State(), after) << "redo";
  EXPECT_TRUE(edit.Modified());
}

// The row's name becomes part of the test name, so it must be unique in the table and made of
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Editing, CommandTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class NoChangeTest : public EditingFixture {};

TEST_F(NoChangeTest, CommandsThatFindNothingChangeAndRecordNothing) {
  // These are the edges of commands that do have an effect elsewhere. Delete past the end joins
  // with a following line, but on the last line there is none, so no blanks may be added either.
  // Deleting to the line end from past it must not join "cd". Tab, CR and DEL that arrive as typed
  // characters are dropped and insert nothing.
  struct {
    const char* name;
    TCodeEditorCommand command;
    // Passed on to every command; 0 where the command takes no character.
    char typed;
    const char* text;
    TBufferCoord caret;
  } cases[] = {
      {"backspace at the text start", ecDeleteLastChar, 0, "ab", {1, 1}},
      {"delete at the end of the last line", ecDeleteChar, 0, "ab", {3, 1}},
      {"delete past the end of the last line", ecDeleteChar, 0, "ab", {7, 1}},
      {"delete to line end past the end", ecDeleteEOL, 0, "ab\ncd", {6, 1}},
      {"delete word past the end of the last line", ecDeleteWord, 0, "ab", {6, 1}},
      {"shift-tab after text", ecShiftTab, 0, "abcdefgh", {9, 1}},
      {"delete line of the empty last line", ecDeleteLine, 0, "a\n", {1, 2}},
      {"tab typed as a character", ecChar, '\t', "ab", {2, 1}},
      {"CR typed as a character", ecChar, '\r', "ab", {2, 1}},
      {"DEL typed as a character", ecChar, '\x7f', "ab", {2, 1}},
  };
  // Puts the tab stops at columns 1, 5 and 9. Shift-Tab from column 9 would aim for column 5, but
  // there is text and not blanks in between, so nothing may move.
  edit.SetTabWidth(4);
  for (const auto& c : cases) {
    Load(c.text, c.caret);
    EditState before = State();
    Run(c.command, c.typed);
    EXPECT_EQ(State(), before) << c.name;
    // An unchanged text is not enough: an empty step in the undo list would make the user's next
    // Undo appear to do nothing.
    EXPECT_FALSE(edit.UndoList().HasItems()) << c.name;
    EXPECT_FALSE(edit.Modified()) << c.name;
  }
}

TEST_F(NoChangeTest, ReadOnlyRefusesEditingButMovesTheCaret) {
  Load("abc", {1, 1});
  // The three edits that follow must be ignored, while the move to the right still takes the caret
  // from column 1 to 2.
  edit.SetReadOnly(true);
  Type("x");
  Run(ecDeleteChar);
  Run(ecLineBreak);
  Run(ecRight);
  EXPECT_EQ(State(), (EditState{"abc", {2, 1}, {2, 1}, {2, 1}}));
  EXPECT_FALSE(edit.Modified());
}

TEST_F(NoChangeTest, TypingCyrillicStoresUtf8) {
  Load("", {1, 1});
  // A Cyrillic letter takes two bytes in UTF-8 and does not fit the single character argument, so
  // each goes in as a string through the data argument.
  for (const char* letter : {"П", "р", "и", "в", "е", "т"}) Run(ecChar, 0, letter);
  EXPECT_EQ(edit.GetText(), "Привет");
  // The caret position counts bytes: six letters of two bytes put it at 12 + 1 = 13. CaretColumn
  // counts what is seen on screen, 6 + 1 = 7.
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{13, 1}));
  EXPECT_EQ(edit.CaretColumn(), 7);
}

}  // namespace
