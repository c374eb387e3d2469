/*
 * Turns the colour type, depth and size of a header into an in-memory buffer and fills, copies or
 * widens it. Allocate comes first: it sets the geometry that the row accessors and the other
 * methods compute with, and it drops whatever the buffer held. The size limits derive from one
 * variable shared by every buffer, read anew at each Allocate.
 */
#include "images/png/imagebuffer.h"

#include <cmath>
#include <cstring>

#include "images/png/pngerrors.h"

namespace png {

namespace {
std::size_t bufferLimit = std::size_t(1) << 30;
}

std::size_t ImageBufferLimit() { return bufferLimit; }
void SetImageBufferLimit(std::size_t bytes) { bufferLimit = bytes; }
std::uint64_t ImagePixelLimit() { return bufferLimit / 4; }

bool IsStandardPair(int colorType, int bitDepth) {
  switch (colorType) {
    case 0:
      return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
    case 3:
      return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    case 2:
    case 4:
    case 6:
      return bitDepth == 8 || bitDepth == 16;
    default:
      return false;
  }
}

// The buffer can differ from the file's depth: 2-bit samples take 4 bits and 16-bit ones 8. Colour
// type 6 gives 24, as its alpha lies in a separate plane.
int BufferBits(int colorType, int bitDepth) {
  if (!IsStandardPair(colorType, bitDepth)) return 0;
  switch (colorType) {
    case 0:
    case 3:
      return bitDepth == 2 ? 4 : bitDepth == 16 ? 8 : bitDepth;
    case 4:
      return 8;
    default:
      return 24;
  }
}

void TImageBuffer::Allocate(const PngHeaderValues& header) {
  Release();
  const int bits = BufferBits(header.colorType, header.bitDepth);
  if (bits == 0 || header.width == 0 || header.height == 0)
    RaisePNGError<EPngInvalidIHDR>(msg::kInvalidIHDR);
  // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
  // words, so 16 bytes.
  const std::uint64_t rowBytes = (std::uint64_t(bits) * header.width + 31) / 32 * 4;
  const bool alpha = header.colorType == 4 || header.colorType == 6;
  const std::uint64_t total =
      rowBytes * header.height + (alpha ? std::uint64_t(header.width) * header.height : 0);
  if (total > bufferLimit) RaisePNGError<EPNGOutMemory>(msg::kOutOfResources);
  // A separate test, since a 1-bit image can fit the byte limit with far more pixels than this
  // allows: 2^30 / 4 = 268435456 by default.
  if (std::uint64_t(header.width) * header.height > ImagePixelLimit())
    RaisePNGError<EPNGSizeExceeds>(msg::kSizeExceeds);
  width_ = int(header.width);
  height_ = int(header.height);
  bufferBits_ = bits;
  bytesPerRow_ = int(rowBytes);
  hasPalette_ = bits <= 8;
  palette.fill(qRgb(0, 0, 0));
  pixels_ = ZeroedBytes(rowBytes * header.height);
  if (alpha) alpha_ = ZeroedBytes(std::size_t(width_) * height_);
  if (header.colorType == 0 || header.colorType == 4) SetupGreyRamp(bits);
}

void TImageBuffer::Release() {
  width_ = height_ = bufferBits_ = bytesPerRow_ = 0;
  hasPalette_ = false;
  pixels_ = {};
  alpha_ = {};
  key_ = {};
}

void TImageBuffer::AddAlphaPlane() {
  alpha_ = ZeroedBytes(std::size_t(width_) * height_);
  std::memset(alpha_.data(), 255, alpha_.size());
}

void TImageBuffer::SetupGreyRamp(int bits) {
  const int n = 1 << bits;
  for (int i = 0; i < n; ++i) {
    // Spreads the levels over 0 to 255: with 4 bits, entry 5 becomes 5 * 255 / 15 = 85. With 8
    // bits each entry equals its index.
    const int level = int(std::lround(i * 255.0 / (n - 1)));
    palette[i] = qRgb(level, level, level);
  }
}

// Width, height and row size stay as they are, so a source of another geometry would leave Row
// computing wrong offsets.
void TImageBuffer::CopyFrom(const TImageBuffer& source) {
  pixels_ = source.pixels_;
  alpha_ = source.alpha_;
  key_ = source.key_;
  palette = source.palette;
}

void TImageBuffer::WidenGreyTo8Bits(const PngHeaderValues& header) {
  // The copy must precede Allocate, which releases the pixels and overwrites the palette read
  // below.
  const TImageBuffer old = *this;
  PngHeaderValues wide = header;
  wide.bitDepth = 8;
  Allocate(wide);
  const int bits = old.bufferBits_;
  const int perByte = 8 / bits;
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* in = old.Row(y);
    std::uint8_t* out = Row(y);
    for (int x = 0; x < width_; ++x) {
      // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0.
      const int shift = 8 - bits * (x % perByte + 1);
      out[x] = std::uint8_t(qRed(old.palette[(in[x / perByte] >> shift) & ((1 << bits) - 1)]));
    }
  }
}

}  // namespace png
