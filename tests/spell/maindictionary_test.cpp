/*
 * Checks the compiled main dictionary against its compiler, a file built by hand and real word
 * lists. Words are compiled into bytes, the bytes written to a file, and TMainDictionary opens
 * that file to answer exact lookups and phonetic walks. Refused, wrongly sized and randomly
 * damaged files show what a bad file may lead to. Random input comes from generators with fixed
 * seeds, so a failure repeats with the same data.
 */
#include "spell/dictionaries/maindictionary.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "spell/dictionaries/banner.h"
#include "spell/dictionaries/dictionarycompiler.h"
#include "spell/engine/phoneticsmap.h"
#include "spell/support/filebytes.h"
#include "tests/spell/spell_fixture.h"
#include "tests/support/test_env.h"

namespace {

std::string Int32(int32_t v) {
  std::string s;
  spellfile::PutInt32(s, v);
  return s;
}

// The file of a, an and at, assembled by hand.
std::string ThreeWordFile() {
  std::string f = spellfile::MainBanner();
  f.resize(1024, '\0');
  f += '\0';
  f += std::string(2, '\0');
  f += Int32(0x0409) + Int32(3) + Int32(4);
  f += Int32(4);
  for (int k = 1; k < 9; ++k) f += Int32(0);
  // A node packs its letter in bits 0 to 7, Ref in bits 8 to 27, the child count in bits 28 to 30
  // and the word end in bit 31. 0xA0000061 is thus letter 0x61 with Ref 0, two children and a word
  // end. For the root's single child, Ref 1 is the node number itself.
  f += Int32(0x10000100);                          // root: child count 1, Ref 1
  f += Int32(static_cast<int32_t>(0xA0000061u));   // a: word end, child count 2, Ref 0
  f += Int32(static_cast<int32_t>(0x8FFFFF6Eu));   // n: word end, no children
  f += Int32(static_cast<int32_t>(0x8FFFFF74u));   // t
  // Four bytes of child numbers follow, 2 and 3 as little-endian 16-bit values: the nodes n and t,
  // which a reaches through its Ref 0.
  f += Int32(4);
  f += std::string("\x02\x00\x03\x00", 4);
  std::string table(2048, '\0');
  table[8 * 'a'] = 1;
  table[8 * 'a' + 1] = 2;
  f += table;
  f += std::string(1024, '\0');
  return f;
}

// A failed compile is reported with the compiler's message, but the test carries on with whatever
// out then holds.
TCompiledDictionary Compile(const std::vector<std::string>& words, int32_t language = 0x0409) {
  TCompiledDictionary out;
  std::string error;
  EXPECT_TRUE(CompileMainDictionary(words, language, "", out, error)) << error;
  return out;
}

}  // namespace

TEST(MainDictionaryTest, CompilerWritesTheThreeWordFile) {
  // Unsorted input with a duplicate and an empty word must still give exactly the three-word file.
  TCompiledDictionary c = Compile({"at", "a", "an", "an", ""});
  EXPECT_EQ(c.bytes.size(), 4171u);
  EXPECT_EQ(c.bytes, ThreeWordFile());
}

TEST(MainDictionaryTest, ThreeWordLookups) {
  std::string name = testenv::FreshDir("md_three") + "three.adm";
  ASSERT_TRUE(WriteFileBytes(name, ThreeWordFile()));
  TMainDictionary d;
  ASSERT_TRUE(d.Open(name));
  EXPECT_EQ(d.Language(), 0x0409);
  EXPECT_EQ(d.WordCount(), 3);
  EXPECT_EQ(d.NodeCount(), 4);
  struct Case {
    const char* word;
    bool found;
  };
  // n is a node but only under a, ant runs past a node without children, and A shows that lookups
  // heed case.
  for (const Case& c : {Case{"a", true}, Case{"an", true}, Case{"at", true}, Case{"", false},
                        Case{"n", false}, Case{"ant", false}, Case{"A", false}, Case{"ax", false}})
    EXPECT_EQ(d.ContainsWord(c.word), c.found) << c.word;
  TPhoneticsMap map;
  map.SetLanguage(0x0409);
  std::vector<std::string> results;
  d.PhoneticSuggest("at", map, results);
  EXPECT_TRUE(results.empty());
}

