// Finding and replacing in file bytes: line breaks, overlaps, whole texts and expressions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <gtest/gtest.h>
#include <pcre2.h>

#include <algorithm>
#include <cctype>
#include <random>

#include "authoring/find/textsearch.h"

namespace {

// Searches raw bytes by two routes, line by line with FindInLines and over the whole text with
// FindInText, and splices replacements in with ReplaceHits. Hits carry offsets into the searched
// text, so the replacing step must get that same unchanged text. Fixed cases pin down single
// rules, while the random tests compare the results with simple loops or with PCRE2. ReplaceLines
// chains the line search and the replacement for a plain find text.
std::string ReplaceLines(const std::string& text, const std::string& find, const std::string& by,
                         bool matchCase = true) {
  // The two false values switch off whole words and expressions.
  return ReplaceHits(text, FindInLines(text, {find, matchCase, false, false}), by);
}

TEST(TextSearch, ReplacingKeepsEveryLineBreakStyle) {
  struct Case {
    std::string text, find, by, expected;
  };
  // Hits are taken from left to right without overlap, so "aaa" has one "aa" and becomes "ba".
  // Line breaks lie outside the hits and are kept byte for byte, a lone carriage return included.
  const Case cases[] = {
      {"ab ab ab", "ab", "xyz", "xyz xyz xyz"},
      {"aaa", "aa", "b", "ba"},
      {"x ab\r\nab\r\n", "ab", "c", "x c\r\nc\r\n"},
      {"ab\nq\nab\n", "ab", "cd", "cd\nq\ncd\n"},
      {"ab\rab", "ab", "", "\r"},
      {"AB ab", "ab", "z", "AB z"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplaceLines(c.text, c.find, c.by), c.expected) << c.text;
  EXPECT_EQ(ReplaceLines("AB ab", "ab", "z", false), "z z");
}

// A find text of any script finds that text only, caseless by each letter's two cases; whole
// words end at letters of every script; a replacement touches the hits only.
TEST(TextSearch, UnicodeInsideFindsTheCharactersAndOnlyThem) {
  struct Case {
    std::string text;
    TSearchQuery query;
    std::string by, expected;
  };
  // The two check marks differ only in the last of their three UTF-8 bytes, so a partial match
  // would hit the wrong one. The question marks would be hit if the find text were reduced to a
  // character set without the check mark.
  const std::string php = "<?php echo '✓'; ?> page.php?id=1 ✓✔\r\n? ✓\r\n";
  // A whole word also ends only after its combining marks: "e" followed by the accent U+0301 is no
  // hit for "e", just as the single character é is none.
  const Case cases[] = {
      {php, {"✓", true, false, false}, "+", "<?php echo '+'; ?> page.php?id=1 +✔\r\n? +\r\n"},
      {php, {"✓", false, true, false}, "+", "<?php echo '+'; ?> page.php?id=1 +✔\r\n? +\r\n"},
      {php, {"✓", true, false, true}, "+", "<?php echo '+'; ?> page.php?id=1 +✔\r\n? +\r\n"},
      {"Grüße GRÜSSE GRÜßE", {"grüße", false, false, false}, "x", "x x x"},  // ß folds to ss
      {"Żółw ŻÓŁW żółwik", {"żółw", false, true, false}, "Ж", "Ж Ж żółwik"},
      {"Σοφία ΣΟΦΊΑ σοφία", {"σοφία", false, false, false}, "-", "- - -"},
      {"Жук ЖУК жукИ", {"жук", false, true, false}, "ü", "ü ü жукИ"},
      {"café cafe cafés", {"cafe", true, true, false}, "+", "café + cafés"},
      {"e\xCC\x81 e é", {"e", true, true, false}, "+", "e\xCC\x81 + é"},
      {"a😀b 😀", {"😀", true, false, false}, "☺", "a☺b ☺"},
      {"жук Жук", {"(?i)Ж(у)к", false, false, true}, "[$1]", "[у] [у]"},
  };
  for (const Case& c : cases) {
    const auto hits = FindInText(c.text, c.query);
    // Replacements are worked out for the hits found, since $1 stands for what the group caught in
    // that hit.
    EXPECT_EQ(ReplaceHits(c.text, hits, Replacements(c.text, hits, c.query, c.by)), c.expected)
        << c.text << " / " << c.query.Find;
    // On a text of one line, both routes must find equally many hits. Expressions and texts with
    // line breaks are left out of this comparison.
    if (!c.query.Expression && c.text.find_first_of("\r\n") == std::string::npos) {
      EXPECT_EQ(FindInLines(c.text, c.query).size(), hits.size()) << c.query.Find;
    }
  }
}

TEST(TextSearch, HitsOnOneLineHaveTheirOwnColumns) {
  const auto hits = FindInLines("first\r\nan ab and ab\n", {"ab", true, false, false});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].Line, 2);
  EXPECT_EQ(hits[0].Column, 4);
  EXPECT_EQ(hits[1].Line, 2);
  EXPECT_EQ(hits[1].Column, 11);
}

