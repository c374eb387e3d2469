/*
 * Feeds script lines to the parser and checks the resulting value, the reported messages and the
 * command recorded for the caller. The parameterized suites inherit ScriptFixture next to the
 * gtest class, so each row gets a fresh parser. The other tests mostly create one fixture and run
 * several lines on it, because variables and tag parameters outlive a line. Errors arrive through
 * OnMessage, not as exceptions or message boxes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "project/script/scriptnumbers.h"
#include "project/script/scriptparser.h"
#include "tests/support/test_env.h"

namespace {

// Not derived from a gtest class, so it can serve both as a second base of the parameterized
// suites and as a local object in plain tests.
class ScriptFixture {
 public:
  ScriptFixture() {
    // The callback captures this, so messages go to the fixture that was constructed here; a copy
    // would not collect its own.
    script.OnMessage = [this](const std::string& text) { messages.push_back(text); };
  }
  TScriptValue Eval(const std::string& line) {
    TScriptValue result;
    script.Evaluate(line, result);
    return result;
  }
  parser script;
  std::vector<std::string> messages;
};

struct ArithmeticCase {
  const char* line;
  const char* result;                // as text
  std::vector<std::string> messages;  // reported while evaluating
};
void PrintTo(const ArithmeticCase& c, std::ostream* os) { *os << c.line; }

class ScriptArithmeticTest : public testing::TestWithParam<ArithmeticCase>, public ScriptFixture {};

TEST_P(ScriptArithmeticTest, EvaluatesLine) {
  const ArithmeticCase& c = GetParam();
  EXPECT_EQ(Eval(c.line).ToText(), c.result);
  // Compares the whole list, so a repeated or additional message fails as well.
  EXPECT_EQ(messages, c.messages);
  // A failed line leaves no command for the caller to act on.
  if (!c.messages.empty()) {
    EXPECT_EQ(script.GetCommand(), "");
  }
  EXPECT_TRUE(testenv::Desktop().shown.empty()) << "the evaluator must not open a message box";
}

// Plus adds when a number meets text that reads as a number, and joins otherwise: "1" + 2 is 3,
// but "1" + "2" is 12. Minus needs a number on one side, so "6" - 2 is 4 while "6" - "2" is
// reported. An unset variable counts as 0 in a sum but is empty alone. An error does not always
// void the line: in 1 + 5 / "a" the failed division counts as 0 and the result is 1, and an
// unclosed bracket still gives its sum.
INSTANTIATE_TEST_SUITE_P(
    Formulas, ScriptArithmeticTest,
    testing::Values(
        ArithmeticCase{"1 + 2", "3", {}},
        ArithmeticCase{"2+3*4", "14", {}},
        ArithmeticCase{"(2+3)*4", "20", {}},
        ArithmeticCase{"10-4-3", "3", {}},
        ArithmeticCase{"7/2", "3,5", {}},
        ArithmeticCase{"1/3", "0,333333333333333", {}},
        ArithmeticCase{"1,5*2", "3", {}},
        ArithmeticCase{"-2+5", "3", {}},
        ArithmeticCase{"1e3+1", "1001", {}},
        ArithmeticCase{"\"x\" + 1", "x1", {}},
        ArithmeticCase{"1 + \"x\"", "1x", {}},
        ArithmeticCase{"\"1\" + 2", "3", {}},
        ArithmeticCase{"\"1\" + \"2\"", "12", {}},
        ArithmeticCase{"z + \"x\"", "0x", {}},
        ArithmeticCase{"z + 1", "1", {}},
        ArithmeticCase{"z", "", {}},
        ArithmeticCase{"\"say \\\"hi\\\"\"", "say \"hi\"", {}},
        ArithmeticCase{"\"6\" - 2", "4", {}},
        ArithmeticCase{"\"6\" * 2", "12", {}},
        ArithmeticCase{"\"6\" - \"2\"", "0", {"Bad string operation"}},
        ArithmeticCase{"-\"5\"", "-5", {}},
        ArithmeticCase{"5 - \"a\"", "0", {"Bad string operation"}},
        ArithmeticCase{"5 * \"a\"", "0", {"Bad string operation"}},
        ArithmeticCase{"1 + 5 / \"a\"", "1", {"Bad string operation"}},
        ArithmeticCase{"(1+2", "3", {"Unclosed Brackets"}},
        ArithmeticCase{"$nosuch", "0", {"Unclosed Brackets"}},
        ArithmeticCase{"1+", "0", {"Syntax error"}},
        ArithmeticCase{"", "0", {"Input error"}},
        ArithmeticCase{"\xE0", "0", {"Syntax error"}},
        ArithmeticCase{"$nosuch = 5", "0", {"Syntax error"}},
        ArithmeticCase{"1/0", "0", {"Division by zero"}},
        ArithmeticCase{"0/0", "0", {"Division by zero"}},
        ArithmeticCase{"\"a\" * 2", "0", {"'a' is not a valid floating point value"}},
        ArithmeticCase{"-\"a\"", "0", {"'a' is not a valid floating point value"}},
        ArithmeticCase{"2 ^ \"a\"", "0", {"'a' is not a valid floating point value"}},
        ArithmeticCase{"1.5", "0", {"'1.5' is not a valid floating point value"}},
        ArithmeticCase{"12abc + 1", "0", {"'12abc' is not a valid floating point value"}},
        ArithmeticCase{"10^400", "0", {"Floating point overflow"}},
        ArithmeticCase{"print 1/0", "0", {"Division by zero"}}));

struct PowerCase {
  const char* line;
  double expected;
};
void PrintTo(const PowerCase& c, std::ostream* os) { *os << c.line; }

class ScriptPowerTest : public testing::TestWithParam<PowerCase>, public ScriptFixture {};

TEST_P(ScriptPowerTest, GivesTheTruePower) {
  const TScriptValue value = Eval(GetParam().line);
  // Stops here if the line gave text, since the comparison below needs a number.
  ASSERT_TRUE(value.IsNumber()) << value.ToText();
  EXPECT_DOUBLE_EQ(value.ToNumber(), GetParam().expected);
  EXPECT_TRUE(messages.empty());
}

// Powers group from the right: 2^3^2 is 2^9 = 512. A leading minus binds tighter than the power,
// so -2^2 is (-2)^2 = 4.
INSTANTIATE_TEST_SUITE_P(
    Exponents, ScriptPowerTest,
    testing::Values(PowerCase{"2^0", 1}, PowerCase{"2^1", 2}, PowerCase{"2^3", 8},
                    PowerCase{"1,1^2", 1.1 * 1.1}, PowerCase{"0,9^5", 0.9 * 0.9 * 0.9 * 0.9 * 0.9},
                    PowerCase{"2^3^2", 512}, PowerCase{"-2^2", 4}, PowerCase{"2^-1", 0.5},
                    PowerCase{"4^0,5", 2}, PowerCase{"2^2,4", std::pow(2.0, 2.4)},
                    PowerCase{"10^-2", 0.01}, PowerCase{"1^5000", 1},
                    PowerCase{"1,0001^3000", std::pow(1.0001, 3000)}));

TEST(ScriptPower, FailuresOfThePowerAreReported) {
  ScriptFixture f;
  EXPECT_EQ(f.Eval("0^-1").ToText(), "0");
  // A negative base with a fractional exponent has no real result, so it is reported and the line
  // gives 0.
  EXPECT_EQ(f.Eval("(0-8)^0,5").ToText(), "0");
  EXPECT_EQ(f.messages,
            (std::vector<std::string>{"Division by zero", "Invalid floating point operation"}));
}

// Nesting has to be cut off by the parser itself; unlimited recursion on such lines could exhaust
// the stack and end the whole process.
TEST(ScriptEvaluator, DeepNestingEndsTheLineInsteadOfTheStack) {
  ScriptFixture f;
  EXPECT_EQ(f.Eval(std::string(5000, '(') + "1").ToText(), "0");
  std::string powers;
  // Since powers group from the right, each further one nests a level deeper, so a long chain is
  // as demanding as open brackets.
  for (int i = 0; i < 3000; ++i) powers += "1^";
  EXPECT_EQ(f.Eval(powers + "1").ToText(), "0");
  EXPECT_EQ(f.messages.back(), "Syntax error");
}

TEST(ScriptEvaluator, VariablesLiveFromLineToLine) {
  ScriptFixture f;
  EXPECT_EQ(f.Eval("a = 2").ToText(), "2");
  EXPECT_EQ(f.Eval("A ^ 3").ToText(), "8");
  f.Eval("abc = 5");
  // Variables are told apart by their first letter, ignoring case: a, abc and ADD are one
  // variable. The assignment to abc replaced the 2 with 5, which is why b + a gives x5 and a * 2 +
  // 1 gives 11 below.
  EXPECT_EQ(f.Eval("ADD").ToText(), "5");
  f.Eval("b = \"x\"");
  EXPECT_EQ(f.Eval("b + a").ToText(), "x5");
  EXPECT_EQ(f.Eval("c = a * 2 + 1").ToText(), "11");
  EXPECT_EQ(f.Eval("print c").ToText(), "11");
  EXPECT_TRUE(f.messages.empty());
}

// Without OnMessage an error must neither call an empty callback nor fall back to a message box.
// One line fails in its syntax, the other in a string operation.
TEST(ScriptEvaluator, MessagesWithoutCallbackAreDropped) {
  parser script;
  TScriptValue result;
  script.Evaluate("1+", result);
  script.Evaluate("5 - \"a\"", result);
  EXPECT_TRUE(testenv::Desktop().shown.empty());
}

// The argument is the first token after the command, not the evaluated expression: print 1+2
// records 1 but results in 3, and print -1 records just the minus sign.
struct CommandCase {
  const char* line;
  const char* command;
  const char* arg;
  const char* result;
  const char* tagParams;
};
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.line; }

class ScriptCommandTest : public testing::TestWithParam<CommandCase>, public ScriptFixture {};

TEST_P(ScriptCommandTest, RecordsCommand) {
  const CommandCase& c = GetParam();
  EXPECT_EQ(Eval(c.line).ToText(), c.result);
  EXPECT_EQ(script.GetCommand(), c.command);
  EXPECT_EQ(script.GetCommandArg(), c.arg);
  EXPECT_EQ(script.GetTagParams(), c.tagParams);
  EXPECT_TRUE(messages.empty());
}

// Lines starting with application or editor record their second word as the command. Lower-case
// print evaluates what follows, whereas PRINT is recorded but results in its own name. Tag
// parameters are the text after {$, including the closing brace. In the last row tolower comes
// later in the line and replaces print as the command, leaving the argument empty.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptCommandTest,
    testing::Values(
        CommandCase{"print 1+2", "print", "1", "3", ""},
        CommandCase{"print -1", "print", "-", "-1", ""},
        CommandCase{"include \"a.txt\"", "include", "a.txt", "a.txt", ""},
        CommandCase{"PRINT 5", "PRINT", "5", "PRINT", ""},
        CommandCase{"Print 5", "Print", "5", "Print", ""},
        CommandCase{"cls", "cls", "", "cls", ""},
        CommandCase{"exit", "exit", "", "exit", ""},
        CommandCase{"saveall", "saveall", "", "saveall", ""},
        CommandCase{"randomize", "", "", "", ""},
        CommandCase{"application savefile \"a.htm\"", "savefile", "a.htm", "a.htm", ""},
        CommandCase{"application openfile \"b.htm\"", "openfile", "b.htm", "b.htm", ""},
        CommandCase{"seltext tolower", "seltext", "tolower", "seltext", ""},
        CommandCase{"masters links", "masters", "links", "masters", ""},
        CommandCase{"masters table", "masters", "table", "masters", ""},
        CommandCase{"editor findtext \"abc\"", "findtext", "abc", "abc", ""},
        CommandCase{"editor movecaretx -3", "movecaretx", "-", "-3", ""},
        CommandCase{"editor movecarety 2*2", "movecarety", "2", "4", ""},
        CommandCase{"editor maketag b {$class=x}", "maketag", "b", "", "class=x}"},
        CommandCase{"editor maketag \"<b>\" {$1,0}", "maketag", "<b>", "<b>", "1,0}"},
        CommandCase{"print \"x\" + tolower", "tolower", "", "xtolower", ""}));

TEST(ScriptCommands, MaketagWithoutParametersIsASyntaxError) {
  ScriptFixture f;
  // A complete line comes first, so that there are parameters the failing line could lose.
  f.Eval("editor maketag \"<b>\" {$1,0}");
  EXPECT_EQ(f.Eval("editor maketag b").ToText(), "0");
  EXPECT_EQ(f.messages, std::vector<std::string>{"Syntax error"});
  EXPECT_EQ(f.script.GetCommand(), "");
  // The parameters of the last maketag line stay.
  EXPECT_EQ(f.script.GetTagParams(), "1,0}");
}

// State left by the first run must not leak into the second: the parameters are replaced, not
// appended to the earlier ones.
TEST(ScriptCommands, SecondEvaluationGivesTheSameValue) {
  ScriptFixture f;
  const std::string line = "editor maketag \"<i>\" {$2,1}";
  EXPECT_EQ(f.Eval(line).ToText(), "<i>");
  EXPECT_EQ(f.Eval(line).ToText(), "<i>");
  EXPECT_EQ(f.script.GetTagParams(), "2,1}");
}

}  // namespace
