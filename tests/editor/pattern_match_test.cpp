/*
 * Checks what the pattern engine matches and where. Expected results are short strings: AllMatches
 * lists each match as position:length, FirstMatch gives position:text, and positions count bytes
 * from 1. The first tests cover empty matches, search bounds, groups, backtracking, line
 * separators and recompiling. The later ones use inputs of up to millions of bytes and very long
 * patterns, to show that neither matching nor compiling runs out of stack.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/editor/pattern_test_util.h"

using patterntest::AllMatches;
using patterntest::FirstMatch;
using patterntest::Repeated;

TEST(PatternMatch, EmptyMatchesAdvanceOneCharacter) {
  struct Case {
    const char* pattern;
    const char* input;
    const char* matches;
  };
  // After an empty match the search moves on one character, or it would find the same place
  // forever. On "baab", "a*" is empty at 1, takes "aa" at 2, and is empty again at 4 and at the
  // end, 5. In the (?m) rows a \r\n counts as one break, so no line starts between its two
  // characters.
  for (auto [pattern, input, matches] : {
           Case{"a*", "bbb", "1:0 2:0 3:0 4:0"},
           Case{"a*", "baab", "1:0 2:2 4:0 5:0"},
           Case{"x*", "", "1:0"},
           Case{"x?", "ab", "1:0 2:0 3:0"},
           Case{"a", "aaa", "1:1 2:1 3:1"},
           Case{"\\b", "ab cd", "1:0 3:0 4:0 6:0"},
           Case{"(?m)^", "a\r\nb\nc\r\n", "1:0 4:0 6:0 9:0"},
           Case{"(?m)$", "a\r\nb\n", "2:0 5:0 6:0"},
           Case{"(?m)^", "a\rb", "1:0 3:0"},
       }) {
    TPattern re;
    re.SetExpression(pattern);
    EXPECT_EQ(AllMatches(re, input), matches) << pattern << " on " << input;
  }
}

TEST(PatternMatch, ExecPosBounds) {
  TPattern re;
  re.SetExpression("x?");
  re.SetInputString("abc");
  // The place just past the last character, length + 1, is a valid start where an empty match
  // fits; 5 lies outside.
  EXPECT_TRUE(re.ExecPos(4));
  EXPECT_EQ(re.GetGroupStart(0), 4);
  EXPECT_EQ(re.GetGroupLength(0), 0);
  EXPECT_FALSE(re.ExecPos(5));
  EXPECT_EQ(re.GetGroupStart(0), -1);
  re.SetExpression("b");
  // The input set earlier stays in place when the expression changes.
  EXPECT_TRUE(re.ExecPos(2));
  EXPECT_FALSE(re.ExecPos(3));
  re.SetExpression("^a");
  EXPECT_FALSE(re.ExecPos(2));
}

TEST(PatternMatch, GroupPositions) {
  TPattern re;
  re.SetExpression("(a)|b");
  ASSERT_TRUE(re.Exec("b"));
  EXPECT_EQ(re.GetGroupStart(0), 1);
  EXPECT_EQ(re.GetGroupLength(0), 1);
  // A group that took no part in the match reports -1 for start and length, which tells it from a
  // group that matched the empty text.
  EXPECT_EQ(re.GetGroupStart(1), -1);
  EXPECT_EQ(re.GetGroupLength(1), -1);
  // Group numbers that do not exist also answer -1 and raise no error.
  for (int n : {-1, 15, 100}) EXPECT_EQ(re.GetGroupStart(n), -1);

  re.SetExpression("(\\w+)=(\\d*)(x)?");
  ASSERT_TRUE(re.Exec("  key=42;"));
  EXPECT_EQ(re.GetGroupStart(1), 3);
  EXPECT_EQ(re.GetGroupLength(1), 3);
  EXPECT_EQ(re.GetGroupStart(2), 7);
  EXPECT_EQ(re.GetGroupLength(2), 2);
  EXPECT_EQ(re.GetGroupStart(3), -1);
  // The last repetition of a group is what it holds.
  re.SetExpression("(a|b)+");
  ASSERT_TRUE(re.Exec("xabb"));
  // The group matched at 2, 3 and 4 in turn, and the last one counts.
  EXPECT_EQ(re.GetGroupStart(1), 4);
  // A failed search clears the positions.
  EXPECT_FALSE(re.Exec("xyz"));
  EXPECT_EQ(re.GetGroupStart(0), -1);
  EXPECT_EQ(re.GetGroupStart(1), -1);
}

TEST(PatternMatch, RepetitionsBacktrack) {
  // Later repetitions must be able to reopen the choices of earlier ones. For "(a|ab){2,3}?c" on
  // "aabababc", no way of splitting the text from 1 reaches a "c"; from 2, three times "ab" ends
  // right before it, which gives "2:abababc".
  for (auto [pattern, input, expected] : {
           std::tuple{"(ab){2}", "abab", "1:abab"},
           std::tuple{"(a|ab)(c|bcd)(d*)", "abcd", "1:abcd"},
           std::tuple{"(a|ab){2,3}?c", "aabababc", "2:abababc"},
           std::tuple{"((a|ab)(c|bc)){2}", "abcabc", "1:abcabc"},
           std::tuple{"(ab|a)(bc)*?c", "abcc", "1:abc"},
           std::tuple{"((ab){1,2}c){2}", "abababcabcx", "3:ababcabc"},
           std::tuple{"(a*b)*c", "aabbabc", "1:aabbabc"},
           std::tuple{"(x|xy){2}z", "xxyxyz", "2:xyxyz"},
           // A failed extra repetition does not count when an earlier one backtracks.
           std::tuple{"(a|ab){1,2}$", "aba", "1:aba"},
           std::tuple{"(a|ab){1,2}?$", "aba", "1:aba"},
           std::tuple{"(\\d+\\.)+\\d+", "v 10.2.33!", "3:10.2.33"},
           std::tuple{"(a)\\1*", "aaaa", "1:aaaa"},
           std::tuple{"(a)\\1{1,2}", "aaaa", "1:aaa"},
           std::tuple{"()\\1*x", "ax", "2:x"},
           std::tuple{"()\\1{5,99999999}x", "x", "1:x"},
       })
    EXPECT_EQ(FirstMatch(pattern, input), expected) << pattern;
}

TEST(PatternMatch, MultiLineWithCustomSeparators) {
  TPattern re;
  re.SetModifierFlag(5, true);
  re.SetExpression("^\\w");
  // \n\r is not the pair but two breaks, and "c" at 7 still starts a line.
  EXPECT_EQ(AllMatches(re, "a\r\nb\n\rc"), "1:1 4:1 7:1");
  // Without a pair, \r and \n each break the line on their own, so "b" is found at the same place.
  re.SetLinePairedSeparator("");
  EXPECT_EQ(AllMatches(re, "a\r\nb"), "1:1 4:1");
  re.SetLineSeparatorList("|");
  re.SetLinePairedSeparator("<>");
  // The new separators replace the old ones: "|" and "<>" start lines at 3 and 6, while the lone
  // "<" before "d" and the \n before "f" do not.
  EXPECT_EQ(AllMatches(re, "a|b<>c<d\nf"), "1:1 3:1 6:1");
  re.SetExpression("\\w$");
  EXPECT_EQ(AllMatches(re, "a|b<>c<d"), "1:1 3:1 8:1");
  re.SetModifierFlag(3, false);
  re.SetExpression("\\w.\\w");
  // Half of the pair is an ordinary character for the dot, so "a<b" matches.
  EXPECT_EQ(AllMatches(re, "a<b c<>d"), "1:3");
  // Without separators or a pair, ^ and $ keep to the input's ends.
  re.SetLineSeparatorList("");
  re.SetLinePairedSeparator("");
  re.SetExpression("^\\w");
  EXPECT_EQ(AllMatches(re, "a\nb"), "1:1");
}

TEST(PatternMatch, ProgramIsKeptUntilSomethingChanges) {
  TPattern re;
  re.SetExpression("ab");
  EXPECT_TRUE(re.Exec("xAB ab"));
  EXPECT_EQ(re.GetGroupStart(0), 5);
  re.SetExpression("ab");  // same text: nothing to do
  // Changing a modifier must drop the compiled program although the expression is the same; the
  // upper-case "AB" at 2 is then found before the "ab" at 5.
  re.SetModifierFlag(1, true);  // recompiled at the next search
  EXPECT_TRUE(re.Exec("xAB ab"));
  EXPECT_EQ(re.GetGroupStart(0), 2);
}

TEST(PatternMatch, LoopNestingIsLimitedToTen) {
  // Depth 2 gives "((a){1,2}){1,2}".
  auto nested = [](int depth) {
    std::string p;
    for (int i = 0; i < depth; ++i) p += "(";
    p += "a";
    for (int i = 0; i < depth; ++i) p += "){1,2}";
    return p;
  };
  TPattern re;
  re.SetExpression(nested(10));
  EXPECT_TRUE(re.Exec("a"));
  // Eleven groups are still within the group limit, so it is the nesting of loops that fails, and
  // only when the search runs.
  re.SetExpression(nested(11));
  try {
    re.Exec("a");
    // Without this line the test would pass if nothing were thrown.
    ADD_FAILURE() << "no error";
  } catch (const EPattern& e) {
    EXPECT_EQ(e.ErrorNumber(), 1014);
    EXPECT_EQ(std::string(e.what()), "TPattern(exec): Loop Stack Exceeded");
  }
}

// Repetitions of groups and alternatives over long lines keep their backtracking state on the
// heap: no depth limit short of the step budget.
TEST(PatternMatch, LongLinesOfRepeatedGroupsMatch) {
  struct Case {
    const char* pattern;
    std::string input;
    int group1Start;  // where the last repetition of group 1 starts
  };
  const std::string as = std::string(1000000, 'a') + "c";
  const std::string abs = Repeated("ab", 512 * 1024);
  const std::string words = Repeated("word ", 40000);
  // The expected starts follow from the sizes: the last "ab" begins one before the end, the last
  // "word " four before it. With "(aa|a)" the million a's are taken as 500000 pairs, the last of
  // them starting at 999999.
  const Case cases[] = {
      {"(ab)*", abs, static_cast<int>(abs.size()) - 1},
      {"(\\w+ )*", words, static_cast<int>(words.size()) - 4},
      {"(a|b)*c", as, 1000000},
      {"(a|b)+c", as, 1000000},
      {"((a)|b)*?c", as, 1000000},
      {"(aa|a){1,2000000}c", as, 999999},
  };
  for (const Case& c : cases) {
    TPattern re;
    re.SetExpression(c.pattern);
    ASSERT_TRUE(re.Exec(c.input)) << c.pattern;
    EXPECT_EQ(re.GetGroupStart(0), 1) << c.pattern;
    // The match has to cover the whole input, so a repetition that gives up early is noticed.
    EXPECT_EQ(re.GetGroupLength(0), static_cast<int>(c.input.size())) << c.pattern;
    EXPECT_EQ(re.GetGroupStart(1), c.group1Start) << c.pattern;
  }
}

// A lazy repetition of a class stops at the first place the rest matches, also far into a long
// text; every comment of a 3.5 MB page is found whole.
TEST(PatternMatch, LazyClassRepeatsOverLongTexts) {
  std::string page;
  std::vector<std::pair<std::size_t, std::size_t>> comments;  // start and length
  for (int i = 0; page.size() < 3500000; ++i) {
    // Text between the comments holds dashes and ">" but never a full "-->", which tempts the scan
    // to stop too early or start in the wrong place.
    page += "<p>-- x > y -</p>\r\n";
    // Bodies grow with i. Every second one consists of dashes, so its end is found only by trying
    // "-->" at each dash; the first body is empty.
    const std::string comment = "<!--" + std::string(i % 5000, i % 2 ? '-' : 'y') + "-->";
    // Recorded before the comment is appended, so page.size() is its start counted from 0; the
    // check below adds 1.
    comments.emplace_back(page.size(), comment.size());
    page += comment;
  }
  TPattern re;
  re.SetExpression("<!--[\\s\\S]*?-->");
  std::size_t found = 0;
  for (bool ok = re.Exec(page); ok; ok = re.ExecNext(), ++found) {
    // Stops the test before an unexpected extra match would index past the end of the list.
    ASSERT_LT(found, comments.size());
    EXPECT_EQ(re.GetGroupStart(0), static_cast<int>(comments[found].first) + 1);
    ASSERT_EQ(re.GetGroupLength(0), static_cast<int>(comments[found].second));
  }
  EXPECT_EQ(found, comments.size());
  re.SetExpression("x[\\s\\S]*?y");
  // The first "x" of the page is the seventh character of the opening "<p>-- x > y", and the match
  // ends at the nearest "y".
  EXPECT_EQ(FirstMatch(re, page), "7:x > y");
}

// Each optional atom forks the search for a match's first character; the compiler must not need
// stack for every fork.
TEST(PatternMatch, LongChainOfOptionalAtomsCompiles) {
  std::string pattern;
  for (int i = 0; i < 300000; ++i) pattern += "a?";
  TPattern re;
  re.SetExpression(pattern + "b");
  ASSERT_NO_THROW(re.Compile());
  // All 300000 optional atoms match nothing here, and the search must still see that "b" can begin
  // a match.
  EXPECT_EQ(FirstMatch(re, "xb"), "2:b");
  EXPECT_EQ(FirstMatch(re, "xc"), "none");
}

TEST(PatternMatch, LongAlternationsAndLongSimpleRepeatsNeedNoDepth) {
  std::string alternatives;
  // The ";" closes each word. Without it the alternative "w4" would match the beginning of "w4999"
  // and win by coming earlier.
  for (int i = 0; i < 5000; ++i) alternatives += (i ? "|w" : "w") + std::to_string(i) + ";";
  TPattern re;
  re.SetExpression(alternatives);
  // The leftmost place in the input wins, even though "w1;" stands far earlier in the pattern.
  EXPECT_EQ(FirstMatch(re, "xx w4999; w1;"), "4:w4999;");
  const std::string longInput = std::string(2000000, 'a') + "b";
  re.SetExpression("a*b");
  ASSERT_TRUE(re.Exec(longInput));
  EXPECT_EQ(re.GetGroupLength(0), 2000001);
  // The first alternative fails after one character, so the search has to return to the start and
  // let "a+b" run over the two million a's.
  re.SetExpression("(a|b)c|a+b");
  ASSERT_TRUE(re.Exec(longInput));
  EXPECT_EQ(re.GetGroupLength(0), 2000001);
}

TEST(PatternMatch, InputMayHoldZeroBytes) {
  TPattern re;
  re.SetExpression("b.c$");
  // The length is given because a string built from the literal alone would end at the first zero
  // byte.
  const std::string input("a\0b\0c", 5);
  ASSERT_TRUE(re.Exec(input));
  // The dot takes the zero at 4, and $ holds at the real end of the input, after the fifth byte.
  EXPECT_EQ(re.GetGroupStart(0), 3);
  re.SetExpression("\\x00c");
  ASSERT_TRUE(re.Exec(input));
  EXPECT_EQ(re.GetGroupStart(0), 4);
}
