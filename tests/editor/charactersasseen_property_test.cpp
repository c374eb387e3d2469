// Seeded random lines of mixed scripts, combining marks, flags, ZWJ sequences, CJK and tabs: the
// column of every cluster is the same where the editor shows it (the status line), hit-tests a
// click, paints a selection, selects in column mode, wraps and prints, and it is the column that
// ICU's own break iterator and width properties give.
#include <gtest/gtest.h>

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "editor/buffer/tabs.h"
#include "editor/control/wordwrap.h"
#include "editor/print/printlayout.h"
#include "tests/editor/editor_fixture.h"

namespace {

constexpr int kTabWidth = 4;

// Letters, blanks and tabs; combining accents, which join what stands before them; CJK, kana,
// Hangul, fullwidth and halfwidth forms; emoji alone, with the emoji selector, in ZWJ sequences
// and with a skin tone; regional indicators alone and paired (a flag); Devanagari and Thai
// clusters.
const char* const kPieces[] = {"a",
                               "Z",
                               "7",
                               " ",
                               " ",
                               "\t",
                               "ж",
                               "λ",
                               "\u00E9",
                               "\u0301",
                               "\u0308",
                               "\u6F22",
                               "\u3042",
                               "\u30AB",
                               "\uD55C",
                               "\uFF21",
                               "\uFF71",
                               "\u300C",
                               "\u300D",
                               "\U0001F600",
                               "\u2764",
                               "\u2764\uFE0F",
                               "\U0001F469\u200D\U0001F4BB",
                               "\U0001F468\u200D\U0001F469\u200D\U0001F467",
                               "\U0001F44D\U0001F3FD",
                               "\U0001F1E9",
                               "\U0001F1EA",
                               "\U0001F1EB\U0001F1F7",
                               "\u0915\u093F",
                               "\u0E01\u0E48"};

std::string RandomLine(std::mt19937& rng) {
  std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> length(1, 24);
  std::string line;
  for (int n = length(rng); n > 0; --n) line += kPieces[piece(rng)];
  return line;
}

// A cluster as ICU sees it, and its 0-based column with the tabs expanded.
struct Cluster {
  size_t start, end;
  int column, cells;
};

int IcuCells(std::string_view text) {
  UChar32 first = 0;
  int32_t at = 0;
  U8_NEXT(text.data(), at, static_cast<int32_t>(text.size()), first);
  const int width = u_getIntPropertyValue(first, UCHAR_EAST_ASIAN_WIDTH);
  if (width == U_EA_WIDE || width == U_EA_FULLWIDTH ||
      u_hasBinaryProperty(first, UCHAR_EMOJI_PRESENTATION))
    return 2;
  return u_hasBinaryProperty(first, UCHAR_EMOJI) && text.find("\uFE0F") != std::string::npos ? 2
                                                                                             : 1;
}

// The clusters of a line; with tabsExpanded, a tab byte is one cell (an expanded line's).
std::vector<Cluster> IcuClusters(const std::string& line, bool tabsExpanded = false) {
  UErrorCode status = U_ZERO_ERROR;
  UText* text = utext_openUTF8(nullptr, line.data(), static_cast<int64_t>(line.size()), &status);
  UBreakIterator* it = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
  ubrk_setUText(it, text, &status);
  EXPECT_TRUE(U_SUCCESS(status));
  std::vector<Cluster> clusters;
  int column = 0;
  for (int32_t start = ubrk_first(it), end = ubrk_next(it); end != UBRK_DONE;
       start = end, end = ubrk_next(it)) {
    const std::string_view cluster(line.data() + start, static_cast<size_t>(end - start));
    const int cells = cluster != "\t" ? IcuCells(cluster)
                      : tabsExpanded  ? 1
                                      : kTabWidth - column % kTabWidth;
    clusters.push_back({static_cast<size_t>(start), static_cast<size_t>(end), column, cells});
    column += cells;
  }
  ubrk_close(it);
  utext_close(text);
  return clusters;
}

// The expanded text of clusters first..last: a tab as the tab bytes of its cells.
std::string Expanded(const std::string& line, const std::vector<Cluster>& clusters, size_t first,
                     size_t last) {
  std::string text;
  for (size_t i = first; i <= last; ++i) {
    const Cluster& c = clusters[i];
    if (line[c.start] == '\t')
      text.append(static_cast<size_t>(c.cells), '\t');
    else
      text.append(line, c.start, c.end - c.start);
  }
  return text;
}

class CharactersAsSeenColumnAgreement : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    edit.resize(1600, 200);
    edit.SetTabWidth(kTabWidth);
  }
  static int Index(const Cluster& c) { return static_cast<int>(c.start) + 1; }
  static int End(const Cluster& c) { return static_cast<int>(c.end) + 1; }
  bool Selected(const QImage& image, int column) const {
    return CellBack(image, column, 1) == ColorToQColor(kSelBack);
  }
};

