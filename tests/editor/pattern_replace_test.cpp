/*
 * Runs tables of cases through TPattern's replacement calls and compares the resulting text.
 * ExpandReplacement fills a template from the groups of the last match, so those tests call
 * SetExpression, then Exec, then ExpandReplacement. ReplaceAllMatches searches the input itself
 * and needs no Exec before it; its flag decides whether "$&" is a template or plain text.
 */
#include <gtest/gtest.h>

#include "tests/editor/pattern_test_util.h"

TEST(PatternReplace, Templates) {
  struct Case {
    const char* pattern;
    const char* input;
    const char* tmpl;
    const char* expected;
  };
  for (auto [pattern, input, tmpl, expected] : {
           // The digits after "$" form one number: "$10" asks for group 10, not for group 1 and a
           // "0", and a number without a group gives nothing. "${&}" and "${}" both give the whole
           // match, so "${1}${&}${}" on "ab" is "a", "ab", "ab".
           Case{"(a)b", "ab", "$1-$&", "a-ab"},
           Case{"(a)b", "ab", "\\$1", "$1"},
           Case{"(a)b", "ab", "$x", "$x"},
           Case{"(a)b", "ab", "${1}${&}${}", "aabab"},
           Case{"(a)b", "ab", "${1", "${1"},
           Case{"(a)b", "ab", "${x}", "${x}"},
           Case{"(a)b", "ab", "$", "$"},
           Case{"(a)b", "ab", "a\\\\b\\", "a\\b\\"},
           Case{"(a)b", "ab", "[$2][$15][$99999999999]", "[][][]"},
           Case{"(a)(b)?c", "ac", "<$2>", "<>"},
           Case{"(a)b", "ab", "$10", ""},
           Case{"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", "abcdefghij", "$10$9$1", "jia"},
           Case{"(a)b", "ab", "", ""},
           Case{"(\\S+) (\\S+)", "привет мир", "$2, $1!", "мир, привет!"},
       }) {
    TPattern re;
    re.SetExpression(std::string(pattern));
    ASSERT_TRUE(re.Exec(std::string(input))) << pattern;
    EXPECT_EQ(std::string(re.ExpandReplacement(std::string(tmpl))), expected) << tmpl;
  }
}

TEST(PatternReplace, ReplaceAllMatches) {
  struct Case {
    const char* pattern;
    const char* input;
    const char* replacement;
    bool useTemplate;
    const char* expected;
  };
  for (auto [pattern, input, replacement, useTemplate, expected] : {
           // Empty matches are replaced too: "a*" on "baac" matches before "b", then "aa", then
           // before "c" and at the end, which gives "-b--c-".
           Case{"a", "aaa", "x", false, "xxx"},
           Case{"x*", "ab", "-", false, "-a-b-"},
           Case{"a*", "baac", "-", false, "-b--c-"},
           Case{"b", "abc", "$&$&", false, "a$&$&c"},
           Case{"b", "abc", "$&$&", true, "abbc"},
           Case{"(\\w)(\\d)", "a1 b2 c", "$2$1", true, "1a 2b c"},
           Case{"z", "abc", "-", false, "abc"},
           Case{"(?i)ё", "ЁлкаЁё", "е", false, "елкаее"},
       }) {
    TPattern re;
    re.SetExpression(std::string(pattern));
    EXPECT_EQ(std::string(re.ReplaceAllMatches(std::string(input),
                                                   std::string(replacement), useTemplate)),
              expected)
        << pattern << " on " << input;
  }
}

// "\N" in a template stands for group N as "$N" does; a doubled backslash keeps a digit as it is.
TEST(BoundedSaidReplace, BackslashDigitsStandForGroups) {
  struct Case {
    const char* tmpl;
    const char* expected;
  };
  for (auto [tmpl, expected] : {
           // Leading zeros do not count, so "\01" is group 1.
           Case{"\\2\\1", "ba"},
           Case{"\\0|\\1x", "ab|ax"},
           Case{"\\\\1", "\\1"},
           Case{"[\\3][\\15][\\99999999999]", "[][][]"},
           Case{"\\01", "a"},
       }) {
    TPattern re;
    re.SetExpression("(a)(b)");
    ASSERT_TRUE(re.Exec("ab"));
    EXPECT_EQ(re.ExpandReplacement(tmpl), expected) << tmpl;
  }
}
