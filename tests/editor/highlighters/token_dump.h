#pragma once
// Test tools for highlighters: the tokens of a line and a readable dump of a text's tokens.
//
// Dump format, per line: "| " and the escaped line (double quotes as they are), then one row per
// token (the end-of-line token left out): two blanks, start, kind, attribute name ("-" for none)
// and the escaped token text in double quotes; then "= " and the range at the line's end.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/highlighters/highlighter.h"

namespace hltest {

struct TToken {
  int start;
  int kind;
  const TCodeHighlighterAttributes* style;
  std::string text;
  bool operator==(const TToken&) const = default;
};

// Control bytes, bytes from 127, backslash and (with quotes) double quote as escapes (\t \r \n
// \\ \" \xNN).
std::string Escape(std::string_view text, bool quotes = true);
std::string Unescape(std::string_view text);

// The tokens of one line scanned from the highlighter's current range, up to the end-of-line
// token (left out). Stops after 2 x length + 4 tokens, which only a looping scanner reaches.
std::vector<TToken> ScanLine(TCodeCustomHighlighter& highlighter, const std::string& line,
                             int index = 0);

// The text split at LF (lines keep any CR), scanned from the reset state or from start.
std::string Dump(TCodeCustomHighlighter& highlighter, const std::vector<std::string>& lines,
                 std::optional<TRangeState> start = {});
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace hltest
