// The expression engine on UTF-8 texts of several scripts: it matches characters, never a byte
// of one, and its letter rules hold for every script.
#include <gtest/gtest.h>

#include "platform/text/utf8chars.h"
#include "tests/editor/pattern_test_util.h"

using patterntest::AllMatches;
using patterntest::FirstMatch;

namespace {

struct Case {
  const char* pattern;
  const char* input;
  const char* expected;  // "pos:text" of the first match (byte position), or "none"
};

TEST(PatternUnicode, UnicodeInsideMatchesCharactersNotBytes) {
  const Case cases[] = {
      // A character is found as itself only: "✓" is no "?", no byte of "✔".
      {"✓", "a?b✔c✓", "8:✓"},
      {"✓", "<?php page.php?id=1", "none"},
      {"[✓]", "?✔✓", "5:✓"},
      // The dot and negated classes take whole characters.
      {"a.b", "a✓b", "1:a✓b"},
      {"a..b", "a✓b", "none"},
      {"^.$", "😀", "1:😀"},
      {"x[^a]y", "xЖy", "1:xЖy"},
      {"x\\Wy", "x→y", "1:x→y"},
      {"x\\Sy", "x😀y", "1:x😀y"},
      {"x\\Dy", "xéy", "1:xéy"},
      {"(?-s)a.b", "aüb", "1:aüb"},
      {".{3}", "Żółw", "1:Żół"},
      {"(.)\\1", "üüx", "1:üü"},
      {"[^<]+", "<Grüße>", "2:Grüße>"},
      // Classes hold any character and ranges of them.
      {"[α-ω]+", "abc λόγος", "5:λ"},
      {"[α-ωά-ώ]+", "abc λόγος", "5:λόγος"},
      {"[✓✗]+", "ok ✗✓✓ no", "4:✗✓✓"},
      {"[\\x{1F600}-\\x{1F64F}]", "hi 😀", "4:😀"},
      {"\\x{2713}", "✓", "1:✓"},
      {"\\xFC", "Grüße", "3:ü"},
      {"[^\\x{0}-\\x{7F}]+", "abcŻółw", "4:Żół"},
      // Caseless by full case folding, every script: "ß" is "ss".
      {"(?i)grüße", "GRÜSSE GRÜßE", "1:GRÜSSE"},
      {"(?i)żółw", "ŻÓŁW", "1:ŻÓŁW"},
      {"(?i)σοφία", "ΣΟΦΊΑ", "1:ΣΟΦΊΑ"},
      {"(?i)жук", "ЖУК", "1:ЖУК"},
      {"(?i)жук", "жЃк", "none"},  // no mix of one form's first byte and the other's second
      {"(?i)[а-я]+", "ЖУК", "1:ЖУК"},
      {"(?i)[ü]", "Ü", "1:Ü"},
      {"(?i)[à-ÿ]+", "ÀÉÎ", "1:ÀÉÎ"},
      {"(?i)(ü)\\1", "üÜ", "1:üÜ"},
      {"(?i)ü+", "ÜüÜ", "1:ÜüÜ"},
      // Words of every script.
      {"\\w+", "§ Żółw", "4:Żółw"},
      {"\\bжук\\b", "жуки жук", "10:жук"},
      {"\\bcafe\\b", "café cafe", "7:cafe"},
      {"\\w+", "e\xCC\x81t\xC3\xA9", "1:e\xCC\x81t\xC3\xA9"},  // a combining mark is a word's
      {"\\s+", "a\u00A0\u00A0b", "2:\u00A0\u00A0"},            // no-break spaces
      // A quantifier after a run takes the run's last character whole.
      {"ab✓+", "ab✓✓✓", "1:ab✓✓✓"},
      {"жу?к", "жк", "1:жк"},
      // Bytes that are no UTF-8 are characters of their own.
      {"a.b",
       "a\xFF"
       "b",
       "1:a\xFF"
       "b"},
      {"[^x]", "\x98", "1:\x98"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FirstMatch(c.pattern, c.input), c.expected) << c.pattern << " on " << c.input;
}

// Every match of expressions that may match the empty text or one character, on texts of
// multi-byte characters: each begins and ends on a character start.
TEST(PatternUnicode, UnicodeInsideMatchesNeverSplitACharacter) {
  const std::string text = "Grüße ✓ → Żółw, Жук 😀 e\xCC\x81 \xFF!";
  for (const char* expression : {".", "(?-s).", "[^a]", "\\W", "\\S", "x*", "\\b", "\\B", ".*?",
                                 "[^\\s]+?", "(?i)ü?", "[✓→]|", "\\D", "(.)(?=)?"}) {
    TPattern re;
    re.SetExpression(expression);
    try {
      for (bool found = re.Exec(text); found; found = re.ExecNext()) {
        const auto start = static_cast<std::size_t>(re.GetGroupStart(0) - 1);
        const auto end = start + static_cast<std::size_t>(re.GetGroupLength(0));
        EXPECT_EQ(utf8::CharStart(text, start), start) << expression;
        EXPECT_TRUE(end == text.size() || utf8::CharStart(text, end) == end) << expression;
      }
    } catch (const EPattern&) {
      // outside the syntax
    }
  }
  TPattern dot;
  dot.SetExpression(".");
  EXPECT_EQ(AllMatches(dot, "a✓😀"), "1:1 2:3 5:4");
}

TEST(PatternUnicode, UnicodeInsideReplacesOnlyTheCharacter) {
  TPattern re;
  re.SetExpression("✓");
  EXPECT_EQ(re.ReplaceAllMatches("<?php ✓ page.php?id=1 ✓✔", "+", false),
            "<?php + page.php?id=1 +✔");
  re.SetExpression("(\\w+)→(\\w+)");
  EXPECT_EQ(re.ReplaceAllMatches("Жук→Żółw", "$2←\\1", true), "Żółw←Жук");
  re.SetExpression("x*");
  EXPECT_EQ(re.ReplaceAllMatches("ü✓", "-", false), "-ü-✓-");
}

}  // namespace
