#pragma once
// Inflates, unfilters and de-interlaces the IDAT run that starts at the stream's position.
#include <cstdint>

#include "images/png/keyplane.h"

class QIODevice;

namespace png {

class TChunkIHDR;

// `size` is the first chunk's data length (its length and type are already read); `key` is the
// tRNS colour of a 16-bit grey or RGB image, whose pixels are marked in the key plane (null for
// others). True when the data was damaged: it ended before the last row, or a row had an
// unknown filter (left as it is); the rows decoded stay.
bool ReadImageData(QIODevice& stream, TChunkIHDR& header, std::uint32_t size, const SampleKey* key);

}  // namespace png
