#pragma once
// Cutting a read GIF picture's frames to the rows their LZW data can hold.
#include <cstdint>

#include "images/picture/heldrows.h"

namespace gif {

class TGIFImage;

// The most pixels `codedBytes` bytes of LZW data can give.
std::uint64_t MostPixels(std::uint64_t codedBytes);

// When the frames of a picture read without decoding claim more than `keepPixels` pixels in all,
// every frame whose data cannot fill its rows gets the height it can fill: Cut when one was cut,
// None when such a frame is interlaced or can fill no row. The frames are those the reader found,
// so the cut sees every block as the reader does.
pictures::THeldRows CutToHeldRows(TGIFImage& picture, std::uint64_t keepPixels);

}  // namespace gif
