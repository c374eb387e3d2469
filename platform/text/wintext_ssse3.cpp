#include "platform/text/wintext_kernels.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

#include <array>
#include <bit>

// Blocks of 16 bytes. Most bytes of a page are ASCII and most of the rest are Russian letters,
// 0xC0..0xFF, which are U+0410..U+044F: UTF-8 D0 90..D0 BF for 0xC0..0xEF, D1 80..D1 8F for
// 0xF0..0xFF. The bytes 0x80..0xBF come from tables of 16 by quarters. ASCII goes 64 bytes at a
// time: on a Russian page such runs are rare and on an English one most blocks are, so the test
// is rarely mispredicted. The kernels write through a local pointer, as a store through a char*
// could change the caller's.
#define BP_SSSE3 __attribute__((target("ssse3,popcnt")))
#define BP_SSSE3_INLINE BP_SSSE3 static inline __attribute__((always_inline))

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

// 64 bytes in four registers, and whether they are all ASCII.
struct TQuad {
  __m128i v[4];
};
BP_SSSE3_INLINE TQuad Load64(const void* p) {
  const auto* b = static_cast<const unsigned char*>(p);
  return {{Load(b), Load(b + 16), Load(b + 32), Load(b + 48)}};
}
BP_SSSE3_INLINE bool Ascii(const TQuad& q) {
  return Mask(_mm_or_si128(_mm_or_si128(q.v[0], q.v[1]), _mm_or_si128(q.v[2], q.v[3]))) == 0;
}

// The entries of a table of 64 for the bytes 0x80..0xBF of v; 0 in the lanes of other bytes.
BP_SSSE3_INLINE __m128i Lookup(const unsigned char* table, __m128i v) {
  const __m128i index = _mm_and_si128(v, Bytes(0x0F));
  const __m128i quarter = _mm_and_si128(_mm_srli_epi16(v, 4), Bytes(0x0F));
  __m128i found = _mm_setzero_si128();
#pragma GCC unroll 4
  for (int q = 0; q < 4; ++q)
    found = _mm_or_si128(found, _mm_and_si128(_mm_cmpeq_epi8(quarter, Bytes(8 + q)),
                                              _mm_shuffle_epi8(Load(table + 16 * q), index)));
  return found;
}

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

// The UTF-16 of 16 bytes at d: a letter's unit has 0x04 in its high byte and the letter plus
// 0x50 in its low one.
BP_SSSE3_INLINE void Utf16Block(__m128i v, char16_t* d, const TKernelTables& t) {
  const __m128i letters = AtLeast(v, 0xC0);
  __m128i low = _mm_add_epi8(v, _mm_and_si128(letters, Bytes(0x50)));
  __m128i high = _mm_and_si128(letters, Bytes(0x04));
  const __m128i symbols = _mm_andnot_si128(letters, _mm_cmplt_epi8(v, _mm_setzero_si128()));
  if (Mask(symbols)) {
    low = _mm_or_si128(_mm_andnot_si128(symbols, low), Lookup(t.unicodeLow, v));
    high = _mm_or_si128(high, Lookup(t.unicodeHigh, v));
  }
  Store(d, _mm_unpacklo_epi8(low, high));
  Store(d + 8, _mm_unpackhi_epi8(low, high));
}

BP_SSSE3 size_t ToUtf16(const unsigned char* s, size_t n, char16_t* d, const TKernelTables& t) {
  const __m128i zero = _mm_setzero_si128();
  size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    const TQuad q = Load64(s + i);
    if (Ascii(q)) {
      for (int k = 0; k < 4; ++k) {
        Store(d + i + 16 * k, _mm_unpacklo_epi8(q.v[k], zero));
        Store(d + i + 16 * k + 8, _mm_unpackhi_epi8(q.v[k], zero));
      }
      continue;
    }
    for (int k = 0; k < 4; ++k) Utf16Block(q.v[k], d + i + 16 * k, t);
  }
  for (; i + 16 <= n; i += 16) Utf16Block(Load(s + i), d + i, t);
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

// The UTF-8 of 16 bytes, written at d, which moves past it; false (nothing written) when one of
// them takes three bytes.
BP_SSSE3_INLINE bool Utf8Block(__m128i v, char*& d, const TKernelTables& t) {
  const __m128i highLanes = _mm_cmplt_epi8(v, _mm_setzero_si128());
  const __m128i letters = AtLeast(v, 0xC0);
  // Leads: ASCII as it is, D0 or D1 for a letter; trails: the letter less 0x30 or 0x70.
  const __m128i upper = AtLeast(v, 0xF0);
  __m128i lead = _mm_or_si128(_mm_andnot_si128(highLanes, v),
                              _mm_and_si128(letters, _mm_sub_epi8(Bytes(0xD0), upper)));
  __m128i trail = _mm_sub_epi8(v, _mm_add_epi8(Bytes(0x30), _mm_and_si128(upper, Bytes(0x40))));
  const unsigned high = Mask(highLanes), symbols = high & ~Mask(letters);
  if (symbols) {
    const __m128i symbolLead = Lookup(t.twoByteLead, v);
    if (Mask(_mm_cmpeq_epi8(symbolLead, _mm_setzero_si128())) & symbols) return false;
    lead = _mm_or_si128(lead, symbolLead);
    trail = _mm_or_si128(_mm_andnot_si128(_mm_andnot_si128(letters, highLanes), trail),
                         Lookup(t.twoByteTrail, v));
  }
  const unsigned first = high & 0xFF, second = high >> 8;
  Store(d, _mm_shuffle_epi8(_mm_unpacklo_epi8(lead, trail), Load(kExpand[first].data())));
  d += 8 + Count(first);
  Store(d, _mm_shuffle_epi8(_mm_unpackhi_epi8(lead, trail), Load(kExpand[second].data())));
  d += 8 + Count(second);
  return true;
}

