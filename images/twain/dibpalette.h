#pragma once
// A logical palette made from a DIB's colour table.
#include <cstdint>
#include <memory>
#include <vector>

#include "images/twain/dib.h"

namespace twain {

enum : uint8_t { PC_NOCOLLAPSE = 4 };

struct TPaletteEntry {
  uint8_t peRed = 0;
  uint8_t peGreen = 0;
  uint8_t peBlue = 0;
  uint8_t peFlags = 0;
  bool operator==(const TPaletteEntry&) const = default;
};

struct TLogPalette {
  uint16_t palVersion = 0x300;
  std::vector<TPaletteEntry> palPalEntry;
};
using HPALETTE = std::unique_ptr<TLogPalette>;

// The DIB's colour table as a palette; a DIB without one gets the 256-entry default palette.
// Nothing when the DIB cannot be read.
HPALETTE TWAIN_DibToPalette(HDIB dib);

}  // namespace twain
