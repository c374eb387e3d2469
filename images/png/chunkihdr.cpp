/*
 * Converts between the 13 bytes of header data and the header values, and builds the image buffer
 * that these values describe. Reading checks the values before it allocates, so a refused header
 * builds no buffer there. The interlace method is shared with the owning picture: reading hands it
 * over and writing takes it back.
 */
#include "images/png/chunkihdr.h"

#include "images/png/pngerrors.h"
#include "images/png/pngpicture.h"
#include "images/png/streamio.h"

namespace png {

void TChunkIHDR::AssignChunk(const TChunk& source) {
  const auto* from = &CompatibleSource<TChunkIHDR>(source);
  TChunk::AssignChunk(source);
  header = from->header;
  // The buffer takes its shape from the header, so the copied values must be in place before it is
  // allocated and filled.
  AllocateImage();
  image.CopyFrom(from->image);
}

bool TChunkIHDR::ReadChunk(QIODevice& stream, std::string_view type, std::uint32_t size) {
  TChunk::ReadChunk(stream, type, size);
  if (DataSize() < 13) RaisePNGError<EPngInvalidIHDR>(msg::kInvalidIHDR);
  const std::uint8_t* d = Data();
  header.width = GetBE32(d);
  header.height = GetBE32(d + 4);
  header.bitDepth = d[8];
  header.colorType = d[9];
  header.compressionMethod = d[10];
  header.filterMethod = d[11];
  header.interlaceMethod = d[12];
  if (header.width == 0 || header.height == 0) RaisePNGError<EPngInvalidIHDR>(msg::kInvalidIHDR);
  // PNG limits both sizes to 31 bits, and the row code passes row numbers as int.
  if (header.width > 0x7FFFFFFFu || header.height > 0x7FFFFFFFu)
    RaisePNGError<EPNGSizeExceeds>(msg::kSizeExceeds);
  if (header.compressionMethod != 0)
    RaisePNGError<EPNGUnknownCompression>(msg::kUnknownCompression);
  if (header.interlaceMethod > 1) RaisePNGError<EPNGUnknownInterlace>(msg::kUnknownInterlace);
  if (!IsStandardPair(header.colorType, header.bitDepth))
    RaisePNGError<EPngInvalidIHDR>(msg::kInvalidIHDR);
  if (Owner()) Owner()->interlaceMethod = header.interlaceMethod;
  AllocateImage();
  return true;
}

bool TChunkIHDR::WriteChunk(QIODevice& stream) {
  // The owner's setting wins, so a change made on the picture after reading reaches the file.
  header.interlaceMethod = Owner() ? Owner()->interlaceMethod : header.interlaceMethod;
  SetDataSize(13);
  std::uint8_t* d = Data();
  PutBE32(d, header.width);
  PutBE32(d + 4, header.height);
  d[8] = header.bitDepth;
  d[9] = header.colorType;
  d[10] = header.compressionMethod;
  d[11] = header.filterMethod;
  d[12] = header.interlaceMethod;
  WriteFramed(stream);
  return true;
}

void TChunkIHDR::AllocateImage() { image.Allocate(header); }

}  // namespace png
