/*
 * Decides which stretches of text and which words escape the check. The skipping methods move the
 * parser's cursor, before a word starts or right after it, and the caller must go on from where
 * they leave it. The ignoring methods judge a word or its line and leave the cursor alone.
 */
#include "spell/engine/ignorerules.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/text/wintext.h"
#include "spell/parsers/controlparser.h"

namespace {

// Moves on while the text matches `expected`, leaving the cursor on its last character; on a
// mismatch the cursor returns.
bool MatchInPlace(TControlParser* parser, std::string_view expected) {
  int moved = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    if (parser->GetChar() != expected[i]) {
      for (; moved > 0; --moved) parser->MovePrevious();
      return false;
    }
    if (i + 1 < expected.size()) {
      parser->MoveNext();
      ++moved;
    }
  }
  return true;
}

}  // namespace

// Leaves the cursor on the closing '>', or where the text ends if that comes first. After "<!--"
// the loop starts on the second dash, which therefore counts towards "-->". In "<% a > b %>" the
// first '>' follows a space, not '%', so the block goes on.
bool THTMLIgnore::SkipAtChar(char ch, TControlParser* parser) {
  if (ch != '<') return false;
  if (!parser->MoveNext()) return true;
  char opener = parser->GetChar();
  bool comment = MatchInPlace(parser, "!--");
  bool block = !comment && (opener == '%' || opener == '?');
  char before = 0, last = 0;
  while (true) {
    char c = parser->GetChar();
    if (c == '>') {
      if (comment ? (before == '-' && last == '-') : block ? last == opener : true) return true;
    }
    before = last;
    last = c;
    if (!parser->MoveNext()) return true;
  }
}

// With the tokenizer's default characters '&' can start a word, so "&nbsp" arrives here in one
// piece.
bool THTMLIgnore::IgnoreWord(const std::string& word, TControlParser*) {
  return !word.empty() && word[0] == '&';
}

bool TURLIgnore::SkipAfterWord(const std::string& word, TControlParser* parser) {
  static const std::array<std::string_view, 9> kSchemes = {
      "http", "ftp", "news", "mailto", "nntp", "file", "https", "telnet", "wais"};
  std::string lower = wintext::LowerCase(word);
  char c = parser->GetChar();
  bool address =
      (c == ':' && std::find(kSchemes.begin(), kSchemes.end(), lower) != kSchemes.end()) ||
      c == '@' || ((c == '\\' || c == '/') && lower.rfind("www.", 0) == 0);
  if (!address) return false;
  static const std::string_view kDelimiters("\r\n\t \"()[]{},<>'");
  while (kDelimiters.find(parser->GetChar()) == std::string_view::npos && parser->GetChar() != '\0')
    if (!parser->MoveNext()) break;
  return true;
}

bool TURLIgnore::IgnoreWord(const std::string& word, TControlParser*) {
  return wintext::LowerCase(word).rfind("www.", 0) == 0;
}

bool TQuotedLineIgnore::IgnoreLine(const std::string& line) {
  return !line.empty() && quoteChars_.find(line[0]) != std::string::npos;
}

bool TQuotedLineIgnore::IgnoreWord(const std::string&, TControlParser* parser) {
  return parser && IgnoreLine(parser->GetLine());
}

// A word without letters, such as "12", is unchanged by upper-casing and is accepted too.
bool TUppercaseWordIgnore::IgnoreWord(const std::string& word, TControlParser*) {
  return wintext::UpperCase(word) == word;
}

bool TNumbersIgnore::IgnoreWord(const std::string& word, TControlParser*) {
  return std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool TAbbreviationsIgnore::IgnoreWord(const std::string& word, TControlParser*) {
  if (word.find('.') == std::string::npos) return false;
  // Takes off a letter and its period at a time: "e.g." shrinks to "g." and is accepted, while
  // "end.Next" has no period in second place and stays too long.
  std::string_view rest(word);
  while (rest.size() >= 3 && rest[1] == '.') rest.remove_prefix(2);
  return rest.size() < 3;
}
