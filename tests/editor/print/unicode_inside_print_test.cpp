// Printing UTF-8 lines: rows and selected parts count cells, and never cut a character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/print/printlayout.h"

namespace {

// The rows of a line as RowBreaks cuts it.
std::vector<std::string> Rows(const std::string& line, int rowChars) {
  std::vector<std::string> rows;
  size_t start = 0;
  for (int end : RowBreaks(line, true, rowChars)) {
    rows.push_back(line.substr(start, static_cast<size_t>(end) - start));
    start = static_cast<size_t>(end);
  }
  rows.push_back(line.substr(start));
  return rows;
}

}  // namespace

TEST(UnicodeInsidePrint, RowsHoldRowCharsCellsAndBreakAfterBlanks) {
  EXPECT_EQ(Rows("жжжжжжжжжж", 10), (std::vector<std::string>{"жжжжжжжжжж"}));
  EXPECT_EQ(Rows("Жук жаба Żółw ✓", 10), (std::vector<std::string>{"Жук жаба ", "Żółw ✓"}));
  // An emoji takes two cells, and a row of an odd count of cells leaves the last one empty.
  EXPECT_EQ(Rows("😀😀😀😀😀", 4), (std::vector<std::string>{"😀😀", "😀😀", "😀"}));
  EXPECT_EQ(Rows("😀😀😀", 3), (std::vector<std::string>{"😀", "😀", "😀"}));
}

TEST(UnicodeInsidePrint, SelectedPartsTakeTheSelectedColumns) {
  const std::string line = "Жук✓ Żółw";
  TPrintSelection column{true, {2, 1}, {5, 3}, smColumn};
  EXPECT_EQ(SelectedPart(line, 2, column), "ук✓");
  TPrintSelection normal{true, {4, 1}, {3, 2}, smNormal};
  EXPECT_EQ(SelectedPart(line, 1, normal), "✓ Żółw");
  EXPECT_EQ(SelectedPart(line, 2, normal), "Жу");
}
