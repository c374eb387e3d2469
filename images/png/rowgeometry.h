#pragma once
// Row sizes, filter distances, Adam7 passes and the Paeth predictor of PNG rows.
#include <cstdint>

namespace png {

// Samples per pixel of a colour type.
int ChannelCount(int colorType);
// Bytes of a PNG row of `pixels` pixels (0 for an unknown colour type).
std::uint32_t RowByteCount(int colorType, int bitDepth, std::uint32_t pixels);
// Bytes per complete pixel, at least 1, for the row filters.
int FilterDistance(int colorType, int bitDepth);

struct Adam7Pass {
  int row, column, rowStep, columnStep;
};
extern const Adam7Pass kAdam7[7];
// Pixels of a row of the pass in an image of the width.
std::uint32_t PassWidth(const Adam7Pass& pass, std::uint32_t width);

inline std::uint8_t PaethPredict(int a, int b, int c) {
  const int p = a + b - c;
  int pa = p - a, pb = p - b, pc = p - c;
  pa = pa < 0 ? -pa : pa;
  pb = pb < 0 ? -pb : pb;
  pc = pc < 0 ? -pc : pc;
  if (pa <= pb && pa <= pc) return std::uint8_t(a);
  return std::uint8_t(pb <= pc ? b : c);
}

}  // namespace png
