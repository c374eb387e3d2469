// What bounds a search: the step budget of a match attempt, the cancel flag, and the checks of the
// input left against what a repetition needs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "tests/editor/pattern_test_util.h"

using patterntest::Raised;
using patterntest::Repeated;

namespace {

// n words separated by spaces.
std::string Words(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? " word" : "word") + std::to_string(i);
  return out;
}

// "pos:len" of the first match, "none", or "error N".
std::string Outcome(TPattern& re, const std::string& input) {
  try {
    if (!re.Exec(input)) return "none";
    return std::to_string(re.GetGroupStart(0)) + ":" + std::to_string(re.GetGroupLength(0));
  } catch (const EPattern& e) {
    return "error " + std::to_string(e.ErrorNumber());
  }
}

const std::string kBudget = "error " + std::to_string(TPattern::kStepBudgetError);
const std::string kCancelled = "error " + std::to_string(TPattern::kCancelledError);

}  // namespace

// Patterns that would backtrack for hours end with the budget's error; where the input is too
// short for what a repetition needs, or lacks a literal every match holds after the place a
// match could start, the search ends at once without a match.
TEST(PatternLimits, PathologicalPatternsEndWithinTheBudget) {
  struct Case {
    const char* pattern;
    std::string input;
    std::string outcome;
  };
  const std::string megabyte(1 << 20, 'a');
  const std::string hundredKb(100 * 1024, 'a');
  const Case cases[] = {
      {"(\\w+\\s?)+$", Words(28) + "!", kBudget},
      {"^(\\w+\\s?)*$", Words(40) + "!", kBudget},
      {"(a+)+b", std::string(40, 'a') + "c ab", kBudget},
      {"(a|a)+b", std::string(40, 'a') + "c ab", kBudget},
      {"(x+x+)+y", std::string(40, 'x') + "z xy", kBudget},
      {"(a+)+b", "b" + std::string(40, 'a'), "none"},
      {"(x+x+)+y", std::string(40, 'x') + "y", "1:41"},
      {"(?i)(x+x+)+й", std::string(40, 'x') + "z Й", "none"},
      {"(?i)(x+x+)+й", std::string(40, 'X') + "Й", "1:42"},
      {"a{99999999}", megabyte, "none"},
      {"((a{100}){100}){100}", hundredKb, "none"},
      {"((a{100}){100}){10}", hundredKb, "1:100000"},
      {"(ab){300000}", Repeated("ab", 200000), "none"},
  };
  for (const Case& c : cases) {
    TPattern re;
    re.SetExpression(c.pattern);
    EXPECT_EQ(Outcome(re, c.input), c.outcome) << c.pattern;
  }
}

// Past the last place of a literal every match holds, no match is tried: the later searches of
// the input end at once.
TEST(PatternLimits, SearchesEndAfterTheLastRequiredLiteral) {
  TPattern re;
  re.SetExpression("(a+)+b");
  EXPECT_EQ(patterntest::AllMatches(re, "ab aab" + std::string(40, 'a')), "1:2 4:3");
  re.SetInputString(std::string(40, 'a') + "c ab");
  EXPECT_TRUE(re.ExecPos(42));
  // What a search from further on found out does not hide an earlier match.
  re.SetInputString("aab" + std::string(40, 'a'));
  EXPECT_FALSE(re.ExecPos(3));
  EXPECT_TRUE(re.ExecPos(1));
  EXPECT_EQ(re.GetGroupLength(0), 3);
  EXPECT_EQ(Outcome(re, std::string(40, 'a') + "c ab"), kBudget);
}