BP_SSSE3 size_t ToUtf8(const unsigned char* s, size_t n, char*& out, const TKernelTables& t) {
  char* d = out;
  size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    const TQuad q = Load64(s + i);
    if (Ascii(q)) {
      for (int k = 0; k < 4; ++k) Store(d + 16 * k, q.v[k]);
      d += 64;
      continue;
    }
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
      if (!Utf8Block(q.v[k], d, t)) {
        out = d;
        return i + 16 * k;
      }
    }
  }
  for (; i + 16 <= n && Utf8Block(Load(s + i), d, t); i += 16) {
  }
  out = d;
  return i;
}

// The bytes of the two-byte characters other than Russian letters that start in the lanes of
// others: U+0080..U+00BF (lead C2), U+0400..U+040F (D0 8x) and U+0450..U+045F (D1 9x), with
// letters in the lanes of letters; false when a lane of others holds another character.
BP_SSSE3_INLINE bool OtherCharacters(
    __m128i v, __m128i next, __m128i d0, __m128i d1, unsigned others, __m128i& letters,
    const TKernelTables& t) {
  const __m128i index = _mm_and_si128(next, Bytes(0x0F));
  const __m128i quarter = _mm_and_si128(_mm_srli_epi16(next, 4), Bytes(0x0F));
  const __m128i c2 = _mm_cmpeq_epi8(v, Bytes(0xC2));
  const __m128i low = _mm_and_si128(d0, _mm_cmpeq_epi8(quarter, Bytes(8)));
  const __m128i high = _mm_and_si128(d1, _mm_cmpeq_epi8(quarter, Bytes(9)));
  if ((others & Mask(_mm_or_si128(c2, _mm_or_si128(low, high)))) != others) return false;
  const __m128i other = _mm_or_si128(
      _mm_and_si128(c2, Lookup(t.latin, next)),
      _mm_or_si128(_mm_and_si128(low, _mm_shuffle_epi8(Load(t.cyrillic), index)),
                   _mm_and_si128(high, _mm_shuffle_epi8(Load(t.cyrillic + 0x50), index))));
  letters = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(c2, _mm_or_si128(low, high)), letters), other);
  return true;
}

// Converts 16 bytes v, which follow the bytes before, writing at d, which moves past what was
// written. A character is written in the lane of its last byte, so that each block starts 16
// bytes after the last: lead is 1 when the last byte before v is a lead, and becomes that of v.
// False (nothing written) when v holds other than ASCII and the two-byte characters above.
BP_SSSE3_INLINE bool FromUtf8Block(__m128i v, __m128i before,
                                                                   unsigned& lead, char*& d,
                                                                   const TKernelTables& t) {
  const __m128i leadLanes = AtLeast(v, 0xC0);
  const unsigned leads = Mask(leadLanes), trails = Mask(v) & ~leads;
  if (trails != (((leads << 1) | lead) & 0xFFFF)) return false;
  const __m128i previous = _mm_alignr_epi8(v, before, 15);  // the byte before each lane
  const __m128i d0 = _mm_cmpeq_epi8(previous, Bytes(0xD0)), d1 = _mm_cmpeq_epi8(previous, Bytes(0xD1));
  // A letter's byte is its trail plus 0x30 after D0, 0x70 after D1: 0xC0..0xFF for letters.
  __m128i letters = _mm_add_epi8(v, _mm_or_si128(_mm_and_si128(d0, Bytes(0x30)),
                                                 _mm_and_si128(d1, Bytes(0x70))));
  const unsigned others = trails & ~(Mask(AtLeast(letters, 0xC0)) & Mask(_mm_or_si128(d0, d1)));
  if (others && !OtherCharacters(previous, v, d0, d1, others, letters, t)) return false;
  const __m128i trailLanes = _mm_andnot_si128(leadLanes, _mm_cmplt_epi8(v, _mm_setzero_si128()));
  const __m128i bytes = _mm_or_si128(_mm_andnot_si128(trailLanes, v), _mm_and_si128(trailLanes, letters));
  const unsigned keep = ~leads & 0xFFFF;
  const unsigned first = keep & 0xFF, second = keep >> 8;
  _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_shuffle_epi8(bytes, Load(kPack[first].data())));
  d += Count(first);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(d),
                   _mm_shuffle_epi8(_mm_srli_si128(bytes, 8), Load(kPack[second].data())));
  d += Count(second);
  lead = leads >> 15;
  return true;
}

BP_SSSE3 size_t FromUtf8(const unsigned char* s, size_t n, char*& out, const TKernelTables& t) {
  char* d = out;
  size_t i = 0;
  unsigned lead = 0;
  __m128i before = _mm_setzero_si128();
  for (; i + 64 <= n; i += 64) {
    const TQuad q = Load64(s + i);
    if (lead == 0 && Ascii(q)) {
      for (int k = 0; k < 4; ++k) Store(d + 16 * k, q.v[k]);
      d += 64;
      before = q.v[3];
      continue;
    }
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
      if (!FromUtf8Block(q.v[k], before, lead, d, t)) {
        out = d;
        return i + 16 * k - lead;  // a lead before the block is the caller's
      }
      before = q.v[k];
    }
  }
  for (; i + 16 <= n; i += 16) {
    const __m128i v = Load(s + i);
    if (!FromUtf8Block(v, before, lead, d, t)) break;
    before = v;
  }
  out = d;
  return i - lead;
}

BP_SSSE3 size_t FromUtf16(const char16_t* u, size_t n, char*& out, const TKernelTables&) {
  char* d = out;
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
