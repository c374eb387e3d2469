#include <gtest/gtest.h>

#include "platform/wintext.h"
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
  for (std::string w = engine.NextWord(); !w.empty(); w = engine.NextWord()) words.push_back(w);
  return words;
}

}  // namespace

TEST(TokenizerTest, WordSequences) {
  struct Case {
    std::string text;
    List words;
  };
  const Case cases[] = {
      {"it's 'quoted' \"say\"", {"it's", "quoted", "say"}},
      {"e.g. end. www.example", {"e.g.", "end", "www.example"}},
      {"a&b &amp;", {"a", "&b", "&amp"}},
      {"one  two\tthree\r\nfour", {"one", "two", "three", "four"}},
      {"last", {"last"}},
      {"3.14 v2 x-ray", {"3.14", "v2", "x", "ray"}},
      {"U.S.A. Mr. ok..", {"U.S.A.", "Mr", "ok"}},
      {"Привет, мир! Ёлка ёж"_w, {"Привет"_w, "мир"_w, "Ёлка"_w, "ёж"_w}},
      {"\x92quote\x92 don\x92t", {"\x92quote\x92", "don\x92t"}},
      {"", {}},
      {"... ,,, !!!", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Words(c.text), c.words) << wintext::ToUtf8(c.text);
}

TEST(TokenizerTest, FrenchApostrophes) {
  EXPECT_EQ(Words("l'orthographe aujourd'hui entr'acte", 0, true),
            (List{"l", "orthographe", "aujourd'hui", "entr'acte"}));
  TMainParsingEngine engine;
  engine.SetFrenchApostrophes(true);
  engine.SetFrenchApostrophes(true);
  engine.SetFrenchApostrophes(false);
  std::string text = "l'orthographe";
  TStringParser parser;
  parser.Initialize(&text);
  engine.Initialize(&parser, chkWholeText);
  EXPECT_EQ(engine.NextWord(), "l'orthographe");
}

TEST(TokenizerTest, HtmlRule) {
  const TSpellOptions html = OptionBit(soHTML);
  struct Case {
    std::string text;
    List words;
  };
  const Case cases[] = {
      {"<b class=\"x y\">bold</b>", {"bold"}},
      {"<!-- a > b -->after", {"after"}},
      {"<% if a > b %>after", {"after"}},
      {"<?php echo 'x>y' ?>after", {"after"}},
      {"<!- not a comment -> word", {"word"}},
      {"&amp; <i", {"&amp"}},
      {"text <unclosed tag", {"text"}},
      {"<", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Words(c.text, html), c.words) << c.text;
}

TEST(TokenizerTest, UrlRule) {
  const TSpellOptions internet = OptionBit(soInternet);
  struct Case {
    std::string text;
    List words;
  };
  const Case cases[] = {
      {"see http://example.com/a?b=c now", {"see", "now"}},
      {"mail anna@example.org, please", {"mail", "please"}},
      {"www.example.com/path here", {"here"}},
      {"MAILTO:x@y there", {"there"}},
      {"note: plain", {"note", "plain"}},
      {"https://end", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Words(c.text, internet), c.words) << c.text;
}

TEST(TokenizerTest, EveryNextWordAdvances) {
  std::string text = "<a href='x'>it's</a> www.x.com/y &nbsp; e.g. <!-- c --> mail@x.y end.";
  TSpellCheckerBase checker;
  checker.SetOptions(static_cast<TSpellOptions>(0x7FFF));
  TStringParser parser;
  parser.Initialize(&text);
  checker.ParsingEngine().Initialize(&parser, chkWholeText);
  int lastX = 0, y = 0, count = 0;
  for (std::string w = checker.ParsingEngine().NextWord(); !w.empty();
       w = checker.ParsingEngine().NextWord()) {
    int x = 0;
    parser.GetPosition(x, y);
    EXPECT_GT(x, lastX) << w;
    lastX = x;
    ASSERT_LT(++count, 100);
  }
  EXPECT_EQ(count, 4);  // it's, &nbsp, e.g., end
}
