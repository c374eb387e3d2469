/*
 * Declares a chunk that holds a date and time as plain numbers and converts them on reading and
 * writing, and an end chunk that adds just its name to the base class.
 */
#pragma once
// The time chunk: the image's last modification time.
#include "images/png/chunk.h"

namespace png {

class TChunktIME : public TChunk {
 public:
  static constexpr std::string_view kName = "tIME";
  using TChunk::TChunk;
  std::string_view ChunkName() const override { return kName; }
  void AssignChunk(const TChunk& source) override;
  bool ReadChunk(QIODevice& stream, std::string_view type, std::uint32_t size) override;
  bool WriteChunk(QIODevice& stream) override;

  // The widths match the seven data bytes.
  std::uint16_t year = 0;
  std::uint8_t month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The end chunk.
class TChunkIEND : public TChunk {
 public:
  static constexpr std::string_view kName = "IEND";
  using TChunk::TChunk;
  std::string_view ChunkName() const override { return kName; }
};

}  // namespace png
