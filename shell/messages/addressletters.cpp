/*
 * Scans one HTML tag by hand and judges the values of its address attributes. The scan cuts out
 * one attribute after another and passes each address to JudgeAddress, whose verdicts it folds
 * together: one fault makes the whole answer false, while a letter beyond ASCII is needed for
 * true. No state is kept between calls.
 */
#include "shell/messages/addressletters.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <string>

#include "platform/text/utf8chars.h"

namespace {

// In lower case, because they are compared with what Lower returns.
constexpr std::array<std::string_view, 16> kAddressAttributes = {
    "href",     "src",    "longdesc", "usemap",  "action", "cite",    "background", "data",
    "codebase", "lowsrc", "dynsrc",   "profile", "poster", "classid", "formaction", "manifest"};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return lower;
}

// 1: the address holds letters beyond ASCII and no fault; 0: plain ASCII; -1: a fault.
int JudgeAddress(std::string_view value, const std::function<bool(std::string_view)>& written) {
  int verdict = 0;
  for (size_t at = 0; at < value.size(); at = utf8::NextChar(value, at)) {
    // Where char is signed, a byte such as 0xD1 would be negative without the cast and would pass
    // for ASCII.
    const auto byte = static_cast<unsigned char>(value[at]);
    if (byte < 0x80) {
      if (byte <= ' ' || byte == 0x7F || byte == '<' || byte == '>') return -1;
      continue;
    }
    const char32_t letter = utf8::CharAt(value, at);
    if (!QChar::isLetterOrNumber(letter) && QChar::category(letter) != QChar::Mark_NonSpacing)
      return -1;
    // written() gets all the UTF-8 bytes of the character, two for "ф".
    if (!written(value.substr(at, utf8::NextChar(value, at) - at))) return -1;
    verdict = 1;
  }
  return verdict;
}

}  // namespace

bool AddressesHoldOnlyWrittenLetters(std::string_view tag,
                                     const std::function<bool(std::string_view)>& written) {
  size_t at = tag.starts_with('<') ? 1 : 0;
  while (at < tag.size() && !IsBlank(tag[at]) && tag[at] != '>') ++at;  // the element's name
  bool lettersBeyondAscii = false;
  while (at < tag.size()) {
    while (at < tag.size() && (IsBlank(tag[at]) || tag[at] == '/')) ++at;
    if (at >= tag.size() || tag[at] == '>') break;
    const size_t nameStart = at;
    while (at < tag.size() && !IsBlank(tag[at]) && tag[at] != '=' && tag[at] != '>') ++at;
    const std::string name = Lower(tag.substr(nameStart, at - nameStart));
    while (at < tag.size() && IsBlank(tag[at])) ++at;
    // An attribute without "=", such as "disabled", has no value to judge.
    if (at >= tag.size() || tag[at] != '=') continue;
    ++at;
    while (at < tag.size() && IsBlank(tag[at])) ++at;
    std::string_view value;
    if (at < tag.size() && (tag[at] == '"' || tag[at] == '\'')) {
      const size_t close = tag.find(tag[at], at + 1);
      // Only the same quote closes the value, so ">" or the other quote inside belongs to it; an
      // unclosed value has no known end.
      if (close == std::string_view::npos) return false;
      value = tag.substr(at + 1, close - at - 1);
      at = close + 1;
    } else {
      const size_t start = at;
      while (at < tag.size() && !IsBlank(tag[at]) && tag[at] != '>') ++at;
      value = tag.substr(start, at - start);
    }
    if (std::find(kAddressAttributes.begin(), kAddressAttributes.end(), name) ==
        kAddressAttributes.end())
      continue;
    const int verdict = JudgeAddress(value, written);
    if (verdict < 0) return false;
    lettersBeyondAscii = lettersBeyondAscii || verdict > 0;
  }
  // A tag whose addresses are plain ASCII gives false too.
  return lettersBeyondAscii;
}
