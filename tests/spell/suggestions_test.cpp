/*
 * Tests the edit distance and the generator that turns a misspelled word into suggestions. The
 * generator knows no dictionary: it builds variants and asks a callback whether each exists, which
 * Lexicon supplies from a fixed set. Suggest wraps one such run and returns the list, whose order
 * is part of most expectations.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/text/wintext.h"
#include "spell/engine/editdistance.h"
#include "spell/engine/suggestionsgenerator.h"

namespace {

// A small dictionary that also records each word it is asked for, so a test can see which variants
// were tried and in what order.
struct Lexicon {
  Lexicon() = default;
  Lexicon(std::initializer_list<std::string> w) : words(w) {}
  std::set<std::string> words;
  // Mutable because Func is const yet its callback writes here.
  mutable std::vector<std::string> asked;
  // The callback keeps a pointer to this object, so the Lexicon must outlive it.
  TSuggestionsGenerator::ExistsFunc Func() const {
    return [this](const std::string& w) {
      asked.push_back(w);
      return words.count(w) > 0;
    };
  }
};

// Uses a new generator unless one is passed in; pass one when its language or types matter.
std::vector<std::string> Suggest(const Lexicon& lex, const std::string& word, int max = -1,
                                 TSuggestionsGenerator* gen = nullptr) {
  TSuggestionsGenerator own;
  std::vector<std::string> out;
  (gen ? *gen : own).GenerateForCase(word, max, lex.Func(), out);
  return out;
}

using List = std::vector<std::string>;

}  // namespace

TEST(EditDistanceTest, Cases) {
  struct Case {
    const char* a;
    const char* b;
    int distance;
  };
  // Swapping two neighbours costs one edit, so "teh" to "the" is 1 and not two replacements. Case
  // counts as a difference.
  for (const Case& c : {Case{"abcd", "bacd", 1}, Case{"word", "word", 0}, Case{"", "abc", 3},
                        Case{"kitten", "sitting", 3}, Case{"teh", "the", 1}, Case{"aa", "aa", 0},
                        Case{"Word", "word", 1}, Case{"abab", "baba", 0}})
    EXPECT_EQ(EditDistance(c.a, c.b), c.distance) << c.a << " " << c.b;
  EXPECT_EQ(EditDistance(std::string(255, 'a'), "a"), 255);
  EXPECT_EQ(EditDistance(std::string(254, 'a'), std::string(254, 'b')), 254);
}

TEST(SuggestionsGeneratorTest, EachTypeOfError) {
  Lexicon lex{"the",   "The", "word", "words", "ward", "world", "form", "from",
              "spell", "in",  "to",   "into",  "end",  "Start", "cat",  "hat"};
  struct Case {
    std::string typo;
    List expected;
  };
  // Lists are compared in order, so a change in the sequence of the error types or of the trial
  // letters fails here too.
  const Case cases[] = {
      {"teh", {"the"}},                // swap; The is skipped for a lower-case typo
      {"wrod", {"word"}},              // swap
      {"wor", {"word"}},               // insertion
      {"worlds", {"world", "words"}},  // deletion
      {"wurd", {"ward", "word"}},      // replacement, letters in trial order
      {"fmor", {"from"}},              // swap at distance 2
      {"intoo", {"into"}},
      {"spellin", {"spell in"}},       // split
      {"end.Start", {"end.  Start"}},  // split at a period
      {"xat", {"cat", "hat"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Suggest(lex, c.typo), c.expected) << c.typo;
}

TEST(SuggestionsGeneratorTest, LimitsAndShortWords) {
  Lexicon lex;
  // Fills the lexicon with "bat" to "bzt", so replacing the middle letter yields far more words
  // than the limit of 10.
  for (char c = 'a'; c <= 'z'; ++c) lex.words.insert(std::string("b") + c + "t");
  // Replacements of the middle letter: the list may reach MaxCount + 1.
  EXPECT_EQ(Suggest(lex, "bxt", 10).size(), 11u);
  EXPECT_EQ(Suggest(lex, "bxt", 0).size(), 0u);
  EXPECT_EQ(Suggest(lex, std::string(251, 'b')).size(), 0u);

  Lexicon two{"ab", "ba"};
  std::vector<std::string> out;
  TSuggestionsGenerator gen;
  gen.SetTypes(TSuggestionsGenerator::gtSwap);
  gen.Generate("ba", -1, two.Func(), out);
  EXPECT_TRUE(two.asked.empty());  // a two-letter word gets no swaps
  gen.Generate("abc", -1, two.Func(), out);
  // Swaps are tried from the end of the word: first b and c, then a and b.
  EXPECT_EQ(two.asked, (List{"acb", "bac"}));  // distance 1 only
}

TEST(SuggestionsGeneratorTest, MixedCaseGetsASecondRun) {
  struct Case {
    std::string word, second;
  };
  // Each lexicon holds only the recased form. "iPHONE" differs from "iphone" in five letters, so
  // one replacement cannot reach it and the hit must come from the second run.
  for (const Case& c : {Case{"iPHONE", "iphone"}, Case{"McDonlad", "Mcdonlad"}}) {
    Lexicon lex{c.second};
    TSuggestionsGenerator gen;
    gen.SetTypes(TSuggestionsGenerator::gtReplace);
    std::vector<std::string> out;
    gen.GenerateForCase(c.word, -1, lex.Func(), out);
    EXPECT_EQ(out, List{c.second}) << c.word;
  }
  // Letters of both cases are tried for a word that is not all lower case.
  Lexicon lex{"abC", "AbC"};
  EXPECT_EQ(Suggest(lex, "abc"), List{});
  // Replacing c with C turns "Abc" into "AbC"; "abC" would need a second change.
  EXPECT_EQ(Suggest(lex, "Abc"), List{"AbC"});
}

TEST(SuggestionsGeneratorTest, LanguagesAndTypes) {
  TSuggestionsGenerator gen;
  EXPECT_EQ(gen.Types(), TSuggestionsGenerator::kAllTypes);
  // These numbers are Windows language IDs: 1053 is Swedish, 1049 Russian, 1045 Polish. Choosing
  // Russian adds one more type bit, 15 + 16 = 31.
  gen.SetLanguage(1053);
  EXPECT_EQ(gen.Types(), 15u);
  gen.SetLanguage(1049);
  EXPECT_EQ(gen.Types(), 31u);
  Lexicon lex{"ўab"};  // a Belarusian letter added for Russian
  EXPECT_EQ(Suggest(lex, "ab", -1, &gen), List{"ўab"});
  gen.SetTypes(TSuggestionsGenerator::gtDelete);
  gen.SetLanguage(1045);
  // Types set explicitly are kept when the language changes afterwards.
  EXPECT_EQ(gen.Types(), TSuggestionsGenerator::gtDelete);
  Lexicon russian{"слово"_w};
  TSuggestionsGenerator ru;
  // Swapping the third and fourth letters is enough, so no Russian alphabet has to be selected
  // first.
  EXPECT_EQ(Suggest(russian, "слвоо"_w, -1, &ru), List{"слово"_w});
}
