/*
 * Checks what the checker decides about single words, with no window or dialog involved. The
 * fixture gives it an English main dictionary and a custom dictionary with one ignored, one
 * excluded and one auto-corrected word. The tests add internal, learning or mapping lists, change
 * settings, and then ask whether a word is correct, how it is auto-corrected, whether it repeats
 * and what is suggested for it. Settings stay in force from one call to the next, so the order of
 * statements within a test matters. The last test covers the table of interface texts.
 */
#include <gtest/gtest.h>

#include "platform/text/wintext.h"
#include "spell/checker/spellcheckerbase.h"
#include "spell/parsers/stringparser.h"
#include "tests/spell/spell_fixture.h"

namespace {

using List = std::vector<std::string>;

class WordTestsTest : public testing::Test {
 protected:
  void SetUp() override {
    checker.AddMainDictionary(spelltest::MakeMainDictionary(
        {"hello", "the", "The", "word", "world", "cat", "dog", "phone", "fone", "house", "horse",
         "spell", "in", "colour", "color"},
        0x0409, "english"));
    auto custom = std::make_unique<TCustomDictionary>();
    custom->AddIgnore("Brindlepress");
    // "dog" is in the main dictionary as well, which lets the tests show that an exclusion
    // outranks it.
    custom->AddExclude("dog");
    custom->AddAutoCorrect("teh", "the");
    checker.SetActiveCustomDictionary(std::move(custom));
  }

  // Drops the distances, for tests that care only about the words and their order.
  List Words(const TSuggestionList& list) {
    List out;
    for (const TSuggestion& s : list) out.push_back(s.word);
    return out;
  }

  TSpellCheckerBase checker;
};

}  // namespace

TEST_F(WordTestsTest, IsWordCorrect) {
  checker.allowedCases = cmInitialCapsOrUpcase;
  struct Case {
    const char* word;
    bool correct;
  };
  // Numbers take a comma as the decimal sign: "1,5" passes, "1.5" and "1,2,3" do not, and an
  // exponent needs digits. "inf", "nan" and "0x1A", which strtod() would accept, are refused. A
  // possessive is judged by the word before the apostrophe, straight or curly, so "cow's" fails
  // because "cow" is unknown. A single letter passes without being in a dictionary.
  const Case cases[] = {
      {"hello", true},        {"Hello", true}, {"HELLO", true}, {"hELLO", false},
      {"helo", false},        {"dog", false},  // excluded over main
      {"Brindlepress", true}, {"x", true},     {"123", true},   {"-1,5e+3", true},
      {"1,5", true},          {"1.5", false},  {"inf", false},  {"nan", false},
      {"0x1A", false},        {"1e", false},   {",5", true},    {"1,2,3", false},
      {"cat's", true},        {"Cat's", true}, {"cat’S", true}, {"cow's", false},
  };
  for (const Case& c : cases) EXPECT_EQ(checker.IsWordCorrect(c.word), c.correct) << c.word;

  checker.allowedCases = cmInitialCaps;
  EXPECT_FALSE(checker.IsWordCorrect("HELLO"));  // tries hELLO
  // soUpcase accepts words in capitals even though the case mode still turns HELLO into the
  // unknown hELLO.
  checker.SetOptions(OptionBit(soUpcase));
  EXPECT_TRUE(checker.IsWordCorrect("HELLO"));
  // With exclusions off, the main dictionary's own entry for "dog" counts again.
  checker.useExcludeWords = false;
  EXPECT_TRUE(checker.IsWordCorrect("dog"));
}

