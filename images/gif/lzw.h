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

struct LzwDecoded {
  // Damaged data, data that ends before the image is filled, or a minimum code size of 9.
  bool damaged = false;
  // Every decoded index or-ed together: an index past 2^n entries sets a bit from bit n up.
  int indexBits = 0;
};

// Decodes coded data (minimum code size byte, sub-blocks, terminator) into `image`, a Format_Mono
// or Format_Indexed8 image of the frame's size, `zeroed` or not: pixels the data does not reach
// are 0 either way. Indexes are kept as decoded (a 1-bit image keeps whether they are 0). Damage
// stops decoding and is reported (tolerant) or raises "GIF encoded data is corrupt" / "GIF code
// size not in range 2 to 9".
LzwDecoded DecodeLzw(const std::uint8_t* data, std::size_t size, QImage& image, bool zeroed,
                     bool interlaced, bool tolerant, const LzwProgress& progress = {});

// Called with each decoded row's index in the image and its `width` indexes.
using LzwRowSink = std::function<void(int y, const std::uint8_t* indexes)>;

// Decodes as DecodeLzw does, into one reused row of 8-bit indexes handed to `sink` (when set) as
// each row is done; a last partial row is handed with its rest 0, rows the data does not reach
// are not. Memory stays at one row, whatever size the frame claims.
LzwDecoded DecodeLzwRows(const std::uint8_t* data, std::size_t size, int width, int height,
                         bool interlaced, bool tolerant, const LzwRowSink& sink);

// Appends the minimum code size byte and the coded data of `image` (Format_Mono for 1 bit,
// Format_Indexed8 holding values below 2^bits for 4 and 8 bits).
void EncodeLzw(std::vector<std::uint8_t>& out, const QImage& image, int bits, bool interlaced,
               const LzwProgress& progress = {});

}  // namespace gif
