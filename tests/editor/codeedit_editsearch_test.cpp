// The plain-text search engine: the known cases, and agreement with a naive scan over random
// UTF-8 texts.
#include <gtest/gtest.h>

#include <QChar>

#include <random>
#include <string>
#include <vector>

#include "editor/search/editsearch.h"
#include "platform/text/textcase.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

namespace {

// Scans one line and gathers the engine's matches in index order. The pattern must be set first,
// because a search without one throws. Positions start at 1 and count bytes, not characters.
std::vector<int> Matches(TCodeEditSearch& engine, std::string_view line) {
  std::vector<int> result;
  int n = engine.FindAllMatches(line);
  for (int i = 0; i < n; ++i) result.push_back(engine.GetMatchPosition(i));
  return result;
}

// One row of the table: a search and the positions it must give, empty when nothing may match. The
// pattern is a C string, so a pattern holding NUL cannot be written here; the random test below
// covers NUL.
struct EngineCase {
  const char* pattern;
  std::string line;
  TCodeEditSearchFlags options;
  std::vector<int> positions;
};

TEST(CodeEditSearch, KnownCases) {
  // In "aaaa" the pattern "aa" is found at 1 and 3 but not at 2, since the search resumes after
  // the end of a match. The stray-byte literals are split because a hex escape takes in all hex
  // digits that follow it, the letter "a" included. Their line is D0 98 61 98 61, so the lone 98
  // is the fourth byte.
  const std::vector<EngineCase> cases = {
      {"ab", "xxabyab", 0, {3, 6}},
      {"aa", "aaaa", 0, {1, 3}},
      {"cat", "a cat.", sfWholeWord, {3}},
      {"cat", "concat", sfWholeWord, {}},
      {"cat", "cat_x", sfWholeWord, {}},
      {"cat", "concat", 0, {4}},
      {"HTML", "<html>", 0, {2}},
      {"HTML", "<html>", sfMatchCase, {}},
      {"привет", "ПРИВЕТ мир"_w, 0, {1}},
      {"ab", "a", 0, {}},
      {"ab", "", 0, {}},
      {"a", "aaa", 0, {1, 2, 3}},
      // A pattern that starts with a stray byte finds it alone, not inside "И" (D0 98).
      {"\x98"
       "a",
       "\xD0\x98"
       "a\x98"
       "a",
       0,
       {4}},
  };
  // A new engine for each row keeps options and matches of one case out of the next.
  for (const EngineCase& c : cases) {
    TCodeEditSearch engine;
    engine.SetSearchOptions(c.options);
    engine.SetPattern(std::string(c.pattern));
    EXPECT_EQ(Matches(engine, c.line), c.positions) << c.pattern << " in " << c.line;
  }
}

// The pattern is 299 times "x" and a final "y", 300 bytes, so it differs from a plain run of "x"
// only in its last byte. After the two bytes "zz" it starts at position 3.
TEST(CodeEditSearch, LongPatternAndAccessors) {
  std::string pattern(299, 'x');
  pattern += 'y';
  TCodeEditSearch engine;
  engine.SetPattern(pattern);
  EXPECT_EQ(Matches(engine, "zz" + pattern + "x"), std::vector<int>{3});
  EXPECT_EQ(engine.GetMatchLength(0), 300);
  // There is one match, with index 0. An index past the end or below zero gives 0, which cannot be
  // a real position because those start at 1.
  EXPECT_EQ(engine.GetMatchPosition(1), 0);
  EXPECT_EQ(engine.GetMatchPosition(-1), 0);
  EXPECT_EQ(engine.BuildReplacement("found", "new"), "new");
  // Even the same text set again counts as a new pattern.
  engine.SetPattern(pattern);
  EXPECT_EQ(engine.GetMatchCount(), 0);  // a new pattern forgets the last line's matches
}

TEST(CodeEditSearch, EmptyPatternRaises) {
  TCodeEditSearch engine;
  EXPECT_THROW(engine.FindAllMatches("text"), std::runtime_error);
}

// Left to right, at every character, comparing characters' simple case folding (where both are
// written with as many bytes) and taking letters, digits, "_" and combining marks for a word's.
std::vector<int> NaiveMatches(std::string_view pattern, std::string_view line, bool matchCase,
                              bool wholeWord) {
  // Characters are equal only if they take as many bytes, so offsets into pattern and line move in
  // step and a match is as long as the pattern. Equal bytes are accepted before any decoding; a
  // character that reads as U+FFFD therefore matches its own bytes and nothing else.
  const auto same = [&](std::string_view a, std::size_t i, std::string_view b, std::size_t j) {
    const std::size_t n = utf8::CharLength(a, i);
    if (n != utf8::CharLength(b, j)) return false;
    if (a.substr(i, n) == b.substr(j, n)) return true;
    const char32_t x = utf8::CharAt(a, i), y = utf8::CharAt(b, j);
    return !matchCase && x != U'\uFFFD' && textcase::Folded(x) == textcase::Folded(y);
  };
  const auto word = [](char32_t c) {
    return wintext::IsLetterOrDigit(c) || c == '_' || QChar::category(c) == QChar::Mark_NonSpacing;
  };
  std::vector<int> result;
  // The pattern must not be empty: it would match without moving the index, and the loop would not
  // end. Adding on the left side, rather than subtracting, keeps a line shorter than the pattern
  // from wrapping the unsigned size.
  for (size_t i = 0; i + pattern.size() <= line.size();) {
    bool equal = true;
    for (size_t k = 0; k < pattern.size() && equal; k = utf8::NextChar(pattern, k))
      equal = same(pattern, k, line, i + k);
    size_t after = i + pattern.size();
    // Only the characters next to the match are looked at, and either end of the line counts as a
    // word boundary.
    if (equal && wholeWord)
      equal = (i == 0 || !word(utf8::CharAt(line, utf8::PrevChar(line, i)))) &&
              (after >= line.size() || !word(utf8::CharAt(line, after)));
    if (equal) {
      result.push_back(static_cast<int>(i) + 1);
      i = after;
    } else {
      i = utf8::NextChar(line, i);
    }
  }
  return result;
}

// Texts of characters of several scripts, a combining mark, an emoji, bytes that are no UTF-8
// and NUL.
TEST(CodeEditSearch, UnicodeInsideAgreesWithNaiveScan) {
  // The order matters, since a round draws from the first entries only: small rounds use а and б,
  // and the broken bytes and NUL come in with the largest ones. The neighbours D0 and 98 can also
  // meet in a text and form a valid "И".
  const std::vector<std::string> alphabet = {"а",        "б",
                                             "А",        "Б",
                                             "ё",        "Ё",
                                             "a",        "A",
                                             "b",        "_",
                                             " ",        ".",
                                             "ü",        "Ü",
                                             "σ",        "Σ",
                                             "ς",        "✓",
                                             "?",        "😀",
                                             "é",        "É",
                                             "\xCC\x81", "\x98",
                                             "\xD0",     std::string(1, '\0')};
  // The fixed seed gives the same texts on each run, so the round number in a failure message is
  // enough to find the case again.
  std::mt19937 random(19);
  auto text = [&](int length, int letters) {
    std::string s;
    for (int i = 0; i < length; ++i) s += alphabet[random() % letters];
    return s;
  };
  for (int round = 0; round < 3000; ++round) {
    const int letters = 2 + random() % (alphabet.size() - 1);
    const int patternLength = round % 10 == 0 ? 1 + random() % 100 : 1 + random() % 4;
    std::string pattern = text(patternLength, letters);
    if (round % 3 == 0) pattern += text(1 + random() % 3, 2);
    // Broken patterns are passed over, while lines keep their broken bytes.
    if (utf8::CharStart(pattern, 0) != 0 || !wintext::IsUtf8(pattern)) continue;
    std::string line = text(random() % 200, letters);
    // Every other line gets the pattern planted near its end; long random patterns would otherwise
    // hardly ever be found.
    if (round % 2 == 0) line += pattern + text(random() % 5, letters);
    const TCodeEditSearchFlags options = random() % 4;
    TCodeEditSearch engine;
    engine.SetSearchOptions(options);
    engine.SetPattern(pattern);
    ASSERT_EQ(Matches(engine, line),
              NaiveMatches(pattern, line, options & sfMatchCase, options & sfWholeWord))
        << "round " << round;
  }
}

}  // namespace
