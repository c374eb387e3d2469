// Undo steps, the modified flag, bookmarks and marks following line changes.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <functional>
#include <vector>

#include "tests/editor/editing_fixture.h"

namespace {

// Checks what counts as one undo step and what a step brings back: text, caret, selection and the
// modified flag. The undo tests load a text, change it, then undo or redo and compare; the table
// tests repeat the same steps over several modes and selections. The bookmark tests check that
// marks move with inserted and deleted lines, and how they are set, refused and cleared.
class UndoTest : public EditingFixture {};

TEST_F(UndoTest, GroupUndoJoinsTypingUntilTheCaretMoves) {
  Load("", {1, 1});
  Type("ab");
  Run(ecLeft);
  // The caret is back where it was, yet the moves have ended the group, so c becomes a step of its
  // own.
  Run(ecRight);
  Type("c");
  edit.Undo();
  EXPECT_EQ(FromCrLf(edit.GetText()), "ab");
  edit.Undo();
  EXPECT_EQ(FromCrLf(edit.GetText()), "");
  edit.Redo();
  EXPECT_EQ(FromCrLf(edit.GetText()), "ab");
  edit.Redo();
  EXPECT_EQ(FromCrLf(edit.GetText()), "abc");
}

TEST_F(UndoTest, WithoutGroupUndoEachCharacterIsAStep) {
  edit.SetOptions(edit.Options() & ~eoGroupUndo);
  Load("", {1, 1});
  Type("abc");
  edit.Undo();
  EXPECT_EQ(FromCrLf(edit.GetText()), "ab");
}

TEST_F(UndoTest, NewEditEmptiesRedoButACaretMoveDoesNot) {
  Load("abc", {4, 1});
  Type("d");
  Run(ecDeleteLastChar);
  edit.Undo();  // the deletion only: the typing stays on the undo list
  ASSERT_EQ(FromCrLf(edit.GetText()), "abcd");
  Run(ecLeft);
  ASSERT_EQ(edit.UndoList().TopReason(), urGroupBreak) << "the move is recorded";
  EXPECT_TRUE(edit.IsRedoAvailable());
  // Unlike the recorded move, typing drops the deletion that could still be redone.
  Type("x");
  EXPECT_FALSE(edit.IsRedoAvailable());
}

// One Undo takes back one indent or unindent, however many were made in a row; Redo the same.
TEST_F(UndoTest, ChosenTargetOneUndoReversesOneIndent) {
  // The selection runs between begin and the caret. Some rows put the caret first, so undo has to
  // keep apart which end it was on.
  struct Case {
    const char* name;
    TCodeSelectionMode mode;
    const char* text;
    TBufferCoord caret, begin;
    TCodeEditorCommand command;
  };
  const std::vector<Case> cases = {
      {"block indent", smNormal, "abc\ndef\nghi", {2, 3}, {1, 1}, ecBlockIndent},
      {"block unindent", smNormal, "\t\tabc\n\t\tdef", {1, 1}, {3, 2}, ecBlockUnindent},
      {"tab over lines", smNormal, "abc\ndef\nghi", {1, 1}, {2, 3}, ecTab},
      {"shift tab over lines", smNormal, "\t\tabc\n\t\tdef", {3, 2}, {1, 1}, ecShiftTab},
      {"column block indent", smColumn, "abc\ndef\nghi", {3, 3}, {2, 1}, ecBlockIndent},
      {"column block unindent", smColumn, "a\t\tbc\nd\t\tef", {3, 2}, {2, 1}, ecBlockUnindent},
  };
  edit.SetOptions(edit.Options() | eoTabIndent);
  for (const Case& c : cases) {
    edit.SetSelectionMode(c.mode);
    Load(c.text, c.caret, c.begin);
    const EditState start = State();
    Run(c.command);
    const EditState once = State();
    Run(c.command);
    const EditState twice = State();
    // Had a command changed nothing, the comparisons after undo would prove nothing.
    ASSERT_NE(once.text, start.text) << c.name;
    ASSERT_NE(twice.text, once.text) << c.name;
    edit.Undo();
    EXPECT_EQ(State(), once) << c.name;
    edit.Undo();
    EXPECT_EQ(State(), start) << c.name;
    edit.Redo();
    EXPECT_EQ(State(), once) << c.name;
    edit.Redo();
    EXPECT_EQ(State(), twice) << c.name;
  }
}

TEST_F(UndoTest, ModifiedFollowsSavesUndoAndRedo) {
  Load("abc", {4, 1});
  std::vector<bool> reported;
  edit.OnStatusChange = [&](TCustomCodeEdit*, TCodeStatusChanges changes) {
    if (changes & scModified) reported.push_back(edit.Modified());
  };
  EXPECT_FALSE(edit.Modified());
  Type("d");
  EXPECT_TRUE(edit.Modified());
  edit.SetModified(false);  // saved
  Type("e");
  EXPECT_TRUE(edit.Modified());
  edit.Undo();
  EXPECT_EQ(FromCrLf(edit.GetText()), "abcd");
  EXPECT_FALSE(edit.Modified()) << "back at the saved text";
  edit.Undo();
  EXPECT_TRUE(edit.Modified()) << "before the saved text";
  edit.Redo();
  EXPECT_FALSE(edit.Modified());
  edit.Redo();
  EXPECT_TRUE(edit.Modified());
  // One report for each turn of the flag: typing d, saving, typing e, two undos and two redos.
  // Load came before the handler was set, so it adds none.
  EXPECT_EQ(reported, (std::vector<bool>{true, false, true, false, true, false, true}));
}

TEST_F(UndoTest, ReadOnlyEditorDoesNotUndo) {
  Load("", {1, 1});
  Type("a");
  edit.SetReadOnly(true);
  edit.Undo();
  EXPECT_EQ(FromCrLf(edit.GetText()), "a");
  // There is typing to undo, but a read-only editor does not offer it.
  EXPECT_FALSE(edit.IsUndoAvailable());
}

TEST_F(UndoTest, OnChangeFiresForEditsAndSteps) {
  Load("", {1, 1});
  int changes = 0;
  edit.OnChange = [&](TCustomCodeEdit*) { ++changes; };
  Type("a");
  // How many times it fires is left open; at least once is the rule.
  EXPECT_GE(changes, 1);
  // Reset so that the undo has to fire the event itself.
  changes = 0;
  edit.Undo();
  EXPECT_GE(changes, 1);
}

TEST_F(UndoTest, MarkersMakeOneStepOfAPasteThatRecordsManyItems) {
  Load("abc\ndef", {1, 1});
  edit.BeginUndoBlock();
  // The marker is recorded by hand and inserts nothing; what follows belongs to one step until
  // urPasteEnd.
  edit.UndoList().RecordChange(urPasteBegin, {1, 1}, {1, 1}, {}, smNormal);
  edit.EndUndoBlock();
  Type("x");
  Run(ecRight);  // a group break inside the markers
  Type("y");
  edit.BeginUndoBlock();
  edit.UndoList().RecordChange(urPasteEnd, {1, 1}, {1, 1}, {}, smNormal);
  edit.EndUndoBlock();
  // Goes back past y, the caret move and x to the begin marker.
  edit.Undo();
  EXPECT_EQ(FromCrLf(edit.GetText()), "abc\ndef");
  edit.Redo();
  // x went in before a, the caret stepped over a, and y followed.
  EXPECT_EQ(FromCrLf(edit.GetText()), "xaybc\ndef");
}

TEST_F(UndoTest, LineModeTypingIsUndone) {
  edit.SetSelectionMode(smLine);
  Load("abc\ndef", {2, 2});  // the caret one past the length of what is typed
  Type("x");
  // In line mode the typed x becomes a line of its own above the caret's line.
  ASSERT_EQ(FromCrLf(edit.GetText()), "abc\nx\ndef");
  edit.Undo();
  EXPECT_EQ(State(), (EditState{"abc\ndef", {2, 2}, {2, 2}, {2, 2}}));
  EXPECT_FALSE(edit.Modified());
  edit.Redo();
  EXPECT_EQ(FromCrLf(edit.GetText()), "abc\nx\ndef");
}

// Edits that once came back wrong: after the edit the caret moves on (not a step), then undoing
// everything must give back the state before the edit and redoing everything the state after.
TEST_F(UndoTest, UndoAndRedoEndWhereTheEditStartedAndEnded) {
  struct Case {
    const char* name;
    TCodeSelectionMode mode;
    const char* text;
    TBufferCoord caret, begin;
    std::function<void()> change;
    // Runs after Load and before the start state is taken, so undo is expected to return to what
    // it leaves.
    std::function<void()> setup = [] {};
  };
  const std::vector<Case> cases = {
      {"input-method string over a column block", smColumn, "abcdef\nghijkl\nmnopqr", {4, 3},
       {2, 1}, [this] { Run(ecImeStr, 0, "xy"); }},
      {"column block indent", smColumn, "abc\ndef\nghi", {3, 3}, {2, 1},
       [this] { Run(ecBlockIndent); }},
      {"block indent, caret inside the last line", smNormal, "abc\ndef\nghi", {2, 3}, {1, 1},
       [this] { Run(ecBlockIndent); }},
      {"block unindent, caret at the selection's start", smNormal, "\tabc\n\tdef\n\tghi", {1, 1},
       {3, 3}, [this] { Run(ecBlockUnindent); }},
      {"shift tab dropping a selection in one line", smLine, "ab  cd\nef", {5, 1}, {2, 1},
       [this] { Run(ecShiftTab); }},
      {"typing over a selection with the caret at its start", smNormal, "abcdef", {2, 1},
       {5, 1}, [this] { Type("Z"); },
       // Nothing to unindent: the selection is put in order, the caret left at its start.
       [this] { Run(ecBlockUnindent); }},
  };
  for (const Case& c : cases) {
    edit.SetSelectionMode(c.mode);
    Load(c.text, c.caret, c.begin);
    c.setup();
    const EditState before = State();
    c.change();
    const EditState after = State();
    ASSERT_NE(after.text, before.text) << c.name;
    TBufferCoord elsewhere{1, 2};
    // Takes the caret and selection away from the edit, so undo and redo must restore them from
    // what was recorded, not from where they happen to be.
    Run(ecSelGotoXY, 0, &elsewhere);
    while (edit.IsUndoAvailable()) edit.Undo();
    EXPECT_EQ(State(), before) << c.name;
    while (edit.IsRedoAvailable()) edit.Redo();
    EXPECT_EQ(State(), after) << c.name;
  }
}

TEST_F(UndoTest, WordCaseChangeTakesALineSelectionAsItsCharacters) {
  // The anchor lies past the end of its line, where line mode lets it be.
  edit.SetSelectionMode(smLine);
  Load("one two\n\tthree\n  four five", {1, 3}, {9, 1});
  Run(ecToggleCase);
  EXPECT_EQ(FromCrLf(edit.GetText()), "one two\n\tTHREE\n  four five");
  edit.Undo();
  EXPECT_EQ(FromCrLf(edit.GetText()), "one two\n\tthree\n  four five");
}

TEST_F(UndoTest, AColumnPasteThatChangesNothingIsNoStep) {
  edit.SetSelectionMode(smColumn);
  Load("abc\nxyz", {2, 2});  // the second row would go below the text
  // Two empty rows: they put nothing into "xyz", and no line is to be added below it.
  QGuiApplication::clipboard()->setText("\r\n");
  Run(ecPaste);
  ASSERT_EQ(FromCrLf(edit.GetText()), "abc\nxyz");
  EXPECT_FALSE(edit.IsUndoAvailable());
  EXPECT_FALSE(edit.Modified());
}

TEST_F(UndoTest, OneUndoReversesACommandLargerThanMaxUndo) {
  std::string text, indented, column;
  for (int i = 1; i <= 300; ++i) {
    text += "line\n";
    column += "ab\n";
  }
  text += "end";
  // Well below the 300 lines the commands touch, so a limit that cut into a step would leave part
  // of the change in the text.
  edit.SetMaxUndo(100);
  Load(text, {1, 301}, {1, 1});
  Run(ecBlockIndent);
  ASSERT_NE(FromCrLf(edit.GetText()), text);
  edit.Undo();
  EXPECT_EQ(FromCrLf(edit.GetText()), text) << "the whole indent is one step";
  EXPECT_FALSE(edit.Modified());

  edit.SetSelectionMode(smColumn);
  Load(column, {3, 300}, {1, 1});
  Run(ecCopy);
  Load(text, {3, 1});
  Run(ecPaste);
  ASSERT_NE(FromCrLf(edit.GetText()), text);
  edit.Undo();
  EXPECT_EQ(FromCrLf(edit.GetText()), text) << "the whole column paste is one step";
  EXPECT_FALSE(edit.Modified());
}

// Each kind of paste, undone, gives back the saved text and with it an unmodified editor.
TEST_F(UndoTest, UndoingAnyPasteReturnsToUnmodified) {
  struct {
    const char* name;
    TCodeSelectionMode copyMode;  // how the clipboard text was copied; smNormal: plain text
    TCodeSelectionMode editMode;
    TBufferCoord caret, anchor;  // anchor {0, 0}: no selection
  } cases[] = {
      {"text at the caret", smNormal, smNormal, {2, 1}, {}},
      {"text over a selection", smNormal, smNormal, {3, 2}, {1, 1}},
      {"text past the line end", smNormal, smNormal, {9, 1}, {}},
      {"text in column mode", smNormal, smColumn, {2, 1}, {}},
      {"text in line mode", smNormal, smLine, {2, 2}, {}},
      {"column block", smColumn, smNormal, {2, 2}, {}},
      {"line block", smLine, smNormal, {1, 2}, {}},
      {"column block over a selection", smColumn, smNormal, {3, 2}, {1, 1}},
  };
  for (const auto& c : cases) {
    edit.SetSelectionMode(c.copyMode);
    // From this selection a column copy takes n and w, and a line copy takes the lines "one" and
    // "two".
    Load("one\ntwo\nthree", {3, 2}, {2, 1});
    // The rows for plain text skip the copy, so for them the selection above goes unused.
    if (c.copyMode == smNormal)
      QGuiApplication::clipboard()->setText("x\ny");
    else
      Run(ecCopy);
    edit.SetSelectionMode(c.editMode);
    Load("abc\ndef", c.caret, c.anchor);
    Run(ecPaste);
    // Shows that the paste did modify the text; otherwise the check after undo would prove
    // nothing.
    EXPECT_TRUE(edit.Modified()) << c.name;
    edit.Undo();
    EXPECT_EQ(FromCrLf(edit.GetText()), "abc\ndef") << c.name;
    EXPECT_FALSE(edit.Modified()) << c.name;
    edit.Redo();
    EXPECT_TRUE(edit.Modified()) << c.name;
  }
}

class BookmarkTest : public EditingFixture {};

TEST_F(BookmarkTest, SetClearAndGo) {
  Load("1\n2\n3\n4\n5", {1, 1});
  // The arguments are the bookmark's number, the column and the line; the text has 5 lines.
  edit.SetBookMark(3, 1, 10);
  EXPECT_EQ(edit.Bookmark(3), nullptr) << "line outside the text";
  edit.SetBookMark(10, 1, 2);
  // The number 10 is refused even on a line that exists.
  EXPECT_EQ(edit.Bookmark(10), nullptr);
  edit.SetBookMark(3, 2, 4);
  ASSERT_NE(edit.Bookmark(3), nullptr);
  // The bookmark also stands in the list of marks, and clearing it must take it out of both.
  EXPECT_EQ(edit.Marks().Count(), 1);
  edit.GotoBookMark(3);
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{2, 4}));
  edit.ClearBookMark(3);
  EXPECT_EQ(edit.Bookmark(3), nullptr);
  EXPECT_EQ(edit.Marks().Count(), 0);
}

