#pragma once
// Helpers of the PNG tests: reading and writing pictures in memory, our samples in libpng's
// layout, and hand-made chunk streams.
#include <QByteArray>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "images/png/pngpicture.h"

namespace pngtest {

std::unique_ptr<png::TPNGPicture> ReadPicture(const QByteArray& file);
QByteArray WritePicture(png::TPNGPicture& picture);

// One byte per sample as libpng gives them with packing and 16 bits stripped.
std::vector<std::vector<std::uint8_t>> OurSamples(png::TPNGPicture& picture);

// A chunk frame with a correct CRC (or the given one).
QByteArray Chunk(const std::string& type, const QByteArray& data);
QByteArray ChunkWithCrc(const std::string& type, const QByteArray& data, std::uint32_t crc);
QByteArray Signature();
QByteArray Ihdr(std::uint32_t width, std::uint32_t height, int depth, int colorType,
                int interlace = 0);
QByteArray Be32(std::uint32_t v);
// zlib data of the bytes.
QByteArray Deflate(const QByteArray& raw);
// An 8-bit grey file of the given size with zero samples; its image data holds `dataRows` rows
// (all of them when -1), so that fewer make a damaged file.
QByteArray GreyFile(int width, int height, int dataRows = -1);
// Raw rows of an 8-bit grey image (each a filter byte 0 and varied samples), ready to deflate.
QByteArray GreyRows(int width, int height);

}  // namespace pngtest
