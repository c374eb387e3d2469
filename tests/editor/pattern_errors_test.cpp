/*
 * Pins the errors of the pattern engine: their numbers, positions and texts. Tables pair a pattern
 * or an action with the error it must raise, and each row runs on a fresh TPattern, so no state
 * passes from one row to the next. Errors found while compiling carry a position in the pattern,
 * those from misuse at run time carry 0, and both kinds stay readable from the object after the
 * throw.
 */
#include <gtest/gtest.h>

#include "tests/editor/pattern_test_util.h"

using patterntest::Raised;
using patterntest::Repeated;

TEST(PatternErrors, CompileErrorsCarryCodePositionAndText) {
  struct Case {
    std::string pattern;
    int code;
    int position;
  };
  // The position counts the characters before the point where parsing stopped. Some errors stop at
  // the offending character: in "ab)" two characters precede the stray parenthesis. Others stop
  // just past it: "*a" gives 1 and "a{3,2}" gives 6, its full length. In "a{123456789}" the ninth
  // digit is refused, after 2 + 8 = 10 characters.
  const Case cases[] = {
      {Repeated("(", 15) + "a" + Repeated(")", 15), 102, 15},
      {"(ab", 103, 3},
      {"a(b|c", 103, 5},
      {"ab)", 104, 2},
      {"(a*)*", 106, 4},
      {"(a{0,3})+", 106, 8},
      {"(a?)*", 106, 4},
      {"^*", 106, 1},
      {"(?i)+", 106, 4},
      {"(a*){2}", 106, 4},
      {"a**", 107, 2},
      {"a*?+", 107, 3},
      {"a{2}{3}", 107, 4},
      {"a?*", 107, 2},
      {"\\xG1", 108, 2},
      {"\\x4G", 108, 3},
      {"\\x{4G}", 108, 4},
      {"[z-a]", 109, 4},
      {"[a\\", 110, 3},
      {"[a-\\", 110, 4},
      {"\\x", 111, 2},
      {"\\x4", 111, 3},
      {"\\x{41", 111, 5},
      {"\\x{}", 111, 3},
      {"\\x{1234567}", 112, 9},
      {"\\x{110000}", 112, 9},
      {"[abc", 113, 4},
      {"[]", 113, 2},
      {"*a", 115, 1},
      {"a|+b", 115, 3},
      {"(+)", 115, 2},
      {"ab\\", 116, 3},
      {"a{123456789}", 122, 10},
      {"a{1,123456789}", 122, 12},
      {"a{3,2}", 124, 6},
      {"a(?#note", 125, 8},
      {"(?:a)", 127, 5},
      {"(?i", 127, 3},
      {"(?", 127, 2},
  };
  for (const Case& c : cases) {
    TPattern re;
    re.SetExpression(c.pattern);
    EPattern e = Raised([&] { re.Compile(); });
    EXPECT_EQ(e.ErrorNumber(), c.code) << c.pattern;
    EXPECT_EQ(e.ErrorPosition(), c.position) << c.pattern;
    // The text of the exception is the table's text with the position added, as in "... (pos 3)"
    // for "(ab".
    EXPECT_EQ(std::string(e.what()),
              TPattern::GetErrorText(c.code) + " (pos " + std::to_string(c.position) + ")")
        << c.pattern;
    EXPECT_EQ(re.LastError(), c.code);
    EXPECT_EQ(re.GetCompileErrorPos(), c.position);
    // A failed compile leaves no program: the next search compiles again and fails the same way.
    EXPECT_EQ(Raised([&] { re.Exec("abc"); }).ErrorNumber(), c.code) << c.pattern;
  }
}

TEST(PatternErrors, LimitsThatStillCompile) {
  TPattern re;
  // Fourteen groups are the most that compile; the table above has fifteen failing with 102.
  re.SetExpression(Repeated("(", 14) + "a" + Repeated(")", 14));
  EXPECT_NO_THROW(re.Compile());
  EXPECT_TRUE(re.Exec("xa"));
  // Group positions count from 1, so the innermost group, holding the "a" of "xa", starts at 2.
  EXPECT_EQ(re.GetGroupStart(14), 2);
  // Eight digits are still accepted as a count; a ninth raises 122.
  re.SetExpression("a{12345678}");
  EXPECT_NO_THROW(re.Compile());
  // An operand that can be empty may be optional, though repeating it, as in "(a*)*", raises 106.
  re.SetExpression("(a*)?");
  EXPECT_NO_THROW(re.Compile());
}

