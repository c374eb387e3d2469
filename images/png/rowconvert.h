#pragma once
// Moves the samples of one PNG row (unfiltered, file order) into the image buffer and back.
#include <cstdint>

#include "images/png/imagebuffer.h"

namespace png {

// The `bits`-wide sample at position `index` of a packed row, most significant bits first.
inline int GetPacked(const std::uint8_t* row, std::uint32_t index, int bits) {
  const std::uint32_t at = index * std::uint32_t(bits);
  return (row[at >> 3] >> (8 - bits - int(at & 7))) & ((1 << bits) - 1);
}

inline void SetPacked(std::uint8_t* row, std::uint32_t index, int bits, int value) {
  const std::uint32_t at = index * std::uint32_t(bits);
  const int shift = 8 - bits - int(at & 7);
  const int mask = ((1 << bits) - 1) << shift;
  row[at >> 3] = std::uint8_t((row[at >> 3] & ~mask) | ((value << shift) & mask));
}

// The columns a row covers: start, start + step, ... for `pixels` pixels.
struct RowSpan {
  std::uint32_t start = 0;
  std::uint32_t step = 1;
  std::uint32_t pixels = 0;
};

// Stores a PNG row of the header's colour type and depth into image row y; the row is readable for
// a byte past its end.
void StoreRow(const PngHeaderValues& header, TImageBuffer& image, int y, const RowSpan& span,
              const std::uint8_t* png);
// Builds the PNG row of image row y; 16-bit samples are written as v x 257.
void LoadRow(const PngHeaderValues& header, const TImageBuffer& image, int y, const RowSpan& span,
             std::uint8_t* png);

}  // namespace png
