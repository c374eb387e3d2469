#pragma once
// TByteFinder: finds the bytes of a set in a text, for the pattern search to skip the places
// where no match can start.
#include <cstddef>
#include <cstring>

#include "editor/buffer/types.h"
#include "editor/search/byteblock.h"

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
