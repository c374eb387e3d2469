/*
 * Tests how the parsing engine cuts a text into words, with and without the rules that skip HTML
 * and Internet addresses. Words sets up a checker, connects its engine to a string parser and
 * collects what NextWord returns until it gives an empty string. Options go through the checker,
 * since it hooks the ignore rules into the engine.
 */
#include <gtest/gtest.h>

#include "platform/text/wintext.h"
#include "spell/checker/spellcheckerbase.h"
#include "spell/parsers/stringparser.h"

namespace {

using List = std::vector<std::string>;

// The words of a text, with the ignore rules of the options hooked in as the checker does.
List Words(std::string text, TSpellOptions options = 0, bool french = false) {
  TSpellCheckerBase checker;
  checker.SetOptions(options);
  checker.ParsingEngine().SetFrenchApostrophes(french);
  TStringParser parser;
  parser.Initialize(&text);
  TMainParsingEngine& engine = checker.ParsingEngine();
  engine.Initialize(&parser, chkWholeText);
  List words;
  // An empty word marks the end of the text, so a text without words gives an empty list.
  for (std::string w = engine.NextWord(); !w.empty(); w = engine.NextWord()) words.push_back(w);
  return words;
}

}  // namespace

TEST(TokenizerTest, WordSequences) {
  struct Case {
    std::string text;
    List words;
  };
  // A period stays inside abbreviations such as "e.g." and "U.S.A.", but is dropped after "end"
  // and "Mr". An ampersand begins a word, while the semicolon of "&amp;" is left out.
  const Case cases[] = {
      {"it's 'quoted' \"say\"", {"it's", "quoted", "say"}},
      {"e.g. end. www.example", {"e.g.", "end", "www.example"}},
      {"a&b &amp;", {"a", "&b", "&amp"}},
      {"one  two\tthree\r\nfour", {"one", "two", "three", "four"}},
      {"last", {"last"}},
      {"3.14 v2 x-ray", {"3.14", "v2", "x", "ray"}},
      {"U.S.A. Mr. ok..", {"U.S.A.", "Mr", "ok"}},
      {"Привет, мир! Ёлка ёж"_w, {"Привет"_w, "мир"_w, "Ёлка"_w, "ёж"_w}},
      {"’quote’ don’t", {"’quote’", "don’t"}},
      {"", {}},
      {"... ,,, !!!", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Words(c.text), c.words) << std::string(c.text);
}

TEST(TokenizerTest, FrenchApostrophes) {
  EXPECT_EQ(Words("l'orthographe aujourd'hui entr'acte", 0, true),
            (List{"l", "orthographe", "aujourd'hui", "entr'acte"}));
  TMainParsingEngine engine;
  // Switched on twice and off once: the setting is a plain state, not a count, so one call must
  // undo both and keep "l'orthographe" whole.
  engine.SetFrenchApostrophes(true);
  engine.SetFrenchApostrophes(true);
  engine.SetFrenchApostrophes(false);
  std::string text = "l'orthographe";
  TStringParser parser;
  parser.Initialize(&text);
  engine.Initialize(&parser, chkWholeText);
  EXPECT_EQ(engine.NextWord(), "l'orthographe");
}

TEST(TokenizerTest, SkippingRules) {
  const TSpellOptions html = OptionBit(soHTML), internet = OptionBit(soInternet);
  struct Case {
    TSpellOptions options;
    std::string text;
    List words;
  };
  // A > inside a comment, a script block or a quoted attribute does not end the skipped part. An
  // unclosed tag or a lone < swallows the rest of the text and must still end normally.
  const Case cases[] = {
      {html, "<b class=\"x y\">bold</b>", {"bold"}},
      {html, "<!-- a > b -->after", {"after"}},
      {html, "<% if a > b %>after", {"after"}},
      {html, "<?php echo 'x>y' ?>after", {"after"}},
      {html, "<!- not a comment -> word", {"word"}},
      {html, "&amp; <i", {"&amp"}},
      {html, "text <unclosed tag", {"text"}},
      {html, "<", {}},
      {internet, "see http://example.com/a?b=c now", {"see", "now"}},
      {internet, "mail anna@example.org, please", {"mail", "please"}},
      {internet, "www.example.com/path here", {"here"}},
      {internet, "MAILTO:x@y there", {"there"}},
      {internet, "note: plain", {"note", "plain"}},
      {internet, "https://end", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Words(c.text, c.options), c.words) << c.text;
}

TEST(TokenizerTest, EveryNextWordAdvances) {
  std::string text = "<a href='x'>it's</a> www.x.com/y &nbsp; e.g. <!-- c --> mail@x.y end.";
  TSpellCheckerBase checker;
  // Sets the 15 lowest option bits, so the skipping rules run together on one text.
  checker.SetOptions(static_cast<TSpellOptions>(0x7FFF));
  TStringParser parser;
  parser.Initialize(&text);
  checker.ParsingEngine().Initialize(&parser, chkWholeText);
  int lastX = 0, y = 0, count = 0;
  for (std::string w = checker.ParsingEngine().NextWord(); !w.empty();
       w = checker.ParsingEngine().NextWord()) {
    int x = 0;
    parser.GetPosition(x, y);
    // The text is a single line, so x alone shows progress; it must grow with each word.
    EXPECT_GT(x, lastX) << w;
    lastX = x;
    // Stops the test if NextWord keeps returning words without end.
    ASSERT_LT(++count, 100);
  }
  EXPECT_EQ(count, 4);  // it's, &nbsp, e.g., end
}