TEST_F(CharactersAsSeenColumnAgreement, EveryColumnAgreesWithTheWidthLibrary) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 rng(seed);
    const std::string line = RandomLine(rng);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + line);
    const std::vector<Cluster> clusters = IcuClusters(line);
    const int width = clusters.back().column + clusters.back().cells;
    SetText(line);
    ASSERT_EQ(edit.Lines().GetExpandedLineLength(0), width);
    ASSERT_EQ(ExpandedLength(line, kTabWidth), width);
    const std::string expanded = edit.Lines().GetExpandedLine(0);
    ASSERT_EQ(expanded, Expanded(line, clusters, 0, clusters.size() - 1));
    std::uniform_int_distribution<size_t> pick(0, clusters.size() - 1);
    for (const Cluster& c : clusters) {
      SCOPED_TRACE("cluster at byte " + std::to_string(c.start));
      const int column = c.column + 1;
      // Shown: the caret's column on the status line.
      edit.SetCaretXY({Index(c), 1});
      EXPECT_EQ(edit.CaretColumn(), column);
      EXPECT_EQ(edit.BufferToDisplayPos({Index(c), 1}).Column, column);
      // Hit-tested: each of its cells is the cluster; a click on its left edge puts the caret
      // before it, on its right edge after it.
      for (int cell = 0; cell < c.cells; ++cell)
        EXPECT_EQ(edit.DisplayToBufferPos({column + cell, 1}).Char, Index(c)) << cell;
      edit.MoveCaretToPixel(X(column) + 1, Y(1) + 1);
      EXPECT_EQ(edit.CaretXY().Char, Index(c));
      edit.MoveCaretToPixel(X(column + c.cells) - 1, Y(1) + 1);
      EXPECT_EQ(edit.CaretXY().Char, End(c));
      // Painted: a selection of the cluster covers its cells and no other.
      edit.SetCaretAndSelection({End(c), 1}, {Index(c), 1}, {End(c), 1});
      const QImage image = Render();
      for (int cell = std::max(column - 1, 1); cell <= column + c.cells; ++cell)
        EXPECT_EQ(Selected(image, cell), cell >= column && cell < column + c.cells) << cell;
      // Selected in column mode, and printed as a column selection: the clusters from this one
      // to another.
      const size_t other = pick(rng);
      const Cluster& first = clusters[std::min(other, size_t(&c - clusters.data()))];
      const Cluster& last = clusters[std::max(other, size_t(&c - clusters.data()))];
      edit.SetSelectionMode(smColumn);
      edit.SetCaretAndSelection({End(last), 1}, {Index(first), 1}, {End(last), 1});
      EXPECT_EQ(edit.GetSelText(), line.substr(first.start, last.end - first.start));
      edit.SetSelectionMode(smNormal);
      const TPrintSelection printed{
          true, {first.column + 1, 1}, {last.column + last.cells + 1, 1}, smColumn};
      EXPECT_EQ(SelectedPart(expanded, 1, printed),
                Expanded(line, clusters, size_t(&first - clusters.data()),
                         size_t(&last - clusters.data())));
    }
    // Printed with wrap: rows break between clusters and hold no more cells than a row has.
    const std::vector<Cluster> cells = IcuClusters(expanded, true);
    constexpr int kRowCells = 7;
    int rowStart = 0;
    std::vector<int> breaks = RowBreaks(expanded, true, kRowCells);
    breaks.push_back(static_cast<int>(expanded.size()));
    // The column where each cluster starts, and the line's width at its end.
    std::vector<int> columnAt(expanded.size() + 1, -1);
    for (const Cluster& c : cells) columnAt[c.start] = c.column;
    columnAt.back() = cells.back().column + cells.back().cells;
    for (int end : breaks) {
      ASSERT_GE(columnAt[static_cast<size_t>(end)], 0) << "a break inside a cluster: " << end;
      EXPECT_LE(columnAt[static_cast<size_t>(end)] - columnAt[static_cast<size_t>(rowStart)],
                kRowCells)
          << rowStart;
      rowStart = end;
    }
  }
}

// With word wrap, every cluster stays whole on one row of the window.
TEST_F(CharactersAsSeenColumnAgreement, WrappedRowsHoldWholeClusters) {
  edit.resize(edit.TextOffset() + 9 * edit.CharWidth() + 40, 400);
  edit.SetWordWrap(true);
  for (unsigned seed = 41; seed <= 80; ++seed) {
    std::mt19937 rng(seed);
    const std::string line = RandomLine(rng);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + line);
    SetText(line);
    ICodeEditBufferPlugin* wrap = edit.WordWrapPlugin();
    ASSERT_NE(wrap, nullptr);
    for (const Cluster& c : IcuClusters(line)) {
      if (line[c.start] == '\t') continue;
      const TDisplayPoint shown = edit.BufferToDisplayPos({Index(c), 1});
      EXPECT_LE(shown.Column - 1 + c.cells, wrap->GetRowLength(shown.Row)) << c.start;
      EXPECT_EQ(edit.DisplayToBufferPos(shown).Char, Index(c)) << c.start;
    }
  }
}

}  // namespace
