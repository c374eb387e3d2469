// Command hooks, key bindings added in code, and bracket matching.
#include <string>
#include <vector>

#include "editor/highlighters/highlighter_pas.h"
#include "tests/editor/input_fixture.h"

namespace {

// A hook that logs what it sees and can claim commands.
struct Recorder {
  std::string name;
  // Not owned. Several recorders write to one log, which makes the order between them visible.
  std::vector<std::string>* log;
  bool claim = false;
  // Logs first and claims afterwards, so " handled" in an entry means that a hook called earlier
  // had claimed the command, not this one.
  void OnCommand(TCustomCodeEdit*, bool after, bool& handled, TCodeEditorCommand& command,
                 char&, const void*, void* data) {
    log->push_back(name + (after ? " after " : " before ") + std::to_string(command) +
                   (handled ? " handled" : "") + (data ? " data" : ""));
    if (claim) handled = true;
  }
  // The event is bound to this object's address, so the recorder must stay in place while
  // registered. Events made twice from one recorder compare as the same handler.
  THookedCommandEvent Event() { return THookedCommandEvent::Of<&Recorder::OnCommand>(this); }
};

class HooksTest : public InputTest {
 protected:
  std::vector<std::string> log;
  Recorder a{"a", &log};
  Recorder b{"b", &log};
};

// A handler is identified by its event, not by its data: registering a again with &tag changes
// nothing, and its log entries still show no data. The empty event is not counted either. Hooks
// run in order of registration, both before and after the command.
TEST_F(HooksTest, OrderDuplicatesAndRemoval) {
  Load("x", {1, 1});
  int tag = 0;
  edit.RegisterCommandHandler(a.Event(), nullptr);
  edit.RegisterCommandHandler(b.Event(), &tag);
  edit.RegisterCommandHandler(a.Event(), &tag);  // already there: ignored
  edit.RegisterCommandHandler(THookedCommandEvent(), nullptr);
  EXPECT_EQ(edit.HookedCommandHandlersCount(), 2);
  Run(ecRight);
  EXPECT_EQ(log, (std::vector<std::string>{"a before 2", "b before 2 data", "a after 2",
                                            "b after 2 data"}));
  Recorder never{"never", &log};
  // Removing a handler that was never registered does no harm. Once a is gone, b moves from index
  // 1 to 0, and -1 stands for not found.
  edit.UnregisterCommandHandler(never.Event(), nullptr);
  edit.UnregisterCommandHandler(a.Event(), nullptr);
  EXPECT_EQ(edit.HookedCommandHandlersCount(), 1);
  EXPECT_EQ(edit.FindHookedCmdEvent(b.Event()), 0);
  EXPECT_EQ(edit.FindHookedCmdEvent(a.Event()), -1);
}

// A claim does not cut the round short: b is still called and sees the flag. The command is then
// skipped along with the calls after it, while OnCommandProcessed still fires, with ecNone in
// place of the command.
TEST_F(HooksTest, HandledCommandStopsForEveryone) {
  Load("x", {1, 1});
  a.claim = true;
  edit.RegisterCommandHandler(a.Event(), nullptr);
  edit.RegisterCommandHandler(b.Event(), nullptr);
  std::vector<TCodeEditorCommand> processed;
  edit.OnCommandProcessed = [&](TCustomCodeEdit*, TCodeEditorCommand& command, char&,
                                const void*) { processed.push_back(command); };
  Run(ecChar, 'q');
  EXPECT_EQ(log, (std::vector<std::string>{"a before 511", "b before 511 handled"}));
  EXPECT_EQ(FromCrLf(edit.GetText()), "x");  // never executed
  EXPECT_EQ(processed, std::vector<TCodeEditorCommand>{ecNone});
}

TEST_F(HooksTest, KeyPressReachesHooksBeforeAndAfter) {
  Load("x", {1, 1});
  edit.RegisterCommandHandler(a.Event(), nullptr);
  // The key is translated to command 2 and takes the same way through the hooks as a command run
  // directly.
  Key(Qt::Key_Right);
  EXPECT_EQ(log, (std::vector<std::string>{"a before 2", "a after 2"}));
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{2, 1}));
}

