#include "platform/text/wintext_kernels.h"

#if defined(__x86_64__) && defined(__GNUC__)
#if !defined(__clang__)
// GCC 12 takes the deliberately undefined vectors inside the AVX-512 intrinsics for uninitialised
// ones (GCC bug 105593, fixed in GCC 13).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#else
#include <immintrin.h>
#endif

#include <bit>

// Lets single functions use these instructions while the rest of the program is built for plainer
// processors.
#define BP_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,popcnt")))

namespace wintext::avx512 {

// The processor is asked once, at the first call, and the answer kept.
bool Available() {
  static const bool available =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
      __builtin_cpu_supports("avx512vbmi2");
  return available;
}

// Unicode of 16 or 32 bytes: ASCII stays, Russian letters move up by 0x350, 0x80..0xBF come from
// the table.
BP_AVX512 static __m512i Unicode16(__m512i w, __m512i t0, __m512i t1) {
  // The lookup uses the low six bits of a lane, so 0x80..0xBF pick entries 0 to 63 across both
  // halves. Other bytes pick a meaningless entry, which the two masked steps below replace: 0xC0
  // becomes 0x410, 0xFF becomes 0x44F.
  __m512i u = _mm512_permutex2var_epi16(t0, w, t1);
  u = _mm512_mask_mov_epi16(u, _mm512_cmplt_epu16_mask(w, _mm512_set1_epi16(0x80)), w);
  return _mm512_mask_add_epi16(u, _mm512_cmpge_epu16_mask(w, _mm512_set1_epi16(0xC0)), w,
                               _mm512_set1_epi16(0x350));
}

BP_AVX512 size_t ToUtf16(const unsigned char* s, size_t n, char16_t* d, const TKernelTables& t) {
  const __m512i t0 = _mm512_loadu_si512(t.high), t1 = _mm512_loadu_si512(t.high + 32);
  size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    const __m512i w = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)));
    _mm512_storeu_si512(d + i, Unicode16(w, t0, t1));
  }
  return i;
}

// Adds to size without clearing it, so that calls can follow one another. A byte counts 1, plus 1
// if it is not ASCII, plus 1 if the table marks it as three bytes long: 0x41, 0xC0 and 0xB9
// (U+2116) make 1 + 2 + 3 = 6.
BP_AVX512 size_t Utf8Size(const unsigned char* s, size_t n, size_t& size, const TKernelTables& t) {
  const __m512i three = _mm512_loadu_si512(t.threeByte);
  size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    const __m512i v = _mm512_loadu_si512(s + i);
    const __mmask64 high = _mm512_movepi8_mask(v);
    const __mmask64 symbols = high & _mm512_cmplt_epu8_mask(v, _mm512_set1_epi8(static_cast<char>(0xC0)));
    // Looks up by the low six bits, so bytes outside 0x80..0xBF get a flag too; the symbols mask
    // drops those.
    const __m512i looked = _mm512_permutexvar_epi8(v, three);
    size += 64 + static_cast<size_t>(std::popcount(static_cast<unsigned long long>(high))) +
            static_cast<size_t>(std::popcount(
                static_cast<unsigned long long>(_mm512_mask_test_epi8_mask(symbols, looked, looked))));
  }
  return i;
}

BP_AVX512 size_t ToUtf8(const unsigned char* s, size_t n, char*& d, const TKernelTables& t) {
  const __m512i t0 = _mm512_loadu_si512(t.high), t1 = _mm512_loadu_si512(t.high + 32);
  const __m512i x3f = _mm512_set1_epi32(0x3F), x80 = _mm512_set1_epi32(0x80);
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    if (_mm_movemask_epi8(v) == 0) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d), v);
      d += 16;
      continue;
    }
    // Each character's UTF-8 in a 32-bit lane, first byte lowest; then the lanes' used bytes
    // packed together.
    const __m512i u = _mm512_cvtepu16_epi32(
        _mm512_castsi512_si256(Unicode16(_mm512_cvtepu8_epi16(_mm256_castsi128_si256(v)), t0, t1)));
    // The upper half of the widened register is undefined, but the cast back to 256 bits leaves it
    // out of u.
    const __mmask16 one = _mm512_cmplt_epu32_mask(u, x80);
    const __mmask16 two = _mm512_cmplt_epu32_mask(u, _mm512_set1_epi32(0x800)) & ~one;
    // Starts as the lead of a three-byte character and is then replaced in the lanes of shorter
    // ones. U+0416 gives D0 96, and U+2116 gives E2 84 96.
    __m512i b0 = _mm512_or_si512(_mm512_srli_epi32(u, 12), _mm512_set1_epi32(0xE0));
    b0 = _mm512_mask_mov_epi32(b0, two, _mm512_or_si512(_mm512_srli_epi32(u, 6), _mm512_set1_epi32(0xC0)));
    b0 = _mm512_mask_mov_epi32(b0, one, u);
    const __m512i low6 = _mm512_or_si512(_mm512_and_si512(u, x3f), x80);
    __m512i b1 = _mm512_or_si512(_mm512_and_si512(_mm512_srli_epi32(u, 6), x3f), x80);
    // In a two-byte character the second byte is already the last one, with the low six bits.
    b1 = _mm512_mask_mov_epi32(b1, two, low6);
    const __m512i lanes = _mm512_or_si512(
        b0, _mm512_or_si512(_mm512_slli_epi32(b1, 8), _mm512_slli_epi32(low6, 16)));
    __m512i length = _mm512_set1_epi32(0x03030303);
    length = _mm512_mask_mov_epi32(length, two, _mm512_set1_epi32(0x02020202));
    length = _mm512_mask_mov_epi32(length, one, _mm512_set1_epi32(0x01010101));
    // Compares each byte's place in its lane, 0 to 3, with the character's length: a length of 2
    // keeps places 0 and 1. Place 3 is never kept, and leftovers in the unused places are dropped
    // here.
    const __mmask64 used = _mm512_cmplt_epu8_mask(_mm512_set1_epi32(0x03020100), length);
    // Stores 64 bytes though at most 48 count; the next store overwrites the rest, as d moves by
    // the used bytes alone.
    _mm512_storeu_si512(d, _mm512_maskz_compress_epi8(used, lanes));
    d += std::popcount(static_cast<unsigned long long>(used));
  }
  return i;
}

