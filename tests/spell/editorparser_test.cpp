#include "spell/parsers/editorparser.h"

#include <gtest/gtest.h>

#include <memory>

#include "editor/codeedit.h"
#include "spell/engine/parsingengine.h"

namespace {

using List = std::vector<std::string>;

List Words(TControlParser* parser, int scope = chkWholeText) {
  TMainParsingEngine engine;
  engine.Initialize(parser, scope);
  List words;
  for (std::string w = engine.NextWord(); !w.empty(); w = engine.NextWord()) words.push_back(w);
  return words;
}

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
  f.parser.SelectWord(5);
  EXPECT_EQ(f.editor.GetSelText(), "teh's");
  QRect word = f.parser.GetWordScreenRect();
  EXPECT_GT(word.width(), 0);
  EXPECT_GT(word.height(), 0);
  f.parser.ReplaceWord("the", 0);
  EXPECT_EQ(f.editor.GetText(), "say the name\r\nnext");
  EXPECT_EQ(engine.NextWord(), "name");
  // One undo step per replacement.
  f.editor.Undo();
  EXPECT_EQ(f.editor.GetText(), "say teh's name\r\nnext");
  // Back to the caret the run started from, with nothing selected.
  f.parser.SetPosition(cx, cy, TControlParser::pkCursor);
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
  parser.SelectWord(2);
  parser.ReplaceWord("x", 0);
  EXPECT_EQ(parser.GetWordScreenRect(), TControlParser::NoWindowRect());
}
