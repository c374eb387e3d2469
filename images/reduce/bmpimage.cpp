/*
 * Builds an uncompressed palette bitmap file as one byte array: headers, a full palette, then the
 * pixel rows from last to first. Header numbers go out byte by byte, low byte first, so the result
 * does not depend on the machine's byte order.
 */
#include "images/reduce/bmpimage.h"

#include <cstdint>

namespace reduce {

namespace {

void Put16(QByteArray& out, int v) {
  out.append(char(v & 0xFF));
  out.append(char((v >> 8) & 0xFF));
}

void Put32(QByteArray& out, std::uint32_t v) {
  Put16(out, int(v & 0xFFFF));
  Put16(out, int(v >> 16));
}

}  // namespace

QByteArray IndexedBmpFile(const QImage& image, int bits, int importantColors) {
  const int w = image.width(), h = image.height();
  const int colors = 1 << bits;
  // Rows are padded to whole 32-bit words: 10 pixels of 4 bits are 40 bits, (40 + 31) / 32 = 2
  // words, so 8 bytes.
  const std::uint32_t rowBytes = (std::uint32_t(w) * std::uint32_t(bits) + 31) / 32 * 4;
  const std::uint32_t offset = 14 + 40 + 4 * std::uint32_t(colors);
  const std::uint32_t imageSize = rowBytes * std::uint32_t(h);
  QByteArray out;
  out.reserve(qsizetype(offset + imageSize));
  out.append("BM", 2);
  Put32(out, offset + imageSize);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, std::uint32_t(w));
  Put32(out, std::uint32_t(h));
  Put16(out, 1);
  Put16(out, bits);
  Put32(out, 0);
  Put32(out, imageSize);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, std::uint32_t(importantColors));
  const QVector<QRgb> table = image.colorTable();
  for (int i = 0; i < colors; ++i) {
    // A shorter table is filled up with black, since the offset written above counts 2^bits
    // entries.
    const QRgb c = i < table.size() ? table[i] : 0;
    out.append(char(qBlue(c)));
    out.append(char(qGreen(c)));
    out.append(char(qRed(c)));
    out.append('\0');
  }
  QByteArray row(qsizetype(rowBytes), '\0');
  for (int y = h - 1; y >= 0; --y) {
    const std::uint8_t* in = image.constScanLine(y);
    row.fill('\0');
    if (bits == 1) {
      std::copy(in, in + (w + 7) / 8, row.begin());
    } else if (bits == 4) {
      // The left pixel of a pair takes the high half of the byte; the OR relies on the row having
      // been cleared.
      for (int x = 0; x < w; ++x) row[x / 2] = char(row[x / 2] | (in[x] & 15) << (x % 2 ? 0 : 4));
    } else {
      std::copy(in, in + w, row.begin());
    }
    out.append(row);
  }
  return out;
}

}  // namespace reduce
