// Caseless search compares by Unicode case folding (the three Greek sigmas are one letter), in
// the plain search and in the expression engine; the case commands map whole texts as Unicode
// does.
#include <gtest/gtest.h>

#include "editor/search/editsearch.h"
#include "platform/text/textcase.h"
#include "tests/editor/pattern_test_util.h"

namespace {

// The 1-based byte positions of the plain search's matches in a line.
std::vector<int> PlainMatches(std::string_view pattern, std::string_view line, bool wholeWord) {
  TCodeEditSearch search;
  search.SetSearchOptions(wholeWord ? sfWholeWord : 0);
  search.SetPattern(pattern);
  std::vector<int> found;
  for (int i = 0, n = search.FindAllMatches(line); i < n; ++i)
    found.push_back(search.GetMatchPosition(i));
  return found;
}

struct Case {
  const char* pattern;
  const char* line;
  std::vector<int> expected;
};

// Every form of a word, each as pattern and as text: sigma in its three forms, micro and mu,
// the Greek letters with symbol forms, Cyrillic and ASCII.
const Case kCases[] = {
    {"οδυσσευς", "ΟΔΥΣΣΕΥΣ", {1}},
    {"ΟΔΥΣΣΕΥΣ", "οδυσσευς", {1}},
    {"Οδυσσευς", "x οδυσσευσ ΟΔΥΣΣΕΥΣ", {3, 20}},
    {"ς", "σΣς", {1, 3, 5}},
    {"σ", "ςxΣ", {1, 4}},
    {"μ", "µΜμ", {1, 3, 5}},
    {"θ", "ϑΘ", {1, 3}},
    {"жук", "ЖУК жук", {1, 8}},
    {"Word", "WORD word", {1, 6}},
    {"σ", "ab", {}},
};

TEST(CharactersAsSeenCaseless, PlainSearchFindsEveryFormThatFoldsAlike) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.pattern) + " in " + c.line);
    EXPECT_EQ(PlainMatches(c.pattern, c.line, false), c.expected);
  }
  EXPECT_EQ(PlainMatches("οδυσσευς", "ΟΔΥΣΣΕΥΣ!", true), std::vector<int>{1});
}

TEST(CharactersAsSeenCaseless, ExpressionsWithIgnoreCaseFindEveryFormThatFoldsAlike) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.pattern) + " in " + c.line);
    TPattern re;
    re.SetExpression(std::string("(?i)") + c.pattern);
    std::string expected;
    for (int at : c.expected)
      expected += (expected.empty() ? "" : " ") + std::to_string(at) + ":" +
                  std::to_string(std::string_view(c.pattern).size());
    EXPECT_EQ(patterntest::AllMatches(re, c.line), expected);
  }
  // In a class, a word and in a longer expression.
  EXPECT_EQ(patterntest::FirstMatch("(?i)[ς]+", "xΣσς"), "2:Σσς");
  EXPECT_EQ(patterntest::FirstMatch("(?i)\\bοδυσσευς\\b", "ο ΟΔΥΣΣΕΥΣ."), "4:ΟΔΥΣΣΕΥΣ");
  EXPECT_EQ(patterntest::FirstMatch("(?i)ΟΔΥΣ+ΕΥΣ", "οδυσσευς"), "1:οδυσσευς");
  EXPECT_EQ(patterntest::FirstMatch("οδυσσευς", "ΟΔΥΣΣΕΥΣ"), "none") << "case matters without i";
}

TEST(CharactersAsSeenCaseless, CaseMapsWholeTextsAsUnicodeDoes) {
  struct Mapping {
    std::string text, upper, lower;
  };
  const Mapping cases[] = {
      {"straße", "STRASSE", "straße"},
      {"ΟΔΥΣΣΕΥΣ", "ΟΔΥΣΣΕΥΣ", "οδυσσευς"},
      {"ΟΔΥΣΣΕΥΣ ΚΑΙ", "ΟΔΥΣΣΕΥΣ ΚΑΙ", "οδυσσευς και"},
      {"Жук и ЁЖ", "ЖУК И ЁЖ", "жук и ёж"},
      // Bytes that are no UTF-8 stay where they were.
      {"a\xFFß\xC3", "A\xFFSS\xC3", "a\xFFß\xC3"},
  };
  for (const Mapping& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(textcase::Upper(c.text), c.upper);
    EXPECT_EQ(textcase::Lower(c.text), c.lower);
  }
}

}  // namespace