TEST(PatternErrors, ErrorTexts) {
  EXPECT_EQ(TPattern::GetErrorText(0), "No errors");
  EXPECT_EQ(TPattern::GetErrorText(104), "TPattern(comp): ParseReg Unmatched ()");
  EXPECT_EQ(TPattern::GetErrorText(105), "TPattern(comp): ParseReg Junk On End");
  EXPECT_EQ(TPattern::GetErrorText(110), "TPattern(comp): Parse Atom Trailing \\");
  EXPECT_EQ(TPattern::GetErrorText(119), "TPattern(comp): RarseAtom Internal Disaster");
  // Only the first 57 characters are compared, so the rest of this text is not pinned here.
  EXPECT_EQ(TPattern::GetErrorText(126).substr(0, 57),
            "TPattern(comp): If you want take part in beta-testing BRA");
  EXPECT_EQ(TPattern::GetErrorText(1008), "TPattern(exec): GetInputString Without InputString");
  EXPECT_EQ(TPattern::GetErrorText(2000), "TPattern(misc): Bad p-code imported");
  // Codes without a text of their own share one answer. 1013 is nevertheless raised, by the
  // modifier calls in the next test.
  EXPECT_EQ(TPattern::GetErrorText(1013), "Unknown error");
  EXPECT_EQ(TPattern::GetErrorText(117), "Unknown error");
}

TEST(PatternErrors, ExecutionErrorsHaveNoPosition) {
  struct Case {
    int code;
    std::function<void(TPattern&)> action;
  };
  // The order of calls decides the code: an expression must come first (1003), then an input
  // (1005), a start of at least 1 (1006), and for ExecNext a search that succeeded (1007). A
  // paired separator of one character, of three, or of two equal ones raises 128.
  const Case cases[] = {
      {1003, [](TPattern& re) { re.Exec("a"); }},
      {1003, [](TPattern& re) { re.Compile(); }},
      {1005, [](TPattern& re) { re.SetExpression("a"); re.ExecPos(1); }},
      {1006, [](TPattern& re) { re.SetExpression("a"); re.SetInputString("a"); re.ExecPos(0); }},
      {1007, [](TPattern& re) { re.SetExpression("a"); re.ExecNext(); }},
      {1007, [](TPattern& re) { re.SetExpression("b"); re.Exec("a"); re.ExecNext(); }},
      {1005, [](TPattern& re) { re.ExpandReplacement("$1"); }},
      {1013, [](TPattern& re) { re.SetModifierFlag(7, true); }},
      {1013, [](TPattern& re) { re.GetModifierFlag(0); }},
      {128, [](TPattern& re) { re.SetLinePairedSeparator("aa"); }},
      {128, [](TPattern& re) { re.SetLinePairedSeparator("abc"); }},
      {128, [](TPattern& re) { re.SetLinePairedSeparator("a"); }},
  };
  for (const Case& c : cases) {
    TPattern re;
    EPattern e = Raised([&] { c.action(re); });
    EXPECT_EQ(e.ErrorNumber(), c.code);
    EXPECT_EQ(e.ErrorPosition(), 0);
    std::string expected = TPattern::GetErrorText(c.code);
    // Codes below 1000 get the position suffix even when there is no position to tell, so 128 ends
    // with " (pos 0)" and 1003 has no suffix.
    if (c.code < 1000) expected += " (pos 0)";
    EXPECT_EQ(std::string(e.what()), expected);
    EXPECT_EQ(re.LastError(), c.code);
  }
}

TEST(PatternErrors, EmptyExpressionFailsAtTheNextSearch) {
  TPattern re;
  re.SetExpression("a");
  EXPECT_TRUE(re.Exec("a"));
  re.SetExpression("");
  // The program compiled for "a" must not be used once the expression is empty, or this search
  // would still match.
  EXPECT_EQ(Raised([&] { re.Exec("a"); }).ErrorNumber(), 1003);
}
