#pragma once
// The palette chunk; its entries live in the header chunk's image palette.
#include <QtGui/qrgb.h>

#include "images/png/chunk.h"

namespace png {

class TChunkPLTE : public TChunk {
 public:
  static constexpr std::string_view kName = "PLTE";
  using TChunk::TChunk;
  std::string_view ChunkName() const override { return kName; }
  void AssignChunk(const TChunk& source) override;
  bool ReadChunk(QIODevice& stream, std::string_view type, std::uint32_t size) override;
  bool WriteChunk(QIODevice& stream) override;

  // Entry Index of the image palette; EPngError for an index not below the count.
  QRgb PaletteEntry(int index) const;

  int count = 0;
};

}  // namespace png
