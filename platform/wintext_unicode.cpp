// Windows-1251 <-> Unicode (UTF-16 for Qt, UTF-8). Most bytes of a page are ASCII and most of the
// rest are Russian letters, which lie in one block of Unicode (0xC0..0xFF are U+0410..U+044F):
// blocks of 16 holding only those two kinds are converted with SSE2 registers, ASCII words of 8
// bytes are copied whole without SSE2 (and for the tails), and tables take every other byte.
#include <QString>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/hugepages.h"
#include "platform/wintext_avx512.h"
#include "platform/wintext.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wintext {
namespace {

constexpr char16_t kLetterShift = 0x350;  // Unicode of a Russian letter minus its byte
constexpr std::uint64_t kHighBytes = 0x8080808080808080ull;
constexpr std::uint64_t kNonAsciiUnits = 0xFF80FF80FF80FF80ull;  // four UTF-16 units

struct Tables {
  std::array<char16_t, 256> utf16{};
  std::array<std::array<char, 4>, 256> utf8{};  // the UTF-8 bytes, zero-padded
  std::array<unsigned char, 256> utf8Length{};
  std::array<unsigned char, 65536> fromUnicode{};
  avx512::TTables wide{};
  bool useWide = avx512::Available();
  Tables() {
    fromUnicode.fill('?');
    for (int c = 0; c < 256; ++c) {
      const char16_t u = ToUnicode(static_cast<unsigned char>(c));
      utf16[c] = u;
      fromUnicode[u] = static_cast<unsigned char>(c);
      auto& e = utf8[c];
      if (u < 0x80) {
        e = {static_cast<char>(u)};
        utf8Length[c] = 1;
      } else if (u < 0x800) {
        e = {static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F))};
        utf8Length[c] = 2;
      } else {
        e = {static_cast<char>(0xE0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
             static_cast<char>(0x80 | (u & 0x3F))};
        utf8Length[c] = 3;
      }
    }
    for (int k = 0; k < 64; ++k) wide.high[k] = utf16[0x80 + k];
    for (int k = 0; k < 128; ++k) {
      wide.latin[k] = fromUnicode[0x80 + k];
      wide.cyrillic[k] = fromUnicode[0x400 + k];
    }
    for (int k = 0; k < 64; ++k) wide.threeByte[k] = utf8Length[0x80 + k] == 3;
  }
};

const Tables& T() {
  static const Tables t;
  return t;
}

const unsigned char* Bytes(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

template <class Word>
Word LoadWord(const void* p) {
  Word w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// Appends the UTF-8 of one byte; d has room for four bytes.
inline char* PutUtf8(const Tables& t, unsigned char c, char* d) {
  std::memcpy(d, t.utf8[c].data(), 4);
  return d + t.utf8Length[c];
}

// Converts the UTF-16 unit at u[i] (a surrogate pair counts as one character: '?').
inline void PutFromUnicode(const Tables& t, const char16_t* u, size_t n, size_t& i, char*& d) {
  const char16_t c = u[i++];
  if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(u[i])) {
    ++i;  // outside the BMP: never in Windows-1251
    *d++ = '?';
    return;
  }
  *d++ = static_cast<char>(t.fromUnicode[c]);
}

#if defined(__SSE2__)
__m128i Load16(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
// 0xFF in the lanes of the bytes 0xC0..0xFF.
__m128i Letters(__m128i v) {
  return _mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(static_cast<char>(0xC0))), v);
}
// True when every byte of v is ASCII or a Russian letter.
bool AsciiOrLetters(__m128i v, __m128i letters) {
  return _mm_movemask_epi8(v) == _mm_movemask_epi8(letters);
}
// Eight UTF-16 units in a: the mask of those that are ASCII or U+0410..U+044F, and the bytes
// they map to as 16-bit lanes.
bool UnitsToBytes(__m128i a, __m128i& bytes) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(a, _mm_set1_epi16(-0x80)), zero);
  const __m128i letter = _mm_cmpeq_epi16(
      _mm_and_si128(_mm_sub_epi16(a, _mm_set1_epi16(0x410)), _mm_set1_epi16(-0x40)), zero);
  bytes = _mm_sub_epi16(a, _mm_and_si128(letter, _mm_set1_epi16(kLetterShift)));
  return _mm_movemask_epi8(_mm_or_si128(ascii, letter)) == 0xFFFF;
}
#endif

size_t Utf8Size(const Tables& t, const unsigned char* s, size_t n) {
  size_t size = 0;
  size_t i = t.useWide ? avx512::Utf8Size(s, n, size, t.wide) : 0;
#if defined(__SSE2__)
  for (; i + 16 <= n; i += 16) {
    const __m128i v = Load16(s + i);
    const int high = _mm_movemask_epi8(v);
    if (high == _mm_movemask_epi8(Letters(v))) {
      size += 16 + static_cast<size_t>(std::popcount(static_cast<unsigned>(high)));
    } else {
      for (size_t k = i; k < i + 16; ++k) size += t.utf8Length[s[k]];
    }
  }
#endif
  for (; i < n; ++i) size += t.utf8Length[s[i]];
  return size;
}

}  // namespace

char FromUnicode(char32_t u) {
  return u < 65536 ? static_cast<char>(T().fromUnicode[u]) : '?';
}

