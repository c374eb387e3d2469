// Words of every script are words: cut by Unicode letters, looked up in Windows-1251 dictionary
// files by their letters, kept in user dictionaries with the letters those files lack, and
// corrected character by character.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "spell/checker/spellcheckerbase.h"
#include "spell/dictionaries/customdictionary.h"
#include "spell/dictionaries/dictionarycompiler.h"
#include "spell/dictionaries/maindictionary.h"
#include "spell/engine/editdistance.h"
#include "spell/engine/phoneticsmap.h"
#include "spell/engine/suggestionsgenerator.h"
#include "tests/spell/spell_fixture.h"
#include "tests/support/test_env.h"

namespace {

using Words = std::vector<std::string>;

TEST(UnicodeInsideSpell, AWordWithLettersOfAnyScriptIsPromptedWhole) {
  // The arrow and the check mark are not letters, so "Żółw→кот" is cut into two words, while the
  // combining accent U+0301 (bytes CC 81) stays inside its word. "молоко" and "кот" are known and
  // raise no prompt.
  TSpellCheckerBase checker;
  spelltest::SetUpChecker(checker, testenv::FreshDir("u8-spell-check"));
  std::string text = "Жук пьёт молоко, Grüße ✓ Żółw→кот café\xCC\x81 кот";
  // The fifth answer puts in "кофе", which is unknown too and is checked again, so a sixth answer
  // is needed.
  const Words prompts = spelltest::CheckText(
      checker, text, {"ignore", "ignore", "ignore", "ignore", "change:кофе", "ignore"});
  EXPECT_EQ(prompts, (Words{"Жук", "пьёт", "Grüße", "Żółw", "café\xCC\x81", "кофе"}));
  EXPECT_EQ(text, "Жук пьёт молоко, Grüße ✓ Żółw→кот кофе кот");
}

TEST(UnicodeInsideSpell, MainDictionaryFilesHoldWindows1251AndAnswerByLetters) {
  TCompiledDictionary compiled;
  std::string error;
  ASSERT_TRUE(CompileMainDictionary({"жук", "Жуков", "ёлка", "Grüße", "cat"}, 0x0419, "Русский ✓",
                                    compiled, error))
      << error;
  EXPECT_EQ(compiled.wordCount, 4) << "a word Windows-1251 cannot hold is not in the file";
  // The first-letter table (before the last 1024 bytes) is indexed by the Windows-1251 byte.
  TCompiledDictionary one;
  ASSERT_TRUE(CompileMainDictionary({"ж"}, 0x0419, "", one, error)) << error;
  // The table holds 256 entries of 8 bytes, 2048 in all, and ends 1024 bytes before the end of the
  // file. "ж" is byte E6 in Windows-1251, so its entry starts at 8 * 230 = 1840. In UTF-8 it
  // begins with D0, whose entry must stay empty.
  const size_t table = one.bytes.size() - 1024 - 2048;
  EXPECT_EQ(one.bytes[table + 8 * 0xE6], 1) << "\"ж\" is the word of byte 0xE6";
  EXPECT_EQ(one.bytes[table + 8 * 0xD0], 0) << "no UTF-8 byte is a letter of the file";
  const std::string file = testenv::FreshDir("u8-spell-main") + "ru.adm";
  ASSERT_TRUE(WriteFileBytes(file, compiled.bytes));
  TMainDictionary d;
  ASSERT_TRUE(d.Open(file));
  EXPECT_EQ(d.Title(), "Русский ✓");
  for (const std::string word : {"жук", "Жуков", "ёлка", "cat"})
    EXPECT_TRUE(d.ContainsWord(word)) << word;
  // The words that must fail are one the code page lacks, two beginnings of stored words, "жук" as
  // raw Windows-1251 bytes, which match the file but are not UTF-8, and "жук" with an extra
  // character that must not be dropped in conversion.
  for (const std::string word : {"Grüße", "жу", "ёлк", "\xE6\xF3\xEA", "жук✓"})
    EXPECT_FALSE(d.ContainsWord(word)) << word;

  TPhoneticsMap phonetics;
  phonetics.SetLanguage(0x0419);
  std::vector<std::string> suggested;
  // The last letter differs from the stored word, and the Russian sound map still brings the two
  // together.
  d.PhoneticSuggest("ёлкя", phonetics, suggested);
  EXPECT_EQ(suggested, (Words{"ёлка"}));
}

TEST(UnicodeInsideSpell, UserDictionariesKeepLettersTheCodePageLacks) {
  const std::string name = testenv::FreshDir("u8-spell-user") + "user.adu";
  {
    TCustomDictionary d;
    ASSERT_TRUE(d.SetFilename(name));
    ASSERT_TRUE(d.AddIgnore("Grüße"));
    ASSERT_TRUE(d.AddIgnore("Жук"));
    ASSERT_TRUE(d.AddAutoCorrect("Żółw✓", "żółw ✓"));
  }
  const std::string bytes = testenv::Slurp(name);
  // Letters outside Windows-1251 are written as four hex digits in angle brackets: ü is U+00FC and
  // ß is U+00DF.
  EXPECT_NE(bytes.find("Gr<00FC><00DF>e"), std::string::npos) << "the stored form of the file";
  EXPECT_NE(bytes.find("\xC6\xF3\xEA"), std::string::npos) << "Windows-1251 letters as such";

  TCustomDictionary again;
  ASSERT_TRUE(again.SetFilename(name));
  EXPECT_TRUE(again.IsIgnored("Grüße"));
  EXPECT_TRUE(again.IsIgnored("Жук"));
  EXPECT_FALSE(again.IsIgnored("Grusse"));
  std::string replacement;
  ASSERT_TRUE(again.GetAutoCorrect("Żółw✓", replacement));
  EXPECT_EQ(replacement, "żółw ✓");
  // The listing order is not part of the test, so the words are sorted before they are compared.
  Words listed = {again.GetIgnoreWord(0), again.GetIgnoreWord(1)};
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (Words{"Grüße", "Жук"}));
  ASSERT_TRUE(again.RemoveIgnore("Grüße"));
  EXPECT_FALSE(again.IsIgnored("Grüße"));
}

TEST(UnicodeInsideSpell, CorrectionsGoCharacterByCharacter) {
  EXPECT_EQ(EditDistance("молоко", "малоко"), 1);
  // Counted in UTF-8 bytes this would be 2, because ü takes two bytes and u takes one.
  EXPECT_EQ(EditDistance("Grüße", "Gruße"), 1);

  TSuggestionsGenerator generator;
  generator.SetLanguage(0x0419);
  const Words known = {"молоко", "кот", "жук", "Żółw"};
  const auto exists = [&](const std::string& w) {
    return std::find(known.begin(), known.end(), w) != known.end();
  };
  // The rows cover a replaced letter, two swapped letters, a doubled letter, a missing letter and
  // an extra letter from outside the Russian alphabet.
  const struct {
    std::string typo, suggestion;
  } rows[] = {
      {"малоко", "молоко"}, {"окт", "кот"}, {"жукк", "жук"}, {"жу", "жук"}, {"Żółwł", "Żółw"}};
  for (const auto& row : rows) {
    Words suggested;
    generator.GenerateForCase(row.typo, 10, exists, suggested);
    EXPECT_EQ(suggested, (Words{row.suggestion})) << row.typo;
    // An edit that split a character of two bytes would leave invalid UTF-8 behind.
    for (const std::string& s : suggested) EXPECT_TRUE(wintext::IsUtf8(s)) << s;
  }
}

}  // namespace
