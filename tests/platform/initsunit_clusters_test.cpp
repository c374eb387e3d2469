// A step over characters as the user sees them costs what is near the place: boundaries that
// settle themselves are found in every script, a long run without one is left to ICU once, and
// the clusters found are ICU's own.
#include <gtest/gtest.h>
#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <random>
#include <string>
#include <vector>

#include "platform/text/utf8clusters.h"

namespace {

// ICU's cluster starts of a text, the reference.
std::vector<size_t> IcuStarts(const std::string& text) {
  UErrorCode status = U_ZERO_ERROR;
  UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
  UBreakIterator* it = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
  ubrk_setUText(it, utext, &status);
  EXPECT_TRUE(U_SUCCESS(status));
  std::vector<size_t> starts;
  for (int32_t at = ubrk_first(it); at != UBRK_DONE && static_cast<size_t>(at) < text.size();
       at = ubrk_next(it))
    starts.push_back(static_cast<size_t>(at));
  ubrk_close(it);
  utext_close(utext);
  return starts;
}

std::string Repeated(std::string_view pattern, size_t size) {
  std::string text;
  while (text.size() < size) text.append(pattern);
  return text;
}

// Random texts of characters of every break class: Hangul jamo and syllables, prepended signs,
// spacing and combining marks (Cyrillic and Hebrew among them), joiners, regional indicators,
// pictographs with skin tones, Indic consonants with a virama, Latin, Greek, Cyrillic and
// Armenian letters, line breaks and controls; and the cells of their clusters.
TEST(InItsUnitClusters, BoundariesFoundNearThePlaceAreIcus) {
  const std::string pieces[] = {
      "a",          " ",          "\t",     "\r",     "\n",         "\u00AD",
      "\u1100",     "\u1161",     "\u11A8", "\uAC00", "\uAC01",     "\uD55C",
      "\u0600",     "\u0903",     "\u0301", "\u200D", "\U0001F1E9", "\U0001F1EA",
      "\U0001F469", "\U0001F3FD", "\u2764", "\uFE0F", "\u0915",     "\u094D",
      "\u0937",     "\u0E01",     "\u0E33", "\u6F22", "\u0436",     "\U0001F44D",
      "\u0483",     "\u03B1",     "\u0531", "\u00E9", "\u00A9",     "\u05B0"};
  std::mt19937 random(144);
  for (int round = 0; round < 400; ++round) {
    std::string text;
    for (int n = 1 + static_cast<int>(random() % 40); n > 0; --n)
      text += pieces[random() % std::size(pieces)];
    SCOPED_TRACE(testing::PrintToString(text));
    const std::vector<size_t> starts = IcuStarts(text);
    std::vector<size_t> forward, backward;
    for (size_t at = 0; at < text.size(); at = utf8::NextCluster(text, at)) forward.push_back(at);
    for (size_t at = text.size(); at > 0;)
      backward.insert(backward.begin(), at = utf8::PrevCluster(text, at));
    EXPECT_EQ(forward, starts);
    size_t cells = 0;
    for (size_t i = 0; i < starts.size(); ++i) {
      const size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
      const std::string cluster = text.substr(starts[i], end - starts[i]);
      cells += static_cast<size_t>(utf8::ClusterCells(cluster, 0, cluster.size()));
    }
    EXPECT_EQ(utf8::Cells(text), cells);
    EXPECT_EQ(backward, starts);
    size_t next = 0;
    for (size_t at = 0; at < text.size(); ++at) {
      const bool start = next < starts.size() && starts[next] == at;
      if (start) ++next;
      EXPECT_EQ(utf8::IsClusterBoundary(text, at), start) << at;
    }
  }
}

// Five steps back from the end of a line of 256 KiB, and the boundary a width is measured from:
// no walk from the line's start, ICU set on the text a few times at most. Only a run of flags
// has no boundary that settles itself; ICU finds one there, once a step.
TEST(InItsUnitClusters, AStepInALongLineLooksOnlyNearThePlace) {
  struct Case {
    const char* name;
    std::string words;
    bool firm;  // boundaries that settle themselves lie near every place
  };
  const Case cases[] = {
      {"Korean words", "한국어 단어를 길게 늘어놓은 줄입니다. ", true},
      {"Hangul jamo", "\u1100\u1161\u11A8 \u1100\u1161 ", true},
      {"Devanagari", "\u0915\u094D\u0937\u093F \u0939\u093F\u0928\u094D\u0926\u0940 ", true},
      {"Thai", "\u0E01\u0E48\u0E32\u0E2A\u0E35 ", true},
      {"Arabic with a prepended sign", "\u0600\u0661\u0662 \u0627\u0644\u0639\u064A ", true},
      {"emoji: a family, a skin tone, a flag, a heart",
       "\U0001F468\u200D\U0001F469\u200D\U0001F467\U0001F44D\U0001F3FD\U0001F1E9\U0001F1EA"
       "\u2764\uFE0F ",
       true},
      {"a run of flags", "\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7", false},
  };
  constexpr size_t kLine = 256 << 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = Repeated(c.words, kLine);
    std::vector<size_t> last;  // the reference: the last six starts, by one walk
    utf8::TClusterWalk walk(text);
    for (size_t at = 0; at < text.size(); at = walk.Next(at)) {
      last.push_back(at);
      if (last.size() > 6) last.erase(last.begin());
    }
    const utf8::TClusterCounts before = utf8::ClusterCounts();
    size_t at = text.size();
    for (int i = 5; i >= 1; --i) {
      at = utf8::PrevCluster(text, at);
      EXPECT_EQ(at, last[static_cast<size_t>(i)]);
      EXPECT_TRUE(utf8::IsClusterBoundary(text, at));
    }
    const size_t measured = utf8::BoundaryBefore(text, text.size() - 1);
    const utf8::TClusterCounts after = utf8::ClusterCounts();
    EXPECT_EQ(after.steps - before.steps, 5u);
    EXPECT_LE(after.icuSettings - before.icuSettings, 25u);
    if (c.firm) {
      EXPECT_GE(measured + 1024, text.size());
      EXPECT_EQ(after.icuSearches, before.icuSearches);
    } else {
      EXPECT_LE(after.icuSearches - before.icuSearches, 11u);
    }
  }
}

}  // namespace