TEST_F(HooksTest, AddedKeystrokeRunsItsCommand) {
  Load("x", {1, 1});
  // A null list empties the bindings, so the two-key binding below stands alone.
  edit.SetKeystrokes(nullptr);
  EXPECT_EQ(edit.Keystrokes().Count(), 0);
  edit.AddKeystroke(ecUserFirst + 5, 'K', ssCtrl, 'B', ssCtrl);
  EXPECT_THROW(edit.AddKeystroke(ecUserFirst + 6, 'K', ssCtrl, 'B', ssCtrl), ECodeKeyError);
  EXPECT_EQ(edit.Keystrokes().Count(), 1);  // the refused binding left nothing behind
  std::vector<TCodeEditorCommand> user;
  edit.OnProcessUserCommand = [&](TCustomCodeEdit*, TCodeEditorCommand& command, char&,
                                  const void*) { user.push_back(command); };
  // The first key just starts the sequence; the command runs once, when the second key completes
  // it.
  Key(Qt::Key_K, Qt::ControlModifier);
  Key(Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(user, std::vector<TCodeEditorCommand>{ecUserFirst + 5});
  edit.ApplyDefaultKeystrokes();
  EXPECT_GE(edit.Keystrokes().IndexOfCommand(ecRight), 0);
}

struct BracketCase {
  const char* text;
  TBufferCoord at;
  // {0, 0} means no partner, as real positions count from 1.
  TBufferCoord match;
};

// Nested pairs are counted: in "(a(b)c)" the bracket at 1 passes the inner pair at 3 and 5 and
// finds 7. The search runs both ways and across lines.
TEST_F(HooksTest, MatchingBrackets) {
  const std::vector<BracketCase> cases = {
      {"(a(b)c)", {1, 1}, {7, 1}}, {"(a(b)c)", {7, 1}, {1, 1}}, {"(a(b)c)", {3, 1}, {5, 1}},
      {"a<b>c", {2, 1}, {4, 1}},   {"a(b", {2, 1}, {0, 0}},     {"abc", {2, 1}, {0, 0}},
      {"{\n x\n}", {1, 3}, {1, 1}}, {"f(')')", {2, 1}, {4, 1}},  // no highlighter: no strings
  };
  for (const BracketCase& c : cases) {
    Load(c.text, {1, 1});
    EXPECT_EQ(edit.GetMatchingBracketAt(c.at), c.match) << c.text << " at " << c.at;
  }
}

TEST_F(HooksTest, BracketsInStringsAreSkipped) {
  TCodePasHighlighter pascal;
  edit.SetHighlighter(&pascal);
  Load("f(')' { ) }\n)", {2, 1});  // a string and a comment before the partner
  EXPECT_EQ(edit.GetMatchingBracketAt({2, 1}), (TBufferCoord{1, 2}));
  Load("f(')')", {2, 1});
  EXPECT_EQ(edit.GetMatchingBracketAt({2, 1}), (TBufferCoord{6, 1}));
  edit.GotoMatchingBracket();
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{6, 1}));
  std::string token;
  TCodeHighlighterAttributes* attri = nullptr;
  // Column 4 is the middle of the string, yet the whole token from column 3 is returned. Column 7
  // lies past the six characters of the line and gives false.
  ASSERT_TRUE(edit.GetHighlighterAttriAtRowCol({4, 1}, token, attri));
  EXPECT_EQ(token, "')'");
  EXPECT_EQ(attri, pascal.GetRoleAttribute(kRoleString));
  EXPECT_FALSE(edit.GetHighlighterAttriAtRowCol({7, 1}, token, attri));
  // The highlighter is a local that dies before the fixture's editor, so it has to be detached
  // first.
  edit.SetHighlighter(nullptr);
}

TEST_F(HooksTest, GotoWithoutMatchKeepsTheCaret) {
  // The open bracket at the caret has no partner, so there is nowhere to go.
  Load("a(b", {2, 1});
  edit.GotoMatchingBracket();
  EXPECT_EQ(edit.CaretXY(), (TBufferCoord{2, 1}));
}

}  // namespace
