#pragma once
// Characters of a UTF-8 text, by byte offset. A well-formed UTF-8 sequence is one character; a
// byte that starts none (a stray continuation byte, a cut or overlong sequence, a surrogate) is a
// character of its own, so that every step lands on a character's first byte and no text, however
// malformed, loses a byte.
#include <cstddef>
#include <string>
#include <string_view>

namespace utf8 {

// The bytes of the character that starts at text[at] (at < text.size()).
std::size_t CharLength(std::string_view text, std::size_t at);
// Where the character after the one at text[at] starts; text.size() at most.
inline std::size_t NextChar(std::string_view text, std::size_t at) {
  return at >= text.size() ? text.size() : at + CharLength(text, at);
}
// Where the character before offset at (0 < at <= text.size()) starts.
std::size_t PrevChar(std::string_view text, std::size_t at);
// The start of the character that holds text[at]: at itself, or before it inside a character.
std::size_t CharStart(std::string_view text, std::size_t at);
// The code point of the character at text[at]; a byte that starts none gives U+FFFD.
char32_t CharAt(std::string_view text, std::size_t at);
// The number of characters of a text.
std::size_t CharCount(std::string_view text);
// The bytes below 0x80 the text begins with: where its first byte beyond ASCII stands.
std::size_t AsciiPrefix(std::string_view text);
// The byte offset of the character numbered n (0-based), text.size() past the end.
std::size_t OffsetOfChar(std::string_view text, std::size_t n);
// Appends a code point in UTF-8.
void AppendChar(std::string& out, char32_t cp);
inline std::string CharText(char32_t cp) {
  std::string s;
  AppendChar(s, cp);
  return s;
}

}  // namespace utf8
