/*
 * Moves image data between the stream and the image held by the header chunk, without using this
 * chunk's own data. Reading and writing both need the owner's first chunk to be a header with its
 * image allocated.
 */
#include "images/png/chunkidat.h"

#include "images/png/chunkihdr.h"
#include "images/png/idatreader.h"
#include "images/png/idatwriter.h"
#include "images/png/pngerrors.h"
#include "images/png/pngpicture.h"

namespace png {

bool TChunkIDAT::ReadChunk(QIODevice& stream, std::string_view type, std::uint32_t size) {
  TChunkIHDR* header = HeaderChunk();
  if (!header || !header->image.Allocated())
    RaisePNGError<EPNGHeaderNotPresent>(msg::kHeaderNotPresent);
  // HeaderChunk gives null without an owner, so Owner() is not null here.
  const std::optional<SampleKey> key = Owner()->SixteenBitKey();
  if (ReadImageData(stream, *header, size, key ? &*key : nullptr)) Owner()->MarkDamaged();
  return true;
}

bool TChunkIDAT::WriteChunk(QIODevice& stream) {
  TChunkIHDR* header = HeaderChunk();
  if (!header || !header->image.Allocated())
    RaisePNGError<EPNGHeaderNotPresent>(msg::kHeaderNotPresent);
  Owner()->WriteImageData(stream, *header);
  return true;
}

}  // namespace png
