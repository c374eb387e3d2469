// Building a PNG picture from a bitmap; the clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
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

void FillPaletteImage(const QImage& source, int bits, TImageBuffer& image) {
  const QVector<QRgb> table = source.colorTable();
  for (int i = 0; i < (1 << bits) && i < table.size(); ++i) image.palette[i] = table[i] | 0xFF000000u;
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint8_t* in = source.constScanLine(y);
    std::uint8_t* out = image.Row(y);
    if (bits == 1) {
      std::memcpy(out, in, std::size_t(image.Width() + 7) / 8);
      continue;
    }
    for (int x = 0; x < image.Width(); ++x) SetPacked(out, std::uint32_t(x), bits, in[x]);
  }
}

void FillRgbImage(const QImage& source, TImageBuffer& image) {
  const QImage rgb = source.convertToFormat(QImage::Format_RGB888);
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint8_t* in = rgb.constScanLine(y);
    std::uint8_t* out = image.Row(y);
    for (int x = 0; x < image.Width(); ++x) {
      out[x * 3] = in[x * 3 + 2];
      out[x * 3 + 1] = in[x * 3 + 1];
      out[x * 3 + 2] = in[x * 3];
    }
  }
}

// The alpha of each colour-table entry up to the last one that is not opaque; empty when every
// entry is opaque.
std::vector<std::uint8_t> PaletteAlphas(const QImage& source, int bits) {
  const QVector<QRgb> table = source.colorTable();
  std::vector<std::uint8_t> alphas;
  for (int i = 0; i < (1 << bits) && i < table.size(); ++i)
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
  auto* plte = palette ? static_cast<TChunkPLTE*>(chunks_.Add(MakeChunkForType(this, TChunkPLTE::kName)))
                       : nullptr;
  const std::vector<std::uint8_t> alphas =
      palette && !transparent ? PaletteAlphas(bitmap.Image(), bits) : std::vector<std::uint8_t>();
  auto* trns = transparent || !alphas.empty()
                   ? static_cast<TChunktRNS*>(chunks_.Add(MakeChunkForType(this, TChunktRNS::kName)))
                   : nullptr;
  chunks_.Add(MakeChunkForType(this, TChunkIDAT::kName));
  chunks_.Add(MakeChunkForType(this, TChunkIEND::kName));

  PngHeaderValues& h = ihdr->header;
  h.width = std::uint32_t(bitmap.Width());
  h.height = std::uint32_t(bitmap.Height());
  h.colorType = palette ? 3 : 2;
  h.bitDepth = std::uint8_t(palette ? bits : 8);
  interlaceMethod = 0;
  ihdr->AllocateImage();
  if (palette) {
    FillPaletteImage(bitmap.Image(), bits, ihdr->image);
    plte->count = 1 << bits;
  } else {
    FillRgbImage(bitmap.Image(), ihdr->image);
  }
  if (transparent)
    trns->SetTransparent(transparentColor);
  else if (trns)
    trns->SetPaletteAlphas(alphas);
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
