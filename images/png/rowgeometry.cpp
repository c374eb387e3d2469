/*
 * Computes how many bytes and pixels a PNG row takes, for whole images and for Adam7 passes, from
 * colour type, depth and width alone.
 */
#include "images/png/rowgeometry.h"

namespace png {

const Adam7Pass kAdam7[7] = {{0, 0, 8, 8}, {0, 4, 8, 8}, {4, 0, 8, 4}, {0, 2, 4, 4},
                             {2, 0, 4, 2}, {0, 1, 2, 2}, {1, 0, 2, 1}};

int ChannelCount(int colorType) {
  switch (colorType) {
    case 2:
      return 3;
    case 4:
      return 2;
    case 6:
      return 4;
    default:
      return 1;
  }
}

// Counts bits in 64 bits, as width times depth can exceed 32. Ten 1-bit pixels take (10 + 7) / 8 =
// 2 bytes.
std::uint32_t RowByteCount(int colorType, int bitDepth, std::uint32_t pixels) {
  const std::uint64_t bits = std::uint64_t(pixels) * bitDepth;
  switch (colorType) {
    case 0:
    case 3:
      return std::uint32_t((bits + 7) / 8);
    case 2:
      return std::uint32_t(bits * 3 / 8);
    case 4:
      return std::uint32_t(bits * 2 / 8);
    case 6:
      return std::uint32_t(bits * 4 / 8);
    default:
      return 0;
  }
}

int FilterDistance(int colorType, int bitDepth) {
  switch (colorType) {
    case 0:
      return bitDepth == 16 ? 2 : 1;
    case 3:
      return 1;
    case 2:
      return bitDepth * 3 / 8;
    case 4:
      return bitDepth / 4;
    case 6:
      return bitDepth / 2;
    default:
      return 1;
  }
}

// Rounds up: for column 4 and step 8, width 5 gives 1 pixel and width 4 gives 0, an empty row.
std::uint32_t PassWidth(const Adam7Pass& pass, std::uint32_t width) {
  return (width + pass.columnStep - pass.column - 1) / pass.columnStep;
}

}  // namespace png
