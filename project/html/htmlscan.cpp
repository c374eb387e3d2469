/*
 * Searches raw bytes for the tokenizer and the tag reader. The quote-aware searches jump from an
 * opening quote to its partner with memchr. Counting and the search for a byte or quote take 16
 * bytes at a time where SSE2 is there, with a plain loop for the rest; the loads stay within size,
 * so the buffer needs no padding.
 */
#include "project/html/htmlscan.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/text/wintext.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Checks no bounds: pattern.size() bytes must be readable from the given place.
bool MatchesNoCase(std::string_view pattern, const char* at) {
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (wintext::AsciiLower(at[i]) != wintext::AsciiLower(pattern[i])) return false;
  return true;
}

// First position at or after From holding Byte or a quote; Size when there is none.
int FindByteOrQuote(char byte, const char* buffer, int size, int from) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(byte);
  const __m128i doubleQuote = _mm_set1_epi8('"');
  const __m128i singleQuote = _mm_set1_epi8('\'');
  for (; from + 16 <= size; from += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buffer + from));
    const __m128i hits =
        _mm_or_si128(_mm_cmpeq_epi8(v, wanted),
                     _mm_or_si128(_mm_cmpeq_epi8(v, doubleQuote), _mm_cmpeq_epi8(v, singleQuote)));
    // The lowest set bit of the mask is the earliest hit. With 20 bytes from 0, one load covers 0
    // to 15 and the loop below takes 16 to 19.
    if (const int mask = _mm_movemask_epi8(hits))
      return from + std::countr_zero(static_cast<unsigned>(mask));
  }
#endif
  for (; from < size; ++from)
    if (buffer[from] == byte || IsHtmlQuote(buffer[from])) return from;
  return size;
}

}  // namespace

int FindTextNoCase(std::string_view pattern, const char* buffer, int size, int from) {
  if (from < 0) from = 0;
  const int n = static_cast<int>(pattern.size());
  if (n == 0 || from >= size) return -1;
  // The last position where the whole pattern fits: 8 bytes in a buffer of 20 give 12. A pattern
  // longer than the buffer makes it negative, and neither loop runs.
  const int last = size - n;
  const char first = pattern[0];
  if (wintext::AsciiLower(first) == wintext::AsciiUpper(first)) {
    // The first byte has no case: jump between its occurrences.
    for (int i = from; i <= last;) {
      const void* hit = std::memchr(buffer + i, first, last - i + 1);
      if (!hit) return -1;
      i = static_cast<int>(static_cast<const char*>(hit) - buffer);
      if (MatchesNoCase(pattern.substr(1), buffer + i + 1)) return i;
      ++i;
    }
    return -1;
  }
  for (int i = from; i <= last; ++i)
    if (MatchesNoCase(pattern, buffer + i)) return i;
  return -1;
}

int FindByte(char byte, const char* buffer, int size, int from) {
  if (from < 0) from = 0;
  if (from >= size) return -1;
  const void* hit = std::memchr(buffer + from, byte, size - from);
  return hit ? static_cast<int>(static_cast<const char*>(hit) - buffer) : -1;
}

int FindByteOutsideQuotes(char byte, const char* buffer, int size, int from) {
  // In a="x>y"> the search for ">" stops at the quote at 2, jumps to its partner at 6 and finds
  // the ">" at 7.
  for (from = std::max(from, 0);;) {
    const int i = FindByteOrQuote(byte, buffer, size, from);
    if (i >= size) return -1;
    if (buffer[i] == byte) return i;
    const void* close = std::memchr(buffer + i + 1, buffer[i], size - i - 1);
    if (!close) return -1;
    from = static_cast<int>(static_cast<const char*>(close) - buffer) + 1;
  }
}

int FindBlankOutsideQuotes(const char* buffer, int size, int from) {
  for (int i = std::max(from, 0); i < size; ++i) {
    const char c = buffer[i];
    if (IsHtmlBlank(c)) return i;
    if (IsHtmlQuote(c)) {
      const void* close = std::memchr(buffer + i + 1, c, size - i - 1);
      if (!close) return -1;
      // The loop's ++i then steps past the closing quote.
      i = static_cast<int>(static_cast<const char*>(close) - buffer);
    }
  }
  return -1;
}

std::size_t CountByte(char byte, const char* buffer, std::size_t size) {
  std::size_t count = 0, i = 0;
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(byte);
  const __m128i zero = _mm_setzero_si128();
  while (i + 16 <= size) {
    // Byte lanes count up to 255 hits, then fold into the total.
    __m128i lanes = zero;
    // A match is 0xFF, that is -1, so subtracting it adds one to its lane; a 256th round could
    // wrap a lane to 0. For 5000 bytes the passes stop at 4080 and 4992, and std::count takes the
    // last 8.
    for (const std::size_t stop = std::min(size & ~std::size_t{15}, i + 255 * 16); i < stop;
         i += 16)
      lanes = _mm_sub_epi8(
          lanes,
          _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(buffer + i)), wanted));
    // Adds the 16 lanes as two sums of eight, one in each 64-bit half.
    const __m128i sums = _mm_sad_epu8(lanes, zero);
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums) +
                                      _mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
  }
#endif
  return count + static_cast<std::size_t>(std::count(buffer + i, buffer + size, byte));
}

int SkipBlanks(const char* buffer, int size, int from) {
  if (from < 0 || from >= size) return -1;
  for (int i = from; i < size; ++i)
    if (!IsHtmlBlank(buffer[i])) return i;
  return -1;
}

// The tag reader adds 1 to the result for an exclusive end, so -1 turns into 0.
int SkipBlanksBack(const char* buffer, int size, int from) {
  if (from < 0 || from >= size) return -1;
  for (int i = from; i >= 0; --i)
    if (!IsHtmlBlank(buffer[i])) return i;
  return -1;
}

// The markers stop short of the tag's end, so a "<body" with attributes counts too.
bool HtmlLooksLikeDocument(const char* buffer, int size) {
  for (std::string_view marker : {"<html", "<script", "<body", "<!doctype"})
    if (FindTextNoCase(marker, buffer, size, 0) >= 0) return true;
  return false;
}
