// A column block is one set of bytes per line for painting, copying, deleting, replacing and the
// commands: the shown columns of whole lines, word wrap set aside while column mode lasts, and a
// character that an edge of the block crosses taken whole. Random blocks over mixed scripts keep
// the bytes through copy and paste, cut and undo.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <random>

#include "editor/search/editsearch.h"
#include "platform/text/utf8clusters.h"
#include "tests/editor/editing_fixture.h"

namespace {

// What the editors of the program get from the clipboard: the block's own bytes.
std::string ClipboardBlock() {
  const QByteArray data =
      QGuiApplication::clipboard()->mimeData()->data(kBlockClipboardFormat);
  if (data.size() < 2) return {};
  return FromCrLf(data.mid(1, data.size() - 2).toStdString());
}

class InItsUnitColumns : public EditingFixture {
 protected:
  void TearDown() override { edit.SetSelectionMode(smNormal); }

  // The shown column of a byte index in a line (both 1-based).
  int ColumnOf(int line, int byteIndex) const { return edit.ShownColumn({byteIndex, line}); }
};

// Four lines of 400 letters, wrap on: a block made in column mode is cut and pasted back as the
// shown columns of the whole lines, and what the cut removed is what it put on the clipboard.
TEST_F(InItsUnitColumns, ColumnModeSetsWordWrapAsideWhileItLasts) {
  edit.resize(edit.TextOffset() + 60 * edit.CharWidth() + 40, 300);
  const std::string long400 = [] {
    std::string text;
    for (int i = 0; i < 400; ++i) text += static_cast<char>('a' + i % 26);
    return text;
  }();
  const std::string text = long400 + "\n" + long400 + "\n" + long400 + "\n" + long400;
  Load(text, {1, 1});
  edit.SetWordWrap(true);
  ASSERT_NE(edit.WordWrapPlugin(), nullptr);
  ASSERT_GT(edit.GetDisplayLineCount(), 4);

  Run(ecColumnSelect);
  EXPECT_TRUE(edit.WordWrap()) << "the user's choice stays";
  EXPECT_EQ(edit.WordWrapPlugin(), nullptr) << "rows are whole lines in column mode";
  edit.SetCaretXY({70, 1});
  for (int i = 0; i < 12; ++i) Run(ecSelRight);
  Run(ecSelDown);
  Run(ecCut);
  EXPECT_EQ(ClipboardBlock(), long400.substr(69, 12) + "\n" + long400.substr(69, 12));
  EXPECT_EQ(edit.Lines().Get(0).size(), 388u);
  EXPECT_EQ(edit.Lines().Get(1).size(), 388u);
  EXPECT_EQ(edit.Lines().Get(2).size(), 400u);
  edit.SetCaretXY({70, 1});
  Run(ecPaste);
  EXPECT_EQ(State().text, text);

  Run(ecNormalSelect);
  EXPECT_NE(edit.WordWrapPlugin(), nullptr) << "wrap comes back with normal mode";
  // A block that undo brings back, or one made with Alt, sets the rows aside too.
  edit.SetActiveSelectionMode(smColumn);
  edit.SetCaretAndSelection({5, 2}, {1, 1}, {5, 2});
  EXPECT_EQ(edit.WordWrapPlugin(), nullptr);
  edit.SetCaretXY({1, 2});
  EXPECT_NE(edit.WordWrapPlugin(), nullptr) << "and comes back when the block is gone";
}

// The right edge in the middle of a wide character: copy and delete both take it whole, so a
// paste over the block leaves the bytes.
TEST_F(InItsUnitColumns, AnEdgeCrossingAWideCharacterIsRoundedAlikeForCopyAndDelete) {
  const std::string text = "x12345678\n字字字a\n😀😀😀b\nabcdefgh";
  edit.SetSelectionMode(smColumn);
  // Shown columns 3..5: on lines 2 and 3 the right edge halves the third character.
  Load(text, {6, 4}, {3, 1});
  Run(ecCopy);
  EXPECT_EQ(ClipboardBlock(), "234\n字字\n😀😀\ncde");
  Run(ecPaste);
  EXPECT_EQ(State().text, text);
  Load(text, {6, 4}, {3, 1});
  Run(ecCut);
  EXPECT_EQ(State().text, "x15678\n字a\n😀b\nabfgh");
  Run(ecUndo);
  EXPECT_EQ(State().text, text);
}

// A rectangle for other programs, the bytes for the program's editors: a row short of the block
// is padded where text follows it on the line it goes into.
TEST_F(InItsUnitColumns, ShortRowsArePaddedOnlyWhereTextFollows) {
  edit.SetSelectionMode(smColumn);
  Load("abcdef\nab\nabcdef", {6, 3}, {3, 1});
  Run(ecCopy);
  EXPECT_EQ(FromCrLf(QGuiApplication::clipboard()->text().toStdString()), "cde\n   \ncde");
  EXPECT_EQ(ClipboardBlock(), "cde\n\ncde");
  Run(ecPaste);
  EXPECT_EQ(State().text, "abcdef\nab\nabcdef") << "pasted where it was copied";
  edit.SetSelectionMode(smNormal);
  Load("12\n123456\n123456", {2, 1});
  Run(ecPaste);
  EXPECT_EQ(State().text, "1cde2\n1   23456\n1cde23456");
}

TEST_F(InItsUnitColumns, ReplaceAllInColumnModeReachesTheLastLinesLaterMatches) {
  TCodeEditSearch engine;
  edit.SetSearchEngine(&engine);
  edit.SetSelectionMode(smColumn);
  Load("x.y\na.b.c.d", {1, 1});
  EXPECT_EQ(edit.SearchAndReplace(".", "::", sfReplaceAll | sfEntireScope), 4);
  EXPECT_EQ(State().text, "x::y\na::b::c::d");
  edit.SetSearchEngine(nullptr);
}

TEST_F(InItsUnitColumns, BlockIndentTakesTheLastLineOfABlockEndingInColumnOne) {
  edit.SetOptions(edit.Options() | eoTabIndent | eoTabsToSpaces);
  edit.SetTabWidth(2);
  edit.SetSelectionMode(smColumn);
  Load("abc\ndef\nghi", {1, 3}, {3, 1});
  Run(ecBlockIndent);
  EXPECT_EQ(State().text, "  abc\n  def\n  ghi");
  Run(ecUndo);
  EXPECT_EQ(State().text, "abc\ndef\nghi");
  Load("  abc\n  def\n  ghi", {1, 3}, {5, 1});
  Run(ecBlockUnindent);
  EXPECT_EQ(State().text, "abc\ndef\nghi");
}

// A character as the user sees it, with the 0-based cells it is drawn over.
struct Character {
  std::string_view text;
  int start, end;
};

std::vector<Character> Characters(std::string_view line, int tabWidth) {
  std::vector<Character> characters;
  int cell = 0;
  for (size_t at = 0; at < line.size();) {
    const size_t end = utf8::NextCluster(line, at);
    const int next = line[at] == '\t' ? cell + tabWidth - cell % tabWidth
                                        : cell + utf8::ClusterCells(line, at, end);
    characters.push_back({line.substr(at, end - at), cell, next});
    cell = next;
    at = end;
  }
  return characters;
}

// The 0-based cell where the character at a 1-based byte index is drawn; past the end of the
// line one cell per index.
int ShownCell(std::string_view line, int byteIndex, int tabWidth) {
  int offset = 0;
  for (const Character& c : Characters(line, tabWidth)) {
    if (offset == byteIndex - 1) return c.start;
    offset += static_cast<int>(c.text.size());
  }
  const std::vector<Character> all = Characters(line, tabWidth);
  return (all.empty() ? 0 : all.back().end) + byteIndex - 1 - static_cast<int>(line.size());
}

// Random blocks over lines of mixed scripts, tabs, wide and combining characters, with wrap on
// and off: copy then paste over the block leaves the bytes, what a cut removes is what it put on
// the clipboard, and undo of the cut gives the bytes back.
TEST(InItsUnitColumnProperty, CopyPasteAndCutUndoKeepTheBytes) {
  const std::vector<std::string> pieces = {
      "a",  "Z",  "7", " ",  "\t", "ж",  "Ω",   "é",  "e\u0301", "字",
      "한", "😀", "👍🏽", "🇩🇪", "ـ",  "ש", "\u200b", "x\t", "ab",     "ñ"};
  TCodeEdit edit;
  edit.resize(edit.TextOffset() + 13 * edit.CharWidth() + 40, 400);
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    std::string text;
    const int lineCount = 2 + pick(5);
    for (int line = 0; line < lineCount; ++line) {
      if (line > 0) text += "\n";
      for (int n = pick(14); n > 0; --n) text += pieces[static_cast<size_t>(pick(20))];
    }
    const bool wrap = seed % 2 == 0;
    edit.SetSelectionMode(smNormal);
    edit.Lines().Clear();
    for (std::string_view line : SplitAtLineBreaks(text)) edit.Lines().Add(line);
    edit.ClearUndo();
    edit.SetWordWrap(wrap);
    edit.SetTabWidth(2 + pick(7));
    edit.SetSelectionMode(smColumn);
    // Corners at character starts of two lines, as the keys and the mouse leave them.
    auto corner = [&](int line) {
      const int length = static_cast<int>(edit.Lines().Get(line - 1).size());
      const int column = 1 + pick(edit.Lines().GetExpandedLineLength(line - 1) + 3);
      return column > edit.Lines().GetExpandedLineLength(line - 1)
                 ? TBufferCoord{length + 1, line}
                 : edit.AtShownColumn(line, column);
    };
    const int first = 1 + pick(lineCount), second = 1 + pick(lineCount);
    const TBufferCoord a = corner(first), b = corner(second);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + (wrap ? "wrap" : "no wrap") + ": " +
                 text);
    edit.SetCaretAndSelection(b, a, b);
    if (!edit.SelAvail()) continue;
    EXPECT_EQ(edit.WordWrapPlugin(), nullptr);
    edit.ProcessCommand(ecCopy, 0, nullptr);
    const std::string copied = ClipboardBlock();
    edit.ProcessCommand(ecPaste, 0, nullptr);
    EXPECT_EQ(FromCrLf(edit.GetText()), text) << "copy, then paste over the block";
    edit.ClearUndo();
    edit.SetCaretAndSelection(b, a, b);
    // Every line without the block's characters: those whose cells meet the block's columns,
    // a character of no width with the text before it.
    const int tabWidth = edit.TabWidth();
    const int left = std::min(ShownCell(edit.Lines().Get(a.Line - 1), a.Char, tabWidth),
                              ShownCell(edit.Lines().Get(b.Line - 1), b.Char, tabWidth));
    const int right = std::max(ShownCell(edit.Lines().Get(a.Line - 1), a.Char, tabWidth),
                               ShownCell(edit.Lines().Get(b.Line - 1), b.Char, tabWidth));
    std::string kept;
    for (int line = 1; line <= lineCount; ++line) {
      const bool inBlock = line >= std::min(a.Line, b.Line) && line <= std::max(a.Line, b.Line);
      for (const Character& c : Characters(edit.Lines().Get(line - 1), tabWidth))
        if (!inBlock || !(c.end > c.start ? c.end > left && c.start < right
                                          : c.start > left && c.start <= right))
          kept += c.text;
      if (line < lineCount) kept += "\n";
    }
    edit.ProcessCommand(ecCut, 0, nullptr);
    EXPECT_EQ(ClipboardBlock(), copied);
    EXPECT_EQ(FromCrLf(edit.GetText()), kept) << "a cut removes what it put on the clipboard";
    edit.Undo();
    EXPECT_EQ(FromCrLf(edit.GetText()), text) << "cut, then undo";
  }
  edit.SetSelectionMode(smNormal);
}

}  // namespace
