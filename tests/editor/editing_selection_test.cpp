// The selection and text primitives: selected-text replacement in the three modes, offsets,
// select all, and the clipboard with the editor's block format.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "editor/control/blockclip.h"
#include "platform/text/wintext.h"
#include "tests/editor/editing_fixture.h"

namespace {

// Checks how text goes into and out of the editor when the selection is normal, by column or by
// line, and how character offsets map to positions. The clipboard tests copy or place data, paste
// it and undo; the editor's own block format carries the selection mode along with the text, so a
// block pastes the way it was copied even if the editor's mode has changed since. Block data that
// cannot be decoded gives way to the plain text, or to no paste at all.
class SelectionTest : public EditingFixture {};

TEST_F(SelectionTest, SelTextWithALineBreakSplitsTheLineInOneStep) {
  Load("abcd", {3, 1});
  edit.SetSelText(CrLf("x\ny"));
  // The break falls between "ab" and "cd": x ends the first line, y starts the second, and the
  // caret stands after y.
  EXPECT_EQ(State(), (EditState{"abx\nycd", {2, 2}, {2, 2}, {2, 2}}));
  edit.Undo();
  EXPECT_EQ(FromCrLf(edit.GetText()), "abcd");
}

TEST_F(SelectionTest, ColumnSelectionIsReplacedFromItsTopLeftCorner) {
  edit.SetSelectionMode(smColumn);
  Load("abcde\nfghij\nklmno\npqrst", {4, 3}, {2, 1});
  edit.SetSelText(CrLf("x\ny"));
  EXPECT_EQ(FromCrLf(edit.GetText()), "axde\nfyij\nkno\npqrst");
}

TEST_F(SelectionTest, ColumnInsertPadsShortLinesAndAddsLines) {
  Load("abc", {10, 1});
  edit.BeginUndoBlock();
  edit.InsertBlock({10, 1}, {10, 1}, "x\ny", true);  // LF alone breaks lines too
  edit.EndUndoBlock();
  // Six spaces take "abc" to column 10; the added line needs nine.
  EXPECT_EQ(FromCrLf(edit.GetText()), "abc      x\n         y");
  edit.Undo();
  EXPECT_EQ(FromCrLf(edit.GetText()), "abc");
}

TEST_F(SelectionTest, LineModeInsertGoesBeforeTheCaretLineOrOverwrites) {
  edit.SetSelectionMode(smLine);
  Load("a\nb\nc", {1, 2});
  edit.SetSelText(CrLf("x\n"));
  EXPECT_EQ(FromCrLf(edit.GetText()), "a\nx\nb\nc");
  // The caret has moved on to the line of b, so overwriting replaces that line.
  edit.SetInsertMode(false);
  edit.SetSelText(CrLf("y\n"));
  EXPECT_EQ(FromCrLf(edit.GetText()), "a\nx\ny\nc");
}

TEST_F(SelectionTest, OffsetsCountLineBreaksAsTwo) {
  Load("ab\ncd", {1, 1});
  EXPECT_EQ(edit.RowColToCharIndex({1, 2}), 4);
  EXPECT_EQ(edit.RowColToCharIndex({5, 1}), 4) << "past the end counts into the next line";
  EXPECT_EQ(edit.CharIndexToRowCol(5), (TBufferCoord{2, 2}));
  // An offset past the end gives the start of the line below the last one.
  EXPECT_EQ(edit.CharIndexToRowCol(100), (TBufferCoord{1, 3}));
  edit.SetCaretXY({2, 1});
  // From offset 1, a length of 4 covers b, the two characters of the break and c.
  edit.SetSelLength(4);
  EXPECT_EQ(edit.GetSelText(), "b\r\nc");
  EXPECT_EQ(edit.SelStart(), 1);
  edit.SetCaretXY({3, 1});
  // From offset 2 a length of 1 ends between CR and LF.
  edit.SetSelLength(1);
  EXPECT_FALSE(edit.SelAvail()) << "a length ending inside a line break selects nothing";
}

TEST_F(SelectionTest, SelectAll) {
  Load("", {1, 1});
  edit.SelectAll();
  EXPECT_FALSE(edit.SelAvail());
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{1, 1}));
  Load("ab\ncde", {1, 1});
  edit.SelectAll();
  EXPECT_EQ(State(), (EditState{"ab\ncde", {4, 2}, {1, 1}, {4, 2}}));
}

