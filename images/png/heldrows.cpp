/*
 * Estimates from the compressed size how many rows a file can really hold, and lowers the height
 * in its header when it claims more. The file is changed in place, and only on the path that
 * returns Cut.
 */
#include "images/png/heldrows.h"

#include <algorithm>

#include "images/png/crc.h"
#include "images/png/rowgeometry.h"
#include "images/png/streamio.h"

namespace png {

namespace {

// The sum of the IDAT chunks' lengths, as far as the file holds them.
std::uint64_t ImageDataBytes(const QByteArray& file) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.constData());
  const std::uint64_t size = std::uint64_t(file.size());
  std::uint64_t total = 0;
  // The walk starts after the 8-byte signature. Each step adds 12 bytes for length, type and CRC
  // to the data; 64-bit positions keep a huge length from wrapping.
  for (std::uint64_t at = 8; at + 8 <= size;) {
    const std::uint64_t length = GetBE32(bytes + at);
    const std::uint64_t held = std::min(length, size - at - 8);
    if (std::equal(bytes + at + 4, bytes + at + 8, "IDAT")) total += held;
    at += 12 + length;
  }
  return total;
}

}  // namespace

// Deflate gives at most 1032 bytes per byte; the zlib frame adds a few bytes.
std::uint64_t MostInflatedBytes(std::uint64_t compressedBytes) { return compressedBytes * 1033; }

pictures::THeldRows CutToHeldRows(QByteArray& file, std::uint64_t keepPixels) {
  constexpr int kHeight = 20, kDepth = 24, kColorType = 25, kInterlace = 28, kCrc = 29;
  if (file.size() < kCrc + 4 || file.mid(12, 4) != "IHDR") return pictures::THeldRows::All;
  auto* bytes = reinterpret_cast<std::uint8_t*>(file.data());
  const std::uint64_t width = GetBE32(bytes + 16), height = GetBE32(bytes + kHeight);
  if (width * height <= keepPixels) return pictures::THeldRows::All;
  const std::uint64_t bits = std::uint64_t(ChannelCount(bytes[kColorType])) * bytes[kDepth];
  // Each row has a filter byte: 10 pixels of 4 bits take 5 bytes, so 6 here.
  const std::uint64_t rowBytes = (width * bits + 7) / 8 + 1;
  const std::uint64_t held =
      MostInflatedBytes(ImageDataBytes(file)) / std::max<std::uint64_t>(rowBytes, 1);
  if (held >= height) return pictures::THeldRows::All;
  // Adam7 passes are laid out by the full height, so an interlaced file cannot be shortened by its
  // header alone.
  if (held == 0 || bytes[kInterlace] != 0) return pictures::THeldRows::None;
  PutBE32(bytes + kHeight, std::uint32_t(held));
  // The CRC covers the type and the 13 header bytes, so it must follow the new height.
  PutBE32(bytes + kCrc, Crc(bytes + 12, 17));
  return pictures::THeldRows::Cut;
}

}  // namespace png
