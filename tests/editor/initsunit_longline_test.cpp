// A long line costs what a step needs: its column marks are walked once and kept while other
// lines change and while it is typed into, and a search for a word start passes the marks that
// hold no word character.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

#include "editor/buffer/linechars.h"
#include "editor/buffer/lines.h"
#include "editor/control/wordwrap.h"
#include "platform/text/utf8clusters.h"
#include "tests/editor/editing_fixture.h"

namespace {

// A family, a thumb with a skin tone, a flag, a heart with the emoji selector, a space.
const std::string kEmoji =
    "\U0001F468\u200D\U0001F469\u200D\U0001F467\U0001F44D\U0001F3FD\U0001F1E9\U0001F1EA"
    "\u2764\uFE0F ";
const std::string kKorean = "한국어 단어를 길게 늘어놓은 줄입니다. ";

std::string Repeated(std::string_view pattern, size_t size) {
  std::string text;
  while (text.size() < size) text.append(pattern);
  return text;
}

// The columns of a line agree with those of a list that holds only that line, fresh.
void ExpectColumnsOfAFreshList(const TCodeEditStringList& lines, int index) {
  const std::string line(lines.Get(index));
  SCOPED_TRACE(testing::Message() << "line " << index << ", " << line.size() << " bytes");
  TCodeEditStringList fresh;
  fresh.Add(line);
  const int size = static_cast<int>(line.size());
  for (int charIndex : {1, 2, 41, 4000, size / 2, size - 3, size, size + 1, size + 5})
    EXPECT_EQ(lines.ColumnOfCharIndex(index, charIndex), fresh.ColumnOfCharIndex(0, charIndex))
        << charIndex;
  const int width = fresh.GetExpandedLineLength(0);
  for (int column : {1, 2, 3, 100, width / 2, width - 1, width, width + 1, width + 3})
    EXPECT_EQ(lines.CharIndexOfColumn(index, column), fresh.CharIndexOfColumn(0, column)) << column;
  std::string ours, theirs;
  EXPECT_EQ(lines.GetExpandedLineFrom(index, width / 3, 80, ours),
            fresh.GetExpandedLineFrom(0, width / 3, 80, theirs));
  EXPECT_EQ(ours, theirs);
}

// A paint asks for the shown columns of every line on the page, short and long: the long lines
// are walked once, and edits of other lines, lines inserted, deleted and exchanged above them,
// and typing into them keep their marks.
TEST(InItsUnitLongLine, ColumnMarksAreWalkedOncePerLongLine) {
  TCodeEditStringList lines;
  lines.SetTextStr("short\n" + Repeated(kEmoji, 1 << 20) + "\nshort too\n" +
                   Repeated(kKorean, 1 << 20) + "\nthe end");
  const auto paint = [&lines] {
    std::string out;
    for (int i = 0; i < lines.Count(); ++i) lines.GetExpandedLineFrom(i, 1000, 80, out);
  };
  paint();
  paint();
  EXPECT_EQ(lines.ColumnMarkWalks(), 2u);

  lines.ReplaceInLine(0, 5, 0, "er");
  lines.Put(2, "другая строка");
  lines.Insert(0, "a new first line");
  lines.InsertEmptyLines(1, 2);
  lines.Delete(0);
  lines.Exchange(0, 1);
  lines.Add("one more");
  paint();
  EXPECT_EQ(lines.ColumnMarkWalks(), 2u);
  ASSERT_EQ(lines.Get(3).substr(0, kEmoji.size()), kEmoji);
  ASSERT_EQ(lines.Get(5).substr(0, kKorean.size()), kKorean);

  const int emojiEnd = static_cast<int>(lines.Get(3).size());
  lines.ReplaceInLine(3, emojiEnd, 0, "x");
  lines.ReplaceInLine(3, static_cast<int>(3 * kEmoji.size()), 0, "漢字");
  lines.ReplaceInLine(3, static_cast<int>(500 * kEmoji.size()), static_cast<int>(kEmoji.size()),
                      "");
  lines.ReplaceInLine(5, 0, 0, "\t");
  paint();
  EXPECT_EQ(lines.ColumnMarkWalks(), 2u);
  for (int index : {3, 5}) ExpectColumnsOfAFreshList(lines, index);
}

class InItsUnitLongLineWords : public EditingFixture {
 protected:
  // The caret after a command from a place, and the single cluster steps it took.
  TBufferCoord After(TBufferCoord from, TCodeEditorCommand command, unsigned long long* steps) {
    edit.SetCaretXY(from);
    const unsigned long long before = utf8::ClusterCounts().steps;
    Run(command);
    *steps = utf8::ClusterCounts().steps - before;
    return edit.CaretXY();
  }
};

// Ctrl+Left at the end of a line of 4 MiB of emoji whose only word is its first, and Ctrl+Right
// from that word to the last one: the search steps through the marks that may hold a word only.
// A letter typed into the middle is found, and a line without a word sends the caret to the
// line above.
TEST_F(InItsUnitLongLineWords, AWordSearchStepsOnlyWhereAWordMayBe) {
  const std::string emoji = Repeated(kEmoji, 4 << 20);
  const int size = static_cast<int>(emoji.size()) + 8;  // "word " + emoji + "end"
  Load("above\nword " + emoji + "end", {1, 1});
  constexpr unsigned long long kNear = 20000;  // a few marks' clusters; the line has 500,000
  unsigned long long steps = 0;
  EXPECT_EQ(After({size + 1, 2}, ecWordLeft, &steps), (TBufferCoord{size - 2, 2}));
  EXPECT_LE(steps, kNear);
  EXPECT_EQ(After({size - 2, 2}, ecWordLeft, &steps), (TBufferCoord{1, 2}));
  EXPECT_LE(steps, kNear);
  EXPECT_EQ(After({1, 2}, ecWordRight, &steps), (TBufferCoord{size - 2, 2}));
  EXPECT_LE(steps, kNear);

  const int middle = 5 + 50000 * static_cast<int>(kEmoji.size());
  edit.Lines().ReplaceInLine(1, middle, 0, "x");
  EXPECT_EQ(After({size - 1, 2}, ecWordLeft, &steps), (TBufferCoord{middle + 1, 2}));
  EXPECT_LE(steps, kNear);
  EXPECT_EQ(After({middle + 1, 2}, ecWordLeft, &steps), (TBufferCoord{1, 2}));
  EXPECT_LE(steps, kNear);

  Load("above\n" + emoji, {1, 1});
  EXPECT_EQ(After({static_cast<int>(emoji.size()) + 1, 2}, ecWordLeft, &steps),
            (TBufferCoord{6, 1}));
  EXPECT_LE(steps, kNear);
}

class InItsUnitLongLineWrap : public EditingFixture {
 protected:
  void SetUp() override {
    edit.resize(1000, 300);
    edit.show();
    edit.SetGutterWidth(edit.viewport()->width() - 2 - 80 * edit.CharWidth());
    ASSERT_EQ(edit.CharsInWindow(), 80);
  }
};

// Letters typed, deleted and joined to the cluster before at the end of a wrapped line of 1 MiB
// of emoji, and in its middle: the rows are those of a fresh wrap, and the line is narrowed again
// only from the row the change may move, a few rows' bytes at the end.
TEST_F(InItsUnitLongLineWrap, ATypedLetterWrapsTheLineAgainFromItsRow) {
  Load("above\n" + Repeated(kEmoji, 1 << 20) + "\nbelow", {1, 1});
  edit.SetWordWrap(true);
  const auto* plugin = dynamic_cast<const TCodeWordWrapPlugin*>(edit.WordWrapPlugin());
  ASSERT_NE(plugin, nullptr);
  const auto end = [this] { return TBufferCoord{Length(edit.Lines().Get(1)) + 1, 2}; };
  const int middle = 1 + 10000 * static_cast<int>(kEmoji.size());
  struct Case {
    const char* name;
    bool atEnd;
    std::vector<std::pair<TCodeEditorCommand, char>> keys;
  };
  const Case cases[] = {
      {"a letter at the end", true, {{ecChar, 'a'}}},
      {"a word at the end", true, {{ecChar, ' '}, {ecChar, 'w'}, {ecChar, 'o'}, {ecChar, 'r'}}},
      {"Backspace at the end", true, {{ecDeleteLastChar, 0}, {ecDeleteLastChar, 0}}},
      {"Backspace over an emoji", true, {{ecDeleteLastChar, 0}, {ecDeleteLastChar, 0}}},
      {"letters in the middle", false, {{ecChar, 'x'}, {ecChar, 'y'}}},
      {"Backspace in the middle", false, {{ecDeleteLastChar, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit.SetCaretXY(c.atEnd ? end() : TBufferCoord{middle, 2});
    const std::uint64_t before = plugin->NarrowedBytes();
    for (const auto& [command, letter] : c.keys) Run(command, letter);
    if (c.atEnd) {
      EXPECT_LE(plugin->NarrowedBytes() - before, 4096u * c.keys.size());
    }
    TCodeWordWrapPlugin fresh(&edit);
    EXPECT_EQ(plugin->LineRows(1), fresh.LineRows(1));
    EXPECT_EQ(plugin->RowCount(), fresh.RowCount());
  }
  // A combining accent typed after a letter at the end joins it.
  edit.SetCaretXY(end());
  edit.SetSelText("e\u0301\u0301");
  TCodeWordWrapPlugin fresh(&edit);
  EXPECT_EQ(plugin->LineRows(1), fresh.LineRows(1));
}

// Words of several scripts and lengths, emoji among them, chosen at random.
std::string RandomWords(size_t size) {
  const std::string words[] = {"a",
                               "the",
                               "слово",
                               "한국어",
                               "οδυσσευς",
                               kEmoji,
                               "x",
                               "longerword",
                               "\u5b57\u5b57",
                               "e\u0301te",
                               "\U0001F1F0\U0001F1F7"};
  std::mt19937 random(144);
  std::string text;
  while (text.size() < size) text.append(words[random() % std::size(words)]).append(" ");
  return text;
}

// An edit away from the end of a wrapped line of 256 KiB, in its first row, its middle and its last
// rows, of emoji, of Korean words and of words at random: the rows are those of a fresh wrap, and
// only the clusters around the change are narrowed again, not the line from the change on to its
// end. Where the words vary, the rows after the change start where the old ones did, moved by
// the change, a few rows on (at most a tenth of the line's rows here), and are taken over from
// there; the rows of a repeated pattern may never meet again.
TEST_F(InItsUnitLongLineWrap, AnEditAwayFromTheEndNarrowsOnlyTheClustersAroundIt) {
  struct Case {
    const char* name;
    int skipped;   // clusters after the place where the edit goes
    int selected;  // clusters the text replaces
    std::string text;
  };
  const Case cases[] = {
      {"a letter", 0, 0, "a"},
      {"a space, where a row may break", 1, 0, " "},
      {"one cluster deleted", 0, 1, ""},
      {"a deletion over a few rows", 1, 100, ""},
      {"a paste of words over a few rows", 0, 0, Repeated("word ", 1500)},
      {"a word longer than a row", 0, 0, std::string(300, 'w')},
      {"a zero-width joiner joining two clusters", 1, 0, "\u200D"},
  };
  struct Line {
    std::string text;
    size_t unit;  // places are a whole number of these bytes from the start or end
    bool varied;
  };
  const Line lines[] = {{Repeated(kEmoji, 256 << 10), kEmoji.size(), false},
                        {Repeated(kKorean, 256 << 10), kKorean.size(), false},
                        {RandomWords(256 << 10), 1, true}};
  for (const Line& l : lines) {
    const std::string& line = l.text;
    for (const size_t near :
         {l.unit, line.size() / 2 / l.unit * l.unit, line.size() - 50 * l.unit}) {
      const size_t place = utf8::ClusterStart(line, near);
      for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.name << " at byte " << place << " of " << line.substr(0, 12));
        size_t from = place;
        for (int i = 0; i < c.skipped; ++i) from = utf8::NextCluster(line, from);
        size_t to = from;
        for (int i = 0; i < c.selected; ++i) to = utf8::NextCluster(line, to);
        Load("above\n" + line + "\nbelow", {1, 1});
        edit.SetWordWrap(true);
        const auto* plugin = dynamic_cast<const TCodeWordWrapPlugin*>(edit.WordWrapPlugin());
        ASSERT_NE(plugin, nullptr);
        const TBufferCoord begin{static_cast<int>(from) + 1, 2};
        edit.SetCaretAndSelection(begin, begin, {static_cast<int>(to) + 1, 2});
        const std::uint64_t narrowed = plugin->NarrowedBytes(), rows = plugin->WrappedRows();
        edit.SetSelText(c.text);
        EXPECT_LE(plugin->NarrowedBytes() - narrowed, c.text.size() + (to - from) + 8192);
        if (l.varied) {
          EXPECT_LE(plugin->WrappedRows() - rows, plugin->LineRows(1).size() / 10);
        }
        TCodeWordWrapPlugin fresh(&edit);
        EXPECT_EQ(plugin->LineRows(1), fresh.LineRows(1));
        EXPECT_EQ(plugin->RowCount(), fresh.RowCount());
        edit.SetWordWrap(false);
      }
    }
  }
}

}  // namespace
