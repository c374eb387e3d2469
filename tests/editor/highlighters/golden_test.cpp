// Hand-written token fixtures and the reviewed dumps of the sample sources, per highlighter.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/editor/highlighters/highlighter_cases.h"
#include "tests/editor/highlighters/token_dump.h"

namespace {

using namespace hltest;

// Binary mode keeps the bytes as they are in the file. A file that can't be opened records a
// failure but doesn't stop the test: the result is then an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// A fixture case: "## title", an optional "@ range" to start from, then the expected dump,
// whose "| " rows are the input.
struct TGoldenCase {
  std::string title;
  // Stays empty without an "@" row, and is handed to Dump like that.
  std::optional<TRangeState> start;
  // The input lines with their escapes resolved, while expected keeps the rows as written.
  std::vector<std::string> lines;
  std::string expected;
};

std::vector<TGoldenCase> ParseCases(const std::string& text) {
  std::vector<TGoldenCase> cases;
  for (const std::string& row : SplitLines(text)) {
    // Tested before the '#' check below, which would otherwise skip titles as remarks.
    if (row.rfind("## ", 0) == 0) {
      cases.push_back({row.substr(3), {}, {}, {}});
    } else if (row.empty() || row[0] == '#' || cases.empty()) {
      // Rows before the first title are dropped here, so cases.back() is valid in the branches
      // below. The empty test must come before row[0].
      continue;
    } else if (row.rfind("@ ", 0) == 0) {
      cases.back().start = std::stoll(row.substr(2));
    } else {
      // A lone "|" is an empty input line: its substr(1) is "". For "| ab" the two leading
      // characters go and "ab" is scanned.
      if (row[0] == '|') cases.back().lines.push_back(Unescape(row.substr(row.size() > 1 ? 2 : 1)));
      cases.back().expected += row + "\n";
    }
  }
  return cases;
}

class GoldenTest : public testing::TestWithParam<THighlighterCase> {};

TEST_P(GoldenTest, FixtureCasesScanAsWritten) {
  const std::vector<TGoldenCase> cases =
      ParseCases(ReadFile(std::string(BP_GOLDEN_DIR "/") + GetParam().name + ".txt"));
  // Without this check a fixture with no cases would pass, as the loop below would not run.
  EXPECT_FALSE(cases.empty());
  auto highlighter = GetParam().create();
  for (const TGoldenCase& golden : cases)
    EXPECT_EQ(Dump(*highlighter, golden.lines, golden.start), golden.expected) << golden.title;
}

TEST_P(GoldenTest, SampleSourceScansAsReviewed) {
  auto highlighter = GetParam().create();
  std::string sample = highlighter->GetSampleSource();
  // Carriage returns are removed so that they can't show up as part of the tokens.
  std::erase(sample, '\r');
  const std::string dump = Dump(*highlighter, SplitLines(sample));
  const std::string expected =
      ReadFile(std::string(BP_GOLDEN_DIR "/") + GetParam().name + "_sample.txt");
  if (dump != expected) {
    const std::string actual = testing::TempDir() + GetParam().name + "_sample.actual.txt";
    // The temporary stream is closed at the end of the statement, so the file is complete when the
    // failure names it. The expected file itself is left untouched.
    std::ofstream(actual, std::ios::binary) << dump;
    ADD_FAILURE() << "sample dump differs; written to " << actual << " for review";
  }
}

INSTANTIATE_TEST_SUITE_P(Highlighters, GoldenTest, testing::ValuesIn(HighlighterCases()),
                         [](const auto& info) { return info.param.name; });

// The page highlighter is not in HighlighterCases(), so it needs its own instantiation to run the
// same two tests.
INSTANTIATE_TEST_SUITE_P(Page, GoldenTest, testing::Values(HtmlPageCase()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
