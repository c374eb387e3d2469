/*
 * Keeps transparency in two forms: the chunk data, which holds 16-bit samples for grey and RGB
 * images, and a table of 256 alphas for palette images. The header chunk's colour type decides
 * which form counts, so a transparent colour can be set or found only once that chunk exists.
 * Changes to palette alphas go into both forms.
 */
#include "images/png/chunktrns.h"

#include <algorithm>

#include "images/png/chunkihdr.h"
#include "images/png/chunkplte.h"
#include "images/png/pngerrors.h"
#include "images/png/pngpicture.h"
#include "images/png/streamio.h"

namespace png {

TChunktRNS::TChunktRNS(TPNGPicture* owner) : TChunk(owner) { alphas.fill(255); }

void TChunktRNS::AssignChunk(const TChunk& source) {
  const auto* from = &CompatibleSource<TChunktRNS>(source);
  TChunk::AssignChunk(source);
  alphas = from->alphas;
  singleColor = from->singleColor;
}

bool TChunktRNS::ReadChunk(QIODevice& stream, std::string_view type, std::uint32_t size) {
  TChunk::ReadChunk(stream, type, size);
  // The bound also keeps the copy below inside the table.
  if (size > 256) RaisePNGError<EPNGInvalidPalette>(msg::kInvalidPalette);
  alphas.fill(255);
  std::copy(data_.begin(), data_.end(), alphas.begin());
  const TChunkIHDR* header = HeaderChunk();
  const int colorType = header ? header->header.colorType : -1;
  if (colorType == 0 || colorType == 2) {
    singleColor = true;
  } else if (colorType == 3) {
    // One entry that is not opaque counts as a single colour, whatever its alpha: 255, 128, 255
    // gives true, but 0, 0 gives false.
    int differing = 0;
    for (std::uint32_t i = 0; i < size; ++i) differing += alphas[i] != 255;
    singleColor = differing == 1;
  }
  return true;
}

bool TChunktRNS::WriteChunk(QIODevice& stream) {
  const TChunkIHDR* header = HeaderChunk();
  // Palette data is refreshed from the table at its present size; grey and RGB samples are written
  // as they stand.
  if (header && header->header.colorType == 3)
    std::copy_n(alphas.begin(), std::min<std::size_t>(DataSize(), alphas.size()), data_.begin());
  WriteFramed(stream);
  return true;
}

std::uint16_t TChunktRNS::Sample(int channel) const {
  // Channel 1 takes bytes 2 and 3; a channel the data does not reach reads as 0.
  const std::uint32_t at = std::uint32_t(channel) * 2;
  return at + 2 <= DataSize() ? GetBE16(Data() + at) : 0;
}

void TChunktRNS::SetTransparent(QRgb color) {
  const TChunkIHDR* header = HeaderChunk();
  if (!header) return;
  alphas.fill(0);
  singleColor = true;
  switch (header->header.colorType) {
    case 0:
      SetDataSize(2);
      PutBE16(Data(), std::uint16_t(qRed(color)));
      break;
    case 2:
      SetDataSize(6);
      PutBE16(Data(), std::uint16_t(qRed(color)));
      PutBE16(Data() + 2, std::uint16_t(qGreen(color)));
      PutBE16(Data() + 4, std::uint16_t(qBlue(color)));
      break;
    case 3: {
      int index = 0;
      for (int i = 0; i < 256; ++i) {
        // The mask leaves alpha out of the comparison, and the first of several equal colours
        // wins.
        if ((header->image.palette[i] & 0xFFFFFF) == (color & 0xFFFFFF)) {
          index = i;
          break;
        }
      }
      std::fill(alphas.begin(), alphas.begin() + index, 255);
      // For index 3 the data becomes 255, 255, 255, 0 and ends at the transparent entry.
      SetDataSize(std::uint32_t(index + 1));
      std::copy(alphas.begin(), alphas.begin() + index + 1, data_.begin());
      break;
    }
    default: break;
  }
}

void TChunktRNS::SetPaletteAlphas(const std::vector<std::uint8_t>& entries) {
  alphas.fill(255);
  const std::size_t count = std::min(entries.size(), alphas.size());
  std::copy_n(entries.begin(), count, alphas.begin());
  SetDataSize(std::uint32_t(count));
  std::copy_n(alphas.begin(), count, data_.begin());
  singleColor =
      std::count_if(alphas.begin(), alphas.end(), [](std::uint8_t a) { return a != 255; }) == 1;
}

QRgb TChunktRNS::TransparentRGB() const {
  const TChunkIHDR* header = HeaderChunk();
  if (!header) return 0;
  switch (header->header.colorType) {
    case 0: {
      // The low byte is where SetTransparent puts an 8-bit value: 200 is stored as 0x00C8.
      const int grey = Sample(0) & 0xFF;
      return qRgb(grey, grey, grey);
    }
    case 2: return qRgb(Sample(0) & 0xFF, Sample(1) & 0xFF, Sample(2) & 0xFF);
    case 3:
      for (std::uint32_t i = 0; i < DataSize(); ++i)
        if (alphas[i] == 0) return header->image.palette[i];
      return 0;
    default: return 0;
  }
}

}  // namespace png
