// Keyword lookups through the hash tables agree with a linear scan of the word lists under each
// language's own comparison, for every listed word, for case variants and for near misses.
#include <gtest/gtest.h>

#include <random>

#include "editor/highlighters/highlighter_css.h"
#include "editor/highlighters/highlighter_hashentries.h"
#include "editor/highlighters/highlighter_html.h"
#include "editor/highlighters/highlighter_jscript.h"
#include "editor/highlighters/highlighter_vbscript.h"
#include "platform/text/wintext.h"
#include "tests/editor/highlighters/token_dump.h"

namespace {

// Listed words, each with its case flipped, and random near misses: one character changed,
// dropped or added, from the given alphabet.
std::vector<std::string> Probes(const std::vector<std::string>& words, std::string_view alphabet) {
  std::mt19937 rng(7);
  // Gives an index from 0 to n - 1. It must not be called with n = 0, because the unsigned n - 1
  // would wrap to the largest size_t.
  auto random = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  std::vector<std::string> probes;
  for (const std::string& word : words) {
    probes.push_back(word);
    std::string flipped = word;
    // Characters without case, such as digits, pass through unchanged, so a word made of them
    // alone is simply probed twice.
    for (char& c : flipped) c = std::isupper(c) ? std::tolower(c) : std::toupper(c);
    probes.push_back(flipped);
    for (int i = 0; i < 20; ++i) {
      std::string probe = word;
      // The position is drawn from the unchanged word, so the listed words must not be empty. An
      // insertion lands before an existing character, never after the last one.
      const size_t at = random(probe.size());
      switch (random(3)) {
        case 0: probe[at] = alphabet[random(alphabet.size())]; break;
        case 1: probe.erase(at, 1); break;
        default: probe.insert(at, 1, alphabet[random(alphabet.size())]);
      }
      // Dropping the character of a one-letter word leaves an empty string. It is left out because
      // there would be no identifier to look up.
      if (!probe.empty()) probes.push_back(probe);
    }
  }
  return probes;
}

// Copies any list whose elements can construct a std::string, so that the probes and the linear
// scans work on one type.
template <class TList>
std::vector<std::string> Words(const TList& list) {
  return std::vector<std::string>(list.begin(), list.end());
}

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

TEST(KeywordTest, HtmlTagLookupAgreesWithTheTagList) {
  using H = TCodeHTMLHighlighter;
  const auto tags = Words(H::TagNames());
  EXPECT_EQ(tags.size(), 202u);
  for (const std::string& probe : Probes(tags, std::string(kLetters) + "!/123")) {
    int expected = -1;
    for (const std::string& tag : tags)
      if (wintext::SameText(tag, probe)) expected = H::tkKey;
    int hash = 0;
    // Works out the sum that decides the kind of an unlisted name: letters count 1 to 26 in either
    // case, digits their value, "/" 122 and "!" 123. For "/b2" that is 122 + 2 + 2 = 126.
    for (unsigned char c : probe)
      hash += c == '!' ? 123 : c == '/' ? 122 : std::isdigit(c) ? c - '0' : std::toupper(c) - 64;
    // An unlisted name is an undefined tag while its sum stays below 251. "zz" gives 52 and is
    // tkUndefKey, while ten times "z" gives 260 and is tkIdentifier.
    if (expected < 0) expected = hash >= 251 ? H::tkIdentifier : H::tkUndefKey;
    int length = 0;
    // Only probes that are one identifier: letters, "!" and "/", then digits.
    const size_t digits = probe.find_first_of("0123456789");
    // A character after the digits, as in "h1x", means the probe is not one identifier, so the
    // length check below would not apply to it. "h1" and "abc" go on to the lookup.
    if (digits != std::string::npos && probe.find_first_not_of("0123456789", digits) !=
                                           std::string::npos)
      continue;
    EXPECT_EQ(H::TagKindAt(probe.c_str(), length), expected) << probe;
    EXPECT_EQ(length, static_cast<int>(probe.size())) << probe;
  }
}

TEST(KeywordTest, JScriptLookupAgreesWithTheWordListsWithLetterCase) {
  using H = TCodeJScriptHighlighter;
  // The order of the lists is their priority: a word held by two of them takes the kind of the
  // earlier one.
  const std::pair<std::vector<std::string>, int> lists[] = {
      {Words(H::ReservedWords()), H::tkKey},
      {Words(H::NonReservedWords()), H::tkNonReservedKey},
      {Words(H::EventNames()), H::tkEvent}};
  EXPECT_EQ(lists[0].first.size(), 63u);
  EXPECT_EQ(lists[1].first.size(), 316u);
  EXPECT_EQ(lists[2].first.size(), 20u);
  std::vector<std::string> all;
  for (const auto& [words, kind] : lists) all.insert(all.end(), words.begin(), words.end());
  for (const std::string& probe : Probes(all, std::string(kLetters) + "_0123456789")) {
    int expected = H::tkIdentifier;
    // Walking the lists backwards lets an earlier list overwrite the kind set by a later one, so
    // reserved words are applied last and win.
    for (auto it = std::rbegin(lists); it != std::rend(lists); ++it)
      for (const std::string& word : it->first)
        if (word == probe) expected = it->second;
    int length = 0;
    EXPECT_EQ(H::IdentifierKindAt(probe.c_str(), length), expected) << probe;
  }
}

TEST(KeywordTest, VBScriptLookupAgreesWithTheWordListWithoutLetterCase) {
  using H = TCodeVBScriptHighlighter;
  const auto words = Words(H::ReservedWords());
  EXPECT_EQ(words.size(), 85u);
  for (const std::string& probe : Probes(words, std::string(kLetters) + "_")) {
    int expected = H::tkIdentifier;
    for (const std::string& word : words)
      if (wintext::SameText(word, probe)) expected = word == "Rem" ? H::tkComment : H::tkKey;
    int length = 0;
    EXPECT_EQ(H::IdentifierKindAt(probe.c_str(), length), expected) << probe;
  }
}

TEST(KeywordTest, CssPropertyLookupAgreesWithThePropertyNames) {
  using H = TCodeCssHighlighter;
  H css;
  std::vector<std::string> names;
  // The names come as one text and are cut at characters outside the highlighter's own identifier
  // set, which is why an instance is needed before the list can be built.
  EnumerateKeywords(H::tkProperty, H::PropertyNames(), css.GetIdentifierChars(),
                    [&](std::string_view name, int) { names.emplace_back(name); });
  EXPECT_EQ(names.size(), 131u);
  for (const std::string& probe : Probes(names, std::string(kLetters) + "-")) {
    // A name that is not listed is reported as an undefined property, not as a plain identifier.
    int expected = H::tkUndefProperty;
    for (const std::string& name : names)
      if (wintext::SameText(name, probe)) expected = H::tkProperty;
    EXPECT_EQ(css.PropertyKindAt(probe.c_str()), expected) << probe;
  }
}

// In text, "&" starts the listed reference that the text holds there, with its letter case, up
// to its ";"; anything else near one is text.
TEST(KeywordTest, HtmlReferenceLookupAgreesWithTheReferenceList) {
  using H = TCodeHTMLHighlighter;
  const auto references = Words(H::CharacterReferences());
  EXPECT_EQ(references.size(), 249u);
  H html;
  for (const std::string& probe : Probes(references, std::string(kLetters) + "&;#019")) {
    // The leading "x" puts the probe at index 1, where the token is looked for below. The added
    // ";" can complete a probe whose last character was dropped.
    const std::string line = "x" + probe + ";y";
    std::string expected;
    for (const std::string& reference : references)
      if (line.compare(1, reference.size(), reference) == 0 && expected.empty())
        expected = reference;
    std::string found;
    // One highlighter serves all probes, so its state is reset to keep one line from affecting the
    // next.
    html.ResetRange();
    // If no reference token starts at index 1, found stays empty, which equals the empty
    // expectation for plain text.
    for (const hltest::TToken& token : hltest::ScanLine(html, line))
      if (token.start == 1 && token.kind == H::tkAnd) found = token.text;
    EXPECT_EQ(found, expected) << probe;
  }
}

TEST(HashEntryTest, ChainsKeepLengthOrderThenInsertionOrderAndRefuseDuplicates) {
  TCodeHashEntryList list;
  // All five words go into bucket 3 out of length order, so the chain must sort them: "a" and "e"
  // first in the order added, then "bb" and "dd", then "ccc".
  for (const char* word : {"ccc", "a", "bb", "dd", "e"})
    list.Put(3, std::make_unique<TCodeHashEntry>(word, 1));
  std::vector<std::string> chain;
  for (const TCodeHashEntry* e = list.Get(3); e; e = e->Next()) chain.push_back(e->Keyword());
  EXPECT_EQ(chain, (std::vector<std::string>{"a", "e", "bb", "dd", "ccc"}));
  EXPECT_EQ(list.Get(2), nullptr);
  EXPECT_EQ(list.Get(4), nullptr);
  // A negative key is answered with null like an empty bucket, so callers need no range check for
  // it.
  EXPECT_EQ(list.Get(-1), nullptr);
  try {
    // "BB" collides with the stored "bb" although both case and kind differ, and the message
    // quotes the stored spelling.
    list.Put(3, std::make_unique<TCodeHashEntry>("BB", 2));
    FAIL();
  } catch (const EKeywordDuplicate& e) {
    EXPECT_STREQ(e.what(), "Keyword \"bb\" already in list");
  }
  // The refused entry must leave the chain as it was, still with five entries.
  int length = 0;
  for (const TCodeHashEntry* e = list.Get(3); e; e = e->Next()) ++length;
  EXPECT_EQ(length, 5);
}

TEST(HashEntryTest, EnumerateKeywordsPassesEveryRunOfWordCharacters) {
  TCharSet letters;
  for (char c = 'a'; c <= 'z'; ++c) letters.set(static_cast<unsigned char>(c));
  std::vector<std::string> words;
  // Leading, doubled and trailing commas must produce no empty words. The space and "-" are not in
  // the set either, so "c d-e" falls into three words.
  EnumerateKeywords(4, ",ab,,c d-e,", letters, [&](std::string_view word, int kind) {
    EXPECT_EQ(kind, 4);
    words.emplace_back(word);
  });
  EXPECT_EQ(words, (std::vector<std::string>{"ab", "c", "d", "e"}));
  // An empty callback is accepted and the call simply returns.
  EnumerateKeywords(4, "ab", letters, nullptr);
}

}  // namespace
