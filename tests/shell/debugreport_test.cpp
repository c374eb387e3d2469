// Reading the validator's report lines.
#include <gtest/gtest.h>

#include "platform/text/wintext.h"
#include "shell/messages/debugreport.h"

namespace {

TEST(DebugReportTest, LeadingLineEntriesUntilTheFirstOtherLine) {
  struct Case {
    std::vector<std::string_view> lines;
    std::vector<std::pair<int, int>> places;
    std::vector<std::string> texts;
    bool error;
  };
  const Case cases[] = {
      {{"Info: no line here", "line 1 column 1 - Warning: x"}, {}, {}, false},
      {{}, {}, {}, false},
      {{"line 12 column 5 - Error: <foo> is not recognized!"},
       {{12, 5}},
       {"Error: <foo> is not recognized!"},
       false},
      {{"line 1 column 2 - a - b", "line 3 column 4 - c"}, {{1, 2}, {3, 4}}, {"a", "c"}, false},
      {{"line 2 column 1 - x", "Info: summary", "line 9 column 9 - ignored"},
       {{2, 1}},
       {"x"},
       false},
      {{"line 2 column 1 - x", "line two column 1 - y", "line 3 column 3 - z"},
       {{2, 1}},
       {"x"},
       true},
      {{"line 4 column - z"}, {}, {}, true},
      {{"Line 4 column 1 - capital L is not a report line"}, {}, {}, false},
      // Words at each single blank; a line without a text keeps its place.
      {{"line 7 column 8", "line 5 column 6 more - t"}, {{7, 8}, {5, 6}}, {"", "t"}, false},
      {{"line 1  column 2 - x"}, {}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.empty() ? "" : c.lines.front());
    std::string error;
    const std::vector<TDebugReportLine> found = ParseDebugReport(c.lines, &error);
    ASSERT_EQ(found.size(), c.places.size());
    for (size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].Line, c.places[i].first);
      EXPECT_EQ(found[i].Column, c.places[i].second);
      EXPECT_EQ(found[i].Text, c.texts[i]);
    }
    EXPECT_EQ(!error.empty(), c.error) << error;
  }
}

// The validator counts characters, a tab reaching the next multiple of eight: its column is the
// byte index of the character drawn there, past the line's end one column a byte.
TEST(DebugReportTest, EdgeCodePageReportColumnsAreCharactersOfTheLine) {
  const std::string line = "x\tатр ĉ<foo>"_w;
  struct Case {
    int column;
    std::size_t byte;  // 0-based in the line
  };
  const Case cases[] = {{1, 0},  {2, 1},   {5, 1},   {9, 2},   {10, 4}, {12, 8},
                        {13, 9}, {14, 11}, {19, 16}, {20, 17}, {22, 19}};
  for (const Case& c : cases)
    EXPECT_EQ(ByteIndexOfReportColumn(line, c.column), static_cast<int>(c.byte) + 1) << c.column;
}

}  // namespace