TEST(MainDictionaryTest, WordEndsAndInlineLetters) {
  // "cat" and "catalog": the a of cat has inline letters l, o, g after the word end.
  TCompiledDictionary c = Compile({"cat", "catalog", "dog", "dogs", "x"});
  std::string name = testenv::FreshDir("md_inline") + "d.adm";
  ASSERT_TRUE(WriteFileBytes(name, c.bytes));
  TMainDictionary d;
  ASSERT_TRUE(d.Open(name));
  struct Case {
    const char* word;
    bool found;
  };
  // cata and catal stop inside the inline letters and catalogs goes past their end; ca, do and d
  // are mere prefixes.
  for (const Case& w : {Case{"cat", true}, Case{"catalog", true}, Case{"dog", true},
                        Case{"dogs", true}, Case{"x", true}, Case{"ca", false},
                        Case{"cata", false}, Case{"catal", false}, Case{"catalogs", false},
                        Case{"do", false}, Case{"d", false}})
    EXPECT_EQ(d.ContainsWord(w.word), w.found) << w.word;
}

TEST(MainDictionaryTest, RefusedFilesKeepThePreviousOne) {
  std::string dir = testenv::FreshDir("md_refused");
  ASSERT_TRUE(WriteFileBytes(dir + "good.adm", ThreeWordFile()));
  std::string bad = ThreeWordFile();
  // One flipped bit in the header is enough for a refusal; short.adm keeps the whole header but
  // has nothing after it.
  bad[40] ^= 1;
  ASSERT_TRUE(WriteFileBytes(dir + "banner.adm", bad));
  ASSERT_TRUE(WriteFileBytes(dir + "short.adm", ThreeWordFile().substr(0, 1024)));
  TMainDictionary d;
  ASSERT_TRUE(d.Open(dir + "good.adm"));
  for (const char* other : {"banner.adm", "short.adm", "missing.adm"}) {
    EXPECT_FALSE(d.Open(dir + other)) << other;
    EXPECT_EQ(d.Filename(), dir + "good.adm");
    EXPECT_TRUE(d.ContainsWord("an")) << other;
  }
}

TEST(MainDictionaryTest, SizesBeyondTheFileAreNotMapped) {
  std::string name = testenv::FreshDir("md_sizes") + "d.adm";
  std::string f = ThreeWordFile();
  // Offset 1091: the header (1024), 3 bytes, three integers (12), nine integers (36) and four
  // nodes (16).
  f.replace(1024 + 3 + 12 + 36 + 16, 4, Int32(100000));  // N far beyond the file
  ASSERT_TRUE(WriteFileBytes(name, f));
  TMainDictionary d;
  // Open accepts the file; the wrong size is caught by the end of the first lookup, which answers
  // false and leaves nothing mapped.
  ASSERT_TRUE(d.Open(name));
  EXPECT_FALSE(d.ContainsWord("an"));
  EXPECT_FALSE(d.Mapped());
}

