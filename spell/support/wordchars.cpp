/*
 * Splits UTF-8 text into one char32_t per character and joins it again, carrying stray bytes as
 * 0xDC80 to 0xDCFF, surrogate values that no valid UTF-8 character has.
 */
#include "spell/support/wordchars.h"

#include "platform/text/utf8chars.h"

namespace spellword {

namespace {

constexpr char32_t kByteBase = 0xDC00;

}  // namespace

std::u32string Characters(std::string_view text) {
  std::u32string chars;
  chars.reserve(text.size());
  for (size_t at = 0; at < text.size(); at = utf8::NextChar(text, at)) {
    const auto byte = static_cast<unsigned char>(text[at]);
    // A byte from 0x80 up that forms a character of length 1 belongs to no sequence: a lone 0xE9
    // is kept as 0xDCE9.
    const bool stray = byte >= 0x80 && utf8::CharLength(text, at) == 1;
    chars += stray ? kByteBase + byte : utf8::CharAt(text, at);
  }
  return chars;
}

std::string Text(std::u32string_view chars) {
  std::string text;
  text.reserve(chars.size());
  for (char32_t c : chars) {
    if (c >= kByteBase + 0x80 && c <= kByteBase + 0xFF)
      text += static_cast<char>(c - kByteBase);
    else
      utf8::AppendChar(text, c);
  }
  return text;
}

std::string WithFirstChar(std::string_view word, char32_t (*rule)(char32_t)) {
  if (word.empty()) return {};
  const size_t length = utf8::CharLength(word, 0);
  // A leading stray byte is no character the rule could change, so the word comes back as it was.
  if (length == 1 && static_cast<unsigned char>(word[0]) >= 0x80) return std::string(word);
  return utf8::CharText(rule(utf8::CharAt(word, 0))) + std::string(word.substr(length));
}

}  // namespace spellword
