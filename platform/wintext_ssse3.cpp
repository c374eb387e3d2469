#include "platform/wintext_kernels.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

#include <array>
#include <bit>

// Blocks of 16 bytes. Most bytes of a page are ASCII and most of the rest are Russian letters,
// 0xC0..0xFF, which are U+0410..U+044F: UTF-8 D0 90..D0 BF for 0xC0..0xEF, D1 80..D1 8F for
// 0xF0..0xFF. A block holding anything else is left to the caller.
#define BP_SSSE3 __attribute__((target("ssse3,popcnt")))

namespace wintext::ssse3 {
namespace {

using TShuffles = std::array<std::array<unsigned char, 16>, 256>;

// For a mask of eight characters, the shuffle that packs their (lead, trail) byte pairs: the
// lead of each, and its trail where the mask has the character's bit.
constexpr TShuffles kExpand = [] {
  TShuffles t{};
  for (int mask = 0; mask < 256; ++mask) {
    int at = 0;
    for (int k = 0; k < 8; ++k) {
      t[mask][at++] = static_cast<unsigned char>(2 * k);
      if (mask >> k & 1) t[mask][at++] = static_cast<unsigned char>(2 * k + 1);
    }
    while (at < 16) t[mask][at++] = 0x80;
  }
  return t;
}();

// For a mask of eight bytes, the shuffle that packs the bytes whose bit is set.
constexpr TShuffles kPack = [] {
  TShuffles t{};
  for (int mask = 0; mask < 256; ++mask) {
    int at = 0;
    for (int k = 0; k < 8; ++k)
      if (mask >> k & 1) t[mask][at++] = static_cast<unsigned char>(k);
    while (at < 16) t[mask][at++] = 0x80;
  }
  return t;
}();

BP_SSSE3 __m128i Load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
BP_SSSE3 void Store(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
BP_SSSE3 __m128i Bytes(int b) { return _mm_set1_epi8(static_cast<char>(b)); }
// 0xFF in the lanes of the bytes at or above bound.
BP_SSSE3 __m128i AtLeast(__m128i v, int bound) {
  return _mm_cmpeq_epi8(_mm_max_epu8(v, Bytes(bound)), v);
}
BP_SSSE3 unsigned Mask(__m128i v) { return static_cast<unsigned>(_mm_movemask_epi8(v)); }
BP_SSSE3 unsigned Count(unsigned mask) { return static_cast<unsigned>(std::popcount(mask)); }

// Eight UTF-16 units: true when all are ASCII or Russian letters, with their bytes in the lanes.
BP_SSSE3 bool UnitsToBytes(__m128i a, __m128i& bytes) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(a, _mm_set1_epi16(-0x80)), zero);
  const __m128i letter = _mm_cmpeq_epi16(
      _mm_and_si128(_mm_sub_epi16(a, _mm_set1_epi16(0x410)), _mm_set1_epi16(-0x40)), zero);
  bytes = _mm_sub_epi16(a, _mm_and_si128(letter, _mm_set1_epi16(0x350)));
  return Mask(_mm_or_si128(ascii, letter)) == 0xFFFF;
}

}  // namespace

bool Available() {
  static const bool available = __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
  return available;
}

BP_SSSE3 size_t ToUtf16(const unsigned char* s, size_t n, char16_t* d, const TKernelTables&) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i shift = _mm_set1_epi16(0x350);
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i v = Load(s + i);
    const __m128i letters = AtLeast(v, 0xC0);
    if (Mask(v) != Mask(letters)) break;
    Store(d + i, _mm_add_epi16(_mm_unpacklo_epi8(v, zero),
                               _mm_and_si128(_mm_unpacklo_epi8(letters, letters), shift)));
    Store(d + i + 8, _mm_add_epi16(_mm_unpackhi_epi8(v, zero),
                                   _mm_and_si128(_mm_unpackhi_epi8(letters, letters), shift)));
  }
  return i;
}

BP_SSSE3 size_t Utf8Size(const unsigned char* s, size_t n, size_t& size, const TKernelTables& t) {
  const __m128i low = Load(t.threeByteLow), high = Load(t.threeByteHigh);
  const __m128i nibble = Bytes(0x0F), zero = _mm_setzero_si128();
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i v = Load(s + i);
    const __m128i three = _mm_and_si128(_mm_shuffle_epi8(low, _mm_and_si128(v, nibble)),
                                        _mm_shuffle_epi8(high, _mm_and_si128(_mm_srli_epi16(v, 4), nibble)));
    size += 32 + Count(Mask(v)) - Count(Mask(_mm_cmpeq_epi8(three, zero)));
  }
  return i;
}

