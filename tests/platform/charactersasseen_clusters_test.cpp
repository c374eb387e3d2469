// Characters as the user sees them: a grapheme cluster is one step, a byte that is not UTF-8 is
// one character and one cluster of its own, and a wide cluster takes two cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/text/utf8chars.h"
#include "platform/text/utf8clusters.h"

namespace {

// The starts of the clusters, stepping forward, and stepping back from the end.
std::vector<size_t> Forward(std::string_view text) {
  std::vector<size_t> starts;
  for (size_t at = 0; at < text.size(); at = utf8::NextCluster(text, at)) starts.push_back(at);
  return starts;
}

std::vector<size_t> Backward(std::string_view text) {
  std::vector<size_t> starts;
  for (size_t at = text.size(); at > 0;)
    starts.insert(starts.begin(), at = utf8::PrevCluster(text, at));
  return starts;
}

TEST(CharactersAsSeenClusters, AStepGoesOverAWholeCluster) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<size_t> starts;
  };
  const Case cases[] = {
      {"ASCII", "ab", {0, 1}},
      {"a flag", "a\U0001F1E9\U0001F1EAb", {0, 1, 9}},
      {"two flags", "\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7", {0, 8}},
      {"a heart shown as emoji", "\u2764\uFE0Fx", {0, 6}},
      {"e and a combining accent", "e\u0301t", {0, 3}},
      {"several marks", "a\u0301\u0323\u0308b", {0, 7}},
      {"a ZWJ sequence", "\U0001F469\u200D\U0001F4BB!", {0, 11}},
      {"a skin tone", "\U0001F44D\U0001F3FD.", {0, 8}},
      {"Hangul jamo", "\u1100\u1161\u11A8\uAC00", {0, 9}},
      {"Thai with a tone mark", "\u0E01\u0E48\u0E32", {0, 6}},
      {"Devanagari with a vowel sign", "\u0915\u093F\u0916", {0, 6}},
      {"Cyrillic and CJK", "жук漢字", {0, 2, 4, 6, 9}},
      {"a tab before a mark", "\t\u0301", {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Forward(c.text), c.starts);
    EXPECT_EQ(Backward(c.text), c.starts);
    for (size_t at = 0; at <= c.text.size(); ++at) {
      const bool start =
          at == c.text.size() || std::find(c.starts.begin(), c.starts.end(), at) != c.starts.end();
      EXPECT_EQ(utf8::IsClusterBoundary(c.text, at), start) << at;
    }
  }
}

// An overlong form, an encoded surrogate, a code point past U+10FFFF and a cut sequence are no
// character: each of their bytes is a character and a cluster of its own, one cell wide, and a
// combining mark after one does not join it.
TEST(CharactersAsSeenClusters, BytesThatAreNotUtf8StepOneByOne) {
  const std::string cases[] = {
      "\xC0\xAF",          // "/" overlong in two bytes
      "\xE0\x80\xAF",      // and in three
      "\xF0\x80\x80\xAF",  // and in four
      "\xED\xA0\x80",      // the surrogate U+D800
      "\xED\xBF\xBF",      // U+DFFF
      "\xF4\x90\x80\x80",  // U+110000
      "\xE2\x82",          // a cut sequence
      "\x80\xBF",          // continuation bytes alone
      "\xFE\xFF",
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    std::vector<size_t> each;
    for (size_t at = 0; at < bytes.size(); ++at) {
      each.push_back(at);
      EXPECT_EQ(utf8::CharLength(bytes, at), 1u);
      EXPECT_EQ(utf8::NextChar(bytes, at), at + 1);
      EXPECT_EQ(utf8::CharStart(bytes, at), at);
      EXPECT_EQ(utf8::CharAt(bytes, at), U'\uFFFD');
    }
    EXPECT_EQ(utf8::CharCount(bytes), bytes.size());
    EXPECT_EQ(Forward(bytes), each);
    EXPECT_EQ(Backward(bytes), each);
    EXPECT_EQ(utf8::Cells(bytes), bytes.size());
    const std::string marked = "e" + bytes + "\u0301";
    EXPECT_EQ(utf8::NextCluster(marked, 0), 1u);
    EXPECT_EQ(utf8::PrevCluster(marked, marked.size()), marked.size() - 2);
  }
}