TEST(PatternLimits, BudgetErrorLeavesTheObjectUsable) {
  TPattern re;
  re.SetExpression("(a+)+b");
  EPattern e = Raised([&] { re.Exec(std::string(40, 'a') + "c ab"); });
  EXPECT_EQ(e.ErrorNumber(), TPattern::kStepBudgetError);
  EXPECT_EQ(e.ErrorPosition(), 0);
  EXPECT_EQ(std::string(e.what()), "TPattern(exec): Step Budget Exhausted");
  EXPECT_EQ(re.LastError(), TPattern::kStepBudgetError);
  EXPECT_EQ(re.GetGroupStart(0), -1);
  EXPECT_EQ(re.GetGroupStart(1), -1);
  EXPECT_EQ(Outcome(re, "aab"), "1:3");
}

TEST(PatternLimits, StepBudgetIsSettable) {
  TPattern re;
  EXPECT_EQ(re.StepBudget(), TPattern::kDefaultStepBudget);
  re.SetExpression("(ab)*c");
  const std::string input = Repeated("ab", 1000) + "c";
  re.SetStepBudget(1000);
  EXPECT_EQ(Outcome(re, input), kBudget);
  re.SetStepBudget(100000);
  EXPECT_EQ(Outcome(re, input), "1:2001");
  re.SetStepBudget(0);
  EXPECT_EQ(re.StepBudget(), 1);
}

// The budget covers every position one search tries: no attempt alone comes near it, yet the
// search that fails at each of thousands of positions is stopped with the budget's error rather
// than reporting no match. The next search starts with the whole budget again.
TEST(PatternLimits, BudgetCoversTheWholeSearch) {
  const int n = 5000;  // each attempt scans the rest of the a's: about n * n steps in all
  TPattern re;
  re.SetStepBudget(1'000'000);
  re.SetExpression("a[\\s\\S]*?\\d");
  EXPECT_EQ(Outcome(re, std::string(n, 'a') + "1"), "1:5001");
  re.SetInputString(std::string(n, 'a') + "!");
  EPattern e = Raised([&] { re.ExecPos(1); });
  EXPECT_EQ(e.ErrorNumber(), TPattern::kStepBudgetError);
  EXPECT_EQ(re.GetGroupStart(0), -1);
  EXPECT_FALSE(re.ExecPos(n - 50));
  re.SetExpression("\\wc");  // no literal to jump to: every position is tried
  re.SetStepBudget(20);
  EXPECT_EQ(Outcome(re, std::string(10000, 'a') + "bc"), kBudget);
  re.SetStepBudget(100000);
  EXPECT_EQ(Outcome(re, std::string(10000, 'a') + "bc"), "10001:2");
}

TEST(PatternLimits, CancelFlagEndsTheSearch) {
  std::atomic<bool> cancel{true};
  TPattern re;
  re.SetCancelFlag(&cancel);
  re.SetStepBudget(INT64_MAX);
  re.SetExpression("(a+)+b");
  // Looked at while one attempt runs, and between attempts.
  EXPECT_EQ(Outcome(re, std::string(40, 'a') + "c ab"), kCancelled);
  re.SetExpression("\\w{3}c");
  EXPECT_EQ(Outcome(re, std::string(5000, 'a') + "c"), kCancelled);
  EXPECT_EQ(std::string(TPattern::GetErrorText(TPattern::kCancelledError)),
            "TPattern(exec): Search Cancelled");
  cancel = false;
  EXPECT_EQ(Outcome(re, std::string(5000, 'a') + "c"), "4998:4");
  re.SetCancelFlag(nullptr);
  cancel = true;
  EXPECT_EQ(Outcome(re, std::string(5000, 'a') + "c"), "4998:4");
}

TEST(PatternLimits, AnotherThreadCancelsARunningSearch) {
  std::atomic<bool> cancel{false};
  TPattern re;
  re.SetCancelFlag(&cancel);
  re.SetStepBudget(2'000'000'000);  // a bound should the flag be missed
  re.SetExpression("(a+)+b");
  std::string outcome;
  std::thread search([&] { outcome = Outcome(re, std::string(60, 'a') + "c ab"); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  cancel = true;
  search.join();
  EXPECT_EQ(outcome, kCancelled);
}
