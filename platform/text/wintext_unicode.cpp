// Windows-1251 <-> UTF-8. The processor's kernels take the blocks of a
// register they can; the portable code below takes the few characters where they stop (or the
// whole text where there are none): ASCII a word of 8 bytes at a time, tables for the rest.
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/memory/hugepages.h"
#include "platform/text/wintext.h"
#include "platform/text/wintext_kernels.h"
#include "platform/text/wintext_table.h"

namespace wintext {
namespace {

constexpr std::uint64_t kHighBytes = 0x8080808080808080ull;

TKernels PickKernels() {
  if (avx512::Available()) return {avx512::Utf8Size, avx512::ToUtf8, avx512::FromUtf8};
  if (ssse3::Available()) return {ssse3::Utf8Size, ssse3::ToUtf8, ssse3::FromUtf8};
  return {[](const unsigned char*, size_t, size_t&, const TKernelTables&) -> size_t { return 0; },
          [](const unsigned char*, size_t, char*&, const TKernelTables&) -> size_t { return 0; },
          [](const unsigned char*, size_t, char*&, const TKernelTables&) -> size_t { return 0; }};
}

// The byte of each UTF-16 unit ('?' for none). Built while compiling, it lies in the program's
// read-only data: a process pays for none of its pages until it looks a character up.
constexpr std::array<unsigned char, 65536> kFromUnicode = [] {
  std::array<unsigned char, 65536> table{};
  table.fill('?');
  for (int c = 0; c < 256; ++c)
    table[UnicodeOf(static_cast<unsigned char>(c))] = static_cast<unsigned char>(c);
  return table;
}();

struct Tables {
  std::array<char16_t, 256> utf16{};
  std::array<std::array<char, 4>, 256> utf8{};  // the UTF-8 bytes, zero-padded
  std::array<unsigned char, 256> utf8Length{};
  TKernelTables wide{};
  TKernels kernels = PickKernels();
  // How much the portable code converts before the kernel is tried again.
  size_t piece = avx512::Available() || ssse3::Available() ? 16 : SIZE_MAX;
  Tables() {
    for (int c = 0; c < 256; ++c) {
      const char16_t u = Cp1251ToUnicode(static_cast<unsigned char>(c));
      utf16[c] = u;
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
    for (int k = 0; k < 64; ++k) {
      wide.high[k] = utf16[0x80 + k];
      wide.unicodeLow[k] = static_cast<unsigned char>(utf16[0x80 + k] & 0xFF);
      wide.unicodeHigh[k] = static_cast<unsigned char>(utf16[0x80 + k] >> 8);
    }
    for (int k = 0; k < 128; ++k) {
      wide.latin[k] = kFromUnicode[0x80 + k];
      wide.cyrillic[k] = kFromUnicode[0x400 + k];
    }
    for (int k = 0; k < 64; ++k) {
      wide.threeByte[k] = utf8Length[0x80 + k] == 3;
      if (utf8Length[0x80 + k] == 2) {
        wide.twoByteLead[k] = static_cast<unsigned char>(utf8[0x80 + k][0]);
        wide.twoByteTrail[k] = static_cast<unsigned char>(utf8[0x80 + k][1]);
      }
      wide.threeByteLow[k & 15] |= static_cast<unsigned char>(wide.threeByte[k] << (k >> 4));
    }
    for (int h = 8; h < 12; ++h) wide.threeByteHigh[h] = static_cast<unsigned char>(1 << (h - 8));
  }
};

const Tables& T() {
  static const Tables t;
  return t;
}

const unsigned char* Bytes(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

std::uint64_t LoadWord(const void* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// Runs kernel(i) -> units done and portable(i, end) -> where it stopped, at end or past it, in
// turn until the n units are converted.
template <class Kernel, class Portable>
void Convert(const Tables& t, size_t n, Kernel kernel, Portable portable) {
  size_t i = 0;
  while (i < n) {
    i += kernel(i);
    if (i < n) i = portable(i, n - i < t.piece ? n : i + t.piece);
  }
}

// Appends the UTF-8 of one byte; d has room for four bytes.
inline char* PutUtf8(const Tables& t, unsigned char c, char* d) {
  std::memcpy(d, t.utf8[c].data(), 4);
  return d + t.utf8Length[c];
}

// The byte of the UTF-8 character at s[i], which is not ASCII; i moves past it, or past one byte
// of a malformed sequence ('?').
char FromUtf8Character(const Tables& t, const unsigned char* s, size_t n, size_t& i) {
  const unsigned char c = s[i];
  const size_t len = c >= 0xC2 && c <= 0xDF   ? 2
                     : c >= 0xE0 && c <= 0xEF ? 3
                     : c >= 0xF0 && c <= 0xF4 ? 4
                                              : 0;
  char32_t cp = c & (0x7F >> len);
  bool ok = len > 0 && i + len <= n;
  for (size_t k = 1; ok && k < len; ++k) {
    ok = (s[i + k] & 0xC0) == 0x80;
    cp = (cp << 6) | (s[i + k] & 0x3F);
  }
  if (ok && ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
             (cp >= 0xD800 && cp <= 0xDFFF)))
    ok = false;
  i += ok ? len : 1;
  return ok && cp < 65536 ? static_cast<char>(kFromUnicode[cp]) : '?';
}

size_t Utf8Size(const Tables& t, const unsigned char* s, size_t n) {
  size_t size = 0;
  Convert(
      t, n, [&](size_t i) { return t.kernels.utf8Size(s + i, n - i, size, t.wide); },
      [&](size_t i, size_t end) {
        for (; i + 8 <= end; i += 8) {
          if (LoadWord(s + i) & kHighBytes) {
            for (size_t k = i; k < i + 8; ++k) size += t.utf8Length[s[k]];
          } else {
            size += 8;
          }
        }
        for (; i < end; ++i) size += t.utf8Length[s[i]];
        return i;
      });
  return size;
}

}  // namespace

char16_t Cp1251ToUnicode(unsigned char c) { return UnicodeOf(c); }

char Cp1251Byte(char32_t u) { return u < 65536 ? static_cast<char>(kFromUnicode[u]) : '?'; }

std::string FromCp1251(std::string_view win) {
  const Tables& t = T();
  const unsigned char* s = Bytes(win);
  const size_t n = win.size();
  // The result is counted first so that it takes no more memory than it needs: a page keeps its
  // text as long as it is open, and room reserved for the longest result would stay reserved.
  const size_t bound = Utf8Size(t, s, n);
  return LargeString(bound + 64, [&](char* const out) {  // room for a block's store at the end
    char* d = out;
    Convert(
        t, n, [&](size_t i) { return t.kernels.toUtf8(s + i, n - i, d, t.wide); },
        [&](size_t i, size_t end) {
          char* o = d;
          for (; i + 8 <= end; i += 8) {
            if (LoadWord(s + i) & kHighBytes) {
              for (size_t k = i; k < i + 8; ++k) o = PutUtf8(t, s[k], o);
            } else {
              std::memcpy(o, s + i, 8);
              o += 8;
            }
          }
          for (; i < end; ++i) o = PutUtf8(t, s[i], o);
          d = o;
          return i;
        });
    return static_cast<size_t>(d - out);
  });
}

TCp1251 ToCp1251(std::string_view in) {
  const Tables& t = T();
  const unsigned char* s = Bytes(in);
  const size_t n = in.size();
  return TCp1251(LargeString(n, [&](char* const out) {  // never longer than the input
    char* d = out;
    Convert(
        t, n, [&](size_t i) { return t.kernels.fromUtf8(s + i, n - i, d, t.wide); },
        [&](size_t i, size_t end) {
          char* o = d;
          while (i < end) {
            if (i + 8 <= n && !(LoadWord(s + i) & kHighBytes)) {
              std::memcpy(o, s + i, 8);
              o += 8;
              i += 8;
            } else if (s[i] < 0x80) {
              *o++ = static_cast<char>(s[i++]);
            } else {
              *o++ = FromUtf8Character(t, s, n, i);
            }
          }
          d = o;
          return i;
        });
    return static_cast<size_t>(d - out);
  }));
}

}  // namespace wintext
