// Random edits made of each language's delimiters go into an editor holding the highlighter;
// after each, every line range (scanned when first asked for) and every line's tokens scanned
// from its stored start state equal those of a scan from scratch.
#include <gtest/gtest.h>

#include <random>

#include "editor/control/codeedit.h"
#include "tests/editor/highlighters/highlighter_cases.h"
#include "tests/editor/highlighters/token_dump.h"

namespace {

using namespace hltest;

class RangeStateTest : public testing::TestWithParam<THighlighterCase> {
 protected:
  std::string RandomPieces(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += Pick(GetParam().pieces);
    return text;
  }
  const std::string& Pick(const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng)];
  }
  int Random(int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); }
  TBufferCoord RandomPoint() {
    const int line = Random(1, edit.Lines().Count());
    const int length = static_cast<int>(edit.Lines().Get(line - 1).size());
    return {Random(1, length + 1), line};
  }

  // Inserts pieces or a line break, or deletes a stretch that may span lines.
  void RandomEdit() {
    const TBufferCoord at = RandomPoint();
    switch (Random(0, 3)) {
      case 0:
      case 1:
        edit.SetCaretXY(at);
        edit.SetSelText(RandomPieces(Random(1, 3)));
        break;
      case 2:
        edit.SetCaretXY(at);
        edit.SetSelText("\r\n");
        break;
      default: {
        const TBufferCoord to = RandomPoint();
        edit.SetBlockBegin(at);
        edit.SetBlockEnd(to);
        edit.SetSelText("");
      }
    }
  }

  void ExpectStoredRangesMatchAFullScan(int step) {
    TCodeCustomHighlighter& highlighter = *edit.Highlighter();
    const int count = edit.Lines().Count();
    std::vector<std::vector<TToken>> tokens;
    std::vector<TRangeState> ranges;
    highlighter.ResetRange();
    for (int i = 0; i < count; ++i) {
      tokens.push_back(ScanLine(highlighter, std::string(edit.Lines().Get(i)), i));
      ranges.push_back(highlighter.GetRange());
    }
    for (int i = 0; i < count; ++i) {
      ASSERT_EQ(edit.Lines().GetLineRange(i), ranges[i])
          << "line " << i << " after edit " << step << "\n"
          << edit.GetText();
      if (i == 0)
        highlighter.ResetRange();
      else
        highlighter.SetRange(edit.Lines().GetLineRange(i - 1));
      ASSERT_EQ(ScanLine(highlighter, std::string(edit.Lines().Get(i)), i), tokens[i]) << i;
    }
  }

  // Rounds of random texts of lineCount lines, each edited steps times and checked after each
  // edit; with someKnown only the ranges up to a random line are known before an edit, and the
  // stored ranges past it are wrong.
  void EditRounds(int lineCount, int steps, bool someKnown) {
    auto highlighter = GetParam().create();
    edit.SetHighlighter(highlighter.get());
    for (int round = 0; round < 20; ++round) {
      std::string text;
      for (int line = 0; line < lineCount; ++line) text += RandomPieces(Random(0, 6)) + "\r\n";
      edit.SetText(text);
      ExpectStoredRangesMatchAFullScan(0);
      for (int step = 1; step <= steps; ++step) {
        if (someKnown) KnowRangesUpToARandomLine();
        RandomEdit();
        ExpectStoredRangesMatchAFullScan(step);
        if (HasFatalFailure()) return;
      }
    }
    edit.SetHighlighter(nullptr);
  }

  void KnowRangesUpToARandomLine() {
    TCodeEditStringList& lines = edit.Lines();
    lines.ForgetRanges();
    for (int i = 0; i < lines.Count(); ++i) lines.SetLineRange(i, 0);
    lines.GetLineRange(Random(0, lines.Count() - 1));
  }

  std::mt19937 rng{20};
  TCodeEdit edit;
};

TEST_P(RangeStateTest, StoredRangesMatchAFullScanAfterRandomEdits) { EditRounds(8, 60, false); }

// Ranges are scanned as far as they are asked for: an edit must not trust a range past them,
// here made wrong on purpose.
TEST_P(RangeStateTest, StoredRangesMatchAFullScanAfterEditsWhileOnlySomeAreKnown) {
  EditRounds(12, 40, true);
}

INSTANTIATE_TEST_SUITE_P(Highlighters, RangeStateTest, testing::ValuesIn(HighlighterCases()),
                         [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Page, RangeStateTest, testing::Values(HtmlPageCase()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
