/*
 * Runs the spell checker over strings with a scripted user and compares the words it prompts for
 * and the text it leaves. In the simple tests CheckText does the whole run: each prompt takes the
 * next step of the script, and changes go straight into the string. The others create a
 * TStringParser on a string, hand it to CheckParser or CountWords and watch the checker through
 * its callbacks. The parser works on the caller's string by address, so that string must outlive
 * the run.
 */
#include <gtest/gtest.h>

#include "spell/checker/spellcheckerbase.h"
#include "spell/parsers/stringparser.h"
#include "tests/spell/spell_fixture.h"
#include "tests/support/test_env.h"

namespace {

using List = std::vector<std::string>;

class CheckRunTest : public testing::Test {
 protected:
  void SetUp() override { spelltest::SetUpChecker(checker, testenv::FreshDir("run")); }

  TSpellCheckerBase checker;
};

}  // namespace

TEST_F(CheckRunTest, PromptsAndCommandsLeaveTheExpectedText) {
  // Steps are the answers in order, with the new word after the colon for "change" and "all".
  // Prompts are the words asked about, where a leading "=" marks a repeated word. In the first
  // undo case teh is changed, zork is answered with undo, and then both are asked again and
  // ignored, which makes four prompts.
  struct Case {
    const char* text;
    List steps;
    List prompts;
    const char* result;
  };
  const Case cases[] = {
      // Repeated words: one blank prompts; two blanks or a line break do not.
      {"the the cat", {"delete"}, {"=the the"}, "the cat"},
      {"the the cat", {"ignore"}, {"=the the"}, "the the cat"},
      {"the  the cat", {}, {}, "the  the cat"},
      {"the\r\nthe cat", {}, {}, "the\r\nthe cat"},
      {"bathe the cat", {}, {"bathe"}, "bathe the cat"},
      // Change, and the replacement is read again.
      {"teh cat", {"change:the"}, {"teh"}, "the cat"},
      {"teh cat", {"change:tha", "change:the"}, {"teh", "tha"}, "the cat"},
      // A possessive only selects and changes the whole word.
      {"the cat's mat", {}, {}, "the cat's mat"},
      {"teh's mat", {"change:the"}, {"teh's"}, "the mat"},
      // Undo puts the text back and asks again.
      {"teh cat zork",
       {"change:the", "undo", "ignore", "ignore"},
       {"teh", "zork", "teh", "zork"},
       "teh cat zork"},
      {"the the cat zork",
       {"delete", "undo", "ignore", "ignore"},
       {"=the the", "zork", "=the the", "zork"},
       "the the cat zork"},
      // Ignore All and Change All hold for the rest of the run.
      {"zork a zork", {"ignoreall"}, {"zork"}, "zork a zork"},
      {"teh a teh", {"all:the"}, {"teh"}, "the a the"},
      // Cancel stops at once.
      {"zork qux", {"cancel"}, {"zork"}, "zork qux"},
      // An upper-case word and a mistake in Russian.
      {"HELLO world", {}, {}, "HELLO world"},
      {"молоко кота", {"change:кот"}, {"кота"}, "молоко кот"},
  };
  // Each row gets its own checker because Change All outlives a run: with a shared one, the
  // all:the row would correct teh silently in any row added after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TSpellCheckerBase fresh;
    spelltest::SetUpChecker(fresh, testenv::FreshDir("case"));
    std::string text = c.text;
    EXPECT_EQ(spelltest::CheckText(fresh, text, c.steps), c.prompts);
    EXPECT_EQ(text, c.result);
  }
}

// The second run has no steps, so both replacements of teh can only come from the Change All given
// in the first.
TEST_F(CheckRunTest, ChangeAllHoldsInLaterRunsOfTheProgram) {
  std::string first = "teh cat";
  spelltest::CheckText(checker, first, {"all:the"});
  std::string later = "a teh mat teh";
  EXPECT_EQ(spelltest::CheckText(checker, later, {}), List{});
  EXPECT_EQ(later, "a the mat the");
}

TEST_F(CheckRunTest, UndoTakesBackAutomaticCorrectionsWithTheCommandBefore) {
  checker.useAutoCorrectFirst = true;
  checker.InternalList().AddAutoCorrect("mat", "rug");
  std::string text = "zork mat qux";
  List undoActions;
  // The callback fires in more than one state; keeping a single state lists each undone record
  // once.
  checker.onParserUndoLast = [&](TSpellCheckerBase*, int state, TSpellAction action, int) {
    if (state == 2) undoActions.push_back(std::to_string(action));
  };
  // The undo at qux turns rug back into mat and reopens zork. After the second Ignore the
  // automatic change is made again, so the text still ends with rug.
  EXPECT_EQ(spelltest::CheckText(checker, text, {"ignore", "undo", "ignore", "ignore"}),
            (List{"zork", "qux", "zork", "qux"}));
  EXPECT_EQ(text, "zork rug qux");
  // The automatic change, then the Ignore before it.
  EXPECT_EQ(undoActions, (List{std::to_string(saChange), std::to_string(saIgnore)}));
}