BP_SSSE3 size_t ToUtf8(const unsigned char* s, size_t n, char*& out, const TKernelTables&) {
  char* d = out;  // a local: stores through a char* could change a reference
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i v = Load(s + i);
    const unsigned high = Mask(v);
    if (high == 0) {
      Store(d, v);
      d += 16;
      continue;
    }
    const __m128i letters = AtLeast(v, 0xC0);
    if (high != Mask(letters)) break;
    // Leads: ASCII as it is, D0 or D1 for a letter; trails: the letter less 0x30 or 0x70.
    const __m128i upper = AtLeast(v, 0xF0);
    const __m128i lead = _mm_or_si128(_mm_andnot_si128(letters, v),
                                      _mm_and_si128(letters, _mm_sub_epi8(Bytes(0xD0), upper)));
    const __m128i trail =
        _mm_sub_epi8(v, _mm_add_epi8(Bytes(0x30), _mm_and_si128(upper, Bytes(0x40))));
    const unsigned first = high & 0xFF, second = high >> 8;
    Store(d, _mm_shuffle_epi8(_mm_unpacklo_epi8(lead, trail), Load(kExpand[first].data())));
    d += 8 + Count(first);
    Store(d, _mm_shuffle_epi8(_mm_unpackhi_epi8(lead, trail), Load(kExpand[second].data())));
    d += 8 + Count(second);
  }
  out = d;
  return i;
}

BP_SSSE3 size_t FromUtf8(const unsigned char* s, size_t n, char*& out, const TKernelTables&) {
  char* d = out;  // a local: stores through a char* could change a reference
  size_t i = 0;
  while (i + 17 <= n) {  // the byte after the block is read too
    const __m128i v = Load(s + i);
    const unsigned high = Mask(v);
    if (high == 0) {
      Store(d, v);
      d += 16;
      i += 16;
      continue;
    }
    const __m128i leadLanes = AtLeast(v, 0xC0);
    const unsigned leads = Mask(leadLanes), trails = high & ~leads;
    const __m128i d0 = _mm_cmpeq_epi8(v, Bytes(0xD0)), d1 = _mm_cmpeq_epi8(v, Bytes(0xD1));
    // A lead in the last lane is taken with the next block.
    const unsigned whole = leads & 0x7FFF;
    if ((whole << 1) != trails || Mask(_mm_or_si128(d0, d1)) != leads) break;
    // A letter's byte is its trail plus 0x30 after D0, 0x70 after D1: 0xC0..0xFF for letters.
    const __m128i letter =
        _mm_add_epi8(Load(s + i + 1), _mm_or_si128(_mm_and_si128(d0, Bytes(0x30)),
                                                   _mm_and_si128(d1, Bytes(0x70))));
    if ((Mask(AtLeast(letter, 0xC0)) & whole) != whole) break;
    const __m128i out =
        _mm_or_si128(_mm_andnot_si128(leadLanes, v), _mm_and_si128(leadLanes, letter));
    const unsigned keep = ~(trails | (leads ^ whole)) & 0xFFFF;
    const unsigned first = keep & 0xFF, second = keep >> 8;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_shuffle_epi8(out, Load(kPack[first].data())));
    d += Count(first);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d),
                     _mm_shuffle_epi8(_mm_srli_si128(out, 8), Load(kPack[second].data())));
    d += Count(second);
    i += leads == whole ? 16 : 15;
  }
  out = d;
  return i;
}

BP_SSSE3 size_t FromUtf16(const char16_t* u, size_t n, char*& out, const TKernelTables&) {
  char* d = out;  // a local: stores through a char* could change a reference
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    __m128i first, second;
    if (!UnitsToBytes(Load(u + i), first) || !UnitsToBytes(Load(u + i + 8), second)) break;
    Store(d, _mm_packus_epi16(first, second));
    d += 16;
  }
  out = d;
  return i;
}

}  // namespace wintext::ssse3

#else

namespace wintext::ssse3 {
bool Available() { return false; }
size_t ToUtf16(const unsigned char*, size_t, char16_t*, const TKernelTables&) { return 0; }
size_t Utf8Size(const unsigned char*, size_t, size_t&, const TKernelTables&) { return 0; }
size_t ToUtf8(const unsigned char*, size_t, char*&, const TKernelTables&) { return 0; }
size_t FromUtf8(const unsigned char*, size_t, char*&, const TKernelTables&) { return 0; }
size_t FromUtf16(const char16_t*, size_t, char*&, const TKernelTables&) { return 0; }
}  // namespace wintext::ssse3

#endif
