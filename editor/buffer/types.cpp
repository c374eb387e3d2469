/*
 * Swaps integers, orders two text positions by line and then by char, and words the lists' index
 * error.
 */
#include "editor/buffer/types.h"

#include <utility>

void SwapIntegers(int& a, int& b) { std::swap(a, b); }

TBufferCoord EarlierBufferCoord(const TBufferCoord& a, const TBufferCoord& b) {
  if (b.Line < a.Line || (b.Line == a.Line && b.Char < a.Char)) return b;
  return a;
}

std::string ListIndexError(int index) {
  return "List index out of bounds (" + std::to_string(index) + ")";
}
