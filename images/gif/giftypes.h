#pragma once
// The data a GIF picture and its frames share between copies: colour tables, the image-level
// settings and comment, and a frame's coded data with its descriptor values.
#include <QtGui/qrgb.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gif {

struct TGIFColorTable {
  int count = 0;
  std::array<QRgb, 256> colors{};

  bool Empty() const { return count == 0; }
  // The first entry of this colour; -1 when none.
  int IndexOf(QRgb color) const;
};

// The bits of a table of 2, 4, ... 256 entries; "Wrong number of colors" for any other count.
int ColorCountToBits(int count);
// The smallest number of bits (at least 1) whose power of two holds `count` entries.
int BitsForCount(int count);

// Image-level data.
struct TGIFData {
  std::vector<std::string> comment;
  std::uint8_t aspectRatio = 0;
  std::uint8_t tableBits = 0;
  std::uint8_t colorResolution = 0;
  TGIFColorTable globalTable;
};

// Frame-level data: the minimum code size byte, the sub-blocks and the terminator.
struct TGIFItem {
  std::vector<std::uint8_t> codedData;
  int width = 0;
  int height = 0;
  std::uint8_t packed = 0;
  std::uint8_t tableBits = 0;
  TGIFColorTable table;
};

using OptionalColor = std::optional<QRgb>;

}  // namespace gif
