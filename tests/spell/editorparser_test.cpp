/*
 * Drives the parser that feeds a code editor's text to the spelling engine, first by itself and
 * then in whole checker runs. The engine pulls words through the parser, which reads characters,
 * moves across lines and selects or replaces the current word in the editor. Parser positions
 * count columns and lines from zero, while the editor's caret counts both from one. The run tests
 * create the parser with new because the run takes it over; the other tests own theirs.
 */
#include <gtest/gtest.h>

#include <memory>

#include "editor/control/codeedit.h"
#include "platform/desktop/desktop.h"
#include "spell/checker/spellcheckerbase.h"
#include "spell/engine/parsingengine.h"
#include "spell/parsers/editorparser.h"
#include "tests/spell/spell_fixture.h"
#include "tests/support/test_env.h"

namespace {

using List = std::vector<std::string>;

// An empty string from NextWord marks the end of the scope, so the loop needs no count.
List Words(TControlParser* parser, int scope = chkWholeText) {
  TMainParsingEngine engine;
  engine.Initialize(parser, scope);
  List words;
  for (std::string w = engine.NextWord(); !w.empty(); w = engine.NextWord()) words.push_back(w);
  return words;
}

// The editor is declared before the parser, so it is destroyed after the parser that was
// initialized with its address.
struct Fixture {
  explicit Fixture(const std::string& text) {
    editor.SetText(text);
    parser.Initialize(&editor);
  }
  TCodeEdit editor;
  TMyControlParser parser;
};

}  // namespace

TEST(EditorParserTest, WalksLinesWithOneLineEndBetweenThem) {
  Fixture one("one two");
  EXPECT_EQ(Words(&one.parser), (List{"one", "two"}));
  // Column 7 is just past the last letter of the seven-character line: the parser reads a zero
  // character there and cannot move on.
  one.parser.SetPosition(7, 0, TControlParser::pkCursor);
  EXPECT_EQ(one.parser.GetChar(), '\0');
  EXPECT_FALSE(one.parser.MoveNext());

  Fixture empty("");
  EXPECT_EQ(empty.parser.GetChar(), '\0');
  EXPECT_FALSE(empty.parser.MoveNext());
  EXPECT_EQ(Words(&empty.parser), List{});

  Fixture lines("ab\r\n\r\ncd");
  EXPECT_EQ(Words(&lines.parser), (List{"ab", "cd"}));
  // Back from the first column of line 3 onto the empty line 2, then onto "b".
  lines.parser.SetPosition(0, 2, TControlParser::pkCursor);
  EXPECT_TRUE(lines.parser.MovePrevious());
  EXPECT_EQ(lines.parser.GetChar(), '\0');
  EXPECT_TRUE(lines.parser.MovePrevious());
  EXPECT_EQ(lines.parser.GetChar(), 'b');
  int x = 0, y = 0;
  lines.parser.GetPosition(x, y);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 0);
}

TEST(EditorParserTest, ChecksASelectionOnly) {
  Fixture f("one two\r\nthree four");
  f.editor.SetCaretAndSelection({5, 1}, {5, 1}, {6, 2});  // "two" .. "three"
  EXPECT_EQ(Words(&f.parser, chkSelection), (List{"two", "three"}));
}

TEST(EditorParserTest, SelectsReplacesAndRestoresTheCaret) {
  Fixture f("say teh's name\r\nnext");
  f.editor.SetCaretXY({3, 2});
  int cx = 0, cy = 0;
  f.parser.GetCursorPosition(cx, cy);
  EXPECT_EQ(cx, 2);
  EXPECT_EQ(cy, 1);
  TMainParsingEngine engine;
  engine.Initialize(&f.parser, chkWholeText);
  EXPECT_EQ(engine.NextWord(), "say");
  EXPECT_EQ(engine.NextWord(), "teh's");
  // Selects backwards from the parser's position, which NextWord left behind the word; 5 is the
  // length of teh's.
  f.parser.SelectWord(5);
  EXPECT_EQ(f.editor.GetSelText(), "teh's");
  QRect word = f.parser.GetWordScreenRect();
  EXPECT_GT(word.width(), 0);
  EXPECT_GT(word.height(), 0);
  f.parser.ReplaceWord("the", 0);
  EXPECT_EQ(f.editor.GetText(), "say the name\r\nnext");
  // The line is now two characters shorter, and the engine still has to go on right after the
  // replacement.
  EXPECT_EQ(engine.NextWord(), "name");
  // One undo step per replacement.
  f.editor.Undo();
  EXPECT_EQ(f.editor.GetText(), "say teh's name\r\nnext");
  // Back to the caret the run started from, with nothing selected.
  f.parser.SetPosition(cx, cy, TControlParser::pkCursor);
  // A length of zero leaves a caret without a selection; the parser's (2, 1) is the editor's (3,
  // 2) again.
  f.parser.SelectWord(0);
  EXPECT_EQ(f.editor.CaretX(), 3);
  EXPECT_EQ(f.editor.CaretY(), 2);
  EXPECT_EQ(f.editor.GetSelText(), "");
}

