/*
 * Finds where an overlong line can be broken, and writes numbers as Roman numerals. Both work
 * greedily: the wrap search takes the last break character that fits before moving on, and the
 * numeral takes the largest value that still fits.
 */
#include "editor/print/printtypes.h"

bool FindWrapPositions(std::string_view line, const TCharSet& breakChars, int maxLength,
                       std::vector<TWrapPos>& positions) {
  int length = static_cast<int>(line.size());
  if (length <= maxLength) return true;
  if (maxLength < 1) return false;
  // Breaks are gathered apart so that a false result leaves positions as it was and the caller can
  // try another set.
  std::vector<TWrapPos> found;
  bool usedBreakChar = false;
  int start = 0;  // characters before the current part
  while (length - start > maxLength) {
    int breakAfter = 0;
    // The scan runs on to the end of the reach, so the last match wins. The break character itself
    // must fit within maxLength.
    for (int i = start + 1; i <= start + maxLength; ++i)
      if (breakChars[static_cast<unsigned char>(line[static_cast<size_t>(i - 1)])]) breakAfter = i;
    if (breakAfter != 0) {
      usedBreakChar = true;
    } else {
      // The index is that of the first cell after the cut, which exists because the rest is longer
      // than maxLength. A part keeps at least one cell, so the loop always advances.
      breakAfter = start + maxLength;
      // A wide character's right half stays with its left.
      if (line[static_cast<size_t>(breakAfter)] == kRightHalfCell && breakAfter > start + 1)
        --breakAfter;
    }
    found.push_back({breakAfter});
    start = breakAfter;
  }
  if (!usedBreakChar) return false;
  positions.insert(positions.end(), found.begin(), found.end());
  return true;
}

std::string RomanNumeral(int number) {
  struct TStep {
    int Value;
    const char* Text;
    bool Repeats;
  };
  static constexpr TStep kSteps[] = {{1000, "M", true},  {900, "CM", false}, {500, "D", true},
                                     {400, "CD", false}, {100, "C", true},   {90, "XC", false},
                                     {50, "L", true},    {40, "XL", false},  {10, "X", true},
                                     {9, "IX", false},   {5, "V", true},     {4, "IV", false},
                                     {1, "I", true}};
  std::string result;
  // The steps must stay in falling order. 1994 takes M, leaving 994, then CM, leaving 94, then XC,
  // leaving 4, then IV.
  for (const TStep& step : kSteps) {
    if (step.Repeats) {
      for (; number >= step.Value; number -= step.Value) result += step.Text;
    } else if (number >= step.Value) {
      result += step.Text;
      number -= step.Value;
    }
  }
  return result;
}
