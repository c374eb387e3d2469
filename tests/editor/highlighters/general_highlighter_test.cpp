// The general highlighter's settings: comment styles, preprocessor lines, keywords and
// identifier characters.
#include <gtest/gtest.h>

#include "editor/highlighters/highlighter_general.h"
#include "tests/editor/highlighters/token_dump.h"

namespace {

using namespace hltest;

// "text:kind" per token, "|" between, then "=range" per line.
std::string Scan(TCodeGeneralHighlighter& highlighter, const std::vector<std::string>& lines) {
  // Kind numbers come straight from the highlighter. In the cases below 0 is a comment, 1 an
  // identifier, 5 a preprocessor token, 6 a space, 7 a string and 8 a symbol.
  std::string out;
  // Reset once, before the first line only, so that a comment left open on one line is still open
  // at the start of the next.
  highlighter.ResetRange();
  for (const std::string& line : lines) {
    for (const TToken& token : ScanLine(highlighter, line))
      out += token.text + ":" + std::to_string(token.kind) + "|";
    out += "=" + std::to_string(highlighter.GetRange()) + "\n";
  }
  return out;
}

TEST(GeneralHighlighterTest, CommentStylesAndPreprocessorLines) {
  struct TCase {
    TCommentStyles comments;
    bool preprocessor;
    std::vector<std::string> lines;
    std::string expected;
  };
  const std::vector<TCase> cases = {
      {csPasStyle, false, {"a { b", "c } d"}, "a:1| :6|{ b:0|=2\nc }:0| :6|d:1|=4\n"},
      {csAnsiStyle, false, {"(* a", "*)(.(x"}, "(* a:0|=1\n*):0|(.:8|(:8|x:1|=4\n"},
      {csCStyle | csCPPStyle, false, {"/* a */ b // c", "/*", "x*/"},
       "/* a */:0| :6|b:1| :6|// c:0|=4\n/*:0|=3\nx*/:0|=4\n"},
      {csAsmStyle, false, {"a ; b"}, "a:1| :6|; b:0|=4\n"},
      {csBasStyle, false, {";"}, ";:0|=4\n"},
      {0, false, {"#13 x"}, "#13:7| :6|x:1|=4\n"},
      {0, true, {"a #13 x"}, "a:1| :6|#13 x:5|=4\n"},
  };
  for (const TCase& c : cases) {
    // A new highlighter for each case keeps the styles and range of one case out of the next.
    TCodeGeneralHighlighter highlighter;
    highlighter.SetComments(c.comments);
    highlighter.SetDetectPreprocessor(c.preprocessor);
    EXPECT_EQ(Scan(highlighter, c.lines), c.expected) << c.lines[0];
  }
}

TEST(GeneralHighlighterTest, KeywordsAreStoredUpperCasedWithoutTouchingTheCallersList) {
  TCodeGeneralHighlighter highlighter;
  const std::vector<std::string> given = {"print", "Include", "PRINT"};
  std::vector<std::string> list = given;
  highlighter.SetKeyWords(list);
  EXPECT_EQ(list, given);
  // Three entries become two, because "print" and "PRINT" are equal once upper-cased, and the
  // result is sorted: INCLUDE precedes PRINT although it was given later.
  EXPECT_EQ(highlighter.KeyWords(), (std::vector<std::string>{"INCLUDE", "PRINT"}));
  EXPECT_TRUE(highlighter.IsKeyword("Print"));
  EXPECT_TRUE(highlighter.IsKeyword("include"));
  // Only the whole word matches, not a prefix of PRINT.
  EXPECT_FALSE(highlighter.IsKeyword("prin"));
}

TEST(GeneralHighlighterTest, IdentifierCharactersLeaveTheWordBreakCharacters) {
  TCodeGeneralHighlighter highlighter;
  EXPECT_EQ(highlighter.IdentifierCharsText().front(), '!');
  // 223 is the count of the characters from '!' (33) to 255: 255 - 33 + 1.
  EXPECT_EQ(highlighter.IdentifierCharsText().size(), 223u);
  // Both must break words before the call, or the checks after it would not show that
  // SetIdentifierChars took them out.
  ASSERT_TRUE(highlighter.WordBreakChars()['-']);
  ASSERT_TRUE(highlighter.WordBreakChars()['.']);
  highlighter.SetIdentifierChars("ab-.");
  // The text comes back in character-code order, not in the order given.
  EXPECT_EQ(highlighter.IdentifierCharsText(), "-.ab");
  EXPECT_FALSE(highlighter.WordBreakChars()['-']);
  EXPECT_FALSE(highlighter.WordBreakChars()['.']);
  EXPECT_TRUE(highlighter.GetIdentifierChars()['a']);
  EXPECT_FALSE(highlighter.GetIdentifierChars()['c']);
}

TEST(GeneralHighlighterTest, StringDelimiterAndRegistryKeywords) {
  TCodeGeneralHighlighter highlighter;
  EXPECT_EQ(highlighter.StringDelim(), sdSingleQuote);
  // With the single quote as delimiter, a double quote starts no string; it is a token of its own
  // with kind 9 and b is scanned as an identifier.
  EXPECT_EQ(Scan(highlighter, {"'a' \"b"}), "'a':7| :6|\":9|b:1|=4\n");
  highlighter.SetKeyWords({"one", "two"});
  EXPECT_TRUE(highlighter.SaveToRegistry(RegRoot::CurrentUser, "\\Software\\Test\\General"));
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKeyReadOnly("\\Software\\Test\\General"));
  // The list is one string value, with a line end after the last keyword too.
  EXPECT_EQ(registry.ReadString("KeyWords"), "ONE\r\nTWO\r\n");

  TCodeGeneralHighlighter loaded;
  EXPECT_TRUE(loaded.LoadFromRegistry(RegRoot::CurrentUser, "\\Software\\Test\\General"));
  EXPECT_EQ(loaded.KeyWords(), (std::vector<std::string>{"ONE", "TWO"}));
  EXPECT_FALSE(loaded.LoadFromRegistry(RegRoot::CurrentUser, "\\Software\\Test\\Missing"));
}

}  // namespace
