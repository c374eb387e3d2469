// Keyword lookups of the Pascal, C++ and Perl highlighters agree with a linear scan of their word
// lists under each language's comparison (for Pascal with its version, package and clause
// conditions); and Pascal's version settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "editor/control/methodchain.h"
#include "editor/highlighters/highlighter_cpp.h"
#include "editor/highlighters/highlighter_pas.h"
#include "editor/highlighters/highlighter_perl.h"
#include "platform/text/wintext.h"
#include "tests/editor/highlighters/token_dump.h"

namespace {

// The words, each with one letter's case flipped and one character changed, and random words.
std::vector<std::string> Probes(const std::vector<std::string>& words, std::string_view alphabet,
                                std::string_view starts) {
  // The fixed seed gives the same probes on each run, so a failure can be repeated.
  std::mt19937 rng(3);
  // Gives an index from 0 to n - 1; n must not be 0, as n - 1 would wrap round to the largest
  // size_t.
  auto random = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  std::vector<std::string> probes;
  for (const std::string& word : words) {
    probes.push_back(word);
    std::string probe = word;
    char& c = probe[random(probe.size())];
    // Flipping bit 0x20 changes the case of an ASCII letter, as 'a' 0x61 to 'A' 0x41. A digit or
    // underscore would become some other character, so it stays and the probe repeats the word.
    if (std::isalpha(static_cast<unsigned char>(c))) c ^= 0x20;
    probes.push_back(probe);
    if (word.size() < 2) continue;
    probe = word;
    // The first character is kept, so the probe still begins like the word. The changed place runs
    // from 1 to the last index, which is why one-letter words are skipped above.
    probe[random(probe.size() - 1) + 1] = alphabet[random(alphabet.size())];
    probes.push_back(probe);
  }
  for (int i = 0; i < 20000; ++i) {
    std::string probe(1, starts[random(starts.size())]);
    for (size_t n = random(10); n > 0; --n) probe += alphabet[random(alphabet.size())];
    probes.push_back(probe);
  }
  return probes;
}

TEST(CodeKeywordTest, CppLookupAgreesWithTheWordListWithLetterCase) {
  using H = TCodeCppHighlighter;
  const std::vector<std::string> words(H::Keywords().begin(), H::Keywords().end());
  // The expected kinds come from this same list, so a word lost from it would go unnoticed without
  // the count.
  EXPECT_EQ(words.size(), 95u);
  for (const std::string& probe : Probes(words, "aceilnorstuAEIT_0123468", "_acdinrstuw")) {
    const bool listed = std::find(words.begin(), words.end(), probe) != words.end();
    int length = 0;
    EXPECT_EQ(H::IdentifierKindAt(probe.c_str(), length), listed ? H::tkKey : H::tkIdentifier)
        << probe;
    EXPECT_EQ(length, static_cast<int>(probe.size())) << probe;
  }
}

TEST(CodeKeywordTest, PerlLookupAgreesWithTheWordListWithLetterCase) {
  using H = TCodePerlHighlighter;
  std::vector<std::string> words;
  // Indexed by token kind, so each kind in the word list must be below 12.
  int counts[12] = {};
  for (const H::TWord& word : H::Words()) {
    words.emplace_back(word.word);
    ++counts[word.kind];
  }
  EXPECT_EQ(words.size(), 282u);
  EXPECT_EQ(counts[H::tkKey], 208);
  EXPECT_EQ(counts[H::tkOperator], 11);
  EXPECT_EQ(counts[H::tkPragma], 9);
  EXPECT_EQ(counts[H::tkVariable], 54);
  for (const std::string& probe : Probes(words, "aeilnorstAEINRST_$%@09", "$%@aeglmqst")) {
    int expected = H::tkIdentifier;
    for (const H::TWord& word : H::Words())
      if (word.word == probe) expected = word.kind;
    int length = 0;
    EXPECT_EQ(H::IdentifierKindAt(probe.c_str(), length), expected) << probe;
    EXPECT_EQ(length, static_cast<int>(probe.size())) << probe;
  }
}

using P = TCodePasHighlighter;

// Cuts the probe at its first non-letter and compares what is left. "END" has none, so the whole
// probe is compared; "end_1" is cut at 3, where the underscore rejects it.
bool LinearPascalMatch(const P::TKeyword& keyword, const std::string& probe) {
  // Letters compare without case; a digit or "_" after the letters spoils every match.
  const size_t letters =
      probe.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  if (letters != std::string::npos && letters < probe.size() &&
      (std::isdigit(static_cast<unsigned char>(probe[letters])) || probe[letters] == '_'))
    return false;
  return wintext::SameText(probe.substr(0, letters), keyword.word);
}

// Restates the keyword conditions apart from the highlighter, so that the test has its own answer
// to compare. kcPackage needs no version check, because the caller skips versions that refuse
// package source.
bool Holds(P::TKeywordCondition condition, TDelphiVersion version, bool package, int range) {
  const bool property = range == P::rsPropertyClause, exports = range == P::rsExportsClause;
  switch (condition) {
    case P::kcAlways:
      return true;
    case P::kcDelphi2:
      return version >= dvDelphi2;
    case P::kcDelphi3:
      return version >= dvDelphi3;
    case P::kcDelphi4:
      return version >= dvDelphi4;
    case P::kcDelphi6:
      return version >= dvDelphi6;
    case P::kcDelphi8:
      return version >= dvDelphi8;
    case P::kcPackage:
      return package;
    case P::kcProperty:
      return property;
    case P::kcPropertyDelphi3:
      return property && version >= dvDelphi3;
    case P::kcPropertyDelphi4:
      return property && version >= dvDelphi4;
    case P::kcPropertyOrExports:
      return property || exports;
    case P::kcExports:
      return exports;
  }
  return false;
}

TEST(CodeKeywordTest, PascalLookupAgreesWithTheListUnderEachVersionAndClause) {
  EXPECT_EQ(P::Keywords().size(), 111u);
  std::vector<std::string> words;
  for (const P::TKeyword& keyword : P::Keywords()) words.emplace_back(keyword.word);
  const std::vector<std::string> probes = Probes(words, "aeinorstuAEINRST_019", "abcdefilnoprstw");
  for (TDelphiVersion version :
       {dvDelphi1, dvDelphi2, dvDelphi3, dvDelphi4, dvDelphi6, dvDelphi8, dvDelphi2005}) {
    for (bool package : {false, true}) {
      for (int range : {int(P::rsNormal), int(P::rsPropertyClause), int(P::rsExportsClause)}) {
        P pas;
        // Package source goes first because turning it on can raise the version, as from dvDelphi1
        // to dvDelphi3. Setting the version last keeps the one under test and may turn package
        // source off again, which the check below looks for.
        pas.SetPackageSource(package);
        pas.SetDelphiVersion(version);
        if (pas.PackageSource() != package) continue;  // no packages below the third version
        pas.SetRange(range);
        for (const std::string& probe : probes) {
          int expected = P::tkIdentifier;
          // The loop runs on after a failed condition, so a word listed twice is a key if either
          // entry holds.
          for (const P::TKeyword& keyword : P::Keywords())
            if (LinearPascalMatch(keyword, probe) &&
                Holds(keyword.condition, version, package, range))
              expected = P::tkKey;
          int length = 0;
          // Stops at the first mismatch, since a wrong lookup could otherwise report thousands of
          // probes in each of the 36 combinations that run.
          ASSERT_EQ(pas.IdentifierKindAt(probe.c_str(), length), expected)
              << probe << " version " << version << " package " << package << " range " << range;
        }
      }
    }
  }
}

struct TListener {
  int calls = 0;
  void Changed(QObject*) { ++calls; }
};

TEST(PascalSettingsTest, VersionAndPackageSourceAdjustEachOtherAndNotify) {
  P pas;
  TListener listener;
  pas.HookAttributeChange(TNotifyMethod::Of<&TListener::Changed>(&listener));
  EXPECT_EQ(pas.DelphiVersion(), dvDelphi2005);
  EXPECT_TRUE(pas.PackageSource());
  pas.SetDelphiVersion(dvDelphi2005);
  EXPECT_EQ(listener.calls, 0);
  // The version drop also clears package source, but the listener hears one call for both changes.
  pas.SetDelphiVersion(dvDelphi2);
  EXPECT_FALSE(pas.PackageSource());
  EXPECT_EQ(listener.calls, 1);
  pas.SetDelphiVersion(dvDelphi1);
  // Raises the version to dvDelphi3 and notifies once; with the call for dvDelphi1 before it, the
  // count goes from 1 to 3.
  pas.SetPackageSource(true);
  EXPECT_EQ(pas.DelphiVersion(), dvDelphi3);
  EXPECT_EQ(listener.calls, 3);
  // Turning package source off puts no demand on the version, so dvDelphi3 stays.
  pas.SetPackageSource(false);
  EXPECT_EQ(pas.DelphiVersion(), dvDelphi3);
  EXPECT_EQ(listener.calls, 4);
}

TEST(PascalSettingsTest, TheFirstVersionHasNoLineCommentsNorCallingConventions) {
  P pas;
  pas.SetDelphiVersion(dvDelphi1);
  const std::vector<hltest::TToken> tokens = hltest::ScanLine(pas, "stdcall // x");
  std::vector<int> kinds;
  for (const hltest::TToken& token : tokens) kinds.push_back(token.kind);
  // Each slash is a symbol of its own here and x an identifier; under dvDelphi2 the token at index
  // 2 is already a comment.
  EXPECT_EQ(kinds, (std::vector<int>{P::tkIdentifier, P::tkSpace, P::tkSymbol, P::tkSymbol,
                                     P::tkSpace, P::tkIdentifier}));
  pas.SetDelphiVersion(dvDelphi2);
  EXPECT_EQ(hltest::ScanLine(pas, "stdcall // x")[0].kind, P::tkKey);
  EXPECT_EQ(hltest::ScanLine(pas, "stdcall // x")[2].kind, P::tkComment);
}

}  // namespace
