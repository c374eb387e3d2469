// The Java highlighter's keyword buckets agree with a case-sensitive scan of its 52 words.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "editor/highlighters/highlighter_java.h"

namespace {

using H = TCodeJavaHighlighter;

// Listed words, altered words and random strings go through the same check, and a plain std::find
// over the list supplies the expected kind.
TEST(JavaKeywordTest, LookupAgreesWithTheWordListWithLetterCase) {
  const auto keywords = H::Keywords();
  EXPECT_EQ(keywords.size(), 52u);
  std::mt19937 rng(5);
  auto random = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  const std::string alphabet = "abcdefhilnorstuyABFINT$_19\xC0\xE0";
  std::vector<std::string> probes;
  for (std::string_view word : keywords) {
    std::string probe(word);
    probes.push_back(probe);
    // XOR with 0x20 switches the case of an ASCII letter, so "int" may become "iNt", which must
    // then be an identifier.
    probe[random(probe.size())] ^= 0x20;
    probes.push_back(probe);
    probe = word;
    // The drawn character can equal the old one or spell another listed word, so the expected kind
    // is looked up afterwards, not assumed.
    probe[random(probe.size())] = alphabet[random(alphabet.size())];
    probes.push_back(probe);
  }
  for (int i = 0; i < 20000; ++i) {
    std::string probe(1, "ftsnbc"[random(6)]);
    // random(12) gives 0 to 11 more characters, so these probes are 1 to 12 long.
    for (size_t n = random(12); n > 0; --n) probe += alphabet[random(alphabet.size())];
    probes.push_back(probe);
  }
  for (const std::string& probe : probes) {
    const bool listed = std::find(keywords.begin(), keywords.end(), probe) != keywords.end();
    int length = 0;
    EXPECT_EQ(H::IdentifierKindAt(probe.c_str(), length), listed ? H::tkKey : H::tkIdentifier)
        << probe;
    EXPECT_EQ(length, static_cast<int>(probe.size())) << probe;
  }
}

}  // namespace
