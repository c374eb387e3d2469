// Drawing a PNG picture and handing its pixels on as a bitmap.
#include <QPainter>
#include <cstring>

#include "images/png/chunkihdr.h"
#include "images/png/chunktrns.h"
#include "images/png/pngpicture.h"
#include "images/png/rowconvert.h"

namespace png {

namespace {

// The buffer's indexes, one byte per pixel.
void UnpackIndexes(const TImageBuffer& image, QImage& out) {
  const int bits = image.BufferBitCount();
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint8_t* row = image.Row(y);
    std::uint8_t* o = out.scanLine(y);
    // At 8 bits the row already has the output's layout; only the width is copied, not the row
    // padding.
    if (bits == 8) {
      std::memcpy(o, row, std::size_t(image.Width()));
      continue;
    }
    for (int x = 0; x < image.Width(); ++x)
      o[x] = std::uint8_t(GetPacked(row, std::uint32_t(x), bits));
  }
}

}  // namespace

// Picks between two forms. Where a palette index alone decides a pixel's colour and alpha, the
// result is an indexed image with the transparency in its colour table; otherwise each pixel is
// worked out as ARGB.
QImage TPNGPicture::DisplayImage() const {
  const TChunkIHDR& ihdr = GetIHDRChunk();
  const TImageBuffer& image = ihdr.image;
  const int colorType = ihdr.header.colorType;
  const TChunktRNS* trns = chunks_.FindChunk<TChunktRNS>();
  // A full-depth key cannot go into a colour table: grey samples 0x1234 and 0x12FF share buffer
  // value 0x12, yet only one of them may equal the key. Such grey images take the per-pixel path.
  const bool wideKey = SixteenBitKey().has_value();
  if ((colorType == 0 && !wideKey) || colorType == 3) {
    QImage out(image.Width(), image.Height(), QImage::Format_Indexed8);
    QVector<QRgb> table = ShownPalette();
    if (trns && colorType == 3) {
      // Replaces the top byte, the alpha, and keeps the colour. The loop needs a table of 256
      // entries.
      for (int i = 0; i < 256; ++i) table[i] = (table[i] & 0xFFFFFF) | QRgb(trns->alphas[i]) << 24;
    } else if (trns) {
      // Zero alpha for the one grey level that is transparent; the other levels keep theirs.
      table[TransparentBufferSample(0)] &= 0xFFFFFF;
    }
    out.setColorTable(table);
    UnpackIndexes(image, out);
    return out;
  }
  QImage out(image.Width(), image.Height(), QImage::Format_ARGB32);
  const int key[3] = {TransparentBufferSample(0), TransparentBufferSample(1),
                      TransparentBufferSample(2)};
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint8_t* row = image.Row(y);
    const std::uint8_t* alpha = image.HasAlpha() ? image.AlphaRow(y) : nullptr;
    QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < image.Width(); ++x) {
      int a = alpha ? alpha[x] : 255;
      // Colour types 0 and 2 mark transparency by colour, so a match overrides whatever alpha was
      // read above.
      if (trns && (colorType == 0 || colorType == 2) && IsKeyPixel(image, x, y, key)) a = 0;
      if (colorType == 0 || colorType == 4) {
        // One byte per pixel holds here, as colour type 4 and 16-bit grey are both buffered at 8
        // bits.
        const int v = gamma[row[x]];
        o[x] = qRgba(v, v, v, a);
        continue;
      }
      const std::uint8_t* p = row + x * 3;
      // Gamma is applied only to the output, so the buffer keeps its raw samples. Bytes 2, 1, 0
      // are red, green, blue.
      o[x] = qRgba(gamma[p[2]], gamma[p[1]], gamma[p[0]], a);
    }
  }
  return out;
}

// Kind 2 is drawn at its own size from the top left corner, ignoring the rectangle's width and
// height; the other kinds are stretched to fill it. The shown image is rebuilt on each call.
void TPNGPicture::Draw(QPainter& painter, const QRect& rect) {
  if (!HasHeader()) return;
  const QImage shown = DisplayImage();
  if (TransparencyKind() == 2)
    painter.drawImage(rect.topLeft(), shown);
  else
    painter.drawImage(rect, shown);
}

// Chooses the bitmap's format by the buffer's bits. The alpha plane is not carried over; of the
// transparency, only a single transparent colour is handed on.
pictures::TBitmap TPNGPicture::ToBitmap() const {
  const TChunkIHDR& ihdr = GetIHDRChunk();
  const TImageBuffer& image = ihdr.image;
  const int w = image.Width(), h = image.Height();
  pictures::TBitmap bitmap;
  if (image.BufferBitCount() == 24) {
    QImage out(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
      const std::uint8_t* row = image.Row(y);
      std::uint8_t* o = out.scanLine(y);
      for (int x = 0; x < w; ++x) {
        o[x * 3] = gamma[row[x * 3 + 2]];
        o[x * 3 + 1] = gamma[row[x * 3 + 1]];
        o[x * 3 + 2] = gamma[row[x * 3]];
      }
    }
    bitmap = pictures::TBitmap(out);
  } else if (image.BufferBitCount() == 1) {
    QImage out(w, h, QImage::Format_Mono);
    out.setColorTable(ShownPalette().mid(0, 2));
    // Both sides pack eight pixels to a byte, so whole bytes are copied: a width of 10 takes (10 +
    // 7) / 8 = 2.
    for (int y = 0; y < h; ++y) std::memcpy(out.scanLine(y), image.Row(y), std::size_t(w + 7) / 8);
    bitmap = pictures::TBitmap(out);
  } else {
    // 16 colour-table entries make a 4-bit bitmap, 256 an 8-bit one.
    QImage out(w, h, QImage::Format_Indexed8);
    out.setColorTable(ShownPalette().mid(0, 1 << image.BufferBitCount()));
    UnpackIndexes(image, out);
    bitmap = pictures::TBitmap(out);
  }
  if (TransparencyKind() == 1) {
    bitmap.transparent = true;
    // The pixels above are in shown colours, not raw ones, so the transparent colour is passed
    // through Shown too.
    bitmap.transparentColor = Shown(GetTransparentRGB());
  }
  return bitmap;
}

}  // namespace png
