// Edits of a long line change it in place: the line store's own room, the width kept up to date
// from the tabs around the change, and the typing, deleting, splitting and undoing commands on
// top of it keep the exact bytes, widths and highlighter ranges that a fresh load of the same
// text gives.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "editor/buffer/lines.h"
#include "editor/buffer/tabs.h"
#include "editor/highlighters/highlighter_html.h"
#include "tests/editor/editing_fixture.h"

namespace {

// A line of pattern repeated to about size bytes.
std::string Repeated(std::string_view pattern, size_t size) {
  std::string line;
  while (line.size() < size) line.append(pattern);
  return line;
}

// Many edits of one line, each checked against a plain string: bytes and width (beside a fresh
// measure) after every one, for tab widths of every kind and texts with and without tabs.
TEST(BoundedSaidLineStore, EditsInPlaceKeepTheBytesAndTheWidth) {
  const char* const inserts[] = {"a", "", "\t", "xy\tz", "  \t\t ", "0123456789abcdefghij"};
  for (int tabWidth : {1, 3, 4, 8}) {
    for (const char* pattern : {"abc def ", "ab\tcdef\t\tg "}) {
      SCOPED_TRACE(testing::Message() << "tab width " << tabWidth << ", " << pattern);
      TCodeEditStringList list;
      list.SetTabWidth(tabWidth);
      std::string model = Repeated(pattern, 4000);
      list.SetTextStr("first\r\n" + model + "\r\nlast");
      ASSERT_EQ(list.GetExpandedLineLength(1), ExpandedLength(model, tabWidth));
      std::mt19937 random(7);
      for (int step = 0; step < 600; ++step) {
        const int length = static_cast<int>(model.size());
        // Near the ends as often as in the middle: the room on each side is used up and grown.
        const int places[] = {0, length, static_cast<int>(random() % (length + 1)),
                              std::max(0, length - static_cast<int>(random() % 8))};
        const int from = places[random() % 4];
        const int count = static_cast<int>(random() % 6) * (step % 3 == 0 ? 0 : 1);
        const std::string_view text = inserts[random() % std::size(inserts)];
        list.ReplaceInLine(1, from, count, text);
        model.replace(static_cast<size_t>(from), static_cast<size_t>(count), text);
        ASSERT_EQ(list.Get(1), model) << "step " << step;
        ASSERT_EQ(list.GetExpandedLineLength(1), ExpandedLength(model, tabWidth))
            << "step " << step;
      }
      EXPECT_EQ(list.Get(0), "first");
      EXPECT_EQ(list.Get(2), "last");
      EXPECT_EQ(list.GetLongestLineLength(), ExpandedLength(model, tabWidth));
    }
  }
}

TEST(BoundedSaidLineStore, AnEditNotifiesAsAPutDoes) {
  TCodeEditStringList list;
  list.SetTextStr("one\r\ntwo");
  std::vector<std::pair<int, int>> replaced;
  int changes = 0;
  list.OnLineReplaced = [&](int index, int count) { replaced.emplace_back(index, count); };
  list.OnChange = [&] { ++changes; };
  list.ReplaceInLine(1, 1, 1, "W");
  list.ReplaceInLine(1, 99, 5, "!");     // clamped to the end of the line
  list.ReplaceInLine(2, 0, 0, "three");  // the index past the last line appends
  EXPECT_EQ(list.Get(1), "tWo!");
  EXPECT_EQ(list.Get(2), "three");
  EXPECT_EQ(replaced, (std::vector<std::pair<int, int>>{{1, 1}, {1, 1}}));
  EXPECT_EQ(changes, 3);
  EXPECT_THROW(list.ReplaceInLine(4, 0, 0, "x"), ECodeEditStringList);
}

class BoundedSaidLongLineEdit : public EditingFixture {
 protected:
  static constexpr size_t kLong = 2u << 20;
  // The text and the caret, without a selection.
  static EditState At(const std::string& text, TBufferCoord caret) {
    return {text, caret, caret, caret};
  }
  std::string line_ = Repeated("<p class=\"a\">Text\tand more</p> ", kLong) + "end";
};

// A key typed in the middle of the long line, deleted again by Backspace, typed again and taken
// by Delete, then undone and redone: every step leaves the bytes a plain string edit gives.
TEST_F(BoundedSaidLongLineEdit, TypingDeletingAndUndoingKeepTheExactBytes) {
  const int middle = static_cast<int>(line_.size() / 2);
  Load("head\n" + line_ + "\ntail", {middle, 2});
  std::string expected = line_;
  expected.insert(static_cast<size_t>(middle - 1), "ab");
  Type("ab");
  EXPECT_EQ(State(), At("head\n" + expected + "\ntail", {middle + 2, 2}));
  Run(ecDeleteLastChar);
  Run(ecLeft);
  Run(ecDeleteChar);
  EXPECT_EQ(edit.Lines().Get(1), line_);
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{middle, 2}));
  edit.Undo();
  edit.Undo();
  EXPECT_EQ(edit.Lines().Get(1), expected);
  edit.Undo();
  EXPECT_EQ(State(), At("head\n" + line_ + "\ntail", {middle, 2}));
  edit.Redo();
  EXPECT_EQ(edit.Lines().Get(1), expected);
  EXPECT_EQ(edit.Lines().GetExpandedLineLength(1), ExpandedLength(expected, edit.TabWidth()));
}

