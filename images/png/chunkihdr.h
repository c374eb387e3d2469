#pragma once
// The header chunk: the header values and the image buffer they describe.
#include "images/png/chunk.h"
#include "images/png/imagebuffer.h"

namespace png {

class TChunkIHDR : public TChunk {
 public:
  static constexpr std::string_view kName = "IHDR";
  using TChunk::TChunk;
  std::string_view ChunkName() const override { return kName; }
  void AssignChunk(const TChunk& source) override;
  bool ReadChunk(QIODevice& stream, std::string_view type, std::uint32_t size) override;
  bool WriteChunk(QIODevice& stream) override;

  // Builds the image buffer from the header values; ReleaseImage frees it.
  void AllocateImage();
  void ReleaseImage() { image.Release(); }

  PngHeaderValues header;
  TImageBuffer image;
};

}  // namespace png
