#include "images/png/rowconvert.h"

#include <cstring>

#include "images/png/rowgeometry.h"

namespace png {

namespace {

// Bytes per sample in a PNG row of 8- or 16-bit samples.
int SampleBytes(const PngHeaderValues& header) { return header.bitDepth == 16 ? 2 : 1; }

// 2-bit grey samples are kept as 4-bit levels of the 16-level ramp: sample s is level 5 s.
int PackedScale(const PngHeaderValues& header) {
  return header.bitDepth == 2 && header.colorType == 0 ? 5 : 1;
}

void StorePacked(const PngHeaderValues& header, TImageBuffer& image, int y, const RowSpan& span,
                 const std::uint8_t* png) {
  const int depth = header.bitDepth;
  const int bits = image.BufferBitCount();
  std::uint8_t* out = image.Row(y);
  if (span.step == 1 && depth == bits) {
    std::memcpy(out, png, (std::size_t(span.pixels) * depth + 7) / 8);
    return;
  }
  const int scale = PackedScale(header);
  for (std::uint32_t k = 0, x = span.start; k < span.pixels; ++k, x += span.step)
    SetPacked(out, x, bits, GetPacked(png, k, depth) * scale);
}

void LoadPacked(const PngHeaderValues& header, const TImageBuffer& image, int y,
                const RowSpan& span, std::uint8_t* png) {
  const int depth = header.bitDepth;
  const int bits = image.BufferBitCount();
  const std::uint8_t* in = image.Row(y);
  const std::size_t bytes = (std::size_t(span.pixels) * depth + 7) / 8;
  if (span.step == 1 && depth == bits) {
    std::memcpy(png, in, bytes);
    return;
  }
  std::memset(png, 0, bytes);
  const int scale = PackedScale(header);
  for (std::uint32_t k = 0, x = span.start; k < span.pixels; ++k, x += span.step)
    SetPacked(png, k, depth, GetPacked(in, x, bits) / scale);
}

// A row of 8-bit RGB (or RGBA) samples into blue, green, red (and the alpha plane), a pixel a
// word: the word read holds the next pixel's first byte or the alpha (PNG rows carry padding), and
// the word written reaches into the next pixel, which overwrites it; the last pixel is written
// byte by byte.
template <bool Alpha>
void StoreRgbRow(std::uint8_t* out, std::uint8_t* alpha, std::uint32_t pixels,
                 const std::uint8_t* p) {
  if (pixels == 0) return;
  constexpr int kPixelBytes = Alpha ? 4 : 3;
  for (std::uint32_t k = 0; k + 1 < pixels; ++k, p += kPixelBytes, out += 3) {
    std::uint32_t word;
    std::memcpy(&word, p, 4);
    if constexpr (Alpha) alpha[k] = std::uint8_t(word >> 24);
    word = __builtin_bswap32(word) >> 8;
    std::memcpy(out, &word, 4);
  }
  out[0] = p[2];
  out[1] = p[1];
  out[2] = p[0];
  if constexpr (Alpha) alpha[pixels - 1] = p[3];
}

// RGB or RGBA samples of S bytes into blue, green, red (and the alpha plane).
template <int S, bool Alpha>
void StoreColor(std::uint8_t* out, std::uint8_t* alpha, const RowSpan& span,
                const std::uint8_t* p) {
  if constexpr (S == 1) {
    if (span.step == 1)
      return StoreRgbRow<Alpha>(out + std::size_t(span.start) * 3, alpha + span.start, span.pixels,
                                p);
  }
  for (std::uint32_t k = 0, x = span.start; k < span.pixels; ++k, x += span.step) {
    std::uint8_t* o = out + std::size_t(x) * 3;
    o[0] = p[2 * S];
    o[1] = p[S];
    o[2] = p[0];
    if constexpr (Alpha) {
      alpha[x] = p[3 * S];
      p += 4 * S;
    } else {
      p += 3 * S;
    }
  }
}

}  // namespace

void StoreRow(const PngHeaderValues& header, TImageBuffer& image, int y, const RowSpan& span,
              const std::uint8_t* png) {
  if (header.bitDepth < 8) return StorePacked(header, image, y, span, png);
  const int s = SampleBytes(header);
  const int pixelBytes = s * ChannelCount(header.colorType);
  std::uint8_t* out = image.Row(y);
  std::uint8_t* alpha = image.HasAlpha() ? image.AlphaRow(y) : nullptr;
  const std::uint8_t* p = png;
  std::uint32_t x = span.start;
  if (s == 1 && span.step == 1 && (header.colorType == 0 || header.colorType == 3)) {
    std::memcpy(out, png, span.pixels);
    return;
  }
  switch (header.colorType) {
    case 0:
    case 3:
      for (std::uint32_t k = 0; k < span.pixels; ++k, x += span.step, p += pixelBytes)
        out[x] = p[0];
      break;
    case 4:
      for (std::uint32_t k = 0; k < span.pixels; ++k, x += span.step, p += pixelBytes) {
        out[x] = p[0];
        alpha[x] = p[s];
      }
      break;
    case 2:
      if (s == 1) return StoreColor<1, false>(out, alpha, span, png);
      return StoreColor<2, false>(out, alpha, span, png);
    case 6:
      if (s == 1) return StoreColor<1, true>(out, alpha, span, png);
      return StoreColor<2, true>(out, alpha, span, png);
    default:
      break;
  }
}

void LoadRow(const PngHeaderValues& header, const TImageBuffer& image, int y, const RowSpan& span,
             std::uint8_t* png) {
  if (header.bitDepth < 8) return LoadPacked(header, image, y, span, png);
  const int s = SampleBytes(header);
  const std::uint8_t* in = image.Row(y);
  const std::uint8_t* alpha = image.HasAlpha() ? image.AlphaRow(y) : nullptr;
  if (s == 1 && span.step == 1 && (header.colorType == 0 || header.colorType == 3)) {
    std::memcpy(png, in, span.pixels);
    return;
  }
  const int channels = ChannelCount(header.colorType);
  std::uint8_t* p = png;
  std::uint32_t x = span.start;
  for (std::uint32_t k = 0; k < span.pixels; ++k, x += span.step) {
    std::uint8_t v[4];
    if (header.colorType == 2 || header.colorType == 6) {
      const std::uint8_t* i = in + std::size_t(x) * 3;
      v[0] = i[2];
      v[1] = i[1];
      v[2] = i[0];
      v[3] = alpha ? alpha[x] : 255;
    } else {
      v[0] = in[x];
      v[1] = alpha ? alpha[x] : 255;
    }
    for (int c = 0; c < channels; ++c) {
      *p++ = v[c];
      if (s == 2) *p++ = v[c];
    }
  }
}

}  // namespace png
