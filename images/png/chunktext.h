#pragma once
// The text chunks: a keyword and a text, plain (tEXt) or deflated (zTXt).
#include <string>

#include "images/png/chunk.h"

namespace png {

class TChunktEXt : public TChunk {
 public:
  static constexpr std::string_view kName = "tEXt";
  using TChunk::TChunk;
  std::string_view ChunkName() const override { return kName; }
  void AssignChunk(const TChunk& source) override;
  bool ReadChunk(QIODevice& stream, std::string_view type, std::uint32_t size) override;
  bool WriteChunk(QIODevice& stream) override;

  std::string keyword;
  std::string text;

 protected:
  // Splits the data at its first zero byte; the position after it (size when none).
  std::size_t SplitKeyword();
};

class TChunkzTXt : public TChunktEXt {
 public:
  static constexpr std::string_view kName = "zTXt";
  using TChunktEXt::TChunktEXt;
  std::string_view ChunkName() const override { return kName; }
  bool ReadChunk(QIODevice& stream, std::string_view type, std::uint32_t size) override;
  bool WriteChunk(QIODevice& stream) override;
};

}  // namespace png