// A walk sets ICU on its whole text once: it finds the clusters single steps find, among
// flags, ZWJ sequences, combining marks and bytes that are not UTF-8, and an interleaved walk of
// another text does not lead it astray. Measures of cells, which pass runs of plain letters
// without a step, agree with the steps.
TEST(CharactersAsSeenClusters, AWalkFindsTheClustersOfSingleSteps) {
  const std::string pieces[] = {"a",          "\u0436",   "e\u0301",    "\U0001F1E9",
                                "\U0001F1EA", "\u200D",   "\U0001F469", "\U0001F4BB",
                                "\u2764",     "\uFE0F",   "\u6F22",     "\r\n",
                                "\t",         "\xE2\x82", "\x80",       "\u1100\u1161",
                                "abcdefghij", "\r",       "\u0301",     "\u0436\u0436"};
  std::mt19937 random(135);
  for (int round = 0; round < 300; ++round) {
    std::string text, other;
    for (int n = 1 + static_cast<int>(random() % 60); n > 0; --n) {
      text += pieces[random() % std::size(pieces)];
      other += pieces[random() % std::size(pieces)];
    }
    SCOPED_TRACE(testing::PrintToString(text));
    utf8::TClusterWalk walk(text), otherWalk(other);
    std::vector<size_t> walked;
    for (size_t at = 0, o = 0; at < text.size(); at = walk.Next(at)) {
      walked.push_back(at);
      if (o < other.size()) o = otherWalk.Next(o);
    }
    EXPECT_EQ(walked, Forward(text));
    // The boundaries by single steps, with the cells before each.
    std::vector<size_t> bounds = walked, before = {0};
    bounds.push_back(text.size());
    for (size_t i = 0; i + 1 < bounds.size(); ++i)
      before.push_back(before.back() +
                       static_cast<size_t>(utf8::ClusterCells(text, bounds[i], bounds[i + 1])));
    const size_t cells = before.back();
    EXPECT_EQ(utf8::Cells(text), cells);
    for (size_t cell = 0; cell <= cells + 1; ++cell) {
      size_t covering = 0;  // the boundary of the cluster over the cell
      while (covering + 1 < bounds.size() && before[covering + 1] <= cell) ++covering;
      size_t start = 0;
      EXPECT_EQ(utf8::CellOffset(text, cell, &start), bounds[covering]) << cell;
      EXPECT_EQ(start, before[covering]) << cell;
      size_t reaching = 0;  // the first boundary with at least cell cells before it
      while (reaching + 1 < bounds.size() && before[reaching] < cell) ++reaching;
      EXPECT_EQ(utf8::CellsPrefix(text, cell), bounds[reaching]) << cell;
    }
  }
}

TEST(CharactersAsSeenWidths, WideClustersTakeTwoCells) {
  struct Case {
    const char* text;
    int cells;
  };
  const Case cases[] = {
      {"a", 1},
      {"ж", 1},
      {"\u00E9", 1},
      {"e\u0301", 1},
      {"\u3042", 2},      // Hiragana
      {"\u6F22", 2},      // a CJK ideograph
      {"\uFF21", 2},      // fullwidth A
      {"\uFF71", 1},      // halfwidth katakana
      {"\u3000", 2},      // the ideographic space
      {"\uAC00", 2},      // a Hangul syllable
      {"\U0001F600", 2},  // an emoji shown as emoji by default
      {"\u2764", 1},      // a heart shown as text by default
      {"\u2764\uFE0F", 2},
      {"#\uFE0F\u20E3", 2},
      {"\U0001F1E9\U0001F1EA", 2},
      {"\U0001F469\u200D\U0001F4BB", 2},
      {"\xE3\x81", 1},  // one byte is not UTF-8: a cell each
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string_view text = c.text;
    if (utf8::NextCluster(text, 0) == text.size()) {
      EXPECT_EQ(utf8::ClusterCells(text, 0, text.size()), c.cells);
    }
    EXPECT_EQ(utf8::Cells(text), static_cast<size_t>(c.cells) * (text == "\xE3\x81" ? 2 : 1));
  }
  // The cells of a text, and where each cell's cluster starts.
  const std::string text = "a\u6F22\U0001F1E9\U0001F1EAe\u0301\t";
  EXPECT_EQ(utf8::Cells(text), 7u);
  const size_t expected[][2] = {{0, 0}, {1, 1}, {1, 1}, {4, 3}, {4, 3}, {12, 5}, {15, 6}, {16, 7}};
  for (size_t cell = 0; cell < 8; ++cell) {
    size_t start = 99;
    EXPECT_EQ(utf8::CellOffset(text, cell, &start), expected[cell][0]) << cell;
    EXPECT_EQ(start, expected[cell][1]) << cell;
  }
  EXPECT_EQ(utf8::CellsPrefix(text, 2), 4u);  // the wide character across the limit is in
  EXPECT_EQ(utf8::CellsPrefix(text, 3), 4u);
}

}  // namespace
