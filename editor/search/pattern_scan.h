#pragma once
// The scans that let a pattern search skip the places where no match can start: bytes of a set,
// and literals whose every byte may be either of two (the two cases of a caseless letter).
#include <cstddef>
#include <cstring>
#include <string>

#include "editor/buffer/types.h"
#include "editor/search/byteblock.h"

// A literal of an expression: at each place the text's or the other's byte there (the same byte
// where case matters).
struct TLiteral {
  std::string text;
  std::string other;

  bool empty() const { return text.empty(); }
  std::size_t size() const { return text.size(); }
  // The byte at i may be c.
  bool Allows(std::size_t i, unsigned char c) const {
    return c == static_cast<unsigned char>(text[i]) || c == static_cast<unsigned char>(other[i]);
  }
};

// Finds the bytes of a set: memchr for a single byte, 16 bytes at a time for a set of a few
// ranges, byte by byte otherwise.
class TByteFinder {
 public:
  TByteFinder() = default;  // the empty set
  explicit TByteFinder(const TCharSet& set);

  // The first byte of the set in [from, to), or to. The sets that begin matches are often dense:
  // the first byte is looked at before any scan.
  const char* Find(const char* from, const char* to) const {
    if (from >= to || Contains(*from)) return from;
    if (single_ < 0) return Scan(from + 1, to);
    const void* at = std::memchr(from + 1, single_, static_cast<std::size_t>(to - from - 1));
    return at ? static_cast<const char*>(at) : to;
  }
  // The last byte of the set in [from, to), or nullptr.
  const char* FindLast(const char* from, const char* to) const;

 private:
  static constexpr int kMaxRanges = 4;

  // Find for a set of more than one byte.
  const char* Scan(const char* from, const char* to) const;
  // Bit i set where byte i of the block is in the set.
  unsigned Hits(const char* block) const;
  bool Contains(char c) const { return set_.test(static_cast<unsigned char>(c)); }

  TCharSet set_;
  int single_ = -1;  // the set's only byte
  int ranges_ = 0;   // the set as ranges, when it is at most kMaxRanges of them
  byteblock::TBlock lows_[kMaxRanges] = {};
  byteblock::TBlock spans_[kMaxRanges] = {};  // last byte - first byte
};

// Finds a literal: the places whose first and last bytes may match are picked out 16 at a time,
// then compared in full.
class TLiteralFinder {
 public:
  TLiteralFinder() = default;
  explicit TLiteralFinder(TLiteral literal);

  const TLiteral& Literal() const { return literal_; }
  bool empty() const { return literal_.empty(); }
  std::size_t size() const { return literal_.size(); }

  // The first start of the literal lying whole in [from, to), or nullptr.
  const char* Find(const char* from, const char* to) const {
    if (literal_.size() != 1) return FindLong(from, to);
    const char* at = firstBytes_.Find(from, to);
    return at == to ? nullptr : at;
  }
  // The last such start, or nullptr.
  const char* FindLast(const char* from, const char* to) const;

 private:
  const char* FindLong(const char* from, const char* to) const;
  bool At(const char* p) const;
  // Bit i set where a window starting at block + i has a fitting first and last byte.
  unsigned Candidates(const char* block) const;

  TLiteral literal_;
  TByteFinder firstBytes_;  // a one-byte literal
  byteblock::TBlock firstText_ = {}, firstOther_ = {}, lastText_ = {}, lastOther_ = {};
};
