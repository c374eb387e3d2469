#pragma once
// TLiteralFinder: finds a literal of an expression in a text, forward or backward, for the
// pattern search to skip the places where no match can be; each byte of the literal may be either
// of two (the two cases of a caseless letter).
#include <cstddef>
#include <string>

#include "editor/search/byteblock.h"
#include "editor/search/pattern_bytefinder.h"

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

// Finds a literal: the places whose first (or, after a UTF-8 lead byte, second) and last bytes
// may match are picked out 16 at a time, then compared in full. A lead byte is common to a whole
// script's letters (every Russian letter begins with D0 or D1); the byte after it tells them
// apart.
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
  // Bit i set where a window starting at block + i has a fitting probe and last byte.
  unsigned Candidates(const char* block) const;

  TLiteral literal_;
  TByteFinder firstBytes_;  // a one-byte literal
  std::size_t probe_ = 0;   // the offset of the first byte looked at
  byteblock::TBlock firstText_ = {}, firstOther_ = {}, lastText_ = {}, lastOther_ = {};
};
