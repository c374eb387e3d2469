/*
 * Sorts a byte set once, at construction, into the form that searches then choose by: a lone byte,
 * a few ranges, or neither, which leaves testing each byte against the set. Scan goes forward and
 * FindLast backward. Both take whole blocks through Hits where there are ranges, and single bytes
 * for what is left.
 */
#include "editor/search/pattern_bytefinder.h"

using byteblock::Bits;
using byteblock::HighestBit;
using byteblock::kBlock;
using byteblock::Load;
using byteblock::LowestBit;
using byteblock::Splat;

TByteFinder::TByteFinder(const TCharSet& set) : set_(set) {
  if (set.count() == 1) {
    for (int c = 0; c < 256; ++c)
      if (set.test(c)) single_ = c;
    return;
  }
  int ranges = 0;
  for (int c = 0; c < 256; ++c) {
    if (!set.test(c) || (c > 0 && set.test(c - 1))) continue;
    int last = c;
    while (last < 255 && set.test(last + 1)) ++last;
    // ranges_ is still 0 here, so the searches ignore the ranges already stored.
    if (ranges == kMaxRanges) return;  // too many: byte by byte
    lows_[ranges] = Splat(static_cast<unsigned char>(c));
    spans_[ranges] = Splat(static_cast<unsigned char>(last - c));
    ++ranges;
  }
  ranges_ = ranges;
}

// One unsigned comparison tests both ends of a range, as bytes below it wrap round to large
// values: for '0' to '9', '/' gives 255, above the span 9. Needs ranges_ > 0, since range 0 is
// read unasked.
unsigned TByteFinder::Hits(const char* block) const {
  const byteblock::TBlock bytes = Load(block);
  auto hits = (bytes - lows_[0]) <= spans_[0];
  for (int i = 1; i < ranges_; ++i) hits |= (bytes - lows_[i]) <= spans_[i];
  return Bits(hits);
}

const char* TByteFinder::Scan(const char* from, const char* to) const {
  // The next bytes one by one first: the next match of a dense set is seldom far.
  const char* p = from;
  for (const char* near = to - p > kBlock ? p + kBlock : to; p < near; ++p)
    if (Contains(*p)) return p;
  // Stops when less than a block is left, so that Load does not read past to.
  if (ranges_ > 0)
    for (; to - p >= kBlock; p += kBlock)
      if (const unsigned bits = Hits(p)) return p + LowestBit(bits);
  for (; p < to; ++p)
    if (Contains(*p)) return p;
  return to;
}

const char* TByteFinder::FindLast(const char* from, const char* to) const {
  if (from >= to) return nullptr;
  if (single_ >= 0)
    return static_cast<const char*>(memrchr(from, single_, static_cast<std::size_t>(to - from)));
  if (ranges_ > 0)
    for (; to - from >= kBlock; to -= kBlock)
      if (const unsigned bits = Hits(to - kBlock)) return to - kBlock + HighestBit(bits);
  // Tests the front that is shorter than a block, or the whole text when the set has no ranges.
  while (to > from)
    if (Contains(*--to)) return to;
  return nullptr;
}