// Return splits the long line; undo joins it again; Backspace at the start of the second half
// joins it too; pasted lines go into its middle.
TEST_F(BoundedSaidLongLineEdit, SplittingAndJoiningTheLineKeepTheExactBytes) {
  const size_t cut = line_.size() / 3;
  Load(line_, {static_cast<int>(cut) + 1, 1});
  edit.SetOptions(edit.Options() & ~eoAutoIndent);
  Run(ecLineBreak);
  ASSERT_EQ(edit.Lines().Count(), 2);
  EXPECT_EQ(edit.Lines().Get(0), line_.substr(0, cut));
  EXPECT_EQ(edit.Lines().Get(1), line_.substr(cut));
  Run(ecDeleteLastChar);
  EXPECT_EQ(State(), At(line_, {static_cast<int>(cut) + 1, 1}));
  edit.Undo();
  edit.Undo();
  EXPECT_EQ(State(), At(line_, {static_cast<int>(cut) + 1, 1}));
  edit.SetSelText(CrLf("one\ntwo\nthree"));
  EXPECT_EQ(edit.GetText(), CrLf(line_.substr(0, cut) + "one\ntwo\nthree" + line_.substr(cut)));
  edit.Undo();
  EXPECT_EQ(edit.GetText(), line_);
}

// Blanks put at the end of a line with trailing blanks trimmed: the line keeps its bytes and the
// caret goes past the blanks' columns.
TEST_F(BoundedSaidLongLineEdit, TrimmedBlanksAtTheEndMoveTheCaretPastThem) {
  edit.SetOptions(edit.Options() | eoTrimTrailingSpaces | eoScrollPastEol);
  for (const char* line : {"ab\tcd", "abc", "a\tb\tcdefgh"}) {
    SCOPED_TRACE(line);
    const int end = static_cast<int>(std::strlen(line)) + 1;
    Load(line, {end, 1});
    edit.SetSelText(" \t ");
    EXPECT_EQ(edit.Lines().Get(0), line);
    const int width = ExpandedLength(line, edit.TabWidth());
    EXPECT_EQ(edit.CaretXY(),
              (TBufferCoord{end + ColumnAfter(width, " \t ", edit.TabWidth()) - width, 1}));
  }
}

// The highlighter's ranges and colours after edits in a long last line, and after a line added
// below it, are those of a fresh scan of the same text.
TEST_F(BoundedSaidLongLineEdit, RangesAfterEditsAreThoseOfAFreshScan) {
  TCodeHTMLHighlighter html;
  edit.SetHighlighter(&html);
  Load("<b>x</b>\n" + line_, {5, 2});
  for (int line = 0; line < edit.Lines().Count(); ++line) edit.Lines().GetLineRange(line);
  Type("x<i");  // a tag opened early in the long line
  edit.SetCaretXY({static_cast<int>(line_.size()) + 4, 2});
  Type("<!-- open");  // the last line now ends inside a comment
  Run(ecLineBreak);
  Type("still a comment");
  const std::string text = edit.GetText();
  std::vector<TRangeState> ranges;
  for (int line = 0; line < edit.Lines().Count(); ++line)
    ranges.push_back(edit.Lines().GetLineRange(line));

  TCodeEdit fresh;
  TCodeHTMLHighlighter freshHtml;
  fresh.SetHighlighter(&freshHtml);
  fresh.Lines().SetTextStr(text);
  ASSERT_EQ(fresh.Lines().Count(), static_cast<int>(ranges.size()));
  for (int line = 0; line < fresh.Lines().Count(); ++line)
    EXPECT_EQ(ranges[static_cast<size_t>(line)], fresh.Lines().GetLineRange(line)) << line;
  fresh.SetHighlighter(nullptr);
  edit.SetHighlighter(nullptr);
}

}  // namespace
