#pragma once
// The image data chunk: reads every IDAT chunk of a run into the header's image buffer and
// writes the whole image as IDAT chunks.
#include "images/png/chunk.h"

namespace png {

class TChunkIDAT : public TChunk {
 public:
  static constexpr std::string_view kName = "IDAT";
  using TChunk::TChunk;
  std::string_view ChunkName() const override { return kName; }
  // Consumes this chunk and every IDAT chunk right after it; leaves the stream after the last
  // one's CRC.
  bool ReadChunk(QIODevice& stream, std::string_view type, std::uint32_t size) override;
  bool WriteChunk(QIODevice& stream) override;
};

}  // namespace png