TEST_F(WordTestsTest, ApplyAllowedCases) {
  struct Case {
    TCaseModification mode;
    const char* word;
    std::string result;
  };
  // cmInitialCaps lowers the first letter only. cmInitialCapsOrUpcase lowers the whole word if it
  // is all capitals and otherwise just the first letter, so HELLO gives hello but HeLLo gives
  // heLLo. cmAnyCase lowers everything.
  const Case cases[] = {
      {cmNone, "HELLO", "HELLO"},
      {cmInitialCaps, "HELLO", "hELLO"},
      {cmInitialCapsOrUpcase, "HELLO", "hello"},
      {cmInitialCapsOrUpcase, "HeLLo", "heLLo"},
      {cmAnyCase, "HeLLo", "hello"},
      {cmAnyCase, "", ""},
  };
  for (const Case& c : cases) {
    checker.allowedCases = c.mode;
    std::string r;
    checker.ApplyAllowedCases(c.word, r);
    EXPECT_EQ(r, c.result) << c.word << " " << c.mode;
  }
  checker.allowedCases = cmCustom;
  // The callback edits a string that already holds the word, which is how "x" becomes "x!".
  checker.onCaseModification = [](TSpellCheckerBase*, std::string& w) { w += "!"; };
  std::string r;
  checker.ApplyAllowedCases("x", r);
  EXPECT_EQ(r, "x!");
  std::string russian;
  checker.allowedCases = cmInitialCapsOrUpcase;
  checker.ApplyAllowedCases("ПРИВЕТ"_w, russian);
  EXPECT_EQ(russian, "привет"_w);
}

TEST_F(WordTestsTest, AutoCorrections) {
  checker.SetOptions(OptionBit(soDUalCaps));
  auto mapping = std::make_unique<TCustomDictionary>();
  mapping->AddAutoCorrect("colour", "color");
  checker.SetMappingDictionary(std::move(mapping));
  checker.InternalList().AddAutoCorrect("wrld", "world");
  struct Case {
    const char* word;
    bool found;
    std::string replacement;
  };
  // The pairs come from the custom dictionary, the internal list and the mapping dictionary in
  // turn. The double capital rule lowers the second letter, so THe becomes The, and needs a small
  // letter after the two capitals: TH and THE are left alone.
  const Case cases[] = {
      {"teh", true, "the"}, {"wrld", true, "world"},  {"colour", true, "color"},
      {"THe", true, "The"}, {"HEllo", true, "Hello"},  // Hello is accepted as hello
      {"TH", false, ""},    {"THE", false, ""},       {"cat", false, ""},
  };
  for (const Case& c : cases) {
    std::string r;
    EXPECT_EQ(checker.FindAutoCorrection(c.word, r), c.found) << c.word;
    if (c.found) {
      EXPECT_EQ(r, c.replacement) << c.word;
    }
  }
  // "colour" is in the main dictionary, yet its mapping makes it count as excluded.
  EXPECT_TRUE(checker.IsWordExcluded("colour"));  // a mapped word is reported
  checker.mappingAutoReplace = false;
  std::string r;
  EXPECT_FALSE(checker.FindAutoCorrection("colour", r));
  checker.SetOptions(0);
  EXPECT_FALSE(checker.FindAutoCorrection("THe", r));
}

TEST_F(WordTestsTest, LearnedReplacementIsAppliedOnlyWhenCorrect) {
  checker.SetLearningDictionary(std::make_unique<TCustomDictionary>());
  checker.LearnReplacement("wrod", "word");
  // "hte2" is in no dictionary, so this learned pair must never be applied.
  checker.LearnReplacement("hte", "hte2");
  checker.suggestionsAutoReplace = true;
  std::string r;
  EXPECT_TRUE(checker.FindAutoCorrection("wrod", r));
  EXPECT_EQ(r, "word");
  EXPECT_FALSE(checker.FindAutoCorrection("hte", r));
  // r still held "word" from the call before, so a failed search also clears its output.
  EXPECT_EQ(r, "");
}

