#pragma once
// The gamma chunk: the image gamma times 100000.
#include "images/png/chunk.h"

namespace png {

class TChunkgAMA : public TChunk {
 public:
  static constexpr std::string_view kName = "gAMA";
  explicit TChunkgAMA(TPNGPicture* owner);
  std::string_view ChunkName() const override { return kName; }
  void AssignChunk(const TChunk& source) override;
  // Reading recomputes the owner's gamma tables when the value is not 0.
  bool ReadChunk(QIODevice& stream, std::string_view type, std::uint32_t size) override;

  // A chunk whose data is not 4 bytes is set to 1.
  std::uint32_t GammaValue();
  void SetGammaValue(std::uint32_t value);
};

}  // namespace png
