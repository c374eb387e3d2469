// The program's texts to and from Qt's UTF-16, ASCII eight bytes at a time. A byte that starts no
// UTF-8 character is one U+FFFD, as the editor counts it one character; a lone surrogate of a
// QString goes out as U+FFFD.
#include <QString>
#include <cstdint>
#include <cstring>

#include "platform/memory/hugepages.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

namespace wintext {
namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
constexpr std::uint64_t kHighUnits = 0xFF80FF80FF80FF80ull;      // four UTF-16 units above 0x7F
constexpr std::uint64_t kAboveTwoBytes = 0xF800F800F800F800ull;  // ... above 0x7FF

// The character at s[at] (s[at] > 0x7F): its bytes, and its code point or U+FFFD.
std::size_t NonAscii(std::string_view text, std::size_t at, char32_t& cp) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  if (s[at] >= 0xC2 && s[at] <= 0xDF && at + 1 < text.size() && (s[at + 1] & 0xC0) == 0x80) {
    cp = (static_cast<char32_t>(s[at] & 0x1F) << 6) | (s[at + 1] & 0x3F);
    return 2;
  }
  const std::size_t length = utf8::CharLength(text, at);
  cp = length == 1 ? U'\uFFFD' : utf8::CharAt(text, at);
  return length;
}

// Calls ascii(at) for the next eight ASCII bytes at text[at], else other(at), which returns the
// bytes it took; both in the order of the text.
template <class Ascii, class Other>
void ForEachPiece(std::string_view text, Ascii ascii, Other other) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::uint64_t word;
    if (at + 8 <= text.size() && (std::memcpy(&word, text.data() + at, 8), !(word & kHighBits))) {
      ascii(at);
      at += 8;
    } else {
      at += other(at);
    }
  }
}

}  // namespace

QString ToQt(std::string_view text) {
  // A character takes at most one unit for each of its bytes; the room past the end stays
  // untouched.
  QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
  char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
  AdviseHugePages(begin, text.size() * 2);
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  char16_t* d = begin;
  ForEachPiece(
      text,
      [&](std::size_t at) {
        for (int k = 0; k < 8; ++k) d[k] = s[at + k];
        d += 8;
      },
      [&](std::size_t at) -> std::size_t {
        const std::size_t first = at;
        // The characters up to the next eight ASCII bytes.
        do {
          if (s[at] < 0x80) {
            *d++ = s[at++];
            continue;
          }
          char32_t cp;
          at += NonAscii(text, at, cp);
          if (cp > 0xFFFF) {
            *d++ = static_cast<char16_t>(0xD7C0 + (cp >> 10));
            *d++ = static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
          } else {
            *d++ = static_cast<char16_t>(cp);
          }
        } while (at < text.size() && (s[at] >= 0x80 || at + 8 > text.size()));
        return at - first;
      });
  out.resize(d - begin);
  return out;
}

std::string FromQt(const QString& s) {
  const char16_t* u = reinterpret_cast<const char16_t*>(s.utf16());
  const std::size_t n = static_cast<std::size_t>(s.size());
  return LargeString(n * 3, [&](char* out) {
    auto* d = reinterpret_cast<unsigned char*>(out);
    for (std::size_t i = 0; i < n;) {
      std::uint64_t four;
      if (i + 4 <= n && (std::memcpy(&four, u + i, 8), !(four & kHighUnits))) {
        for (int k = 0; k < 4; ++k) d[k] = static_cast<unsigned char>(u[i + k]);
        d += 4;
        i += 4;
        continue;
      }
      if (i + 4 <= n && !(four & kAboveTwoBytes)) {
        // Four characters of one or two bytes each (Cyrillic words and the spaces between them),
        // without a branch: the second byte is written either way, and overwritten by the next
        // character when there is only one.
        for (int k = 0; k < 4; ++k) {
          const unsigned c = u[i + k];
          const bool two = c >= 0x80;
          d[0] = static_cast<unsigned char>(two ? 0xC0 | (c >> 6) : c);
          d[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
          d += 1 + two;
        }
        i += 4;
        continue;
      }
      char32_t cp = u[i++];
      if (cp >= 0xD800 && cp <= 0xDFFF) {
        if (cp <= 0xDBFF && i < n && u[i] >= 0xDC00 && u[i] <= 0xDFFF)
          cp = 0x10000 + ((cp - 0xD800) << 10) + (u[i++] - 0xDC00);
        else
          cp = 0xFFFD;
      }
      if (cp < 0x80) {
        *d++ = static_cast<unsigned char>(cp);
      } else if (cp < 0x800) {
        *d++ = static_cast<unsigned char>(0xC0 | (cp >> 6));
        *d++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
      } else if (cp < 0x10000) {
        *d++ = static_cast<unsigned char>(0xE0 | (cp >> 12));
        *d++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        *d++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
      } else {
        *d++ = static_cast<unsigned char>(0xF0 | (cp >> 18));
        *d++ = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
        *d++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        *d++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
      }
    }
    return static_cast<std::size_t>(d - reinterpret_cast<unsigned char*>(out));
  });
}

}  // namespace wintext