TEST_F(WordTestsTest, RepeatedWords) {
  struct Case {
    std::string text;
    bool repeated;
  };
  // Only a whole word followed by exactly one blank counts as a repeat. "bathe the" and "he the"
  // guard against matching the tail of a longer word or a shorter word; two blanks or a comma also
  // break the pair.
  for (const Case& c : {Case{"the the", true}, Case{"bathe the", false}, Case{"x the the", true},
                        Case{"the  the", false}, Case{"he the", false}, Case{"the,the", false}}) {
    std::string text = c.text;
    TStringParser p;
    p.Initialize(&text);
    // Positions start at 1, so size + 1 is just past the last character: 8 for "the the".
    p.SetPosition(static_cast<int>(text.size()) + 1, 0, TControlParser::pkCursor);
    EXPECT_EQ(checker.IsRepeatAfterBlank("the", &p), c.repeated) << c.text;
    // The search reads backwards through the parser and has to leave its position where it was.
    int x = 0, y = 0;
    p.GetPosition(x, y);
    EXPECT_EQ(x, static_cast<int>(text.size()) + 1);
  }
}

TEST_F(WordTestsTest, SuggestionsRankAndLimit) {
  TSuggestionList list;
  checker.Suggest("wrld", list);
  ASSERT_FALSE(list.empty());
  // The number is the edit distance: "wrld" needs one added letter to become "world".
  EXPECT_EQ(list[0], (TSuggestion{"world", 1}));
  checker.maxSuggestions = 1;
  checker.Suggest("hause", list);
  // The list still held the results for "wrld", so this also shows that Suggest() starts the list
  // anew.
  EXPECT_EQ(Words(list), List{"house"});
  checker.maxSuggestions = -1;
  checker.Suggest("phoan", list);  // two edits away: found by its sound
  EXPECT_EQ(list, (TSuggestionList{{"phone", 2}}));
  EXPECT_EQ((std::vector<int>{checker.PhoneticMaxDistance(), checker.PhoneticDivisor(),
                              checker.PhoneticDepth()}),
            (std::vector<int>{4, 2, 2}));
  checker.SetPhoneticDepth(0);  // ignored
  EXPECT_EQ(checker.PhoneticDepth(), 2);
  // "phone" is two edits from "phoan". Raising the divisor from 2 to 3 narrows the search by sound
  // enough to lose it, and the list ends up empty.
  checker.SetPhoneticDivisor(3);
  EXPECT_EQ(checker.PhoneticDivisor(), 3);
  checker.Suggest("phoan", list);
  EXPECT_TRUE(list.empty());
}

TEST_F(WordTestsTest, SortKeepsTheExchangeOrderOfTies) {
  // house and horse are both one replacement from hoise; ties keep the exchange order.
  TSuggestionList list;
  // With the search by sound off, the list holds only words found by editing letters.
  checker.phoneticSuggestions = false;
  checker.Suggest("hoise", list);
  EXPECT_EQ(list, (TSuggestionList{{"horse", 1}, {"house", 1}}));
  checker.Suggest("cxt", list);
  EXPECT_EQ(Words(list), (List{"cat"}));
}

TEST_F(WordTestsTest, MappedWordListsOnlyItsMapping) {
  auto mapping = std::make_unique<TCustomDictionary>();
  mapping->AddAutoCorrect("colour", "color");
  checker.SetMappingDictionary(std::move(mapping));
  TSuggestionList list;
  checker.Suggest("colour", list);
  // "color" is the single result, and "colour" itself is not offered although the main dictionary
  // has it.
  EXPECT_EQ(Words(list), List{"color"});
}

TEST_F(WordTestsTest, LearnedWordComesFirst) {
  checker.SetLearningDictionary(std::make_unique<TCustomDictionary>());
  TSuggestionList list;
  checker.Suggest("hoise", list);
  ASSERT_GE(list.size(), 2u);
  EXPECT_EQ(list[0].word, "horse");
  checker.LearnReplacement("hoise", "house");
  checker.Suggest("hoise", list);
  // A learned word carries -1 in place of a distance, which puts it ahead of the words found by
  // editing.
  EXPECT_EQ(list[0], (TSuggestion{"house", -1}));
  EXPECT_EQ(list[1], (TSuggestion{"horse", 2}));
}

