#pragma once
// Cutting a read GIF frame to the rows its LZW data holds.
#include <cstdint>

#include "images/picture/heldrows.h"

namespace gif {

class TGIFFrame;

// The most pixels `codedBytes` bytes of LZW data can give.
std::uint64_t MostPixels(std::uint64_t codedBytes);

// When the frame claims more than `keepPixels` pixels and its data does not reach its last row,
// the frame gets the height its data fills (decoded once to learn it, without keeping it): Cut,
// or None when the frame is interlaced or its data fills no row.
pictures::THeldRows CutToHeldRows(TGIFFrame& frame, std::uint64_t keepPixels);

}  // namespace gif
