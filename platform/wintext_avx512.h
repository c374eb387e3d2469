#pragma once
// The Windows-1251 <-> Unicode conversions 32 or 64 bytes at a time with AVX-512, where the
// processor has it (Available). Each converts whole blocks from the start while they hold only
// what it handles, and returns the number of input bytes done; the caller converts the rest.
#include <cstddef>

namespace wintext::avx512 {

struct TTables {
  char16_t high[64];            // Unicode of the bytes 0x80..0xBF
  unsigned char latin[128];     // bytes of U+0080..U+00FF
  unsigned char cyrillic[128];  // bytes of U+0400..U+047F
  unsigned char threeByte[64];  // 1 for the bytes 0x80..0xBF whose UTF-8 takes three bytes
};

bool Available();
// d receives as many UTF-16 units as bytes done.
std::size_t ToUtf16(const unsigned char* s, std::size_t n, char16_t* d, const TTables& t);
// Adds the UTF-8 length of the bytes done to size.
std::size_t Utf8Size(const unsigned char* s, std::size_t n, std::size_t& size, const TTables& t);
// d moves past what was written; it needs room for 64 bytes beyond the output.
std::size_t ToUtf8(const unsigned char* s, std::size_t n, char*& d, const TTables& t);
// Stops at the first block holding other characters than ASCII, U+0080..U+00FF and
// U+0400..U+047F; d moves past what was written.
std::size_t FromUtf8(const unsigned char* s, std::size_t n, char*& d, const TTables& t);

}  // namespace wintext::avx512