// A limit of 0 keeps no records, 1 keeps just the latest, and -1 sets no limit, so all three
// Ignores are kept.
TEST_F(CheckRunTest, MaxUndoLimitsTheRecords) {
  for (int maxUndo : {0, 1, -1}) {
    checker.maxUndo = maxUndo;
    std::string text = "aaa bbb ccc ddd";
    size_t seen = 0;
    bool couldUndo = false;
    // Set anew in each pass, since it refers to that pass's local variables. It reads the list
    // only after an Ignore is done, and the value from the third Ignore is the one that remains.
    checker.onParserIgnoreWord = [&](TSpellCheckerBase* c, bool before, int) {
      if (!before) {
        seen = c->UndoList().size();
        couldUndo = c->CanUndo();
      }
    };
    spelltest::CheckText(checker, text, {"ignore", "ignore", "ignore"});
    EXPECT_EQ(couldUndo, maxUndo != 0) << maxUndo;
    EXPECT_EQ(seen, maxUndo == -1 ? 3u : static_cast<size_t>(maxUndo)) << maxUndo;
  }
}

// Without a run the three commands must do nothing. While one is open, a second parser must not
// replace the first or cause a prompt of its own.
TEST_F(CheckRunTest, CommandsOutsideARunAndASecondRunAreRefused) {
  checker.IgnoreCommand();
  checker.ChangeCommand("x");
  checker.CancelCommand();
  EXPECT_FALSE(checker.Checking());

  // Lets CheckParser return while a prompt is still waiting, which keeps the run open for the
  // second call.
  checker.synchronousCheck = false;
  std::string text = "zork qux";
  spelltest::ScriptedUser user(checker, {});
  auto* parser = new TStringParser;
  parser->Initialize(&text);
  // Records the word but gives no answer, so the run stays at zork and never reaches qux.
  checker.onPromptWord = [&](TSpellCheckerBase*, const std::string& w, bool) {
    user.prompts.push_back(w);
  };
  checker.CheckParser(parser, chkWholeText);
  ASSERT_TRUE(checker.Checking());
  std::string other = "other";
  auto* second = new TStringParser;
  second->Initialize(&other);
  checker.CheckParser(second, chkWholeText);  // refused and freed
  EXPECT_EQ(checker.CurrentParser(), parser);
  checker.StopCheck(true);
  EXPECT_FALSE(checker.Checking());
  EXPECT_EQ(user.prompts, List{"zork"});
}

TEST_F(CheckRunTest, SelectionThenRestChecksFromTheCaretThenTheBeginning) {
  std::string text = "aaa bbb ccc";
  spelltest::ScriptedUser user(checker, {"ignore", "ignore", "ignore"});
  auto* parser = new TStringParser;
  parser->Initialize(&text);
  // The position must be set before the run starts. The word around the caret is checked whole,
  // then the rest, then the part before it; the run ends there without asking for bbb twice.
  parser->SetPosition(6, 0, TControlParser::pkCursor);  // inside bbb
  checker.CheckParser(parser, chkSelectionThenRest);
  EXPECT_EQ(user.prompts, (List{"bbb", "ccc", "aaa"}));
  EXPECT_FALSE(checker.Checking());
}

TEST_F(CheckRunTest, CountsWordsAndErrors) {
  EXPECT_EQ(checker.CountStringWords("the cat, sat on the mat."), 6);
  EXPECT_EQ(checker.CountStringWords(""), 0);
  std::string text = "the the zork cat";
  auto* parser = new TStringParser;
  parser->Initialize(&text);
  bool hasErrors = false;
  int errors = 0, words = 0;
  checker.CountWords(parser, chkWholeText, true, false, hasErrors, errors, words);
  EXPECT_EQ(words, 4);
  EXPECT_EQ(errors, 2);  // the repeated "the" and "zork"
  EXPECT_TRUE(hasErrors);
  parser = new TStringParser;
  parser->Initialize(&text);
  // The variable still holds 4 from the call before, so the 0 also shows that the count is reset.
  checker.CountWords(parser, chkFromCaret, true, false, hasErrors, errors, words);
  EXPECT_EQ(words, 0);  // only the selection and the whole text are counted
}
