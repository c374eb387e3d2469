/*
 * Keeps the gamma as a four-byte value in the chunk's data and passes a non-zero one to the owner
 * when read.
 */
#include "images/png/chunkgama.h"

#include "images/png/pngerrors.h"
#include "images/png/pngpicture.h"
#include "images/png/streamio.h"

namespace png {

TChunkgAMA::TChunkgAMA(TPNGPicture* owner) : TChunk(owner) { SetGammaValue(1); }

void TChunkgAMA::AssignChunk(const TChunk& source) {
  // Called only for its check: a source of another class throws before anything is copied.
  CompatibleSource<TChunkgAMA>(source);
  TChunk::AssignChunk(source);
}

bool TChunkgAMA::ReadChunk(QIODevice& stream, std::string_view type, std::uint32_t size) {
  TChunk::ReadChunk(stream, type, size);
  const std::uint32_t value = GammaValue();
  if (value != 0 && Owner()) Owner()->SetGammaTables(value);
  return true;
}

std::uint32_t TChunkgAMA::GammaValue() {
  // Data of another length is replaced, so the read below has its four bytes.
  if (DataSize() != 4) SetGammaValue(1);
  return GetBE32(Data());
}

void TChunkgAMA::SetGammaValue(std::uint32_t value) {
  SetDataSize(4);
  PutBE32(Data(), value);
}

}  // namespace png
