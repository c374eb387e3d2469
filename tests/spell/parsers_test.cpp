/*
 * Runs one set of expectations over four text sources, then checks details of the string and
 * widget parsers alone. A factory builds a Source that owns both the text and the parser bound to
 * it, and TMainParsingEngine draws words from that parser. Engine and parser share the reading
 * position: SelectWord takes the byte length of the word NextWord has just returned, so it and the
 * ReplaceWord or IgnoreWord after it must come before the next NextWord. Text() reads the result
 * back from the source, not from the parser.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextEdit>
#include <functional>
#include <memory>

#include "editor/control/codeedit.h"
#include "platform/text/wintext.h"
#include "spell/engine/parsingengine.h"
#include "spell/parsers/editorparser.h"
#include "spell/parsers/stringparser.h"
#include "spell/parsers/widgetparser.h"

namespace {

// One text source behind a parser: a string or a text widget.
struct Source {
  virtual ~Source() = default;
  virtual TControlParser* Parser() = 0;
  virtual std::string Text() = 0;
};

// The parser is given the address of the text member, so an object must stay where it was built;
// the factories hand it out by unique_ptr. Replacements show up in text itself.
struct StringSource : Source {
  explicit StringSource(const std::string& t) : text(t) { parser.Initialize(&text); }
  TControlParser* Parser() override { return &parser; }
  std::string Text() override { return text; }
  std::string text;
  TStringParser parser;
};

template <class Widget>
struct WidgetSource : Source {
  explicit WidgetSource(const std::string& t) {
    widget.setPlainText(wintext::ToQt(t));
    parser.Initialize(&widget);
  }
  TControlParser* Parser() override { return &parser; }
  std::string Text() override { return wintext::FromQt(widget.toPlainText()); }
  Widget widget;
  TWinAPIControlParser parser;
};

struct EditorSource : Source {
  explicit EditorSource(const std::string& t) {
    editor.SetText(t);
    parser.Initialize(&editor);
  }
  TControlParser* Parser() override { return &parser; }
  std::string Text() override { return editor.GetText(); }
  TCodeEdit editor;
  TMyControlParser parser;
};

using Factory = std::function<std::unique_ptr<Source>(const std::string&)>;

// An empty string from NextWord marks the end. chkWholeText starts from the beginning wherever the
// parser stood: the contract test reads "one" again after "three".
std::vector<std::string> Words(TControlParser* parser) {
  TMainParsingEngine engine;
  engine.Initialize(parser, chkWholeText);
  std::vector<std::string> words;
  for (std::string w = engine.NextWord(); !w.empty(); w = engine.NextWord()) words.push_back(w);
  return words;
}

class ParserContractTest : public testing::TestWithParam<Factory> {};

}  // namespace

TEST_P(ParserContractTest, WalksReplacesAndLimits) {
  using List = std::vector<std::string>;
  auto source = GetParam()("one two three");
  TControlParser* p = source->Parser();
  EXPECT_EQ(Words(p), (List{"one", "two", "three"}));

  // Moving: the first character, no step back from it, a step forward and back.
  p->SetPosition(0, 0, TControlParser::pkCursor);
  // The start is read back instead of being taken as 0, so the test does not fix how a source
  // numbers its first column.
  int x0 = 0, y0 = 0;
  p->GetPosition(x0, y0);
  EXPECT_EQ(p->GetChar(), 'o');
  EXPECT_FALSE(p->MovePrevious());
  EXPECT_TRUE(p->MoveNext());
  EXPECT_EQ(p->GetChar(), 'n');
  EXPECT_TRUE(p->MovePrevious());
  int x = 0, y = 0;
  p->GetPosition(x, y);
  EXPECT_EQ(x, x0);

  // Replacing a selected word: the cursor ends after the replacement.
  TMainParsingEngine engine;
  engine.Initialize(p, chkWholeText);
  EXPECT_EQ(engine.NextWord(), "one");
  EXPECT_EQ(engine.NextWord(), "two");
  p->SelectWord(3);
  EXPECT_EQ(p->GetChar(), 't');
  p->ReplaceWord("seven", 0);
  EXPECT_EQ(p->GetChar(), ' ');
  EXPECT_EQ(engine.NextWord(), "three");
  // "one seven three" has 15 characters, so a cut at 16 still lets a stray character after the
  // text fail the comparison.
  EXPECT_EQ(source->Text().substr(0, 16), "one seven three");

  // Ignoring a selected word moves past it.
  engine.Initialize(p, chkWholeText);
  EXPECT_EQ(engine.NextWord(), "one");
  p->SelectWord(3);
  p->IgnoreWord(0);
  EXPECT_EQ(p->GetChar(), ' ');

  // An end limit inside the last word: the cut word is dropped; a replacement before it on the
  // same line moves the limit.
  auto limited = GetParam()("ab cdef ghij");
  TControlParser* q = limited->Parser();
  q->SetPosition(0, 0, TControlParser::pkCursor);
  int sx = 0, sy = 0;
  q->GetPosition(sx, sy);
  // Offset 8 is g and 9 is h. Once "ab" has become "abcd" the limit is at 11, again on h, and the
  // character at the limit still counts, which is why the incomplete word read below is "gh".
  q->SetPosition(sx + 9, sy, TControlParser::pkEndLimit);  // inside ghij
  TMainParsingEngine limitedEngine;
  limitedEngine.Initialize(q, chkPositioned);
  EXPECT_EQ(limitedEngine.NextWord(), "ab");
  q->SelectWord(2);
  q->ReplaceWord("abcd", 0);
  EXPECT_EQ(limitedEngine.NextWord(), "cdef");
  EXPECT_EQ(limitedEngine.NextWord(), "");  // ghij is cut by the limit, moved two places on
  limitedEngine.allowIncompleteLastWord = true;
  // In "abcd cdef ghij" the g is at offset 4 + 1 + 4 + 1 = 10. NextWord goes on from the parser's
  // cursor, so the empty result before does not call for a new Initialize, and the limit stays in
  // force.
  q->SetPosition(sx + 10, sy, TControlParser::pkCursor);
  EXPECT_EQ(limitedEngine.NextWord(), "gh");
}

// Words of any script are cut by Unicode letters, and a word replaced after letters of several
// bytes lands where it stood.
TEST_P(ParserContractTest, UnicodeInsideWordsAreCutByLetters) {
  using List = std::vector<std::string>;
  // The bytes CC 81 are the combining accent U+0301 and stay in the word, as does the apostrophe
  // in Жук’s. The dash, the guillemets, the tick and the arrow separate words, and a run of digits
  // counts as a word.
  auto source = GetParam()("Grüße aus München ✓ → Żółw, Жук’s café\xCC\x81—naïve «ёж» 1251");
  EXPECT_EQ(Words(source->Parser()), (List{"Grüße", "aus", "München", "Żółw", "Жук’s",
                                           "café\xCC\x81", "naïve", "ёж", "1251"}));

  auto edited = GetParam()("Жук ✓ ошибка слово");
  TControlParser* p = edited->Parser();
  TMainParsingEngine engine;
  engine.Initialize(p, chkWholeText);
  EXPECT_EQ(engine.NextWord(), "Жук");
  const std::string wrong = engine.NextWord();
  ASSERT_EQ(wrong, "ошибка");
  // SelectWord counts UTF-8 bytes, not letters: the six letters of ошибка are 12 bytes.
  // GetCharBytes then gives the whole two-byte first letter.
  p->SelectWord(static_cast<int>(wrong.size()));
  EXPECT_EQ(p->GetCharBytes(), "о");
  p->ReplaceWord("верно", 0);
  EXPECT_EQ(engine.NextWord(), "слово");
  EXPECT_EQ(edited->Text().substr(0, 32), "Жук ✓ верно слово");
}

INSTANTIATE_TEST_SUITE_P(
    Parsers, ParserContractTest,
    testing::Values(
        Factory([](const std::string& t) { return std::make_unique<StringSource>(t); }),
        Factory([](const std::string& t) {
          return std::make_unique<WidgetSource<QPlainTextEdit>>(t);
        }),
        Factory([](const std::string& t) { return std::make_unique<WidgetSource<QTextEdit>>(t); }),
        Factory([](const std::string& t) { return std::make_unique<EditorSource>(t); })));

TEST(StringParserTest, EndOfStringAndLimit) {
  std::string s = "ab";
  TStringParser p;
  p.Initialize(&s);
  p.SetPosition(2, 0, TControlParser::pkCursor);
  EXPECT_TRUE(p.MoveNext());  // now one place past the end
  EXPECT_EQ(p.GetChar(), '\0');
  EXPECT_FALSE(p.MoveNext());

  std::string t = "abcdef";
  p.Initialize(&t);
  p.SetPosition(3, 0, TControlParser::pkEndLimit);
  p.SetPosition(3, 0, TControlParser::pkCursor);
  EXPECT_FALSE(p.MoveNext());
  EXPECT_EQ(p.GetControlScreenRect(), TControlParser::NoWindowRect());
}

TEST(WidgetParserTest, LinesEndWithCrLf) {
  QPlainTextEdit edit;
  edit.setPlainText("ab\ncd\nef");
  TWinAPIControlParser p;
  p.Initialize(&edit);
  std::string read;
  p.SetPosition(0, 0, TControlParser::pkCursor);
  // The character is read before the step, since MoveNext already fails on the last one, the line
  // feed that the parser adds after "ef".
  do read += p.GetChar();
  while (p.MoveNext());
  EXPECT_EQ(read, "ab\r\ncd\r\nef\r\n");
  p.SetPosition(0, 1, TControlParser::pkCursor);
  EXPECT_EQ(p.GetChar(), 'c');
  EXPECT_TRUE(p.MovePrevious());
  EXPECT_EQ(p.GetChar(), '\n');
  int x = 0, y = 0;
  p.GetPosition(x, y);
  EXPECT_EQ(x * 10 + y, 30);
  EXPECT_EQ(p.GetLine(), "ab\r\n");
}

TEST(WidgetParserTest, LongLinesAreReadWhole) {
  QPlainTextEdit edit;
  std::string line(20000, 'a');
  line += " zz";
  edit.setPlainText(wintext::ToQt(line));
  TWinAPIControlParser p;
  p.Initialize(&edit);
  EXPECT_EQ(Words(&p), (std::vector<std::string>{std::string(20000, 'a'), "zz"}));
}

TEST(WidgetParserTest, SelectionScopeAndRussianText) {
  QPlainTextEdit edit;
  edit.setPlainText(wintext::ToQt("первое второе\nтретье четвёртое"_w));
  QTextCursor c = edit.textCursor();
  // QTextCursor counts UTF-16 units through the whole document, line break included: 6 + 1 + 2 = 9
  // is behind "вт", and 14 + 3 = 17 is behind "тре".
  c.setPosition(9);                            // inside второе
  c.setPosition(17, QTextCursor::KeepAnchor);  // inside третье
  edit.setTextCursor(c);
  TWinAPIControlParser p;
  p.Initialize(&edit);
  int sx, sy, ex, ey;
  p.GetSelectionPosition(sx, sy, ex, ey);
  // Columns are UTF-8 bytes: "первое вт" is 17, "тре" 6.
  EXPECT_EQ((std::vector<int>{sx, sy, ex, ey}), (std::vector<int>{17, 0, 6, 1}));
  TMainParsingEngine engine;
  engine.Initialize(&p, chkSelection);
  // The selection starts inside второе, yet the whole word is returned: the start is widened to
  // the word's beginning, the end is not.
  EXPECT_EQ(engine.NextWord(), "второе"_w);
  EXPECT_EQ(engine.NextWord(), "");  // третье is cut by the selection's end
  p.Initialize(&edit);
  // The cursor's own position was set to 17, in третье, but chkFromCaret begins with the word
  // where the selection starts. The selection's end no longer limits the reading, which goes on to
  // четвёртое.
  engine.Initialize(&p, chkFromCaret);
  EXPECT_EQ(engine.NextWord(), "второе"_w);
  const std::string third = engine.NextWord();
  EXPECT_EQ(third, "третье");
  p.SelectWord(static_cast<int>(third.size()));
  EXPECT_EQ(edit.textCursor().selectedText(), QString::fromUtf8("третье"));
  p.ReplaceWord("3-e"_w, 0);
  EXPECT_EQ(engine.NextWord(), "четвёртое"_w);
  EXPECT_EQ(edit.document()->findBlockByNumber(1).text(), QString::fromUtf8("3-e четвёртое"));
}
