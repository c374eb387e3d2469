// Bracket matching and the highlighter's token at a point.
#include <string_view>
#include <vector>

#include "editor/control/codeedit.h"

namespace {

// Partners sit side by side with the opener at an even index, so index ^ 1 gives the partner and
// the parity gives the search direction: ']' at 3 pairs with '[' at 2 and searches backwards.
constexpr std::string_view kBrackets = "()[]{}<>";

// The text is a copy, so a token stays usable after the highlighter has moved on.
struct TLineToken {
  int start;  // 1-based
  std::string text;
  int kind;
  TCodeHighlighterAttributes* attri;
};

// The tokens of one line, scanned from the range stored for the line before.
std::vector<TLineToken> ScanLineTokens(TCodeCustomHighlighter& hl, TCodeEditStringList& lines,
                                       int line) {
  const std::string text(lines.Get(line - 1));  // the highlighter wants a zero-terminated line
  if (line == 1)
    hl.ResetRange();
  else
    hl.SetRange(lines.GetLineRange(line - 2));
  hl.BeginLine(text.c_str(), line - 1);
  std::vector<TLineToken> tokens;
  for (; !hl.AtLineEnd(); hl.ScanNextToken())
    tokens.push_back({hl.GetTokenStart() + 1, std::string(hl.GetTokenText()), hl.GetTokenKindCode(),
                      hl.GetTokenStyle()});
  return tokens;
}

// Null when no token covers the column; a token's end is exclusive, so start 3 with two characters
// covers columns 3 and 4.
const TLineToken* TokenAt(const std::vector<TLineToken>& tokens, int aChar) {
  for (const TLineToken& token : tokens)
    if (token.start <= aChar && aChar < token.start + static_cast<int>(token.text.size()))
      return &token;
  return nullptr;
}

}  // namespace

bool TCustomCodeEdit::GetHighlighterAttriAtRowColEx(const TBufferCoord& p, std::string& token,
                                                    int& tokenKind, int& start,
                                                    TCodeHighlighterAttributes*& attri) const {
  // Cleared first, so a false result never leaves values from an earlier call.
  token.clear();
  tokenKind = 0;
  start = 0;
  attri = nullptr;
  if (!highlighter_ || p.Line < 1 || p.Line > lines_->Count() || p.Char < 1 ||
      p.Char > static_cast<int>(lines_->Get(p.Line - 1).size()))
    return false;
  const std::vector<TLineToken> tokens = ScanLineTokens(*highlighter_, *lines_, p.Line);
  const TLineToken* found = TokenAt(tokens, p.Char);
  if (!found) return false;
  token = found->text;
  tokenKind = found->kind;
  start = found->start;
  attri = found->attri;
  return true;
}

bool TCustomCodeEdit::GetHighlighterAttriAtRowCol(const TBufferCoord& p, std::string& token,
                                                  TCodeHighlighterAttributes*& attri) const {
  int kind = 0, start = 0;
  return GetHighlighterAttriAtRowColEx(p, token, kind, start, attri);
}

// Counts the nesting of one bracket kind and ignores the others: in "([)]" column 1 matches column
// 3. {0, 0} means no bracket at p or no partner.
TBufferCoord TCustomCodeEdit::GetMatchingBracketAt(const TBufferCoord& p) const {
  const int count = lines_->Count();
  if (p.Line < 1 || p.Line > count || p.Char < 1) return {0, 0};
  const std::string_view first = lines_->Get(p.Line - 1);
  if (p.Char > static_cast<int>(first.size())) return {0, 0};
  const size_t index = kBrackets.find(first[p.Char - 1]);
  if (index == std::string_view::npos) return {0, 0};
  const char same = kBrackets[index];
  const char other = kBrackets[index ^ 1];
  const int step = index % 2 == 0 ? 1 : -1;
  TCodeHighlighterAttributes* stringAttri =
      highlighter_ ? highlighter_->GetRoleAttribute(kRoleString) : nullptr;
  TCodeHighlighterAttributes* commentAttri =
      highlighter_ ? highlighter_->GetRoleAttribute(kRoleComment) : nullptr;
  int depth = 1;
  for (int line = p.Line; line >= 1 && line <= count; line += step) {
    const std::string_view text = lines_->Get(line - 1);
    const int length = static_cast<int>(text.size());
    // Scanned once, at the line's first bracket.
    std::vector<TLineToken> tokens;
    bool scanned = false;
    // The starting bracket is already counted in depth, so its line begins one column beyond it;
    // other lines begin at the end the search enters.
    int aChar = line == p.Line ? p.Char + step : (step > 0 ? 1 : length);
    for (; aChar >= 1 && aChar <= length; aChar += step) {
      const char c = text[aChar - 1];
      if (c != same && c != other) continue;
      if (highlighter_) {
        if (!scanned) tokens = ScanLineTokens(*highlighter_, *lines_, line);
        scanned = true;
        const TLineToken* token = TokenAt(tokens, aChar);
        // Without the null test, a token that has no attribute would equal a null role attribute
        // and its bracket would be skipped.
        if (token && token->attri && (token->attri == stringAttri || token->attri == commentAttri))
          continue;
      }
      // From column 1 of "(a(b))" depth becomes 2, 1 and 0 at columns 3, 5 and 6.
      depth += c == same ? 1 : -1;
      if (depth == 0) return {aChar, line};
    }
  }
  return {0, 0};
}

void TCustomCodeEdit::GotoMatchingBracket() {
  const TBufferCoord match = GetMatchingBracketAtCaret();
  // Columns start at 1, so 0 means no match and the caret stays.
  if (match.Char > 0) PlaceCaret(match);
}
