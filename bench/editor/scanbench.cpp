/*
 * Times an editor's range scan against a byte classifier over the same text, in turns. The
 * highlighter is the caller's and is attached to a local editor for the measurement alone. The
 * classifier's count goes to a volatile, so its loop can't be dropped as unused work.
 */
#include "bench/editor/scanbench.h"

#include <array>
#include <cstdint>

#include "bench/support/benchsupport.h"
#include "editor/control/codeedit.h"

namespace scanbench {
namespace {

constexpr int kRounds = 3;

// Tokens of a byte scan: a new one starts wherever the class (letter or digit, blank, line
// break, other) changes.
std::size_t ByteScan(const std::string& text) {
  static const auto classes = [] {
    std::array<std::uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c)
      table[c] = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                         c >= 0x80 || c == '_'
                     ? 1
                 : c == ' ' || c == '\t'  ? 2
                 : c == '\r' || c == '\n' ? 3
                                          : 4;
    return table;
  }();
  std::size_t tokens = 0;
  std::uint8_t last = 0;
  for (const char c : text) {
    // Plain char may be signed, so without the cast bytes from 0x80 up could give a negative
    // index.
    const std::uint8_t kind = classes[static_cast<unsigned char>(c)];
    // Kinds 1 to 3 join into runs, but each byte of kind 4 counts by itself: "ab  ((" gives 1 + 1
    // + 2 = 4. No byte has kind 0, so the first one starts a token.
    tokens += kind != last || kind == 4;
    last = kind;
  }
  return tokens;
}

volatile std::size_t sink;

}  // namespace

void CompareScan(const std::string& what, const std::string& text,
                 TCodeCustomHighlighter& highlighter, double goalMBps) {
  TCodeEdit edit;
  edit.Lines().SetTextStr(text);
  edit.SetHighlighter(&highlighter);
  const bench::TPair pair = bench::Compare(
      bench::RunWarm, kRounds, [&] { edit.ScanRanges(); }, [&] { sink = ByteScan(text); });
  // The highlighter outlives the editor, so it is detached before the editor is destroyed.
  edit.SetHighlighter(nullptr);
  const double size = static_cast<double>(text.size());
  bench::PrintRow(what, bench::Rate(size, pair.ours.seconds),
                  bench::Rate(size, pair.reference.seconds), pair.ratio);
  bench::CheckRate(what, size / pair.ours.seconds / 1e6, goalMBps);
}

}  // namespace scanbench
