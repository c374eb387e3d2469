#include "images/png/unfilter.h"

#include <algorithm>
#include <cstring>

#include "images/png/rowgeometry.h"

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace png {

namespace {

// What a pixel's bytes are added to: the pixel on the left, the average of it and the one above,
// or the Paeth predictor.
enum class Predictor { Left, Average, Paeth };

#if defined(__SSE2__) && defined(__x86_64__)

// Sub, Average and Paeth depend on the pixel to the left, so they go pixel by pixel, with the
// bytes of a pixel in the 16-bit lanes of one register.
// Loads reach past the pixel (rows carry kRowPadding bytes after their end); stores write the
// pixel's bytes alone, so the next load never waits on a store it overlaps.
template <std::size_t D>
__m128i LoadPixel(const std::uint8_t* bytes) {
  __m128i loaded;
  if constexpr (D <= 4) {
    std::int32_t word;
    std::memcpy(&word, bytes, 4);
    loaded = _mm_cvtsi32_si128(word);
  } else {
    loaded = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes));
  }
  return _mm_unpacklo_epi8(loaded, _mm_setzero_si128());
}

template <std::size_t D>
void StorePixel(std::uint8_t* bytes, __m128i lanes) {
  const __m128i packed = _mm_packus_epi16(lanes, lanes);
  if constexpr (D == 3) {
    // Two bytes and one, straight from the register.
    const std::uint32_t word = std::uint32_t(_mm_cvtsi128_si32(packed));
    const std::uint16_t low = std::uint16_t(word);
    std::memcpy(bytes, &low, 2);
    bytes[2] = std::uint8_t(word >> 16);
  } else if constexpr (D <= 4) {
    const std::int32_t word = _mm_cvtsi128_si32(packed);
    std::memcpy(bytes, &word, D);
  } else {
    const std::int64_t word = _mm_cvtsi128_si64(packed);
    std::memcpy(bytes, &word, D);
  }
}

__m128i Abs16(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }

// Picks from a where the mask is set, else from b.
__m128i Select(__m128i mask, __m128i a, __m128i b) {
  return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

template <std::size_t D, Predictor Kind>
void UnfilterPixels(std::uint8_t* r, const std::uint8_t* p, std::size_t n) {
  __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();  // left, upper left
  for (std::size_t i = 0; i < n; i += D) {
    const __m128i b = LoadPixel<D>(p + i);
    __m128i predicted;
    if constexpr (Kind == Predictor::Left) {
      predicted = a;
    } else if constexpr (Kind == Predictor::Paeth) {
      // The distance to a does not wait for the pixel on the left; the choice is a unless b or c
      // is nearer, then b unless c is nearer.
      const __m128i toB = _mm_sub_epi16(b, c), toA = _mm_sub_epi16(a, c);
      const __m128i pa = Abs16(toB), pb = Abs16(toA), pc = Abs16(_mm_add_epi16(toB, toA));
      const __m128i notA = _mm_cmpgt_epi16(pa, _mm_min_epi16(pb, pc));
      predicted = Select(notA, Select(_mm_cmpgt_epi16(pb, pc), c, b), a);
    } else {
      predicted = _mm_srli_epi16(_mm_add_epi16(a, b), 1);
    }
    // Both hold bytes in the low halves of their lanes: a byte add keeps the sum there, modulo
    // 256.
    a = _mm_add_epi8(LoadPixel<D>(r + i), predicted);
    StorePixel<D>(r + i, a);
    c = b;
  }
}

// Up: sixteen bytes at a time, the rest one by one.
std::size_t UnfilterUpBlocks(std::uint8_t* r, const std::uint8_t* p, std::size_t n) {
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i sum = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r + i)),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(r + i), sum);
  }
  return i;
}

// Unfilters whole pixels of d bytes at once; false when d has no such path.
template <Predictor Kind>
bool UnfilterWholePixels(std::uint8_t* r, const std::uint8_t* p, std::size_t n, std::size_t d) {
  switch (d) {
    case 3:
      UnfilterPixels<3, Kind>(r, p, n);
      return true;
    case 4:
      UnfilterPixels<4, Kind>(r, p, n);
      return true;
    case 6:
      UnfilterPixels<6, Kind>(r, p, n);
      return true;
    case 8:
      UnfilterPixels<8, Kind>(r, p, n);
      return true;
    default:
      return false;
  }
}

#else

template <Predictor Kind>
bool UnfilterWholePixels(std::uint8_t*, const std::uint8_t*, std::size_t, std::size_t) {
  return false;
}

std::size_t UnfilterUpBlocks(std::uint8_t*, const std::uint8_t*, std::size_t) { return 0; }

#endif

}  // namespace

bool UnfilterRow(std::uint8_t* row, const std::uint8_t* prior, std::size_t n, std::size_t d) {
  std::uint8_t* r = row + 1;
  const std::uint8_t* p = prior + 1;
  switch (row[0]) {
    case 1:
      if (UnfilterWholePixels<Predictor::Left>(r, p, n, d)) break;
      for (std::size_t i = d; i < n; ++i) r[i] = std::uint8_t(r[i] + r[i - d]);
      break;
    case 2:
      for (std::size_t i = UnfilterUpBlocks(r, p, n); i < n; ++i) r[i] = std::uint8_t(r[i] + p[i]);
      break;
    case 3:
      if (UnfilterWholePixels<Predictor::Average>(r, p, n, d)) break;
      for (std::size_t i = 0; i < std::min(d, n); ++i) r[i] = std::uint8_t(r[i] + p[i] / 2);
      for (std::size_t i = d; i < n; ++i) r[i] = std::uint8_t(r[i] + (p[i] + r[i - d]) / 2);
      break;
    case 4:
      if (UnfilterWholePixels<Predictor::Paeth>(r, p, n, d)) break;
      for (std::size_t i = 0; i < std::min(d, n); ++i) r[i] = std::uint8_t(r[i] + p[i]);
      for (std::size_t i = d; i < n; ++i)
        r[i] = std::uint8_t(r[i] + PaethPredict(r[i - d], p[i], p[i - d]));
      break;
    case 0:
      break;
    default:
      return false;
  }
  return true;
}

}  // namespace png
