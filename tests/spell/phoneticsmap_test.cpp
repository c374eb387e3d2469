/*
 * Checks the keys TPhoneticsMap makes from words, the distances it accepts, and the lookup of
 * single rules in TReplaceNode. The language brings the rule set, so SetLanguage comes before
 * GetKey; start depth and limit then decide how much of a word the rules reach.
 */
#include "spell/engine/phoneticsmap.h"

#include <gtest/gtest.h>

#include "platform/text/wintext.h"

TEST(PhoneticsMapTest, Keys) {
  struct Case {
    int32_t language;
    std::string word, key;
  };
  // The first two letters are lowercased but otherwise kept, and the rules work on the rest:
  // "church" keeps its opening ch, drops u, keeps r and turns the closing ch into x.
  const Case cases[] = {
      {0x0409, "phone", "phn"},
      {0x0409, "knight", "knt"},
      {0x0409, "Phone", "phn"},
      {0x0409, "a", "a"},
      {0x0409, "", ""},
      {0x0409, "thumb", "thmb"},
      {0x0409, "church", "chrx"},
      {0x0409, "taxi", "taks"},
      {0x0409, "judge", "juj"},
      {0x0407, "bubble", "bubl"},
      {0x040C, "pomme", "pom"},
      {0x0419, "молоко"_w, "мольага"_w},
      {0x0419, "счастье"_w, "счсьть"_w},
      {0x0819, "Дом"_w, "домь"_w},
  };
  for (const Case& c : cases) {
    TPhoneticsMap map;
    map.SetLanguage(c.language);
    EXPECT_EQ(map.GetKey(c.word), c.key) << std::string(c.word);
  }
}

TEST(PhoneticsMapTest, KeyLengthBounds) {
  TPhoneticsMap english, russian;
  english.SetLanguage(0x0409);
  russian.SetLanguage(0x0419);
  // Limit 6: the last code may pass it (ks in English, ора in Russian).
  EXPECT_EQ(english.GetKey("abbbbbx"), "abks");  // repeated codes are dropped
  // A code is added whole: "abtbtbt" has 7 letters, still short of the 8 where the key stops, so x
  // adds ks for 9 and the letters after it are left out.
  EXPECT_EQ(english.GetKey("abtbtbtxtbtb"), "abtbtbtks");
  EXPECT_EQ(russian.GetKey("абдздздоротт"_w), "аб"_w + "тстст"_w + "ора"_w);
  EXPECT_EQ(russian.GetKey("абборо"_w), "абора"_w);
}

TEST(PhoneticsMapTest, AcceptByDistance) {
  TPhoneticsMap map;
  struct Case {
    const char* word;
    int distance;
    bool accepted;
  };
  // The cases bracket the largest accepted distance: 2 for 5 letters, 4 for 12, 0 for one.
  for (const Case& c : {Case{"abcde", 2, true}, Case{"abcde", 3, false},
                        Case{"abcdefghijkl", 5, false}, Case{"abcdefghijkl", 4, true},
                        Case{"a", 0, true}, Case{"a", 1, false}})
    EXPECT_EQ(map.Accept(c.word, c.distance), c.accepted) << c.word << " " << c.distance;
}

TEST(PhoneticsMapTest, LanguageSwitchAndHostRules) {
  TPhoneticsMap map;
  EXPECT_EQ(map.Language(), -1);
  map.SetLanguage(0x0409);
  map.AddRule("q", "Q", 1);
  map.SetLanguage(0x0409);
  EXPECT_EQ(map.GetKey("aaq"), "aaQ");
  // Setting the same language again kept the added rule; a different one, even another English,
  // replaces the rules, and q gives k again.
  map.SetLanguage(0x0809);
  EXPECT_EQ(map.GetKey("aaq"), "aak");
  map.SetStartDepth(0);
  map.SetStartDepth(-3);
  EXPECT_EQ(map.StartDepth(), 2);
  map.SetStartDepth(1);
  EXPECT_EQ(map.GetKey("phone"), "phn");
  // With depth 1 just the x is kept as it stands, so the ph further on becomes f. In "phone" the p
  // is the kept letter, which leaves no ph to match.
  EXPECT_EQ(map.GetKey("xylophone"), "xlfn");
}

TEST(ReplaceNodeTest, LongestRuleWins) {
  TReplaceNode n;
  n.AddRule("ab", "1", 2);
  n.AddRule("abc", "2", 1);
  n.AddRule("a", "3", 1);
  n.AddRule("ab", "4", 2);  // replaces the first
  std::string code = "junk";
  int consumed = 9;
  EXPECT_TRUE(n.Lookup("abcd", code, consumed));
  // Puts code and consumed count side by side: the rule for "abc" gives "2" and 1, so the count
  // need not be the pattern's length.
  EXPECT_EQ(code + std::to_string(consumed), "21");
  EXPECT_TRUE(n.Lookup("abd", code, consumed));
  EXPECT_EQ(code + std::to_string(consumed), "42");
  EXPECT_TRUE(n.Lookup("ax", code, consumed));
  EXPECT_EQ(code + std::to_string(consumed), "31");
  consumed = 7;
  EXPECT_FALSE(n.Lookup("x", code, consumed));
  EXPECT_EQ(code, "");
  EXPECT_EQ(consumed, 7);
}

// The key ends as soon as its codes reach the limit: six letters by default.
TEST(WholePhoneticsMap, SixCodesEndTheKey) {
  TPhoneticsMap english;
  english.SetLanguage(0x0409);
  EXPECT_EQ(english.GetKey("abtbtbtbtb"), "abtbtbtb");
  EXPECT_EQ(english.GetKey("abtbtbtb"), "abtbtbtb");
  // Two opening letters come on top of the limit: 3 gives 5 letters, as the default 6 gives 8.
  english.limit = 3;
  EXPECT_EQ(english.GetKey("abtbtbtb"), "abtbt");
}
