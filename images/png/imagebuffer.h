#pragma once
// The pixels of a PNG image in memory: bottom-up rows of 1, 4, 8 or 24 (blue, green, red) bits
// per pixel, a 256-entry palette, for colour types 4 and 6 a top-down alpha plane, and for
// 16-bit images with a transparent colour a top-down plane of the pixels that show it.
#include <QtGui/qrgb.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "images/png/zeroedbytes.h"

namespace png {

struct PngHeaderValues {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint8_t bitDepth = 0;
  std::uint8_t colorType = 0;
  std::uint8_t compressionMethod = 0;
  std::uint8_t filterMethod = 0;
  std::uint8_t interlaceMethod = 0;
};

// Bits per pixel the buffer keeps for a colour type and depth (0 when the pair is not standard).
int BufferBits(int colorType, int bitDepth);
bool IsStandardPair(int colorType, int bitDepth);

// The largest image buffer (pixels and alpha plane) that may be allocated; 1 GiB by default.
std::size_t ImageBufferLimit();
void SetImageBufferLimit(std::size_t bytes);
// The most pixels a picture may have: as many as the limit holds at 32 bits each, what showing
// the picture may take.
std::uint64_t ImagePixelLimit();

class TImageBuffer {
 public:
  // Builds a zeroed buffer for the header; EPNGOutMemory above the limit and EPNGSizeExceeds
  // above the pixel limit, before allocating.
  void Allocate(const PngHeaderValues& header);
  void Release();

  bool Allocated() const { return bufferBits_ != 0; }
  int BufferBitCount() const { return bufferBits_; }
  int BytesPerRow() const { return bytesPerRow_; }
  bool HasPalette() const { return hasPalette_; }
  bool HasAlpha() const { return !alpha_.empty(); }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Image row y, 0 = top.
  std::uint8_t* Row(int y) { return pixels_.data() + std::size_t(height_ - 1 - y) * bytesPerRow_; }
  const std::uint8_t* Row(int y) const {
    return pixels_.data() + std::size_t(height_ - 1 - y) * bytesPerRow_;
  }
  std::uint8_t* AlphaRow(int y) { return alpha_.data() + std::size_t(y) * width_; }
  const std::uint8_t* AlphaRow(int y) const { return alpha_.data() + std::size_t(y) * width_; }
  // Adds an alpha plane of width x height bytes, all 255.
  void AddAlphaPlane();
  // 16-bit grey and RGB images with a transparent colour: which pixels equal it at full depth,
  // one byte each (1 for those), since the buffer keeps only the high byte of every sample.
  bool HasKeyPlane() const { return !key_.empty(); }
  void AddKeyPlane() { key_ = ZeroedBytes(std::size_t(width_) * height_); }
  std::uint8_t* KeyRow(int y) { return key_.data() + std::size_t(y) * width_; }
  const std::uint8_t* KeyRow(int y) const { return key_.data() + std::size_t(y) * width_; }

  // Raw palette colours (no gamma); grey images hold a grey ramp.
  std::array<QRgb, 256> palette{};

  // Sets a grey ramp of 2^bits levels into the palette.
  void SetupGreyRamp(int bits);
  // Copies pixels, alpha, key plane and palette from a buffer of the same geometry.
  void CopyFrom(const TImageBuffer& source);
  // Rebuilds a 1-, 2- or 4-bit grey image as 8-bit grey with the same levels.
  void WidenGreyTo8Bits(const PngHeaderValues& header);

 private:
  int width_ = 0;
  int height_ = 0;
  int bufferBits_ = 0;
  int bytesPerRow_ = 0;
  bool hasPalette_ = false;
  ZeroedBytes pixels_;
  ZeroedBytes alpha_;
  ZeroedBytes key_;
};

}  // namespace png
