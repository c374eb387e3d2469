/*
 * Turns a DIB's colour table into a logical palette that the caller owns. The entry count comes
 * from TWAIN_DibPaletteSize; a count of 0, from a deep picture or a table stated as too large,
 * selects a fixed palette instead.
 */
#include "images/twain/dibpalette.h"

namespace twain {

namespace {

// Ten fixed colours at each end; between them grey steps and a 6x6x6 colour cube that may not be
// merged with other entries.
std::vector<TPaletteEntry> DefaultPalette() {
  std::vector<TPaletteEntry> entries = {
      {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
      {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
      {192, 220, 192, 0}, {166, 202, 240, 0}};
  // The greys run 4, 16 and so on up to 232. With 10 colours before them, 216 in the cube and 10
  // at the end, these 20 bring the total to 256.
  for (int i = 0; i < 20; ++i) {
    const auto grey = uint8_t(4 + 12 * i);
    entries.push_back({grey, grey, grey, PC_NOCOLLAPSE});
  }
  const uint8_t levels[] = {0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF};
  for (uint8_t red : levels)
    for (uint8_t green : levels)
      for (uint8_t blue : levels) entries.push_back({red, green, blue, PC_NOCOLLAPSE});
  entries.insert(entries.end(), {{255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0},
                                 {255, 0, 0, 0}, {0, 255, 0, 0}, {255, 255, 0, 0},
                                 {0, 0, 255, 0}, {255, 0, 255, 0}, {0, 255, 255, 0},
                                 {255, 255, 255, 0}});
  return entries;
}

}  // namespace

HPALETTE TWAIN_DibToPalette(HDIB dib) {
  if (!dib) return nullptr;
  const uint32_t headerSize = ReadU32(dib->bytes, 0);
  const int colours = TWAIN_DibPaletteSize(dib);
  // A 40-byte header with 16 entries needs at least 104 bytes.
  if (headerSize < kCoreHeaderSize || headerSize + 4u * colours > uint32_t(dib->bytes.size()))
    return nullptr;
  auto palette = std::make_unique<TLogPalette>();
  if (colours == 0) {
    palette->palPalEntry = DefaultPalette();
    return palette;
  }
  for (int i = 0; i < colours; ++i) {
    const char* quad = dib->bytes.constData() + headerSize + 4 * i;
    // Table entries are stored blue, green, red, so the indices run backwards; the fourth byte is
    // not taken over.
    palette->palPalEntry.push_back({uint8_t(quad[2]), uint8_t(quad[1]), uint8_t(quad[0]), 0});
  }
  return palette;
}

}  // namespace twain
