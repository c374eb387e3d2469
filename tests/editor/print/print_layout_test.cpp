/*
 * Checks how text is cut into rows and pages, and which part of a line a selection covers, with no
 * printer involved. Rows turns the break offsets into the strings a reader would see, while the
 * page tests compare page starts with counts done by hand. A page start is a line index and a row
 * within that line, both from 0.
 */
#include <gtest/gtest.h>

#include "editor/print/printlayout.h"

namespace {

// The rows a line prints as.
std::vector<std::string> Rows(const std::string& text, int rowChars) {
  std::vector<std::string> rows;
  int start = 0;
  // A break is the offset where the next row starts, so 200 characters at 80 a row give 80 and
  // 160. The last row has no break of its own and is added after the loop; without breaks it is
  // the whole text.
  for (int end : RowBreaks(text, true, rowChars)) {
    rows.push_back(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
    start = end;
  }
  rows.push_back(text.substr(static_cast<size_t>(start)));
  return rows;
}

}  // namespace

TEST(PrintLayout, LongLineWithoutBreaksIsCutIntoFullRows) {
  std::vector<std::string> rows = Rows(std::string(200, 'x'), 80);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].size(), 80u);
  EXPECT_EQ(rows[1].size(), 80u);
  EXPECT_EQ(rows[2].size(), 40u);
  TPrintLayout layout = LayoutPages({std::string(200, 'x')}, true, 80, 50);
  EXPECT_EQ(layout.RowCount(0), 3);
}

TEST(PrintLayout, WrapPrefersSpacesThenDots) {
  // The blank stays at the end of the row it closes: "alpha beta " takes 11 of the 12 places.
  EXPECT_EQ(Rows("alpha beta gamma delta", 12),
            (std::vector<std::string>{"alpha beta ", "gamma delta"}));
  EXPECT_EQ(Rows("System.Windows.Forms.Control", 16),
            (std::vector<std::string>{"System.Windows.", "Forms.Control"}));
  EXPECT_EQ(Rows("short", 16), (std::vector<std::string>{"short"}));
  EXPECT_TRUE(RowBreaks(std::string(200, 'x'), false, 80).empty());
}

TEST(PrintLayout, EveryCharacterLandsInExactlyOneRow) {
  // The runs of 30 and 50 letters are longer than a row, so some cuts must fall inside a word.
  std::string line = "call(" + std::string(30, 'a') + ", b" + std::string(50, 'c') + ")";
  std::string joined;
  for (const std::string& row : Rows(line, 20)) {
    EXPECT_LE(row.size(), 20u);
    joined += row;
  }
  EXPECT_EQ(joined, line);
}

TEST(PrintLayout, WrappedLineNearThePageBottomContinuesOnTheNextPage) {
  // Four rows per page: three short lines, then one of three rows.
  TPrintLayout layout = LayoutPages({"a", "b", "c", std::string(25, 'x'), "d"}, true, 10, 4);
  // The 25 characters make rows of 10, 10 and 5. The first fills page 1, and page 2 takes the
  // other two and "d". PageEnd counts pages from 1, Pages from 0.
  ASSERT_EQ(layout.PageCount(), 2);
  EXPECT_EQ(layout.Pages[1], (TPageStart{3, 1}));
  EXPECT_EQ(layout.PageEnd(1), (TPageStart{3, 1}));
  EXPECT_EQ(layout.PageEnd(2), (TPageStart{5, 0}));
}

TEST(PrintLayout, PagesNeverHoldMoreRowsThanFit) {
  TPrintLayout layout = LayoutPages(std::vector<std::string>(10, "line"), true, 10, 3);
  EXPECT_EQ(layout.PageCount(), 4);
  EXPECT_EQ(layout.Pages[3], (TPageStart{9, 0}));
  // A page too small for any row still takes one row, so printing ends.
  EXPECT_EQ(LayoutPages(std::vector<std::string>(3, "x"), true, 10, 0).PageCount(), 3);
  EXPECT_EQ(LayoutPages({}, true, 10, 3).PageCount(), 1);
}

TEST(PrintLayout, SelectedParts) {
  const std::string line = "0123456789ABCDEF";
  TPrintSelection column{true, {5, 2}, {12, 4}, smColumn};
  for (int n = 2; n <= 4; ++n) EXPECT_EQ(SelectedPart(line, n, column), "456789A") << n;

  TPrintSelection normal{true, {5, 2}, {12, 4}, smNormal};
  // The first line runs from the start column to its end, the middle one is whole, and the last
  // stops before column 12.
  EXPECT_EQ(SelectedPart(line, 2, normal), "456789ABCDEF");
  EXPECT_EQ(SelectedPart(line, 3, normal), line);
  EXPECT_EQ(SelectedPart(line, 4, normal), "0123456789A");
  TPrintSelection oneLine{true, {3, 1}, {6, 1}, smNormal};
  EXPECT_EQ(SelectedPart(line, 1, oneLine), "234");

  // Line mode ignores the columns and takes whole lines.
  TPrintSelection lineMode{true, {5, 2}, {12, 4}, smLine};
  EXPECT_EQ(SelectedPart(line, 2, lineMode), line);
  // Columns past the line's end give an empty part.
  EXPECT_EQ(SelectedPart("abc", 3, column), "");
}
