#pragma once
// The Windows-1251 <-> Unicode conversions a register of 16 to 64 bytes at a time, for the
// processors that have SSSE3 or AVX-512 (Available). Each converts whole blocks from the start
// while they hold what it handles, and returns the number of input bytes (or UTF-16 units) done;
// the caller converts the next few characters and calls it again.
#include <cstddef>

namespace wintext {

struct TKernelTables {
  char16_t high[64];            // Unicode of the bytes 0x80..0xBF
  unsigned char latin[128];     // bytes of U+0080..U+00FF
  unsigned char cyrillic[128];  // bytes of U+0400..U+047F
  unsigned char threeByte[64];  // 1 for the bytes 0x80..0xBF whose UTF-8 takes three bytes
  // The same by halves of the byte: a byte c takes three when
  // threeByteLow[c & 15] & threeByteHigh[c >> 4] is not zero.
  unsigned char threeByteLow[16];
  unsigned char threeByteHigh[16];
  // The same Unicode by bytes, low and high.
  unsigned char unicodeLow[64];
  unsigned char unicodeHigh[64];
  // UTF-8 of the bytes 0x80..0xBF that take two bytes; 0 for the others.
  unsigned char twoByteLead[64];
  unsigned char twoByteTrail[64];
};

// One processor's set.
struct TKernels {
  // Adds the UTF-8 length of the bytes done to size.
  std::size_t (*utf8Size)(const unsigned char* s, std::size_t n, std::size_t& size,
                          const TKernelTables& t);
  // d moves past what was written; it needs room for 64 bytes beyond the output.
  std::size_t (*toUtf8)(const unsigned char* s, std::size_t n, char*& d, const TKernelTables& t);
  // d moves past what was written; it never runs ahead of the input done.
  std::size_t (*fromUtf8)(const unsigned char* s, std::size_t n, char*& d, const TKernelTables& t);
};

namespace avx512 {
bool Available();
// All bytes; UTF-8 input only while it holds ASCII, U+0080..U+00FF and U+0400..U+047F.
std::size_t Utf8Size(const unsigned char* s, std::size_t n, std::size_t& size,
                     const TKernelTables& t);
std::size_t ToUtf8(const unsigned char* s, std::size_t n, char*& d, const TKernelTables& t);
std::size_t FromUtf8(const unsigned char* s, std::size_t n, char*& d, const TKernelTables& t);
}  // namespace avx512

namespace ssse3 {
bool Available();
// While the text holds ASCII and Russian letters (А..я), except ToUtf16 and Utf8Size, which take
// all bytes, ToUtf8, which takes all but those of three UTF-8 bytes, and FromUtf8, which takes
// U+0080..U+00BF and U+0400..U+045F too.
std::size_t Utf8Size(const unsigned char* s, std::size_t n, std::size_t& size,
                     const TKernelTables& t);
std::size_t ToUtf8(const unsigned char* s, std::size_t n, char*& d, const TKernelTables& t);
std::size_t FromUtf8(const unsigned char* s, std::size_t n, char*& d, const TKernelTables& t);
}  // namespace ssse3

}  // namespace wintext
