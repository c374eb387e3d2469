/*
 * Turns what a highlighter makes of a text into plain lines that a test can compare. Dump sets the
 * range once and then hands the lines to ScanLine, whose scan leaves the highlighter in the range
 * the next line starts from, so the lines must come in text order. Escape keeps control and
 * non-ASCII bytes visible in the result, and Unescape turns such escapes back into bytes.
 */
#include "tests/editor/highlighters/token_dump.h"

#include <cstdio>

namespace hltest {

std::string Escape(std::string_view text, bool quotes) {
  std::string out;
  // Unsigned, since a signed char would be sign-extended for %02X: byte 0xC3 would then fill the
  // buffer with \xFF instead of \xC3.
  for (unsigned char c : text) {
    if (c == '"' && !quotes) {
      out += '"';
      continue;
    }
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      default:
        if (c < 32 || c >= 127) {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02X", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash that ends the text has nothing to escape and is kept.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char e = text[++i];
    switch (e) {
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case 'x':
        // Takes two hex digits, as Escape writes them, so \x41B reads as A and then B.
        out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
        i += 2;
        break;
      default: out += e;
    }
  }
  return out;
}

std::vector<TToken> ScanLine(TCodeCustomHighlighter& highlighter, const std::string& line,
                             int index) {
  std::vector<TToken> tokens;
  const size_t limit = 2 * line.size() + 4;
  highlighter.BeginLine(line.c_str(), index);
  while (!highlighter.AtLineEnd() && tokens.size() < limit) {
    tokens.push_back({highlighter.GetTokenStart(), highlighter.GetTokenKindCode(),
                      highlighter.GetTokenStyle(), std::string(highlighter.GetTokenText())});
    highlighter.ScanNextToken();
  }
  return tokens;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    // Without a further LF the count is cut to what remains: "a\n" gives "a" and an empty last
    // line, an empty text one empty line.
    lines.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

std::string Dump(TCodeCustomHighlighter& highlighter, const std::vector<std::string>& lines,
                 std::optional<TRangeState> start) {
  if (start)
    highlighter.SetRange(*start);
  else
    highlighter.ResetRange();
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    out += (lines[i].empty() ? "|" : "| " + Escape(lines[i], false)) + "\n";
    for (const TToken& token : ScanLine(highlighter, lines[i], static_cast<int>(i))) {
      out += "  " + std::to_string(token.start) + " " + std::to_string(token.kind) + " " +
             (token.style ? token.style->Name() : "-") + " \"" + Escape(token.text) + "\"\n";
    }
    out += "= " + std::to_string(highlighter.GetRange()) + "\n";
  }
  return out;
}

}  // namespace hltest
