// Search and replace through the editor: ranges, prompts, replace-all and its undo step.
#include <deque>
#include <memory>
#include <vector>

#include "editor/search/editsearch.h"
#include "tests/editor/editing_fixture.h"

namespace {

// Runs searches and replacements through the editor and checks the text, caret, selection,
// returned count and number of prompts. A row of the table gives the start state, the search and
// the answers to the prompts; the fixture's handler takes those answers from a queue while
// SearchAndReplace runs. Two further tests undo a replace-all and call the search after its engine
// has been destroyed.
struct SearchCase {
  const char* name;
  const char* text;
  TBufferCoord caret;
  TBufferCoord begin;  // selection from begin to the caret when set
  TCodeSelectionMode mode;
  const char* search;
  const char* replace;
  TCodeEditSearchFlags options;
  std::vector<TCodeReplaceAction> answers;  // given in turn to the prompts
  EditState after;
  // Matches found, not replacements made: the cancel row expects 1 though its text stays as it
  // was.
  int count;
  int asked;
};

class SearchAndReplaceTest : public EditingFixture {
 protected:
  SearchAndReplaceTest() {
    edit.SetSearchEngine(&engine);
    edit.OnReplaceText = [this](TCustomCodeEdit*, const std::string&, const std::string&, int, int,
                                TCodeReplaceAction& action) {
      ++asked;
      // With no answer left the action keeps the value the editor passed in.
      if (answers.empty()) return;
      action = answers.front();
      answers.pop_front();
    };
  }
  // Destroyed before the base fixture's editor, which can cope because it lets go of an engine
  // that is freed, as the last test checks.
  TCodeEditSearch engine;
  std::deque<TCodeReplaceAction> answers;
  int asked = 0;
};

TEST_F(SearchAndReplaceTest, Table) {
  const std::vector<SearchCase> cases = {
      {"first match forwards",
       "xxabyab",
       {1, 1},
       {},
       smNormal,
       "ab",
       "",
       0,
       {},
       {"xxabyab", {5, 1}, {3, 1}, {5, 1}},
       1,
       0},
      {"backwards ends at the caret",
       "ab ab ab",
       {5, 1},
       {},
       smNormal,
       "ab",
       "",
       sfBackwards,
       {},
       {"ab ab ab", {1, 1}, {1, 1}, {3, 1}},
       1,
       0},
      {"from the caret onwards",
       "a\na\na",
       {1, 2},
       {},
       smNormal,
       "a",
       "b",
       sfReplaceAll,
       {},
       {"a\nb\nb", {2, 3}, {2, 3}, {2, 3}},
       2,
       0},
      {"replace all",
       "a a a",
       {1, 1},
       {},
       smNormal,
       "a",
       "bb",
       sfReplaceAll,
       {},
       {"bb bb bb", {9, 1}, {9, 1}, {9, 1}},
       3,
       0},
      {"replace one",
       "ab ab",
       {1, 1},
       {},
       smNormal,
       "ab",
       "X",
       sfReplace,
       {},
       {"X ab", {2, 1}, {2, 1}, {5, 1}},
       1,
       0},  // the rest of the range stays selected
      {"column selection only",
       "xabx\nabxx\nxxab",
       {4, 3},
       {2, 1},
       smColumn,
       "ab",
       "Z",
       sfSelectedOnly | sfReplaceAll,
       {},
       {"xZx\nabxx\nxxab", {3, 1}, {3, 1}, {3, 1}},
       1,
       0},
      {"skip then replace all",
       "a a a",
       {1, 1},
       {},
       smNormal,
       "a",
       "bb",
       sfReplaceAll | sfPrompt,
       {raSkip, raReplaceAll},
       {"a bb bb", {8, 1}, {8, 1}, {8, 1}},
       3,
       2},
      {"skip after a longer replacement",
       "a a a",
       {1, 1},
       {},
       smNormal,
       "a",
       "bb",
       sfReplaceAll | sfPrompt,
       {raReplace, raSkip, raReplace},
       {"bb a bb", {8, 1}, {8, 1}, {8, 1}},
       3,
       3},
      {"cancel",
       "a a",
       {1, 1},
       {},
       smNormal,
       "a",
       "b",
       sfReplaceAll | sfPrompt,
       {raCancel},
       {"a a", {2, 1}, {1, 1}, {2, 1}},
       1,
       1},
      {"find dialog: match case, whole word, entire scope",
       "Cat cat concat",
       {15, 1},
       {},
       smNormal,
       "cat",
       "",
       TCodeEditSearchFlags(1 + 2 + 8),
       {},
       {"Cat cat concat", {8, 1}, {5, 1}, {8, 1}},
       1,
       0},
      {"nothing found",
       "abc",
       {1, 1},
       {},
       smNormal,
       "x",
       "y",
       sfReplaceAll,
       {},
       {"abc", {1, 1}, {1, 1}, {1, 1}},
       0,
       0},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The mode is set before Load makes the selection, so the selection is made in the mode under
    // test.
    edit.SetSelectionMode(c.mode);
    Load(c.text, c.caret, c.begin);
    // Assigning drops answers that a former row left unused.
    answers.assign(c.answers.begin(), c.answers.end());
    asked = 0;
    EXPECT_EQ(edit.SearchAndReplace(c.search, c.replace, c.options), c.count);
    EXPECT_EQ(State(), c.after);
    EXPECT_EQ(asked, c.asked);
  }
}

TEST_F(SearchAndReplaceTest, ReplaceAllIsOneUndoStep) {
  Load("a a a\na", {1, 1});
  EXPECT_EQ(edit.SearchAndReplace("a", "bb", sfReplaceAll), 4);
  EXPECT_EQ(FromCrLf(edit.GetText()), "bb bb bb\nbb");
  // A lock left above zero would mean that the replacing began an update it did not end.
  EXPECT_EQ(edit.PaintLock(), 0);
  edit.Undo();
  EXPECT_EQ(FromCrLf(edit.GetText()), "a a a\na");
}

TEST_F(SearchAndReplaceTest, WithoutEngineRaisesBeforeAnything) {
  Load("abc", {1, 1});
  auto other = std::make_unique<TCodeEditSearch>();
  edit.SetSearchEngine(other.get());
  other.reset();  // the owner frees it: the editor forgets it
  EXPECT_EQ(edit.SearchEngine(), nullptr);
  // An empty search text raises too, so a missing engine is an error whatever is searched for.
  EXPECT_THROW(edit.SearchAndReplace("", "", 0), ECodeEditError);
  EXPECT_THROW(edit.SearchAndReplace("b", "x", sfReplaceAll), ECodeEditError);
  EXPECT_EQ(FromCrLf(edit.GetText()), "abc");
}

}  // namespace