class ClipboardTest : public EditingFixture {
 protected:
  // A null argument leaves its format off the clipboard, while an empty block is still put there
  // as data; the clipboard takes ownership of the QMimeData.
  void SetClipboard(const QByteArray* block, const char* text) {
    auto* data = new QMimeData;
    if (block) data->setData(kBlockClipboardFormat, *block);
    if (text) data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data);
  }
};

TEST_F(ClipboardTest, ColumnCopyPastesAsAColumnInANormalEditor) {
  edit.SetSelectionMode(smColumn);
  Load("abc\ndef", {3, 2}, {2, 1});
  Run(ecCopy);
  edit.SetSelectionMode(smNormal);
  Load("123\n456\n789", {1, 2});
  Run(ecPaste);
  EXPECT_EQ(FromCrLf(edit.GetText()), "123\nb456\ne789");
  edit.Undo();
  EXPECT_EQ(FromCrLf(edit.GetText()), "123\n456\n789");
  edit.Redo();
  EXPECT_EQ(FromCrLf(edit.GetText()), "123\nb456\ne789");
}

// A tab that an edge crosses is in the block whole; a short row is padded where text follows.
TEST_F(ClipboardTest, ColumnCopyOverTabsPadsShortRowsToTheWidth) {
  edit.SetSelectionMode(smColumn);
  // Display columns 3..6: two rows inside a tab, a short row.
  Load("abcdefgh\n\tXY\nab\tcd\nab", {3, 1});
  // Display column 7 is one past the last column taken, so the first row gives "cdef"; the row
  // "ab" ends before column 3 and gives four spaces.
  edit.SetCaretAndSelection(edit.DisplayToBufferPos({7, 5}), {3, 1},
                            edit.DisplayToBufferPos({7, 5}));
  Run(ecCopy);
  std::string copied = wintext::FromQt(QGuiApplication::clipboard()->text());
  EXPECT_EQ(FromCrLf(copied), "cdef\n\t\n\t\n    ");
  Load("-----\n-----\n-----\n-----\n-----", {2, 1});
  Run(ecPaste);
  EXPECT_EQ(FromCrLf(edit.GetText()), "-cdef----\n-\t----\n-\t----\n-    ----\n-----");
}

TEST_F(ClipboardTest, PasteOverASelectionIsOneStep) {
  SetClipboard(nullptr, "x\ny\nz");
  Load("abcd", {3, 1}, {2, 1});
  Run(ecPaste);
  EXPECT_EQ(FromCrLf(edit.GetText()), "ax\ny\nzcd");
  edit.Undo();
  EXPECT_EQ(State(), (EditState{"abcd", {3, 1}, {2, 1}, {3, 1}}));
  edit.Redo();
  EXPECT_EQ(FromCrLf(edit.GetText()), "ax\ny\nzcd");
}

TEST_F(ClipboardTest, PasteReplacesASelectionMadeBackwards) {
  SetClipboard(nullptr, "x");
  Load("abcd", {2, 1}, {4, 1});
  Run(ecPaste);
  EXPECT_EQ(FromCrLf(edit.GetText()), "axd");
  edit.Undo();
  EXPECT_EQ(FromCrLf(edit.GetText()), "abcd");
}

