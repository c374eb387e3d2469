#pragma once
// The transparent colour of 16-bit grey and RGB images at full depth: the image buffer keeps
// only the high byte of each sample, so the pixels that equal the tRNS colour are marked as
// they are read and written back with its exact samples.
#include <array>
#include <cstdint>

#include "images/png/imagebuffer.h"
#include "images/png/rowconvert.h"

namespace png {

// The tRNS samples: grey, or red, green and blue.
using SampleKey = std::array<std::uint16_t, 3>;

// Marks in the key plane which pixels of a 16-bit PNG row equal the key.
void MarkKeyPixels(const PngHeaderValues& header, TImageBuffer& image, int y, const RowSpan& span,
                   const std::uint8_t* png, const SampleKey& key);
// Whether pixel (x, y) shows the transparent colour: by the key plane, else by the buffer's
// bytes against `bufferKey` (the key as the buffer holds it).
bool IsKeyPixel(const TImageBuffer& image, int x, int y, const int bufferKey[3]);
// Gives the key pixels of a 16-bit PNG row, as LoadRow built it, the key's samples, and moves a
// pixel that only came out equal to the key off it in its lowest bit.
void WriteKeyPixels(const PngHeaderValues& header, const TImageBuffer& image, int y,
                    const RowSpan& span, std::uint8_t* png, const SampleKey& key);

}  // namespace png
