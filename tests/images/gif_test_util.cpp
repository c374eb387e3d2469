/*
 * Builds GIF files as byte strings that a test joins in file order: header, global table,
 * extensions, image blocks and a ";" trailer that the test adds itself. The pieces do not check
 * each other, so packed bytes, table lengths and code sizes must agree, unless a test wants a
 * broken file. Both LZW writers pack codes from the low bit up and pass the bytes through
 * SubBlocks. The remaining helpers run our reader and writer in memory and unpack decoded pixels.
 */
#include "tests/images/gif_test_util.h"

#include <QBuffer>
#include <algorithm>

namespace giftest {

// Low byte first: 300 gives 2C 01. Bits above the sixteenth are dropped.
QByteArray Le16(int v) {
  return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char((v >> 8) & 0xFF));
}

QByteArray Header(int width, int height, int packed, const char* signature) {
  return QByteArray(signature) + Le16(width) + Le16(height) + char(packed) + char(0) + char(0);
}

QByteArray ColorTable(const std::vector<QRgb>& colors) {
  QByteArray out;
  for (QRgb c : colors) out += QByteArray(1, char(qRed(c))) + char(qGreen(c)) + char(qBlue(c));
  return out;
}

QByteArray ImageBlock(int left, int top, int width, int height, int packed,
                      const QByteArray& data) {
  return QByteArray(1, ',') + Le16(left) + Le16(top) + Le16(width) + Le16(height) + char(packed) +
         data;
}

QByteArray GraphicControl(int packed, int delay, int transparentIndex) {
  return QByteArray("\x21\xF9\x04", 3) + char(packed) + Le16(delay) + char(transparentIndex) +
         char(0);
}

QByteArray Comment(const QByteArray& text) { return QByteArray("\x21\xFE", 2) + SubBlocks(text); }

QByteArray LoopBlock(int count) {
  return QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16) + Le16(count) + char(0);
}

// 300 bytes become blocks of 255 and 45; empty data gives just the terminator.
QByteArray SubBlocks(const QByteArray& data) {
  QByteArray out;
  for (qsizetype at = 0; at < data.size(); at += 255) {
    const QByteArray part = data.mid(at, 255);
    out += char(part.size()) + part;
  }
  return out + char(0);
}

QByteArray LiteralLzw(const std::vector<std::uint8_t>& pixels, int codeSize) {
  const int clear = 1 << codeSize;
  QByteArray bytes;
  std::uint32_t buffer = 0;
  int bits = 0, width = codeSize + 1, next = clear + 2, sinceClear = 0;
  auto put = [&](int code) {
    buffer |= std::uint32_t(code) << bits;
    for (bits += width; bits >= 8; bits -= 8, buffer >>= 8) bytes += char(buffer & 0xFF);
  };
  put(clear);
  for (std::uint8_t p : pixels) {
    put(p);
    if (++sinceClear < 2) continue;
    // The decoder adds an entry for each code but the first after a clear, and the width must grow
    // with its table. At code size 2, next goes from 6 to 8 by the third pixel, so the fourth
    // takes 4 bits.
    if (++next == 1 << width && width < 12) ++width;
    if (next >= 4094) {
      // The clear code goes out before the 4096 entries run out, still in the old width.
      put(clear);
      width = codeSize + 1;
      next = clear + 2;
      sinceClear = 0;
    }
  }
  put(clear + 1);
  if (bits > 0) bytes += char(buffer & 0xFF);
  return QByteArray(1, char(codeSize)) + SubBlocks(bytes);
}

QByteArray RunLzw(int bytes, int codeSize) {
  const int clear = 1 << codeSize;
  QByteArray coded;
  std::uint32_t buffer = 0;
  int bits = 0, width = codeSize + 1, next = clear + 2;
  auto put = [&](int code) {
    buffer |= std::uint32_t(code) << bits;
    for (bits += width; bits >= 8; bits -= 8, buffer >>= 8) coded += char(buffer & 0xFF);
  };
  put(clear);
  put(0);
  // Sub-block lengths and the terminator take a byte in 255.
  while (coded.size() + coded.size() / 255 + 8 < bytes) {
    // A code equal to next is not in the decoder's table yet and means the previous string plus
    // its first pixel. When the table is full, 4095 repeats; at code size 2 it stands for 4091
    // pixels.
    put(std::min(next, 4095));
    if (next < 4096 && ++next == 1 << width && width < 12) ++width;
  }
  put(clear + 1);
  if (bits > 0) coded += char(buffer & 0xFF);
  return QByteArray(1, char(codeSize)) + SubBlocks(coded);
}

std::unique_ptr<gif::TGIFImage> Read(const QByteArray& file, bool decodeFirst) {
  auto picture = std::make_unique<gif::TGIFImage>();
  picture->ReadGIF(file, decodeFirst);
  return picture;
}

QByteArray Write(gif::TGIFImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.WriteGIF(buffer, false);
  return bytes;
}

std::vector<std::uint8_t> Indexes(const QImage& image) {
  std::vector<std::uint8_t> out;
  for (int y = 0; y < image.height(); ++y) {
    const std::uint8_t* row = image.constScanLine(y);
    // One-bit rows hold the leftmost pixel in the highest bit: x = 10 is bit 5 of byte 1.
    for (int x = 0; x < image.width(); ++x)
      out.push_back(image.depth() == 1 ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x]);
  }
  return out;
}

std::vector<std::uint8_t> Indexes(gif::TGIFFrame& frame) {
  return Indexes(frame.FrameBitmap().Image());
}

}  // namespace giftest
