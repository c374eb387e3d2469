/*
 * Moves colours between three-byte chunk entries and the palette of the header chunk's image. This
 * class keeps just the entry count, so colours are stored on reading only when the header chunk is
 * already there.
 */
#include "images/png/chunkplte.h"

#include "images/png/chunkihdr.h"
#include "images/png/pngerrors.h"

namespace png {

void TChunkPLTE::AssignChunk(const TChunk& source) {
  const auto* from = &CompatibleSource<TChunkPLTE>(source);
  TChunk::AssignChunk(source);
  count = from->count;
}

bool TChunkPLTE::ReadChunk(QIODevice& stream, std::string_view type, std::uint32_t size) {
  TChunk::ReadChunk(stream, type, size);
  // A size of 10 would leave a partial entry, and 768 bytes already fill the 256 entries; the
  // bound also limits the index in the loop below.
  if (size % 3 != 0 || size / 3 > 256) RaisePNGError<EPNGInvalidPalette>(msg::kInvalidPalette);
  count = int(size / 3);
  if (TChunkIHDR* header = HeaderChunk()) {
    for (int i = 0; i < count; ++i)
      header->image.palette[i] = qRgb(data_[i * 3], data_[i * 3 + 1], data_[i * 3 + 2]);
  }
  return true;
}

bool TChunkPLTE::WriteChunk(QIODevice& stream) {
  SetDataSize(std::uint32_t(count * 3));
  if (TChunkIHDR* header = HeaderChunk()) {
    for (int i = 0; i < count; ++i) {
      const QRgb c = header->image.palette[i];
      data_[i * 3] = std::uint8_t(qRed(c));
      data_[i * 3 + 1] = std::uint8_t(qGreen(c));
      data_[i * 3 + 2] = std::uint8_t(qBlue(c));
    }
  }
  WriteFramed(stream);
  return true;
}

QRgb TChunkPLTE::PaletteEntry(int index) const {
  const TChunkIHDR* header = HeaderChunk();
  // The count bounds the index because palette slots past it were not filled by this chunk.
  if (index < 0 || index >= count || !header) RaisePNGError<EPngError>(msg::kNoSuchPaletteEntry);
  return header->image.palette[index];
}

}  // namespace png