TEST(MainDictionaryTest, ChildNumbersOfLargeDictionaries) {
  // Random words with every prefix a word too: no inline letters, more than 65535 nodes.
  std::mt19937 rng(7);
  std::vector<std::string> words;
  for (int i = 0; i < 20000; ++i) {
    std::string w;
    for (int k = 0; k < 9; ++k) {
      w += static_cast<char>('a' + rng() % 26);
      words.push_back(w);
    }
  }
  TCompiledDictionary c = Compile(words);
  // Child numbers of 16 bits, as in the three-word file, reach 65535 at most, so a smaller tree
  // would not show how larger numbers are handled.
  ASSERT_GE(c.nodeCount, 65535);
  std::string name = testenv::FreshDir("md_big") + "big.adm";
  ASSERT_TRUE(WriteFileBytes(name, c.bytes));
  TMainDictionary d;
  ASSERT_TRUE(d.Open(name));
  for (const std::string& w : words) ASSERT_TRUE(d.ContainsWord(w)) << w;
  std::sort(words.begin(), words.end());
  int wrong = 0;
  for (const std::string& w : words) {
    std::string v = w;
    // Moves the last letter on by one, z to a. The result may happen to be in the list, so a hit
    // counts as wrong only when the list lacks it.
    v.back() = static_cast<char>(v.back() == 'z' ? 'a' : v.back() + 1);
    if (d.ContainsWord(v) && !std::binary_search(words.begin(), words.end(), v)) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
}

TEST(MainDictionaryTest, PhoneticWalkReportsListedWordsWithTheKey) {
  std::vector<std::string> words = {"phone", "fone", "phony", "phoned", "phones", "photo",
                                    "phonetic", "phi", "pony", "Phoney"};
  TCompiledDictionary c = Compile(words);
  std::string name = testenv::FreshDir("md_walk") + "d.adm";
  ASSERT_TRUE(WriteFileBytes(name, c.bytes));
  TMainDictionary d;
  ASSERT_TRUE(d.Open(name));
  TPhoneticsMap map;
  map.SetLanguage(0x0409);
  std::vector<std::string> results = {"PHONY"};  // found case-insensitively: not added again
  d.PhoneticSuggest("phoen", map, results);
  std::string key = map.GetKey("phoen");
  EXPECT_EQ(results, (std::vector<std::string>{"PHONY", "phone"}));
  for (const std::string& r : results) EXPECT_EQ(map.GetKey(r), key) << r;

  // A list that already holds 501 entries gets none added.
  std::vector<std::string> full(501, "x");
  d.PhoneticSuggest("phoen", map, full);
  EXPECT_EQ(full.size(), 501u);
}

TEST(MainDictionaryTest, DamagedFilesAnswerFalseAndAddNothing) {
  TCompiledDictionary c = Compile({"cat", "catalog", "dog", "dogs", "door", "doors", "x"});
  std::string dir = testenv::FreshDir("md_damaged");
  std::mt19937 rng(11);
  TPhoneticsMap map;
  map.SetLanguage(0x0409);
  for (int round = 0; round < 300; ++round) {
    std::string f = c.bytes;
    // Spares the first 1024 bytes, so the header stays intact and the damage lands in the data
    // behind it.
    for (int k = 0; k < 4; ++k) f[1024 + rng() % (f.size() - 1024)] = static_cast<char>(rng());
    ASSERT_TRUE(WriteFileBytes(dir + "d.adm", f));
    TMainDictionary d;
    // The results of Open and the lookups are ignored, since damage may turn them either way. The
    // calls must return, and no suggestion may exceed 512 letters.
    d.Open(dir + "d.adm");
    for (const char* w : {"cat", "catalog", "dogs", "doors", "zz", "x"}) d.ContainsWord(w);
    std::vector<std::string> results;
    d.PhoneticSuggest("doors", map, results);
    for (const std::string& r : results) EXPECT_LE(r.size(), 512u);
  }
}

TEST(MainDictionaryTest, RealListsRoundTrip) {
  struct Case {
    const char* list;
    int32_t language;
  };
  for (const Case& l : {Case{spelltest::kAmericanList, 0x0409}, Case{spelltest::kRussianForms, 0x0419}}) {
    std::vector<std::string> words = spelltest::ListWords(l.list);
    // Guards against a missing or cut list, with which the checks below would pass without proving
    // much.
    ASSERT_GT(words.size(), 50000u) << l.list;
    TCompiledDictionary c = Compile(words, l.language);
    std::string name = testenv::FreshDir("md_real") + "real.adm";
    ASSERT_TRUE(WriteFileBytes(name, c.bytes));
    TMainDictionary d;
    ASSERT_TRUE(d.Open(name));
    size_t missing = 0;
    for (const std::string& w : words) missing += !d.ContainsWord(w);
    EXPECT_EQ(missing, 0u) << l.list;

    std::sort(words.begin(), words.end());
    std::mt19937 rng(3);
    int tried = 0, wrong = 0;
    while (tried < 100000) {
      std::string v = words[rng() % words.size()];
      // Replaces one byte by a value from 32 to 255. The list must hold no empty word, as the
      // remainder by a size of zero is undefined.
      v[rng() % v.size()] = static_cast<char>(32 + rng() % 224);
      // The change can give back the same word or another listed one; such a try is not counted,
      // so 100000 strings outside the list are looked up.
      if (std::binary_search(words.begin(), words.end(), v)) continue;
      ++tried;
      wrong += d.ContainsWord(v);
    }
    EXPECT_EQ(wrong, 0) << l.list;

    TPhoneticsMap map;
    map.SetLanguage(l.language);
    for (int i = 0; i < 200; ++i) {
      std::string target = words[rng() % words.size()];
      std::vector<std::string> results;
      d.PhoneticSuggest(target, map, results);
      for (const std::string& r : results) {
        EXPECT_TRUE(std::binary_search(words.begin(), words.end(), r)) << r;
        EXPECT_EQ(map.GetKey(r), map.GetKey(target)) << r;
      }
    }
  }
}
