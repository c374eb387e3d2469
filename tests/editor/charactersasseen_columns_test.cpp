// Column blocks over lines whose characters differ in bytes: every command puts each line's
// result back in the block's own shown columns, and a point is inside the block by its shown
// column; select all takes the whole text in column mode too; the clipboard carries the page's
// own line ends and, between editors, its own bytes.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "editor/buffer/tabs.h"
#include "editor/search/editsearch.h"
#include "platform/text/wintext.h"
#include "tests/editor/editing_fixture.h"

namespace {

class CharactersAsSeenColumns : public EditingFixture {
 protected:
  void SetUp() override { edit.SetSelectionMode(smColumn); }
  void TearDown() override { edit.SetSelectionMode(smNormal); }

  // From the caret: Shift+Down and Shift+Right as the keys give them.
  void SelectDownRight(int down, int right) {
    for (int i = 0; i < down; ++i) Run(ecSelDown);
    for (int i = 0; i < right; ++i) Run(ecSelRight);
  }
};

TEST_F(CharactersAsSeenColumns, CopyThenPasteOverTheBlockLeavesTheTextAsItWas) {
  for (const char* text : {"abc\ndef\nghi\n", "жук\nabc\n✓😀z\n"}) {
    SCOPED_TRACE(text);
    Load(text, {1, 1});
    SelectDownRight(2, 2);
    Run(ecCopy);
    Run(ecPaste);
    EXPECT_EQ(State().text, text);
    Run(ecUndo);
    EXPECT_EQ(State().text, text);
  }
}

TEST_F(CharactersAsSeenColumns, ReplacingABlockPutsEachLineBackInItsColumns) {
  struct Case {
    std::string text;
    TBufferCoord begin, end;  // the end as the keys leave it, on another line
    std::string replacement, expected;
  };
  const std::vector<Case> cases = {
      {"abcde\nfghij\nklmno\npqrst", {2, 1}, {4, 3}, "x\ny", "axde\nfyij\nkno\npqrst"},
      // Dragged from the lower right to the upper left: the same block.
      {"abcde\nfghij\nklmno", {4, 3}, {2, 1}, "1\n2\n3", "a1de\nf2ij\nk3no"},
      // Columns 2-3 over a line of two-byte letters above one of one-byte letters.
      {"жук12\nabc12", {3, 1}, {4, 2}, "УК\nBC", "жУК12\naBC12"},
      // A replacement longer than the block, and one past a short line's end.
      {"abc\nx\nabc", {2, 1}, {3, 3}, "LONG\nLONG\nLONG", "aLONGc\nxLONG\naLONGc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Load(c.text, c.end, c.begin);
    edit.SetSelText(CrLf(c.replacement));
    EXPECT_EQ(State().text, c.expected);
    edit.Undo();
    EXPECT_EQ(State().text, c.text);
  }
}

TEST_F(CharactersAsSeenColumns, CaseCommandsOverABlockOfCyrillicKeepItsColumns) {
  Load("abc12\nжук12", {2, 1});
  SelectDownRight(1, 2);
  ASSERT_EQ(FromCrLf(edit.GetSelText()), "bc\nук");
  Run(ecUpperCaseBlock);
  EXPECT_EQ(State().text, "aBC12\nжУК12");
  Load("aBC12\nжУК12", {2, 1});
  SelectDownRight(1, 2);
  Run(ecLowerCaseBlock);
  EXPECT_EQ(State().text, "abc12\nжук12");
  // The same through the selected-text setter, as the Format menu's transforms do it, again and
  // again: the text neither moves nor grows.
  Load("abc12\nжук12", {2, 1});
  SelectDownRight(1, 2);
  const TBufferCoord corner = edit.ColumnBlockCorner(edit.BlockBegin(), edit.BlockEnd());
  for (int i = 0; i < 20; ++i) {
    edit.SetSelText(wintext::UpperCase(edit.GetSelText()));
    edit.SetBlockBegin(corner);
    edit.SetBlockEnd(edit.CaretXY());
  }
  EXPECT_EQ(State().text, "aBC12\nжУК12");
  EXPECT_EQ(FromCrLf(edit.GetSelText()), "BC\nУК");
}

TEST_F(CharactersAsSeenColumns, BlockIndentAndUnindentWorkAtTheLeftShownColumn) {
  edit.SetTabWidth(4);
  edit.SetOptions(edit.Options() | eoTabsToSpaces);
  Load("abc12\nжук12", {2, 1});
  SelectDownRight(1, 2);
  Run(ecBlockIndent);
  EXPECT_EQ(State().text, "a    bc12\nж    ук12");
  Run(ecUndo);
  EXPECT_EQ(State().text, "abc12\nжук12");
  // Unindent takes the blanks from the block's left column on.
  Load("a    bc12\nж    ук12", {2, 1});
  SelectDownRight(1, 2);
  Run(ecBlockUnindent);
  EXPECT_EQ(State().text, "abc12\nжук12");
  Run(ecUndo);
  EXPECT_EQ(State().text, "a    bc12\nж    ук12");
}

TEST_F(CharactersAsSeenColumns, APointIsInsideTheBlockByItsShownColumn) {
  Load("abc12\nжук12\nxyz12", {2, 1});
  SelectDownRight(2, 2);  // columns 2-3
  const std::string_view cyrillic = "жук12";
  for (int column = 1; column <= 5; ++column) {
    SCOPED_TRACE(column);
    const int index = ColumnToCharIndex(column, 8, cyrillic);
    EXPECT_EQ(edit.IsPointInSelection({index, 2}), column == 2 || column == 3);
    EXPECT_EQ(edit.IsPointInSelection({column, 3}), column == 2 || column == 3);
  }
  // Bounds in the same shown column on two lines make no block, whatever their bytes.
  Load("abc\nжук", {3, 2}, {2, 1});
  EXPECT_FALSE(edit.SelAvail());
  Load("abc\nжук", {3, 2}, {3, 1});
  EXPECT_TRUE(edit.SelAvail());
}

TEST_F(CharactersAsSeenColumns, SelectAllTakesTheWholeText) {
  const std::string text = "a\nжук и жаба\n\tx\nlast";
  Load(text, {2, 2});
  Run(ecSelectAll);
  EXPECT_EQ(FromCrLf(edit.GetSelText()), text);
  Run(ecDeleteChar);
  EXPECT_EQ(State().text, "");
}

TEST_F(CharactersAsSeenColumns, ReplaceAllInsideABlockChangesOnlyTheBlock) {
  TCodeEditSearch engine;
  edit.SetSearchEngine(&engine);
  Load("....\n....\n....", {3, 3}, {2, 1});
  EXPECT_EQ(edit.SearchAndReplace(".", "жж", sfReplaceAll | sfSelectedOnly), 3);
  EXPECT_EQ(State().text, ".жж..\n.жж..\n.жж..");
  edit.Undo();
  EXPECT_EQ(State().text, "....\n....\n....");
  edit.SetSearchEngine(nullptr);
}

class CharactersAsSeenClipboard : public EditingFixture {};

TEST_F(CharactersAsSeenClipboard, OtherProgramsGetThePagesOwnLineEnds) {
  struct Case {
    TLineBreakStyle style;
    std::string expected;
  };
  for (const Case& c : {Case{lbLf, "b\nc"}, Case{lbCrLf, "b\r\nc"}, Case{lbCr, "b\rc"}}) {
    SCOPED_TRACE(c.expected);
    edit.Lines().LoadFromBytes("ab\ncd");
    edit.Lines().SetLineBreakStyle(c.style);
    edit.SetCaretAndSelection({2, 2}, {2, 1}, {2, 2});
    Run(ecCopy);
    EXPECT_EQ(wintext::FromQt(QGuiApplication::clipboard()->text()), c.expected);
    edit.SetCaretXY({1, 1});
    Run(ecPaste);
    EXPECT_EQ(edit.Lines().Get(0), "b");
    EXPECT_EQ(edit.Lines().Get(1), "cab");
  }
}

TEST_F(CharactersAsSeenClipboard, BytesThatAreNoUtf8TravelBetweenEditors) {
  Load("a\xFF\xC3z\nb\x80", {1, 1});
  Run(ecSelectAll);
  Run(ecCopy);
  TCodeEdit other;
  other.SetSelectionMode(smColumn);
  other.Lines().Add("");
  other.ProcessCommand(ecPaste, 0, nullptr);
  EXPECT_EQ(other.GetText(), "a\xFF\xC3z\r\nb\x80");
}

}  // namespace
