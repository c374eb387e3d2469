/*
 * Searches a text range for a literal whose every byte may take either of two values. The
 * constructor spreads the two values of a probe byte and of the last byte over whole blocks;
 * Candidates compares a block of starts with them at once, and At confirms each survivor byte by
 * byte. Both directions scan whole blocks first and try the leftover starts singly.
 */
#include "editor/search/pattern_literalfinder.h"

#include <utility>

using byteblock::Bits;
using byteblock::HighestBit;
using byteblock::kBlock;
using byteblock::Load;
using byteblock::LowestBit;
using byteblock::Splat;

TLiteralFinder::TLiteralFinder(TLiteral literal) : literal_(std::move(literal)) {
  // An empty literal has no last byte to index; the searches return nullptr for it.
  if (literal_.empty()) return;
  const auto byte = [](const std::string& s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
  };
  const std::size_t last = literal_.size() - 1;
  if (last == 0) {
    TCharSet set;
    set.set(byte(literal_.text, 0));
    set.set(byte(literal_.other, 0));
    firstBytes_ = TByteFinder(set);
  }
  // At length 2, offset 1 is already the last byte, so probing it would filter nothing more.
  if (last > 1 && byte(literal_.text, 0) >= 0xC0 && byte(literal_.other, 0) >= 0xC0) probe_ = 1;
  firstText_ = Splat(byte(literal_.text, probe_));
  firstOther_ = Splat(byte(literal_.other, probe_));
  lastText_ = Splat(byte(literal_.text, last));
  lastOther_ = Splat(byte(literal_.other, last));
}

bool TLiteralFinder::At(const char* p) const {
  for (std::size_t i = 0; i < literal_.size(); ++i)
    if (!literal_.Allows(i, static_cast<unsigned char>(p[i]))) return false;
  return true;
}

// Reads a full block at the probe and at the last byte, so all kBlock starts must fit the range.
unsigned TLiteralFinder::Candidates(const char* block) const {
  const byteblock::TBlock first = Load(block + probe_), last = Load(block + literal_.size() - 1);
  return Bits(((first == firstText_) | (first == firstOther_)) &
              ((last == lastText_) | (last == lastOther_)));
}

const char* TLiteralFinder::FindLong(const char* from, const char* to) const {
  const auto length = static_cast<std::ptrdiff_t>(literal_.size());
  if (length == 0 || to - from < length) return nullptr;
  const char* const lastStart = to - length;
  const char* p = from;
  // With blocks of 16, a 3-byte literal in 20 bytes has starts 0 to 17: one block takes 0 to 15,
  // the loop below 16 and 17.
  for (; lastStart - p >= kBlock - 1; p += kBlock)
    for (unsigned bits = Candidates(p); bits; bits &= bits - 1)
      if (At(p + LowestBit(bits))) return p + LowestBit(bits);
  for (; p <= lastStart; ++p)
    if (At(p)) return p;
  return nullptr;
}

const char* TLiteralFinder::FindLast(const char* from, const char* to) const {
  const auto length = static_cast<std::ptrdiff_t>(literal_.size());
  if (length == 0 || to - from < length) return nullptr;
  if (length == 1) return firstBytes_.FindLast(from, to);
  // Starts from..from + n - 1 are left to look at, the last block of them first.
  std::ptrdiff_t n = to - length - from + 1;
  for (; n >= kBlock; n -= kBlock) {
    const char* block = from + n - kBlock;
    // Highest bit first, so the first confirmed start is the last one in the text.
    for (unsigned bits = Candidates(block); bits; bits &= ~(1u << HighestBit(bits)))
      if (At(block + HighestBit(bits))) return block + HighestBit(bits);
  }
  while (n > 0)
    if (At(from + --n)) return from + n;
  return nullptr;
}