TEST_F(WordTestsTest, PrimaryOnlySuggestsFromMainDictionaries) {
  checker.InternalList().AddIgnore("cattt");
  TSuggestionList list;
  checker.Suggest("catt", list);
  // Both words are one edit from "catt": one adds a letter and the other removes one.
  EXPECT_EQ(Words(list), (List{"cattt", "cat"}));
  checker.SetOptions(OptionBit(soPrimaryOnly));
  checker.Suggest("catt", list);
  EXPECT_EQ(Words(list), (List{"cat"}));
  // soPrimaryOnly limits suggestions only; a word from the internal list is still accepted as
  // correct.
  EXPECT_TRUE(checker.IsWordCorrect("cattt"));
}

TEST_F(WordTestsTest, ChoosePrimaryDictionary) {
  checker.AddMainDictionary(spelltest::MakeMainDictionary({"мир"_w, "дом"_w}, 0x0419, "russian"));
  checker.AddMainDictionary(spelltest::MakeMainDictionary({"mot", "lire"}, 0x040C, "french"));
  // The results are ignored on purpose: the lookups themselves count towards the choice. French
  // gets two hits, English one and Russian none, so French becomes the primary language.
  for (const char* w : {"mot", "lire"}) checker.InMainDictionaries(w);
  checker.InMainDictionaries("hello");
  checker.ChoosePrimaryDictionary();
  EXPECT_EQ(checker.PrimaryLanguage(), 0x040C);
  EXPECT_EQ(checker.SuggestionsGenerator().Language(), 0x040C);
  std::string text = "l'eau";
  TStringParser p;
  p.Initialize(&text);
  checker.ParsingEngine().Initialize(&p, chkWholeText);
  // The choice reaches the parsing engine too: under French rules the apostrophe ends a word, so
  // "l'eau" starts with "l".
  EXPECT_EQ(checker.ParsingEngine().NextWord(), "l");
}

TEST_F(WordTestsTest, NoDictionaries) {
  TSpellCheckerBase bare;
  EXPECT_FALSE(bare.IsWordCorrect("word"));
  // A single letter is accepted even with no dictionary loaded.
  EXPECT_TRUE(bare.IsWordCorrect("a"));
  TSuggestionList list;
  bare.Suggest("wrod", list);
  EXPECT_TRUE(list.empty());
}

TEST(UiStringsTest, Table) {
  struct Case {
    int id;
    int language;
    std::string text;
  };
  // Dialog and menu ids keep separate texts even where the words agree. German gives the English
  // text for lsSpelling, and ids 68 and -1 or language 14 give an empty string instead of failing.
  const Case cases[] = {
      {lsDlgIgnore, ltEnglish, "I&gnore"},
      {lsMnIgnore, ltEnglish, "I&gnore"},
      {lsMnIgnore, ltRussian, "&Пропустить"_w},
      {lsDlgAutoCorrect, ltEnglish, "Au&to-Correct"},
      {lsMnAutoCorrect, ltEnglish, "A&uto Correct"},
      {lsDlgOptionsLabel, ltEnglish, " O&ptions: "},
      {lsMnNoSuggestions, ltRussian, "(варианты остутствуют)"_w},
      {lsSpelling, ltGerman, "Spelling"},
      {68, ltEnglish, ""},
      {0, 14, ""},
      {-1, ltEnglish, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetLanguageString(c.id, c.language), c.text) << c.id;
  TSpellCheckerBase checker;
  checker.uiLanguage = ltRussian;
  // The callback receives the text already taken from the table and may change it in place.
  checker.onGetString = [](TSpellCheckerBase*, TSpellLanguageString id, std::string& t) {
    if (id == lsSpelling) t += "!";
  };
  std::string text;
  checker.GetUIString(lsSpelling, text);
  EXPECT_EQ(text, "Орфография!"_w);
}
