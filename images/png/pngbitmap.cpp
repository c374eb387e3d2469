// Building a PNG picture from a bitmap; the clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <vector>

#include "images/png/chunkidat.h"
#include "images/png/chunkihdr.h"
#include "images/png/chunkplte.h"
#include "images/png/chunktime.h"
#include "images/png/chunktrns.h"
#include "images/png/pngpicture.h"
#include "images/png/rowconvert.h"

namespace png {

namespace {

// One past the highest palette index an 8-bit indexed picture uses: the colours its palette
// must hold.
int UsedEntries(const QImage& source) {
  int entries = 1;
  for (int y = 0; y < source.height(); ++y) {
    const std::uint8_t* in = source.constScanLine(y);
    entries = std::max(entries, *std::max_element(in, in + source.width()) + 1);
  }
  return entries;
}

// The fewest bits a palette index of so many colours takes: 1, 2, 4 or 8.
int IndexDepth(int entries) {
  int bits = 1;
  while ((1 << bits) < entries) bits *= 2;
  return bits;
}

// Fills the palette's first entries and the indexes, packed as the image buffer keeps them.
void FillPaletteImage(const QImage& source, int bits, int entries, TImageBuffer& image) {
  const QVector<QRgb> table = source.colorTable();
  for (int i = 0; i < entries && i < table.size(); ++i) image.palette[i] = table[i] | 0xFF000000u;
  if (bits == 1) {
    for (int y = 0; y < image.Height(); ++y)
      std::memcpy(image.Row(y), source.constScanLine(y), std::size_t(image.Width() + 7) / 8);
    return;
  }
  const int packed = image.BufferBitCount();
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint8_t* in = source.constScanLine(y);
    std::uint8_t* out = image.Row(y);
    for (int x = 0; x < image.Width(); ++x) SetPacked(out, std::uint32_t(x), packed, in[x]);
  }
}

void FillRgbImage(const pictures::TBitmap& bitmap, TImageBuffer& image) {
  const QImage rgb = bitmap.Image().convertToFormat(QImage::Format_RGB888);
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint8_t* in = rgb.constScanLine(y);
    std::uint8_t* out = image.Row(y);
    for (int x = 0; x < image.Width(); ++x) {
      out[x * 3] = in[x * 3 + 2];
      out[x * 3 + 1] = in[x * 3 + 1];
      out[x * 3 + 2] = in[x * 3];
    }
  }
  if (!image.HasAlpha()) return;
  for (int y = 0; y < image.Height(); ++y)
    std::memcpy(image.AlphaRow(y), bitmap.Alpha().constScanLine(y), std::size_t(image.Width()));
}

// The alpha of each of the first entries of the colour table up to the last one that is not
// opaque; empty when every one is opaque.
std::vector<std::uint8_t> PaletteAlphas(const QImage& source, int entries) {
  const QVector<QRgb> table = source.colorTable();
  std::vector<std::uint8_t> alphas;
  for (int i = 0; i < entries && i < table.size(); ++i)
    alphas.push_back(std::uint8_t(qAlpha(table[i])));
  while (!alphas.empty() && alphas.back() == 255) alphas.pop_back();
  return alphas;
}

}  // namespace

void TPNGPicture::CopyFromBitmapHandle(const pictures::TBitmap& bitmap, bool transparent,
                                       QRgb transparentColor) {
  const int bits = pictures::BitsPerPixel(bitmap.PixelFormat());
  const bool palette = bits <= 8;
  ClearChunks();
  auto* ihdr = static_cast<TChunkIHDR*>(chunks_.Add(MakeChunkForType(this, TChunkIHDR::kName)));
  auto* plte =
      palette ? static_cast<TChunkPLTE*>(chunks_.Add(MakeChunkForType(this, TChunkPLTE::kName)))
              : nullptr;
  PngHeaderValues& h = ihdr->header;
  h.width = std::uint32_t(bitmap.Width());
  h.height = std::uint32_t(bitmap.Height());
  // A bitmap's own alpha goes with it, unless one colour is to be the transparent one.
  const bool alpha = !palette && !transparent && !bitmap.Alpha().isNull();
  h.colorType = palette ? 3 : alpha ? 6 : 2;
  // The palette holds the colours used, and its indexes take the fewest bits that hold them; a
  // transparent colour may need an entry past those, so its picture keeps the bitmap's depth.
  const int entries = !palette    ? 0
                      : bits == 1 ? 2
                                  : std::min(UsedEntries(bitmap.Image()), 1 << bits);
  h.bitDepth = std::uint8_t(!palette ? 8 : transparent ? bits : IndexDepth(entries));
  interlaceMethod = 0;
  ihdr->AllocateImage();
  std::vector<std::uint8_t> alphas;
  if (palette) {
    FillPaletteImage(bitmap.Image(), bits, transparent ? 1 << bits : entries, ihdr->image);
    plte->count = entries;
    if (!transparent) alphas = PaletteAlphas(bitmap.Image(), plte->count);
  } else {
    FillRgbImage(bitmap, ihdr->image);
  }
  if (transparent || !alphas.empty()) {
    auto* trns = static_cast<TChunktRNS*>(chunks_.Add(MakeChunkForType(this, TChunktRNS::kName)));
    if (transparent)
      trns->SetTransparent(transparentColor);
    else
      trns->SetPaletteAlphas(alphas);
    // A transparent colour the image does not use may lie past the colours used.
    if (plte) plte->count = std::max(plte->count, int(trns->DataSize()));
  }
  chunks_.Add(MakeChunkForType(this, TChunkIDAT::kName));
  chunks_.Add(MakeChunkForType(this, TChunkIEND::kName));
  Changed();
}

void TPNGPicture::LoadFromClipboard() {
  CopyFromBitmapHandle(pictures::TBitmap(QGuiApplication::clipboard()->image()), false, 0);
}

void TPNGPicture::SaveToClipboard() const {
  QImage image(Width(), Height(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    const_cast<TPNGPicture*>(this)->Draw(painter, QRect(0, 0, Width(), Height()));
  }
  QGuiApplication::clipboard()->setImage(image);
}

}  // namespace png
