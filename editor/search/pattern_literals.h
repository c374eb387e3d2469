#pragma once
// What the literals of a part of an expression tell of every text the part matches, worked out
// part by part as the compiler parses: the text itself, or a literal it begins with, one it ends
// with and others it contains. Whatever cannot be told for sure is left out, so a search may
// skip every place these literals rule out.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/search/pattern_literalfinder.h"

struct TPartLiterals {
  bool exact = false;  // every match is a text `prefix` allows (the empty text for an empty one)
  TLiteral prefix;     // every match begins with it
  TLiteral suffix;     // every match ends with it
  std::vector<TLiteral> inner;  // every match contains each of them

  // A part that matches the empty text only: an anchor, a boundary, a comment.
  static TPartLiterals Empty() { return {true, {}, {}, {}}; }
  static TPartLiterals Exact(TLiteral literal) { return {true, std::move(literal), {}, {}}; }
};

// The literal of the characters, each either case through invertCase when caseless (the other
// case where its UTF-8 is as long; a byte of one case with the other's next byte may then pass
// too, as a literal only picks the places worth a full match).
TLiteral MakeLiteral(std::string_view chars, bool caseless, char32_t (*invertCase)(char32_t));

// The part a followed by the part b.
TPartLiterals Concatenated(const TPartLiterals& a, const TPartLiterals& b);
// The part repeated min to max times.
TPartLiterals Repeated(const TPartLiterals& part, std::int64_t min, std::int64_t max);
// One of the alternatives (at least one).
TPartLiterals Alternatives(const std::vector<TPartLiterals>& alternatives);

// What a search looks for: the literal every match begins with (may be empty), and the longest
// few of the literals every match contains besides, none of them held by another.
struct TSearchLiterals {
  TLiteral leading;
  std::vector<TLiteral> required;
};
TSearchLiterals SearchLiteralsOf(const TPartLiterals& expression);