TEST(EditorParserTest, AGoneEditorReadsAsNoTextAndIsReported) {
  auto editor = std::make_unique<TCodeEdit>();
  editor->SetText("some text");
  TMyControlParser parser;
  parser.Initialize(editor.get());
  bool gone = false;
  parser.onEditorGone = [&] { gone = true; };
  editor.reset();
  EXPECT_TRUE(gone);
  EXPECT_EQ(parser.Editor(), nullptr);
  EXPECT_EQ(parser.GetChar(), '\0');
  EXPECT_FALSE(parser.MoveNext());
  // Without an editor these calls must return quietly, and the word rectangle becomes the
  // NoWindowRect value.
  parser.SelectWord(2);
  parser.ReplaceWord("x", 0);
  EXPECT_EQ(parser.GetWordScreenRect(), TControlParser::NoWindowRect());
}

// Runs over the editor with a scripted user.
class EditorRunTest : public testing::Test {
 protected:
  void SetUp() override { spelltest::SetUpChecker(checker, testenv::FreshDir("editorrun")); }

  TSpellCheckerBase checker;
  TCodeEdit editor;
};

TEST_F(EditorRunTest, ASelectionFirstThenTheRestWhenTheUserAgrees) {
  // After the selection the run asks whether to go on. On yes it continues with ddd to the end,
  // then wraps round to aaa before the selection; on no it stops after ccc.
  for (int answer : {desktop::mrYes, desktop::mrNo}) {
    SCOPED_TRACE(answer);
    editor.SetText("aaa bbb ccc\r\nddd");
    editor.SetCaretAndSelection({5, 1}, {5, 1}, {12, 1});  // "bbb ccc"
    auto* parser = new TMyControlParser;                   // the run frees it
    parser->Initialize(&editor);
    testenv::Desktop().answers.push_back(answer);
    spelltest::ScriptedUser user(checker, {"ignore", "ignore", "ignore", "ignore"});
    checker.CheckParser(parser, chkSelectionThenRest);
    EXPECT_EQ(user.prompts,
              answer == desktop::mrYes ? (List{"bbb", "ccc", "ddd", "aaa"}) : (List{"bbb", "ccc"}));
    EXPECT_FALSE(checker.Checking());
  }
}

TEST_F(EditorRunTest, ResumingStartsAtTheCaretWhenTheUserMovedBack) {
  for (bool fromLast : {true, false}) {
    SCOPED_TRACE(fromLast);
    editor.SetText("aaa the cat zork mat qux");
    auto* parser = new TMyControlParser;  // the run frees it
    parser->Initialize(&editor);
    checker.resumeFromLastPosition = fromLast;
    // Lets CheckParser return at a prompt instead of waiting for the answer, so that the test can
    // move the caret in between.
    checker.synchronousCheck = false;
    List prompts;
    checker.onPromptWord = [&](TSpellCheckerBase*, const std::string& w, bool) {
      prompts.push_back(w);
    };
    checker.CheckParser(parser, chkWholeText);
    checker.IgnoreCommand();  // aaa
    ASSERT_EQ(prompts, (List{"aaa", "zork"}));
    // The user leaves the dialog, clicks into "cat" and comes back; or further on, into "mat".
    editor.SetCaretXY({10, 1});
    checker.ResumeCheck();
    EXPECT_EQ(prompts.back(), "zork");  // cat is known: zork is asked again
    editor.SetCaretXY({19, 1});
    checker.ResumeCheck();
    // From the last position the run stays at zork; otherwise it goes on from the caret.
    EXPECT_EQ(prompts.back(), fromLast ? "zork" : "qux");
    // Ends the pending run, so that the next round starts with its own parser and prompt list.
    checker.StopCheck(true);
  }
}
