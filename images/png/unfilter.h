#pragma once
// Undoing the PNG row filters on a decoded row.
#include <cstddef>
#include <cstdint>

namespace png {

// Bytes that both rows carry after their n bytes, for loads of whole pixels.
inline constexpr std::size_t kRowPadding = 8;

// Unfilters the row (its filter type byte, then n bytes) against the prior row (also with its
// filter byte; zeros for the first row), d bytes per complete pixel. False for an unknown filter
// type, which leaves the row as it is.
bool UnfilterRow(std::uint8_t* row, const std::uint8_t* prior, std::size_t n, std::size_t d);

}  // namespace png