TEST_F(BookmarkTest, FollowsDeletedAndInsertedLines) {
  Load("1\n2\n3\n4\n5", {1, 2});
  edit.SetBookMark(3, 1, 4);
  Run(ecDeleteLine);
  Run(ecDeleteLine);  // lines 2 and 3 gone
  EXPECT_EQ(edit.Bookmark(3)->Line(), 2);
  edit.SetCaretXY({1, 1});
  Run(ecLineBreak);
  EXPECT_EQ(edit.Bookmark(3)->Line(), 3);
  edit.Undo();
  EXPECT_EQ(edit.Bookmark(3)->Line(), 2);
}

TEST_F(BookmarkTest, HandlerCanRefuseAndKeysToggle) {
  Load("1\n2\n3", {1, 1});
  edit.SetBookMark(0, 1, 1);
  // The mark comes as a reference to its pointer, and setting that to null refuses it.
  edit.OnPlaceBookmark = [](TCustomCodeEdit*, TCodeEditMark*& mark) { mark = nullptr; };
  edit.SetBookMark(0, 1, 3);
  EXPECT_EQ(edit.Bookmark(0)->Line(), 1) << "the refused mark leaves the old one";
  edit.OnPlaceBookmark = nullptr;
  edit.SetCaretXY({1, 2});
  Run(ecSetMarker0);
  EXPECT_EQ(edit.Bookmark(0)->Line(), 2) << "from another line the key moves it";
  Run(ecSetMarker0);
  EXPECT_EQ(edit.Bookmark(0), nullptr) << "on its line the key removes it";
  edit.BookMarkOptions().SetEnableKeys(false);
  // With no bookmark 0 left, the key would set one here if it still worked.
  Run(ecSetMarker0);
  EXPECT_EQ(edit.Bookmark(0), nullptr);
}

}  // namespace
