#pragma once
// Inflates, unfilters and de-interlaces the IDAT run that starts at the stream's position.
#include <cstdint>

class QIODevice;

namespace png {

class TChunkIHDR;

// `size` is the first chunk's data length (its length and type are already read).
void ReadImageData(QIODevice& stream, TChunkIHDR& header, std::uint32_t size);

}  // namespace png
