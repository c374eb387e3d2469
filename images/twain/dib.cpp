/*
 * Reads and writes header fields of a packed DIB directly in its bytes. The accessors choose their
 * offsets by the header size, since a 12-byte core header holds 16-bit dimensions where the longer
 * one holds 32-bit ones; any other size is read as the longer layout.
 */
#include "images/twain/dib.h"

namespace twain {

void TWAIN_FreeDib(HDIB dib) { delete dib; }

uint32_t ReadU32(const QByteArray& bytes, qsizetype offset) {
  if (offset < 0 || offset + 4 > bytes.size()) return 0;
  auto b = [&](int i) { return uint32_t(uint8_t(bytes[offset + i])); };
  return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

uint16_t ReadU16(const QByteArray& bytes, qsizetype offset) {
  if (offset < 0 || offset + 2 > bytes.size()) return 0;
  return uint16_t(uint8_t(bytes[offset]) | uint8_t(bytes[offset + 1]) << 8);
}

// Unlike the reads, the writes check no range: all four bytes must already exist.
void WriteU32(QByteArray& bytes, qsizetype offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = char(value >> (8 * i));
}

void WriteU16(QByteArray& bytes, qsizetype offset, uint16_t value) {
  bytes[offset] = char(value);
  bytes[offset + 1] = char(value >> 8);
}

static bool IsCore(HDIB dib) { return ReadU32(dib->bytes, 0) == kCoreHeaderSize; }

int TWAIN_DibBitsPerPixel(HDIB dib) {
  if (!dib) return 0;
  return ReadU16(dib->bytes, IsCore(dib) ? 10 : 14);
}

int TWAIN_DibPixelWidth(HDIB dib) {
  if (!dib) return 0;
  return IsCore(dib) ? ReadU16(dib->bytes, 4) : int32_t(ReadU32(dib->bytes, 4));
}

int TWAIN_DibPixelHeight(HDIB dib) {
  if (!dib) return 0;
  return IsCore(dib) ? ReadU16(dib->bytes, 6) : int32_t(ReadU32(dib->bytes, 8));
}

// A core header has no count field, so there the depth alone decides. A stored 0 means the full
// table: 8 bits give 256 entries, 24 bits none.
int TWAIN_DibPaletteSize(HDIB dib) {
  if (!dib) return 0;
  const int bits = TWAIN_DibBitsPerPixel(dib);
  uint32_t entries = 0;
  if (!IsCore(dib)) entries = ReadU32(dib->bytes, 32);
  if (entries == 0) entries = bits < 9 ? 1u << bits : 0;
  return entries > 256 ? 0 : int(entries);
}

}  // namespace twain