TEST(TextSearch, AMultiLineFindTextMatchesAcrossTheFilesOwnLineBreaks) {
  const std::string text = "<p>\none\n</p>\n<p>\ntwo";
  // The find text has CR LF and the file has LF alone; the hit must be found all the same.
  const auto hits = FindInText(text, {"</p>\r\n<p>", true, false, false});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].Line, 3);
  EXPECT_EQ(hits[0].Column, 1);
  // The break in the replacement is first turned into the file's own LF. The LF after the hit
  // stays, which gives the empty line before "two".
  EXPECT_EQ(ReplaceHits(text, hits, WithLineBreaks("<br>\r\n", LineBreakOf(text))),
            "<p>\none\n<br>\n\ntwo");
}

// In "abc", x* counts three empty matches, one for each character, and none at the end of the
// text.
TEST(TextSearch, ExpressionsCountEveryMatchAndEndOnEmptyMatches) {
  const std::string text = "a1 b22 c333";
  EXPECT_EQ(FindInText(text, {"[0-9]+", true, false, true}).size(), 3u);
  EXPECT_EQ(ReplaceHits(text, FindInText(text, {"[0-9]+", true, false, true}), "#"), "a# b# c#");
  // An expression that matches empty moves on one character each time and ends.
  EXPECT_EQ(FindInText("abc", {"x*", true, false, true}).size(), 3u);
  // A match may begin at the last character.
  EXPECT_EQ(FindInText("xa", {"a", true, false, true}).size(), 1u);
}

// Plain, case-sensitive replacement equals a naive left-to-right replacement of each line.
TEST(TextSearch, PlainReplacementEqualsANaiveReplacement) {
  // A fixed seed repeats the same texts in every run, so a failing round can be reproduced.
  std::mt19937 random(7);
  const std::string alphabet = "ab \r\n";
  for (int round = 0; round < 500; ++round) {
    std::string text, find;
    for (int i = random() % 40; i > 0; --i) text += alphabet[random() % alphabet.size()];
    // The find text has one to three characters and no line break. That is why the loop below may
    // walk over the whole text and still equal a search by lines.
    for (int i = 1 + random() % 3; i > 0; --i) find += "ab "[random() % 3];
    const std::string by = round % 2 ? "XY" : "";
    std::string expected;
    // The loop moves by the length of a hit or by one byte, and it ends because the find text is
    // never empty. Near the end, compare sees a shorter piece, which cannot be equal.
    for (size_t i = 0; i < text.size();) {
      if (text.compare(i, find.size(), find) == 0) {
        expected += by;
        i += find.size();
      } else {
        expected += text[i++];
      }
    }
    EXPECT_EQ(ReplaceLines(text, find, by), expected) << "[" << text << "] [" << find << "]";
  }
}