BP_AVX512 size_t FromUtf8(const unsigned char* s, size_t n, char*& d, const TKernelTables& t) {
  // Index that moves bytes up one place, so each trail byte sees its lead. Byte 0 sees itself,
  // which does no harm: a block that begins with a trail byte is refused below.
  alignas(64) static constexpr unsigned char kPrevious[64] = {
      0,  0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
      21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42,
      43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62};
  const __m512i previous = _mm512_load_si512(kPrevious);
  const __m512i latin0 = _mm512_loadu_si512(t.latin), latin1 = _mm512_loadu_si512(t.latin + 64);
  const __m512i cyr0 = _mm512_loadu_si512(t.cyrillic), cyr1 = _mm512_loadu_si512(t.cyrillic + 64);
  size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    const __m512i v = _mm512_loadu_si512(s + i);
    const __mmask64 high = _mm512_movepi8_mask(v);
    if (!high) {
      _mm512_storeu_si512(d, v);
      d += 64;
      continue;
    }
    // Only two-byte characters of U+0080..U+00FF (leads C2, C3) and U+0400..U+047F (D0, D1),
    // whole inside the block.
    const __mmask64 lead = _mm512_cmpge_epu8_mask(v, _mm512_set1_epi8(static_cast<char>(0xC0)));
    // Clearing the lowest bit lets one comparison match both C2 and C3, and another both D0 and
    // D1.
    const __m512i pair = _mm512_and_si512(v, _mm512_set1_epi8(static_cast<char>(0xFE)));
    const __mmask64 known = _mm512_cmpeq_epi8_mask(pair, _mm512_set1_epi8(static_cast<char>(0xC2))) |
                            _mm512_cmpeq_epi8_mask(pair, _mm512_set1_epi8(static_cast<char>(0xD0)));
    const __mmask64 trail = high & ~lead;
    // Stops at a lead outside the tables, at a lead without exactly one trail byte or a trail
    // without a lead, and at a lead in the last byte, whose trail lies in the next block. Nothing
    // of the refused block is written or counted.
    if (lead != known || (lead << 1) != trail || (lead >> 63) != 0) break;
    const __m512i before = _mm512_permutexvar_epi8(previous, v);
    // Seven-bit table index: the lead's lowest bit on top, the trail's six bits below. D1 8F gives
    // 0x40 + 0x0F = 0x4F, the entry of U+044F.
    const __m512i index = _mm512_or_si512(
        _mm512_maskz_mov_epi8(_mm512_test_epi8_mask(before, _mm512_set1_epi8(1)), _mm512_set1_epi8(0x40)),
        _mm512_and_si512(v, _mm512_set1_epi8(0x3F)));
    const __m512i converted = _mm512_mask_blend_epi8(
        _mm512_cmpge_epu8_mask(before, _mm512_set1_epi8(static_cast<char>(0xD0))),
        _mm512_permutex2var_epi8(latin0, index, latin1), _mm512_permutex2var_epi8(cyr0, index, cyr1));
    // Leads are squeezed out, ASCII stays and trail bytes become the converted characters. The
    // 64-byte store stays within the first n bytes of the output, because d is never further along
    // than i.
    _mm512_storeu_si512(d, _mm512_maskz_compress_epi8(~lead, _mm512_mask_blend_epi8(trail, v, converted)));
    d += std::popcount(static_cast<unsigned long long>(~lead));
  }
  return i;
}

}  // namespace wintext::avx512

#else

namespace wintext::avx512 {
// Zero bytes done, with size and d untouched, leaves the whole conversion to the caller.
bool Available() { return false; }
size_t ToUtf16(const unsigned char*, size_t, char16_t*, const TKernelTables&) { return 0; }
size_t Utf8Size(const unsigned char*, size_t, size_t&, const TKernelTables&) { return 0; }
size_t ToUtf8(const unsigned char*, size_t, char*&, const TKernelTables&) { return 0; }
size_t FromUtf8(const unsigned char*, size_t, char*&, const TKernelTables&) { return 0; }
}  // namespace wintext::avx512

#endif
