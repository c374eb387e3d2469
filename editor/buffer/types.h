#pragma once
// Positions, the selection mode and the small helpers every part of the editor shares.
#include <algorithm>
#include <bitset>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/keys/keycodes.h"

// A position in the text: Char is the 1-based byte index in the line (it may lie past the line's
// end), Line the 1-based line number.
struct TBufferCoord {
  std::int32_t Char = 0;
  std::int32_t Line = 0;
  friend bool operator==(const TBufferCoord&, const TBufferCoord&) = default;
};

// A position on the screen grid: Column is the 1-based cell after tab expansion, Row the 1-based
// display row (the line number unless word wrap splits lines).
struct TDisplayPoint {
  std::int32_t Column = 0;
  std::int32_t Row = 0;
  friend bool operator==(const TDisplayPoint&, const TDisplayPoint&) = default;
};

enum TCodeSelectionMode : std::uint8_t { smNormal = 0, smLine = 1, smColumn = 2 };

// A set of byte values; bit n set means byte n belongs to it.
using TCharSet = std::bitset<256>;

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

// The error of the class library's lists: an index outside the list.
class EListError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};
// "List index out of bounds (%d)".
std::string ListIndexError(int index);

inline TBufferCoord MakeBufferCoord(int aChar, int aLine) { return {aChar, aLine}; }
inline TDisplayPoint MakeDisplayPoint(int column, int row) { return {column, row}; }
inline int ClampInt(int value, int low, int high) { return std::max(std::min(value, high), low); }
void SwapIntegers(int& a, int& b);
// The point that comes first in the text (line, then char); a when both are equal.
TBufferCoord EarlierBufferCoord(const TBufferCoord& a, const TBufferCoord& b);
