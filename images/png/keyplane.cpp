/*
 * Compares 16-bit samples with the transparent colour on the way in and restores them on the way
 * out. Marks go into the image's key plane, which must have been added before MarkKeyPixels runs;
 * IsKeyPixel prefers that plane, and WriteKeyPixels relies on its answer.
 */
#include "images/png/keyplane.h"

#include "images/png/streamio.h"

namespace png {

namespace {

int Channels(const PngHeaderValues& header) { return header.colorType == 2 ? 3 : 1; }

// Whether the 16-bit samples of a pixel equal the key.
bool EqualsKey(const std::uint8_t* samples, int channels, const SampleKey& key) {
  for (int c = 0; c < channels; ++c)
    if (GetBE16(samples + 2 * c) != key[std::size_t(c)]) return false;
  return true;
}

}  // namespace

void MarkKeyPixels(const PngHeaderValues& header, TImageBuffer& image, int y, const RowSpan& span,
                   const std::uint8_t* png, const SampleKey& key) {
  const int channels = Channels(header);
  std::uint8_t* marks = image.KeyRow(y);
  // The PNG row holds just the span's pixels side by side, while x strides over the image: start 4
  // and step 8 send them to columns 4, 12, 20.
  for (std::uint32_t k = 0, x = span.start; k < span.pixels;
       ++k, x += span.step, png += 2 * channels)
    marks[x] = EqualsKey(png, channels, key);
}

bool IsKeyPixel(const TImageBuffer& image, int x, int y, const int bufferKey[3]) {
  if (image.HasKeyPlane()) return image.KeyRow(y)[x] != 0;
  const std::uint8_t* row = image.Row(y);
  if (image.BufferBitCount() == 24) {
    const std::uint8_t* p = row + std::size_t(x) * 3;
    // The buffer stores blue first, the key red first.
    return p[2] == bufferKey[0] && p[1] == bufferKey[1] && p[0] == bufferKey[2];
  }
  return GetPacked(row, std::uint32_t(x), image.BufferBitCount()) == bufferKey[0];
}

void WriteKeyPixels(const PngHeaderValues& header, const TImageBuffer& image, int y,
                    const RowSpan& span, std::uint8_t* png, const SampleKey& key) {
  const int channels = Channels(header);
  // High bytes only, as the buffer keeps them: 0x1234 is compared as 0x12 when there is no key
  // plane.
  const int bufferKey[3] = {key[0] >> 8, key[1] >> 8, key[2] >> 8};
  for (std::uint32_t k = 0, x = span.start; k < span.pixels;
       ++k, x += span.step, png += 2 * channels) {
    if (IsKeyPixel(image, int(x), y, bufferKey)) {
      for (int c = 0; c < channels; ++c) PutBE16(png + 2 * c, key[std::size_t(c)]);
    } else if (EqualsKey(png, channels, key)) {
      // Flips the low byte's last bit in the first sample, so 0x1234 becomes 0x1235. One differing
      // sample is enough to keep the pixel from reading as transparent.
      png[1] ^= 1;
    }
  }
}

}  // namespace png