// Hits in lines, ignoring case or in whole words, are those of a naive search of each line on
// its own: the same offsets, lines and columns, whatever the line breaks.
TEST(TextSearch, LineHitsEqualANaiveSearchOfEachLine) {
  const auto naive = [](const std::string& text, const TSearchQuery& query) {
    const std::string& find = query.Find;
    // Folding single bytes is enough here because the random alphabet is plain ASCII.
    const auto fold = [&](char c) { return query.MatchCase ? c : char(std::tolower(c)); };
    const auto wordChar = [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    };
    std::vector<TTextHit> hits;
    int line = 1;
    // The loop has no condition of its own; it returns once the end of a line is the end of the
    // text. A text ending in a break therefore gets one more, empty line.
    for (size_t start = 0;; ++line) {
      const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
      for (size_t i = start; i + find.size() <= end;) {
        bool match = true;
        for (size_t j = 0; j < find.size(); ++j)
          match = match && fold(text[i + j]) == fold(find[j]);
        // The borders of the line count as word borders, so no byte of a neighbouring line is
        // looked at.
        if (match && query.WholeWord)
          match = (i == start || !wordChar(text[i - 1])) &&
                  (i + find.size() == end || !wordChar(text[i + find.size()]));
        if (!match) {
          ++i;
          continue;
        }
        hits.push_back({int(i), int(find.size()), line, int(i - start) + 1});
        i += find.size();
      }
      if (end == text.size()) return hits;
      // CR LF is stepped over as one break; a lone CR or LF takes one byte.
      start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
  };
  // Turns hits into text such as "3@2:1 ", so that a failure prints both lists readably.
  const auto show = [](const std::vector<TTextHit>& hits) {
    std::string shown;
    for (const TTextHit& hit : hits)
      shown += std::to_string(hit.Offset) + "@" + std::to_string(hit.Line) + ":" +
               std::to_string(hit.Column) + " ";
    return shown;
  };
  std::mt19937 random(11);
  const std::string alphabet = "aAb_ .\r\n";
  for (int round = 0; round < 2000; ++round) {
    std::string text, find;
    for (int i = random() % 60; i > 0; --i) text += alphabet[random() % alphabet.size()];
    for (int i = 1 + random() % 3; i > 0; --i) find += "aAb_"[random() % 4];
    // Taking the round modulo 2 and 3 brings up all four combinations of case and whole word
    // within six rounds.
    const TSearchQuery query{find, round % 2 == 0, round % 3 == 0, false};
    EXPECT_EQ(show(FindInLines(text, query)), show(naive(text, query)))
        << "[" << text << "] [" << find << "] case " << query.MatchCase << " word "
        << query.WholeWord;
  }
  // A find text that contains a break can never lie within one line.
  EXPECT_TRUE(FindInLines("a\r\nb", {"a\r\nb", true, false, false}).empty());
}

// The number of matches and the replaced text agree with PCRE2 (DOTALL, no MULTILINE) on
// random expressions that cannot match empty.
TEST(TextSearch, ExpressionsAgreeWithPcre2) {
  std::mt19937 random(11);
  const std::vector<std::string> atoms = {"a", "b", "[ab]", ".", "\\n", "(a|b)", "[^a]"};
  const std::vector<std::string> suffixes = {"", "", "+", "?"};
  for (int round = 0; round < 300; ++round) {
    // The first atom has no suffix and takes exactly one character, so no match can be empty and
    // the PCRE2 loop below always moves forward.
    std::string expression = atoms[random() % atoms.size()];  // one atom always required
    for (int i = random() % 3; i > 0; --i)
      expression += atoms[random() % atoms.size()] + suffixes[random() % suffixes.size()];
    std::string text;
    for (int i = random() % 30; i > 0; --i) text += "ab\nc"[random() % 4];

    int error = 0;
    PCRE2_SIZE offset = 0;
    // With DOTALL the dot also matches a line feed, which the random texts contain.
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(expression.data()),
                                     expression.size(), PCRE2_DOTALL, &error, &offset, nullptr);
    ASSERT_NE(code, nullptr) << expression;
    pcre2_match_data* match = pcre2_match_data_create_from_pattern(code, nullptr);
    int count = 0;
    std::string replaced;
    PCRE2_SIZE at = 0, copied = 0;
    // The search goes on from an offset in the full text. The match data is sized from the
    // pattern, so a match returns a positive number and no match a negative one.
    while (at < text.size() && pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()),
                                           text.size(), at, 0, match, nullptr) > 0) {
      const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match);
      replaced += text.substr(copied, ovector[0] - copied) + "<>";
      // Copying and searching both resume where the match ended, which keeps the matches free of
      // overlap.
      copied = at = ovector[1];
      ++count;
    }
    // Adds what follows the last match, or the whole text when there was none.
    replaced += text.substr(copied);
    pcre2_match_data_free(match);
    pcre2_code_free(code);

    const auto hits = FindInText(text, {expression, true, false, true});
    EXPECT_EQ(static_cast<int>(hits.size()), count) << expression << " in [" << text << "]";
    EXPECT_EQ(ReplaceHits(text, hits, "<>"), replaced) << expression << " in [" << text << "]";
  }
}

}  // namespace
