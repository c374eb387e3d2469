// Pixel access and the shown palette of PNG pictures.
#include <algorithm>
#include <cstdlib>

#include "images/png/chunkihdr.h"
#include "images/png/chunkplte.h"
#include "images/png/chunktrns.h"
#include "images/png/pngpicture.h"
#include "images/png/rowconvert.h"

namespace png {

namespace {

// Squared distance, enough for comparing; the largest value, 3 x 255 x 255 = 195075, fits an int.
// Alpha plays no part.
int Distance(QRgb a, QRgb b) {
  const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
  return r * r + g * g + bl * bl;
}

}  // namespace

QRgb TPNGPicture::Shown(QRgb raw) const {
  return qRgb(gamma[qRed(raw)], gamma[qGreen(raw)], gamma[qBlue(raw)]);
}

// The table has 256 entries whatever the depth, so an index of up to 8 bits from the buffer stays
// inside it. A palette image without PLTE comes out all black.
QVector<QRgb> TPNGPicture::ShownPalette() const {
  const TChunkIHDR& ihdr = GetIHDRChunk();
  const TChunkPLTE* plte = chunks_.FindChunk<TChunkPLTE>();
  const int count = ihdr.header.colorType != 3 ? 256 : plte ? plte->count : 0;
  QVector<QRgb> table(256, qRgb(0, 0, 0));
  for (int i = 0; i < count; ++i) table[i] = Shown(ihdr.image.palette[i]);
  return table;
}

QVector<QRgb> TPNGPicture::PaletteHandle() const {
  const int colorType = GetIHDRChunk().header.colorType;
  return colorType == 0 || colorType == 3 ? ShownPalette() : QVector<QRgb>();
}

// Returns -1 without a tRNS chunk, a value no buffer sample can equal. Otherwise it scales the key
// as the rows were stored: 0x1234 at depth 16 gives 0x12, 3 at depth 2 gives level 15, and other
// depths keep their low bits.
int TPNGPicture::TransparentBufferSample(int channel) const {
  const TChunktRNS* trns = chunks_.FindChunk<TChunktRNS>();
  if (!trns) return -1;
  const PngHeaderValues& h = GetIHDRChunk().header;
  const int sample = trns->Sample(channel);
  if (h.bitDepth == 16) return sample >> 8;
  if (h.bitDepth == 2) return (sample & 3) * 5;
  return sample & ((1 << h.bitDepth) - 1);
}

QRgb TPNGPicture::GetPixelColor(int x, int y) const {
  const TChunkIHDR& ihdr = GetIHDRChunk();
  if (x < 0 || x >= int(ihdr.header.width) || y < 0 || y >= int(ihdr.header.height)) return 0;
  const TImageBuffer& image = ihdr.image;
  const std::uint8_t* row = image.Row(y);
  if (image.BufferBitCount() == 24) {
    const std::uint8_t* p = row + x * 3;
    return qRgb(gamma[p[2]], gamma[p[1]], gamma[p[0]]);
  }
  // Builds the whole shown palette for this one pixel, so loops over many pixels are better served
  // by calling ShownPalette once.
  return ShownPalette()[GetPacked(row, std::uint32_t(x), image.BufferBitCount())];
}

void TPNGPicture::SetPixelColor(int x, int y, QRgb color) {
  TChunkIHDR& ihdr = GetIHDRChunk();
  if (x < 0 || x >= int(ihdr.header.width) || y < 0 || y >= int(ihdr.header.height)) return;
  TImageBuffer& image = ihdr.image;
  std::uint8_t* row = image.Row(y);
  if (image.BufferBitCount() == 24) {
    std::uint8_t* p = row + x * 3;
    // Bytes lie in blue, green, red order, and the inverse table turns the shown value back into a
    // stored sample.
    p[0] = inverseGamma[qBlue(color)];
    p[1] = inverseGamma[qGreen(color)];
    p[2] = inverseGamma[qRed(color)];
    Changed();
    return;
  }
  // Only indexes that stand for a colour of this image and fit its depth are candidates.
  const PngHeaderValues& h = ihdr.header;
  const TChunkPLTE* plte = chunks_.FindChunk<TChunkPLTE>();
  // A 4-bit palette image with 10 entries tries indexes 0 to 9. Grey of depth 2 sits in a 4-bit
  // buffer and tries 0, 5, 10 and 15, because LoadPacked divides by 5 when writing. Without a PLTE
  // only index 0 remains. Ties go to the lowest index.
  const int limit = h.colorType == 3 ? std::min(plte ? plte->count : 1, 1 << h.bitDepth)
                                     : 1 << image.BufferBitCount();
  const int step = h.colorType == 0 && h.bitDepth == 2 ? 5 : 1;
  const QVector<QRgb> table = ShownPalette();
  int best = 0;
  for (int i = step; i < limit; i += step)
    if (Distance(table[i], color) < Distance(table[best], color)) best = i;
  SetPacked(row, std::uint32_t(x), image.BufferBitCount(), best);
  Changed();
}

}  // namespace png
