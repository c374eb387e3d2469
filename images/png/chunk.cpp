/*
 * Reads and writes chunk frames and creates chunk objects by type. The base class keeps the data
 * in memory and checks its CRC on reading, while derived classes override the steps they need.
 * MakeChunkForType searches a process-wide registry, which Classes fills with the standard chunks
 * before its first use.
 */
#include "images/png/chunk.h"

#include <QIODevice>

#include "images/png/chunkihdr.h"
#include "images/png/crc.h"
#include "images/png/pngerrors.h"
#include "images/png/pngpicture.h"
#include "images/png/streamio.h"

namespace png {

namespace {

struct ChunkClass {
  std::string type;
  ChunkFactory make;
};

std::vector<ChunkClass>& Registry() {
  static std::vector<ChunkClass> classes;
  return classes;
}

std::vector<ChunkClass>& Classes() {
  static const bool standard = (RegisterStandardChunks(), true);
  (void)standard;
  return Registry();
}

std::uint32_t FrameCrc(std::string_view type, const std::uint8_t* data, std::uint32_t size) {
  // The CRC covers the type and the data but not the length. Exactly four bytes of type are read,
  // so a shorter view must not be passed.
  std::uint32_t crc = UpdateCrc(0xFFFFFFFFu, reinterpret_cast<const std::uint8_t*>(type.data()), 4);
  return ~UpdateCrc(crc, data, size);
}

}  // namespace

TChunk::TChunk(TPNGPicture* owner) : owner_(owner) {}

void TChunk::AssignChunk(const TChunk& source) {
  typeName_ = source.typeName_;
  data_ = source.data_;
}

bool TChunk::ReadChunk(QIODevice& stream, std::string_view type, std::uint32_t size) {
  CheckChunkLength(stream, size);
  data_ = ReadExactly(stream, size);
  std::uint32_t crc = 0;
  // A stream that ends inside the CRC is reported the same way as a wrong CRC.
  if (!ReadBE32(stream, crc) || crc != FrameCrc(type, data_.data(), size))
    RaisePNGError<EPngInvalidCRC>(msg::kInvalidCRC);
  return true;
}

bool TChunk::WriteChunk(QIODevice& stream) {
  WriteFramed(stream);
  return true;
}

void TChunk::WriteFramed(QIODevice& stream) const {
  WriteChunkFrame(stream, TypeName(), data_.data(), DataSize());
}

int TChunk::IndexInList() const { return owner_ ? owner_->Chunks().IndexOf(this) : -1; }

TChunkIHDR* TChunk::HeaderChunk() const {
  if (!owner_ || owner_->Chunks().Count() == 0) return nullptr;
  return dynamic_cast<TChunkIHDR*>(owner_->Chunks().Item(0));
}

void RaiseIncompatibleChunks() { RaisePNGError<EPngError>(msg::kChunksIncompatible); }

void WriteChunkFrame(QIODevice& stream, std::string_view type, const std::uint8_t* data,
                     std::uint32_t size) {
  WriteBE32(stream, size);
  WriteAll(stream, type.data(), 4);
  WriteAll(stream, data, size);
  WriteBE32(stream, FrameCrc(type, data, size));
}

void RegisterChunkClass(std::string_view type, ChunkFactory make) {
  // Registry is used rather than Classes, because RegisterStandardChunks gets here while the
  // static initialiser in Classes is still running.
  Registry().push_back({std::string(type), make});
}

void ReleaseChunkClasses() {
  // The standard classes are registered only once, so after this they do not come back by
  // themselves and their types yield plain chunks.
  Classes().clear();
}

std::unique_ptr<TChunk> MakeChunkForType(TPNGPicture* owner, std::string_view type) {
  std::unique_ptr<TChunk> chunk;
  for (const ChunkClass& c : Classes()) {
    if (c.type == type) {
      chunk = c.make(owner);
      break;
    }
  }
  if (!chunk) chunk = std::make_unique<TChunk>(owner);
  chunk->SetTypeName(type);
  return chunk;
}

}  // namespace png
