// Caseless search compares full case folding whatever the UTF-8 lengths: the Kelvin sign is a
// "k", "ſ" an "s", "ß" is "ss"; in the plain search and in expressions with (?i), at byte offsets
// of the line as it is.
#include <gtest/gtest.h>

#include "editor/search/editsearch.h"
#include "tests/editor/pattern_test_util.h"

namespace {

struct Case {
  const char* pattern;
  const char* line;
  const char* expected;  // "position:length ..." in bytes, 1-based
};

// Each direction: a longer or a shorter character than the pattern's, several characters for
// one, and after letters of two bytes, so that byte offsets and character counts differ.
const Case kCases[] = {
    {"k", "a\u212Ab k", "2:3 7:1"},
    {"\u212A", "kK\u212A", "1:1 2:1 3:3"},
    {"s", "\u017F", "1:2"},
    {"\u017Ftop", "STOP", "1:4"},
    {"STRASSE", "жж straße", "6:7"},
    {"straße", "STRASSE Strasse", "1:7 9:7"},
    {"ss", "ß", "1:2"},
    {"s", "ß", ""},
    {"ﬆ", "ST st", "1:2 4:2"},
    {"жук", "ЖУК", "1:6"},
    {"Kelvin", "\u212Aelvin", "1:8"},
};

std::string PlainMatches(std::string_view pattern, std::string_view line, bool wholeWord) {
  TCodeEditSearch search;
  search.SetSearchOptions(wholeWord ? sfWholeWord : 0);
  search.SetPattern(pattern);
  std::string found;
  for (int i = 0, n = search.FindAllMatches(line); i < n; ++i)
    found += (found.empty() ? "" : " ") + std::to_string(search.GetMatchPosition(i)) + ":" +
             std::to_string(search.GetMatchLength(i));
  return found;
}

TEST(InItsUnitCaseless, PlainSearchComparesFullCaseFolding) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.pattern) + " in " + c.line);
    EXPECT_EQ(PlainMatches(c.pattern, c.line, false), c.expected);
  }
  EXPECT_EQ(PlainMatches("strasse", "die STRAßE.", true), "5:7");
  EXPECT_EQ(PlainMatches("strasse", "xstraße", true), "");
}

TEST(InItsUnitCaseless, ExpressionsWithIgnoreCaseCompareFullCaseFolding) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.pattern) + " in " + c.line);
    TPattern re;
    re.SetExpression(std::string("(?i)") + c.pattern);
    EXPECT_EQ(patterntest::AllMatches(re, c.line), c.expected);
  }
  // Quantified, in a longer expression, and as a word.
  EXPECT_EQ(patterntest::FirstMatch("(?i)k+", "xk\u212AK"), "2:k\u212AK");
  EXPECT_EQ(patterntest::FirstMatch("(?i)s{2}t", "ſſt"), "1:ſſt");
  EXPECT_EQ(patterntest::FirstMatch("(?i)\\bstra(ss|x)e\\b", "die STRAßE"), "5:STRAßE");
  EXPECT_EQ(patterntest::FirstMatch("(?i)stras(s)e", "STRAßE"), "none")
      << "ß is one character: a group cannot take half of it";
  EXPECT_EQ(patterntest::FirstMatch("(?i)\\bstrasse\\b", "die STRAßE."), "5:STRAßE");
  EXPECT_EQ(patterntest::FirstMatch("(?i)die (straße|weg)", "DIE STRASSE"), "1:DIE STRASSE");
}

}  // namespace
