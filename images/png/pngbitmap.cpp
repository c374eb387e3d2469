// Building a PNG picture from a bitmap; the clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <array>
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

// The colours of an indexed picture's table and the index each old index takes. Compacted, the
// table holds only the colours some pixel uses, in their old order; kept, the whole table as it
// is (a transparent colour may need an entry the pixels do not use).
struct PaletteOf {
  QVector<QRgb> colors;
  int count = 0;  // the entries the picture's palette holds
  std::array<std::uint8_t, 256> index{};
};

// One past the highest palette index an 8-bit indexed picture uses.
int UsedEntries(const QImage& source) {
  int entries = 1;
  for (int y = 0; y < source.height(); ++y) {
    const std::uint8_t* in = source.constScanLine(y);
    entries = std::max(entries, *std::max_element(in, in + source.width()) + 1);
  }
  return entries;
}

PaletteOf UsedPalette(const QImage& source, int bits, bool compact) {
  const QVector<QRgb> table = source.colorTable();
  PaletteOf palette;
  if (!compact) {
    palette.colors = table.mid(0, 1 << bits);
    palette.count = bits == 1 ? 2 : std::min(UsedEntries(source), 1 << bits);
    for (int i = 0; i < 256; ++i) palette.index[std::size_t(i)] = std::uint8_t(i);
    return palette;
  }
  std::array<bool, 256> used{};
  const int width = source.width(), height = source.height();
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = source.constScanLine(y);
    for (int x = 0; x < width; ++x) used[in[x]] = true;
  }
  for (int i = 0; i < 256; ++i) {
    if (!used[std::size_t(i)]) continue;
    palette.index[std::size_t(i)] = std::uint8_t(palette.colors.size());
    palette.colors.push_back(i < table.size() ? table[i] : qRgb(0, 0, 0));
  }
  if (palette.colors.isEmpty()) palette.colors.push_back(table.value(0, qRgb(0, 0, 0)));
  palette.count = int(palette.colors.size());
  return palette;
}

// The fewest bits a palette index of so many colours takes: 1, 2, 4 or 8.
int IndexDepth(int entries) {
  int bits = 1;
  while ((1 << bits) < entries) bits *= 2;
  return bits;
}

// Fills the palette and the indexes, packed as the image buffer keeps them.
void FillPaletteImage(const QImage& source, int bits, const PaletteOf& palette,
                      TImageBuffer& image) {
  for (int i = 0; i < palette.colors.size(); ++i)
    image.palette[i] = palette.colors[i] | 0xFF000000u;
  if (bits == 1) {
    for (int y = 0; y < image.Height(); ++y)
      std::memcpy(image.Row(y), source.constScanLine(y), std::size_t(image.Width() + 7) / 8);
    return;
  }
  const int packed = image.BufferBitCount();
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint8_t* in = source.constScanLine(y);
    std::uint8_t* out = image.Row(y);
    for (int x = 0; x < image.Width(); ++x)
      SetPacked(out, std::uint32_t(x), packed, palette.index[in[x]]);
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

// The alpha of each colour the palette holds up to the last one that is not opaque; empty when
// every one is opaque.
std::vector<std::uint8_t> PaletteAlphas(const PaletteOf& palette) {
  std::vector<std::uint8_t> alphas;
  for (int i = 0; i < palette.count && i < palette.colors.size(); ++i)
    alphas.push_back(std::uint8_t(qAlpha(palette.colors[i])));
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
  // The palette holds only the colours used, and its indexes take the fewest bits that hold
  // them; a transparent colour may need an entry past those, so its picture keeps the bitmap's
  // palette and depth. One bit is as few as an index takes.
  const PaletteOf colors =
      palette ? UsedPalette(bitmap.Image(), bits, !transparent && bits > 1) : PaletteOf{};
  h.bitDepth = std::uint8_t(!palette                   ? 8
                            : transparent || bits == 1 ? bits
                                                       : IndexDepth(colors.count));
  interlaceMethod = 0;
  ihdr->AllocateImage();
  std::vector<std::uint8_t> alphas;
  if (palette) {
    FillPaletteImage(bitmap.Image(), bits, colors, ihdr->image);
    plte->count = colors.count;
    if (!transparent) alphas = PaletteAlphas(colors);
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
