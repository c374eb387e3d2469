#pragma once
// Types shared by the printing classes, and the small routines of line wrapping and page numbers.
#include <string>
#include <string_view>
#include <vector>

#include "editor/buffer/types.h"

enum TFrameType { ftLine = 0, ftBox = 1, ftShaded = 2 };
using TFrameTypes = unsigned;  // bit n: TFrameType n
inline constexpr TFrameTypes FrameBit(TFrameType type) { return 1u << type; }

enum TUnitSystem { usMM = 0, usCM = 1, usInch = 2, muThousandthsOfInches = 3 };

enum TCodePrintStatus { psBegin = 0, psNewPage = 1, psEnd = 2 };

// A printed line is broken after the 1-based character BreakAfter; that character stays on the
// first part.
struct TWrapPos {
  int BreakAfter = 0;
  friend bool operator==(const TWrapPos&, const TWrapPos&) = default;
};

// A cell of a line laid out one byte a cell that holds the right half of a wide character.
inline constexpr char kRightHalfCell = '\x80';
// Appends to positions the breaks that keep every part of line within maxLength characters,
// each after the last break character that still fits. A part with no break character in reach
// is cut at maxLength (before a right half), so no part is ever longer. True when the line fits or a break character
// was used; false when the line is too long and holds no break character in reach at all.
bool FindWrapPositions(std::string_view line, const TCharSet& breakChars, int maxLength,
                       std::vector<TWrapPos>& positions);

// "MCMXCIV" for 1994; empty for zero and negative numbers.
std::string RomanNumeral(int number);
