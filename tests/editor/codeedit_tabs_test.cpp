/*
 * Checks the buffer's text helpers: tab expansion, mapping a character index to a column,
 * coordinate and integer helpers, and scans for word characters and line ends. The expanders fill
 * the cells of a tab with tab characters up to the next stop, so one byte of the result stands for
 * one column. Indexes and columns count from 1, and a scan answers 0 for a start outside the line.
 */
#include "editor/buffer/tabs.h"

#include <gtest/gtest.h>

#include "editor/buffer/linechars.h"
#include "editor/buffer/scan.h"
#include "editor/buffer/types.h"

// A tab fills up to the next multiple of the width: at width 5, "ab" gets three cells to reach 5,
// and "c" four to reach 10. A tab already on a stop takes a full width, and widths 0 and 1 give a
// single space.
TEST(TabExpansion, ExpandsToTheNextStop) {
  struct Case {
    std::string line;
    int width;
    std::string expanded;
  };
  const Case cases[] = {
      {"a\tb", 4, "a\t\t\tb"},
      {"a\tb", 3, "a\t\tb"},
      {"a\tb", 1, "a b"},
      {"a\tb", 0, "a b"},
      {"\t", 8, std::string(8, '\t')},
      {"abcd\t", 4, "abcd\t\t\t\t"},
      {"\t\tx", 2, "\t\t\t\tx"},
      {"ab\tc\td", 5, "ab\t\t\tc\t\t\t\td"},
      {"no tabs", 4, "no tabs"},
      {"", 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line + " width " + std::to_string(c.width));
    bool hasTabs = false;
    std::string expanded = ChooseTabExpanderEx(c.width)(c.line, c.width, hasTabs);
    EXPECT_EQ(expanded, c.expanded);
    // The flag describes the source line: at width 1 it is true although the result holds no tab.
    EXPECT_EQ(hasTabs, c.line.find('\t') != std::string::npos);
    EXPECT_EQ(ChooseTabExpander(c.width)(c.line, c.width), c.expanded);
    EXPECT_EQ(ExpandedLength(c.line, c.width), static_cast<int>(c.expanded.size()));
  }
  // Both stop rules agree for powers of two.
  for (int width : {2, 4, 8, 16})
    EXPECT_EQ(ExpandTabsPow2("x\tyy\tzzz\t", width), ExpandTabsAny("x\tyy\tzzz\t", width));
}

// Width 1 does not count as a power of two here because it has an expander of its own, and 131072
// is refused for lying above the accepted range.
TEST(TabExpansion, PowerOfTwoWidths) {
  for (int width : {2, 4, 8, 1024, 65536}) EXPECT_TRUE(IsTabWidthPowerOfTwo(width)) << width;
  for (int width : {-4, 0, 1, 3, 6, 131072}) EXPECT_FALSE(IsTabWidthPowerOfTwo(width)) << width;
  EXPECT_EQ(ChooseTabExpander(1), &ExpandTabsWidthOne);
  EXPECT_EQ(ChooseTabExpander(8), &ExpandTabsPow2);
  EXPECT_EQ(ChooseTabExpander(3), &ExpandTabsAny);
}

// The count is set on failure too: without a tab it is the whole length.
TEST(TabExpansion, FindFirstTab) {
  int before = -1;
  EXPECT_TRUE(FindFirstTab("ab\tc", before));
  EXPECT_EQ(before, 2);
  EXPECT_FALSE(FindFirstTab("abc", before));
  EXPECT_EQ(before, 3);
  EXPECT_FALSE(FindFirstTab({}, before));
  EXPECT_EQ(before, 0);
}

// A tab's own index gives its first cell. Past the end each index adds one column: "a\tb" at width
// 4 has "b" in column 5, so index 6 gives 8.
TEST(TabExpansion, CharIndexToColumn) {
  struct Case {
    int index;
    int width;
    std::string line;
    int column;
  };
  const Case cases[] = {
      {3, 4, "a\tb", 5},  {2, 4, "a\tb", 2},  {1, 4, "a\tb", 1}, {0, 4, "a\tb", 1},
      {4, 4, "a\tb", 6},  {6, 4, "a\tb", 8},  {3, 1, "a\tb", 3}, {5, 4, "abc", 5},
      {3, 3, "\t\tx", 7}, {4, 8, "ab\tc", 9}, {2, 8, "\tx", 9},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CharIndexToColumn(c.index, c.width, c.line), c.column)
        << c.index << " " << c.width << " " << c.line;
}

TEST(EditorTypes, EarlierBufferCoordAndClamp) {
  EXPECT_EQ(EarlierBufferCoord({5, 2}, {1, 3}), (TBufferCoord{5, 2}));
  // The line is compared before the character, so {5, 2} comes before {1, 3}.
  EXPECT_EQ(EarlierBufferCoord({1, 3}, {5, 2}), (TBufferCoord{5, 2}));
  EXPECT_EQ(EarlierBufferCoord({4, 2}, {3, 2}), (TBufferCoord{3, 2}));
  EXPECT_EQ(ClampInt(5, 1, 3), 3);
  EXPECT_EQ(ClampInt(-5, 1, 3), 1);
  EXPECT_EQ(ClampInt(5, 7, 3), 7);  // the low bound wins
  int a = 1, b = 2;
  SwapIntegers(a, b);
  EXPECT_EQ(a * 10 + b, 21);
}

TEST(Scanners, WordCharactersForwardAndBackward) {
  TCharSet word;
  word.set('a');
  // "a" a word byte, " " not, "ж" a letter beyond ASCII, "✓" a sign, then a stray byte.
  const std::string line =
      "a ж✓\xFF"
      "a";
  // Positions are bytes: "a" 1, space 2, "ж" 3 to 4, "✓" 5 to 7, the stray byte 8, "a" 9. The last
  // argument chooses between finding a word character and finding the first other one.
  EXPECT_EQ(ScanForWordChar(line, 1, word, false), 2);
  EXPECT_EQ(ScanForWordChar(line, 2, word, true), 3);
  EXPECT_EQ(ScanForWordChar(line, 4, word, false), 5);  // inside "ж": from its start
  EXPECT_EQ(ScanForWordChar(line, 5, word, true), 9);
  EXPECT_EQ(ScanBackForWordChar(line, 9, word, false), 8);
  EXPECT_EQ(ScanBackForWordChar(line, 7, word, true), 3);
  EXPECT_EQ(ScanBackForWordChar(line, 2, word, true), 1);
  for (int start : {0, -1, 10}) {
    EXPECT_EQ(ScanForWordChar(line, start, word, true), 0);
    EXPECT_EQ(ScanBackForWordChar(line, start, word, true), 0);
  }
  const char* text = "abc\r\ndef";
  EXPECT_EQ(FindLineEnd(text), text + 3);
  EXPECT_EQ(*FindLineEnd("xyz"), '\0');
  EXPECT_EQ(FindLineEnd(nullptr), nullptr);
}
