/*
 * Converts credentials between UTF-8 and a Windows-1251 form with escapes. One strict recogniser
 * serves both directions: the writer uses it to find a "<" that would be misread, the reader to
 * find what to decode. Loosening it for one side alone would break the round trip.
 */
#include "platform/text/credentialtext.h"

#include <cstdio>

#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

namespace wintext {

namespace {

// A "?" from Cp1251Byte counts as no byte, so the real question mark needs its own test.
bool HasByte(char32_t u) { return u == U'?' || Cp1251Byte(u) != '?'; }

std::string Escape(char32_t u) {
  char escape[16];
  std::snprintf(escape, sizeof escape, "<U+%04X>", unsigned(u));
  return escape;
}

// The "<" of an escape.
constexpr char32_t kOpen = U'<';

// The character of an escape made by CredentialToStored at stored[at] (length set), else 0.
char32_t EscapeAt(std::string_view stored, size_t at, size_t& length) {
  if (stored.substr(at, 3) != "<U+") return 0;
  const size_t close = stored.find('>', at);
  // In the longest escape, "<U+10FFFF>", the ">" stands at offset 9. The limit leaves at most six
  // digits, so the sum below cannot overflow.
  if (close == std::string_view::npos || close - at > 9) return 0;
  char32_t code = 0;
  for (size_t i = at + 3; i < close; ++i) {
    const char c = stored[i];
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return 0;
    code = code * 16 + char32_t(c <= '9' ? c - '0' : c - 'A' + 10);
  }
  // Characters with a byte of their own are not written as escapes, "<" excepted, so such a code
  // is left as text.
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || (HasByte(code) && code != kOpen))
    return 0;
  // Only the one spelling made: other digits or padding stay text.
  if (stored.substr(at, close + 1 - at) != Escape(code)) return 0;
  length = close + 1 - at;
  return code;
}

}  // namespace

std::string CredentialToStored(std::string_view text) {
  std::string stored;
  stored.reserve(text.size());
  for (size_t i = 0; i < text.size(); i = utf8::NextChar(text, i)) {
    // A byte that is not UTF-8 is U+FFFD, as it shows.
    const char32_t u = utf8::CharAt(text, i);
    size_t length = 0;
    // A typed "<U+00E4>" is stored as "<U+003C>U+00E4>": the escaped "<" keeps the rest from being
    // decoded on reading.
    const bool readsAsEscape = u == kOpen && EscapeAt(text, i, length) != 0;
    stored += HasByte(u) && !readsAsEscape ? std::string(1, Cp1251Byte(u)) : Escape(u);
  }
  return stored;
}

std::string CredentialFromStored(std::string_view stored) {
  std::string text;
  text.reserve(stored.size());
  for (size_t i = 0; i < stored.size();) {
    size_t length = 0;
    if (const char32_t u = EscapeAt(stored, i, length)) {
      utf8::AppendChar(text, u);
      // The length is set whenever a character is returned, and the decoded character is not
      // scanned again.
      i += length;
    } else {
      utf8::AppendChar(text, Cp1251ToUnicode(static_cast<unsigned char>(stored[i++])));
    }
  }
  return text;
}

std::optional<std::string> CredentialToWin1251(std::string_view text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); i = utf8::NextChar(text, i)) {
    const char32_t u = utf8::CharAt(text, i);
    // One character without a byte gives up the whole result, so no altered password is returned.
    if (!HasByte(u)) return std::nullopt;
    bytes += Cp1251Byte(u);
  }
  return bytes;
}

}  // namespace wintext