QString ToQt(std::string_view win) {
  const Tables& t = T();
  const unsigned char* s = Bytes(win);
  const size_t n = win.size();
  QString out(static_cast<qsizetype>(n), Qt::Uninitialized);
  auto* d = reinterpret_cast<char16_t*>(out.data());
  AdviseHugePages(d, 2 * n);
  size_t i = t.useWide ? avx512::ToUtf16(s, n, d, t.wide) : 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i shift = _mm_set1_epi16(kLetterShift);
  for (; i + 16 <= n; i += 16) {
    const __m128i v = Load16(s + i);
    const __m128i letters = Letters(v);
    if (!AsciiOrLetters(v, letters)) {
      for (size_t k = i; k < i + 16; ++k) d[k] = t.utf16[s[k]];
      continue;
    }
    const __m128i lo = _mm_add_epi16(_mm_unpacklo_epi8(v, zero),
                                     _mm_and_si128(_mm_unpacklo_epi8(letters, letters), shift));
    const __m128i hi = _mm_add_epi16(_mm_unpackhi_epi8(v, zero),
                                     _mm_and_si128(_mm_unpackhi_epi8(letters, letters), shift));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), lo);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 8), hi);
  }
#endif
  for (; i + 8 <= n; i += 8) {
    if (LoadWord<std::uint64_t>(s + i) & kHighBytes) {
      for (size_t k = i; k < i + 8; ++k) d[k] = t.utf16[s[k]];
    } else {
      for (size_t k = i; k < i + 8; ++k) d[k] = s[k];
    }
  }
  for (; i < n; ++i) d[i] = t.utf16[s[i]];
  return out;
}

std::string FromQt(const QString& text) {
  const Tables& t = T();
  const auto* u = reinterpret_cast<const char16_t*>(text.constData());
  const size_t n = static_cast<size_t>(text.size());
  std::string out = LargeString(n);
  char* d = out.data();
  size_t i = 0;
#if defined(__SSE2__)
  while (i + 16 <= n) {
    __m128i lo, hi;
    if (UnitsToBytes(Load16(u + i), lo) && UnitsToBytes(Load16(u + i + 8), hi)) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
      d += 16;
      i += 16;
      continue;
    }
    for (const size_t end = i + 16; i < end;) PutFromUnicode(t, u, n, i, d);
  }
#endif
  while (i + 4 <= n) {
    if (LoadWord<std::uint64_t>(u + i) & kNonAsciiUnits) {
      PutFromUnicode(t, u, n, i, d);
      continue;
    }
    for (size_t k = i; k < i + 4; ++k) *d++ = static_cast<char>(u[k]);
    i += 4;
  }
  while (i < n) PutFromUnicode(t, u, n, i, d);
  out.resize(static_cast<size_t>(d - out.data()));
  return out;
}

std::string ToUtf8(std::string_view win) {
  const Tables& t = T();
  const unsigned char* s = Bytes(win);
  const size_t n = win.size();
  const size_t size = Utf8Size(t, s, n);
  std::string out = LargeString(size + 64);  // room for a block's store at the end
  char* d = out.data();
  size_t i = t.useWide ? avx512::ToUtf8(s, n, d, t.wide) : 0;
#if defined(__SSE2__)
  for (; i + 16 <= n; i += 16) {
    const __m128i v = Load16(s + i);
    if (_mm_movemask_epi8(v) == 0) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d), v);
      d += 16;
      continue;
    }
    for (size_t k = i; k < i + 16; ++k) d = PutUtf8(t, s[k], d);
  }
#endif
  for (; i + 8 <= n; i += 8) {
    if (LoadWord<std::uint64_t>(s + i) & kHighBytes) {
      for (size_t k = i; k < i + 8; ++k) d = PutUtf8(t, s[k], d);
    } else {
      std::memcpy(d, s + i, 8);
      d += 8;
    }
  }
  for (; i < n; ++i) d = PutUtf8(t, s[i], d);
  out.resize(size);
  return out;
}

std::string FromUtf8(std::string_view in) {
  const Tables& t = T();
  const unsigned char* s = Bytes(in);
  const size_t n = in.size();
  std::string out = LargeString(n);  // never longer than the input
  char* dst = out.data();
  size_t i = 0;
  while (i < n) {
    if (t.useWide) i += avx512::FromUtf8(s + i, n - i, dst, t.wide);
    // A few characters, then the wide path may take the next block again.
    const size_t end = t.useWide ? std::min(n, i + 16) : n;
    while (i < end) {
      const unsigned char c = s[i];
      if (c < 0x80) {
#if defined(__SSE2__)
        if (i + 16 <= n) {
          const __m128i v = Load16(s + i);
          if (_mm_movemask_epi8(v) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), v);
            dst += 16;
            i += 16;
            continue;
          }
        }
#endif
        if (i + 8 <= n && !(LoadWord<std::uint64_t>(s + i) & kHighBytes)) {
          std::memcpy(dst, s + i, 8);
          dst += 8;
          i += 8;
          continue;
        }
        *dst++ = static_cast<char>(c);
        ++i;
        continue;
      }
      if (c >= 0xC2 && c <= 0xDF && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {  // Cyrillic
        *dst++ = static_cast<char>(t.fromUnicode[((c & 0x1F) << 6) | (s[i + 1] & 0x3F)]);
        i += 2;
        continue;
      }
      const size_t len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
                       : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
      char32_t cp = c & (0x7F >> len);
      bool ok = len > 0 && i + len <= n;
      for (size_t k = 1; ok && k < len; ++k) {
        ok = (s[i + k] & 0xC0) == 0x80;
        cp = (cp << 6) | (s[i + k] & 0x3F);
      }
      if (ok && ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                 (cp >= 0xD800 && cp <= 0xDFFF)))
        ok = false;
      *dst++ = ok && cp < 65536 ? static_cast<char>(t.fromUnicode[cp]) : '?';
      i += ok ? len : 1;
    }
  }
  out.resize(static_cast<size_t>(dst - out.data()));
  return out;
}

}  // namespace wintext
