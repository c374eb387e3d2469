// The page highlighter of HTML pages: its schemes, and that the block highlighters' ranges fit
// the four bits the range gives them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "editor/highlighters/highlighter_htmlpage.h"
#include "tests/editor/highlighters/highlighter_cases.h"
#include "tests/editor/highlighters/token_dump.h"

namespace {

using namespace hltest;

TEST(HtmlPageTest, SetUpGivesHtmlAndTheFourSchemesInOrder) {
  auto page = NewHtmlPageHighlighter();
  EXPECT_EQ(page->objectName(), "MultiHTML");
  EXPECT_EQ(page->DefaultHighlighter()->GetLanguageName(), "HTML");
  struct TExpected {
    const char* name;
    const char* language;
    bool caseSensitive;
    TColor markerBackground;
  };
  // The position in this list is the scheme's index, and the code below and the next test pick
  // schemes by that index: 0 is JavaScript, 2 the server script, 3 PHP.
  const std::vector<TExpected> expected = {
      {"HTML_JS", "JavaScript", true, 0xC0DCC0},
      {"HTML_CSS", "Cascading Style Sheet", true, 0xC0DCC0},
      {"HTML_ES", "General", false, 0x0000FFFF},
      {"HTML_PHP", "PHP", false, 0xC0DCC0},
  };
  // An assertion, since the loop indexes both lists up to 3.
  ASSERT_EQ(page->Schemes().Count(), 4);
  for (int i = 0; i < 4; ++i) {
    const TScheme& scheme = page->Schemes()[i];
    EXPECT_EQ(scheme.SchemeName(), expected[i].name);
    EXPECT_EQ(scheme.Highlighter()->GetLanguageName(), expected[i].language);
    EXPECT_EQ(scheme.CaseSensitive(), expected[i].caseSensitive);
    EXPECT_EQ(scheme.MarkerAttri().Background(), expected[i].markerBackground);
  }
  // The doubled backslash is C++ escaping. The expression itself is <(\?php), where \? stands for
  // a plain question mark.
  EXPECT_EQ(page->Schemes()[3].StartExpr(), "<(\\?php)");
  EXPECT_EQ(page->Schemes()[3].EndExpr(), "\\?>");
  EXPECT_EQ(page->RangePacking(), TCodeMultiHighlighter::rpDefault);

  // The scheme only gives the base class, which lacks the settings checked below. The cast yields
  // null for another type, and the assertion stops the test before it is used.
  auto* escript = dynamic_cast<TCodeGeneralHighlighter*>(page->Schemes()[2].Highlighter());
  ASSERT_NE(escript, nullptr);
  EXPECT_EQ(escript->objectName(), "EScriptHl");
  EXPECT_EQ(escript->KeyWords(), (std::vector<std::string>{"INCLUDE", "PRINT"}));
  EXPECT_EQ(escript->Comments(), 0);
  EXPECT_FALSE(escript->DetectPreprocessor());
  // Differs from the general highlighter's own default, the single quote, so this shows that the
  // set-up was applied.
  EXPECT_EQ(escript->StringDelim(), sdDoubleQuote);
  EXPECT_EQ(escript->IdentifierCharsText().size(), 223u);
}

TEST(HtmlPageTest, ScriptStartTagEndsAtItsFirstClosingBracket) {
  auto page = NewHtmlPageHighlighter();
  TScheme& script = page->Schemes()[0];
  const std::string line = "<script type=\"text/javascript\" src=\"a.js\"></script>";
  int position = 0, length = 0;
  // The line has a second ">" in "</script>". A match running to the last one would take in the
  // end tag and the block would never be seen to close.
  ASSERT_TRUE(script.FindStart(line, position, length));
  EXPECT_EQ(line.substr(static_cast<size_t>(position), static_cast<size_t>(length)),
            "<script type=\"text/javascript\" src=\"a.js\">");
  page->ResetRange();
  ScanLine(*page, line);
  // Only the low three bits are compared; the rest of the range is not this test's concern.
  EXPECT_EQ(page->GetRange() & 7, 0) << "the block is closed on its line";
}

// Collects the input rows of every file in the fixture directory, the sample dumps included. The
// directory order is unspecified, so the lines may come in a different sequence on another system;
// the checks that use them must hold for any order.
std::vector<std::string> FixtureLines() {
  std::vector<std::string> lines;
  for (const auto& entry : std::filesystem::directory_iterator(BP_GOLDEN_DIR)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    for (const std::string& row : SplitLines(text.str()))
      if (row.rfind("| ", 0) == 0) lines.push_back(Unescape(row.substr(2)));
  }
  return lines;
}

// Random lines of every highlighter's pieces, as the fuzzers build them.
std::vector<std::string> RandomLines() {
  std::vector<std::string> pieces = HtmlPageCase().pieces;
  for (const THighlighterCase& c : HighlighterCases())
    pieces.insert(pieces.end(), c.pieces.begin(), c.pieces.end());
  // A fixed seed makes a failure repeatable from run to run.
  std::mt19937 rng(7);
  std::vector<std::string> lines;
  for (int i = 0; i < 3000; ++i) {
    std::string line;
    // Zero to twelve pieces are joined, so empty lines turn up as well.
    for (int n = std::uniform_int_distribution<int>(0, 12)(rng); n > 0; --n)
      line += pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(rng)];
    lines.push_back(line);
  }
  return lines;
}

TEST(HtmlPageTest, BlockHighlightersStayWithinTheirFourBits) {
  auto page = NewHtmlPageHighlighter();
  std::vector<std::string> lines = FixtureLines();
  const std::vector<std::string> random = RandomLines();
  lines.insert(lines.end(), random.begin(), random.end());
  for (int i = 0; i < page->Schemes().Count(); ++i) {
    TCodeCustomHighlighter& block = *page->Schemes()[i].Highlighter();
    // Reset once per scheme and not per line, so that comments and strings opened on one line run
    // into the next and the multi-line states are reached too.
    block.ResetRange();
    for (const std::string& line : lines) {
      ScanLine(block, line);
      ASSERT_GE(block.GetRange(), 0) << page->Schemes()[i].SchemeName() << ": " << line;
      // 15 is the largest value four bits can hold. A larger range would not fit its place in the
      // page's range, so a new scanner state must keep to this limit.
      ASSERT_LE(block.GetRange(), 15) << page->Schemes()[i].SchemeName() << ": " << line;
    }
  }
  page->ResetRange();
  for (const std::string& line : lines) {
    // The same lines go through the whole page, where blocks open and close, and the combined
    // range is asked for after each line, as an editor would store it.
    ScanLine(*page, line);
    EXPECT_NO_THROW(page->GetRange()) << line;
  }
}

}  // namespace
