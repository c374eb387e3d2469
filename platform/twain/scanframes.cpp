/*
 * Converts raw scanner frames into a bitmap in memory: a 40-byte header, a palette for grey, then
 * rows padded to four bytes and stored bottom row first. DibOfFrames checks the frames and passes
 * them to Gray or Colour. Both index the data without bounds checks of their own, so they must run
 * only after those checks.
 */
#include "platform/twain/scanframes.h"

#include <QtEndian>
#include <algorithm>

namespace twain {

namespace {

void Put32(QByteArray& bytes, int offset, uint32_t value) {
  qToLittleEndian(value, bytes.data() + offset);
}

// Counts whole lines only: 1050 bytes at 100 per line give 10. The test for zero avoids a division
// by zero, as Fits also calls this on unchecked frames.
int Lines(const TScanFrame& frame) {
  return frame.bytesPerLine > 0 ? int(frame.data.size() / frame.bytesPerLine) : 0;
}

// Sample `index` of a line as 8 bits.
uint8_t Sample(const char* line, int index, int depth) {
  // The high byte is kept, so 0x12AB becomes 0x12.
  if (depth == 16) return uint8_t(qFromUnaligned<uint16_t>(line + 2 * index) >> 8);
  return uint8_t(line[index]);
}

QByteArray Header(int width, int height, int bits, int colours) {
  // Rows are rounded up to 32 bits: 10 pixels of 24 bits are 240 bits, so 32 bytes instead of 30.
  // Gray and Colour repeat this formula and must agree with it.
  const int stride = (width * bits + 31) / 32 * 4;
  QByteArray dib(40 + 4 * colours + stride * height, '\0');
  Put32(dib, 0, 40);
  Put32(dib, 4, uint32_t(width));
  Put32(dib, 8, uint32_t(height));
  dib[12] = 1;
  dib[14] = char(bits);
  Put32(dib, 20, uint32_t(stride * height));
  Put32(dib, 32, uint32_t(colours));
  for (int i = 0; i < colours; ++i) {
    // With two colours, index 0 is white and 1 is black; with 256, the index is the grey level
    // itself.
    const char level = char(colours == 2 ? 255 * (1 - i) : i);
    dib[40 + 4 * i] = dib[40 + 4 * i + 1] = dib[40 + 4 * i + 2] = level;
  }
  return dib;
}

char* Row(QByteArray& dib, int colours, int stride, int height, int y) {
  return dib.data() + 40 + 4 * colours + stride * (height - 1 - y);
}

QByteArray Gray(const TScanFrame& f) {
  const int height = Lines(f);
  const int bits = f.depth == 1 ? 1 : 8;
  const int colours = bits == 1 ? 2 : 256;
  QByteArray dib = Header(f.pixelsPerLine, height, bits, colours);
  const int stride = (f.pixelsPerLine * bits + 31) / 32 * 4;
  for (int y = 0; y < height; ++y) {
    const char* line = f.data.constData() + qsizetype(y) * f.bytesPerLine;
    char* row = Row(dib, colours, stride, height, y);
    if (bits == 1) {
      const int full = f.pixelsPerLine / 8, rest = f.pixelsPerLine % 8;
      std::copy(line, line + full, row);
      // Clears the unused low bits of the last byte: for 3 remaining pixels 0xFF00 >> 3 is 0x1FE0,
      // whose low byte 0xE0 keeps the top three bits.
      if (rest) row[full] = char(line[full] & (0xFF00 >> rest));
    } else {
      for (int x = 0; x < f.pixelsPerLine; ++x) row[x] = char(Sample(line, x, f.depth));
    }
  }
  return dib;
}

// Colour from one RGB frame or three single-colour frames.
QByteArray Colour(const std::vector<TScanFrame>& frames) {
  const TScanFrame& first = frames.front();
  int height = Lines(first);
  // The shortest pass sets the height, so passes of 100, 98 and 100 lines give 98 and no pass is
  // read beyond its end.
  for (const TScanFrame& f : frames) height = std::min(height, Lines(f));
  QByteArray dib = Header(first.pixelsPerLine, height, 24, 0);
  const int stride = (first.pixelsPerLine * 24 + 31) / 32 * 4;
  for (const TScanFrame& f : frames) {
    for (int y = 0; y < height; ++y) {
      const char* line = f.data.constData() + qsizetype(y) * f.bytesPerLine;
      char* row = Row(dib, 0, stride, height, y);
      for (int x = 0; x < first.pixelsPerLine; ++x) {
        if (f.kind == TFrameKind::Rgb) {
          // Samples come as red, green, blue, while the bitmap stores blue first, hence the
          // reversed index.
          for (int c = 0; c < 3; ++c) row[3 * x + 2 - c] = char(Sample(line, 3 * x + c, f.depth));
        } else {
          const int c = f.kind == TFrameKind::Red ? 2 : f.kind == TFrameKind::Green ? 1 : 0;
          row[3 * x + c] = char(Sample(line, x, f.depth));
        }
      }
    }
  }
  return dib;
}

bool Fits(const TScanFrame& f) {
  const int samples = f.kind == TFrameKind::Rgb ? 3 : 1;
  // Rounded up to whole bytes: 10 one-bit pixels need (10 + 7) / 8 = 2. The 64-bit product cannot
  // overflow for large widths.
  const qint64 needed = (qint64(f.pixelsPerLine) * samples * f.depth + 7) / 8;
  return f.pixelsPerLine > 0 && f.bytesPerLine >= needed &&
         (f.depth == 1 || f.depth == 8 || f.depth == 16) &&
         !(f.depth == 1 && f.kind != TFrameKind::Gray) && Lines(f) > 0;
}

}  // namespace

QByteArray DibOfFrames(const std::vector<TScanFrame>& frames) {
  if (frames.empty() || !std::all_of(frames.begin(), frames.end(), Fits)) return {};
  if (frames.front().kind == TFrameKind::Gray) return Gray(frames.front());
  // Colour applies the first frame's width to every frame, so a narrower one would be read past
  // its line.
  for (const TScanFrame& f : frames)
    if (f.pixelsPerLine != frames.front().pixelsPerLine) return {};
  return Colour(frames);
}

}  // namespace twain
