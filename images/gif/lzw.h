#pragma once
// The variable-length LZW coder of GIF image data, with its sub-block framing and the four-pass
// interlace order.
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace gif {

// Called with a percentage whenever it changes.
using LzwProgress = std::function<void(int percent)>;

// The row after `row` in the interlace order of an image of `height` rows; `pass` (1..4) moves on
// with it. A result of `height` or more means the image is done.
int NextInterlacedRow(int row, int height, int& pass);

// Decodes coded data (minimum code size byte, sub-blocks, terminator) into `image`, a zeroed
// Format_Mono or Format_Indexed8 image of the frame's size. Every pixel is limited by the mask
// 2^pixelBits - 1. Damaged data, and data that ends before the image is filled, stops decoding
// and gives true (tolerant) or raises "GIF encoded data is corrupt" / "GIF code size not in
// range 2 to 9".
bool DecodeLzw(const std::uint8_t* data, std::size_t size, QImage& image, bool interlaced,
               int pixelBits, bool tolerant, const LzwProgress& progress = {});

// Appends the minimum code size byte and the coded data of `image` (Format_Mono for 1 bit,
// Format_Indexed8 holding values below 2^bits for 4 and 8 bits).
void EncodeLzw(std::vector<std::uint8_t>& out, const QImage& image, int bits, bool interlaced,
               const LzwProgress& progress = {});

}  // namespace gif
