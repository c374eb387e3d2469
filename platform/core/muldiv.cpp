/*
 * Multiplies and divides 64-bit magnitudes with the sign kept apart, so that rounding works alike
 * for both signs.
 */
#include "platform/core/muldiv.h"

#include <cstdint>
#include <limits>

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  std::int64_t product = static_cast<std::int64_t>(a) * b;
  bool negative = (product < 0) != (c < 0);
  std::uint64_t p =
      product < 0 ? 0 - static_cast<std::uint64_t>(product) : static_cast<std::uint64_t>(product);
  std::uint64_t d = c < 0 ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(c))
                          : static_cast<std::uint64_t>(c);
  // Adding half the divisor rounds halves up: 7 * 1 / 2 gives (14 + 2) / 4 = 4.
  std::uint64_t q = (2 * p + d) / (2 * d);
  constexpr std::uint64_t kMax = std::numeric_limits<int>::max();
  if (negative) {
    // One more than kMax is allowed here, for the lowest int, -2147483648.
    if (q > kMax + 1) return -1;
    return static_cast<int>(-static_cast<std::int64_t>(q));
  }
  if (q > kMax) return -1;
  return static_cast<int>(q);
}
