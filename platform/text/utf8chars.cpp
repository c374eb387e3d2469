/*
 * Decodes and encodes UTF-8 and steps through it by byte offset, keeping no state between calls.
 * SequenceLength alone decides what is well formed: CharLength turns its 0 into a step of one
 * byte, CharAt into U+FFFD, and CharStart asks it whether a lead byte found by looking back covers
 * the offset. AppendChar goes the other way, from a code point to bytes.
 */
#include "platform/text/utf8chars.h"

#include <cstdint>
#include <cstring>

namespace utf8 {
namespace {

const unsigned char* Bytes(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// The length of the sequence a lead byte above 0x7F announces; 0 for none.
std::size_t LeadLength(unsigned char lead) {
  return lead >= 0xC2 && lead <= 0xDF   ? 2
         : lead >= 0xE0 && lead <= 0xEF ? 3
         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                        : 0;
}

// The length of the well-formed sequence at s[at], 0 when none starts there.
std::size_t SequenceLength(std::string_view text, std::size_t at, char32_t* cp) {
  const unsigned char* s = Bytes(text);
  if (s[at] < 0x80) {
    if (cp) *cp = s[at];
    return 1;
  }
  const std::size_t len = LeadLength(s[at]);
  // This check keeps the reads of s[at + k] below inside the text.
  if (len == 0 || at + len > text.size()) return 0;
  // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for two, three or four bytes. E2
  // 82 AC gives 0x2, then 0x82, then 0x20AC.
  char32_t code = s[at] & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k) {
    if ((s[at + k] & 0xC0) != 0x80) return 0;
    code = (code << 6) | (s[at + k] & 0x3F);
  }
  // Overlong two-byte forms need no test here, as LeadLength takes no lead below 0xC2. E0 80 80
  // decodes to 0 and fails the first test.
  if ((len == 3 && code < 0x800) || (len == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
      (code >= 0xD800 && code <= 0xDFFF))
    return 0;
  if (cp) *cp = code;
  return len;
}

}  // namespace

std::size_t CharLength(std::string_view text, std::size_t at) {
  const std::size_t len = SequenceLength(text, at, nullptr);
  return len ? len : 1;
}

std::size_t CharStart(std::string_view text, std::size_t at) {
  if (at >= text.size()) return text.size();
  const unsigned char* s = Bytes(text);
  if ((s[at] & 0xC0) != 0x80) return at;
  // A character is at most four bytes: look back over at most three continuation bytes for a
  // sequence that covers at.
  for (std::size_t back = 1; back <= 3 && back <= at; ++back) {
    const std::size_t start = at - back;
    if ((s[start] & 0xC0) == 0x80) continue;
    const std::size_t len = SequenceLength(text, start, nullptr);
    // In E2 82 AC 80, offset 2 finds the lead with back 2 and length 3, so it belongs to 0; offset
    // 3 has back 3, which the sequence does not reach, so that byte stands alone.
    return len > back ? start : at;
  }
  return at;
}

std::size_t PrevChar(std::string_view text, std::size_t at) {
  if (at == 0) return 0;
  if (at > text.size()) at = text.size();
  return CharStart(text, at - 1);
}

char32_t CharAt(std::string_view text, std::size_t at) {
  char32_t cp = 0;
  // A U+FFFD really in the text gives the same value; CharLength tells them apart, 3 against 1.
  return SequenceLength(text, at, &cp) ? cp : U'\uFFFD';
}

std::size_t CharCount(std::string_view text) {
  const unsigned char* s = Bytes(text);
  const std::size_t n = text.size();
  std::size_t count = 0;
  for (std::size_t i = 0; i < n;) {
    if (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, s + i, sizeof word);
      // The mask tests the top bit of all eight bytes, so byte order does not matter.
      if (!(word & 0x8080808080808080ull)) {
        count += 8;
        i += 8;
        continue;
      }
    }
    i += CharLength(text, i);
    ++count;
  }
  return count;
}

std::size_t AsciiPrefix(std::string_view text) {
  std::size_t at = 0;
  for (std::uint64_t word; at + 8 <= text.size(); at += 8) {
    std::memcpy(&word, text.data() + at, 8);
    if (word & 0x8080808080808080ull) break;
  }
  while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
  return at;
}

std::size_t OffsetOfChar(std::string_view text, std::size_t n) {
  std::size_t at = 0;
  for (; n > 0 && at < text.size(); --n) at += CharLength(text, at);
  return at;
}

void AppendChar(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace utf8