TEST_F(ClipboardTest, LineBlockPastesWholeLinesBeforeTheCaretLine) {
  edit.SetSelectionMode(smLine);
  Load("one\ntwo", {2, 1}, {1, 1});
  Run(ecCopy);
  edit.SetSelectionMode(smNormal);
  Load("a\nb", {1, 2});
  // Column 2 shows that the caret's column does not matter: the copied line still goes in above.
  edit.SetCaretXY({2, 2});
  Run(ecPaste);
  EXPECT_EQ(FromCrLf(edit.GetText()), "a\none\nb");
  edit.Undo();
  EXPECT_EQ(FromCrLf(edit.GetText()), "a\nb");
}

TEST_F(ClipboardTest, CutRemovesAndUndoRestores) {
  Load("abcd", {3, 1}, {1, 1});
  Run(ecCut);
  EXPECT_EQ(FromCrLf(edit.GetText()), "cd");
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "ab");
  edit.Undo();
  EXPECT_EQ(FromCrLf(edit.GetText()), "abcd");
}

TEST_F(ClipboardTest, InvalidBlockDataFallsBackToTheText) {
  struct {
    const char* name;
    // A valid block is a mode byte, the text and a zero. The lengths are written out because the
    // data may itself contain a zero.
    QByteArray block;
  } cases[] = {
      {"empty", QByteArray()},
      {"mode only", QByteArray("\x02", 1)},
      {"unknown mode", QByteArray("\x07xy\0", 4)},
      {"no terminating zero", QByteArray("\x02xy", 3)},
  };
  for (const auto& c : cases) {
    SetClipboard(&c.block, "plain");
    Load("", {1, 1});
    Run(ecPaste);
    EXPECT_EQ(FromCrLf(edit.GetText()), "plain") << c.name;
  }
}

TEST_F(ClipboardTest, InvalidBlockDataWithoutTextIsARefusedPaste) {
  QByteArray block("\x09z", 2);
  SetClipboard(&block, nullptr);
  Load("abc", {1, 1});
  EXPECT_NO_THROW(Run(ecPaste));
  EXPECT_EQ(FromCrLf(edit.GetText()), "abc");
  // A refused paste must leave no empty step to undo.
  EXPECT_FALSE(edit.UndoList().HasItems());
}

TEST(ClipboardBlock, DecodeTakesTheTextUpToItsZero) {
  TCodeSelectionMode mode = smNormal;
  std::string text;
  // The literal is split because "\x01ab" would be read as one hex escape; the length of 8 counts
  // the mode byte, "ab", the zero and "junk".
  ASSERT_TRUE(DecodeClipboardBlock(std::string_view("\x01"
                                                    "ab\0junk",
                                                    8),
                                   mode, text));
  EXPECT_EQ(mode, smLine);
  EXPECT_EQ(text, "ab");
  EXPECT_TRUE(DecodeClipboardBlock(std::string_view("\x00\0", 2), mode, text));
  EXPECT_EQ(text, "");
}

// Cut and paste keep a text with a zero byte whole.
class KeptClipboardTest : public ClipboardTest {};

TEST_F(KeptClipboardTest, CutAndPasteKeepAZeroByte) {
  // The length is needed: built from the pointer alone, the string would stop at the first zero.
  const std::string text("ab\0cd\r\nef", 10);
  Load("", {1, 1});
  edit.Lines().LoadFromText(text);
  edit.SelectAll();
  Run(ecCut);
  EXPECT_EQ(edit.GetText().find_first_not_of("\r\n"), std::string::npos);
  Run(ecPaste);
  // Just the first part is compared, so a line break after the pasted text does not matter.
  EXPECT_EQ(edit.GetText().substr(0, text.size()), text);
}

TEST_F(ClipboardTest, ReadOnlyCannotPaste) {
  SetClipboard(nullptr, "x");
  Load("", {1, 1});
  edit.SetReadOnly(true);
  EXPECT_FALSE(edit.CanPaste());
  Run(ecPaste);
  EXPECT_EQ(edit.GetText(), "");
}

}  // namespace
