/*
 * Builds PNG files in memory, piece by piece, and passes them through the picture class for the
 * tests. A file is a signature followed by chunks, and its image data is raw rows, each led by a
 * filter byte, run through Deflate. Chunk computes the right CRC and leaves the layout to
 * ChunkWithCrc, which tests call directly to store a wrong one. OurSamples turns the picture's own
 * buffer back into the file's sample order so that it can be compared with libpng's rows.
 */
#include "tests/images/png_test_util.h"

#include <zlib.h>

#include <QBuffer>

#include "images/png/chunkihdr.h"
#include "images/png/crc.h"
#include "images/png/rowconvert.h"

namespace pngtest {

// Exceptions from ReadPNG pass through to the caller. The buffer is gone on return, so the picture
// must not need it afterwards.
std::unique_ptr<png::TPNGPicture> ReadPicture(const QByteArray& file) {
  auto picture = std::make_unique<png::TPNGPicture>();
  QByteArray copy = file;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  picture->ReadPNG(buffer);
  return picture;
}

QByteArray WritePicture(png::TPNGPicture& picture) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  picture.WritePNG(buffer);
  return out;
}

std::vector<std::vector<std::uint8_t>> OurSamples(png::TPNGPicture& picture) {
  const png::TChunkIHDR& ihdr = picture.GetIHDRChunk();
  const png::PngHeaderValues& h = ihdr.header;
  const png::TImageBuffer& image = ihdr.image;
  std::vector<std::vector<std::uint8_t>> rows;
  for (int y = 0; y < image.Height(); ++y) {
    std::vector<std::uint8_t> row;
    const std::uint8_t* in = image.Row(y);
    for (int x = 0; x < image.Width(); ++x) {
      // The buffer holds blue, green, red, while PNG order is red, green, blue, so the bytes are
      // swapped back.
      if (image.BufferBitCount() == 24) {
        row.insert(row.end(), {in[x * 3 + 2], in[x * 3 + 1], in[x * 3]});
      } else {
        const int v = png::GetPacked(in, std::uint32_t(x), image.BufferBitCount());
        // Two-bit grey is held in wider pixels, scaled by 5 to 0, 5, 10 and 15, so a stored 10
        // goes back to sample 2.
        row.push_back(std::uint8_t(h.colorType == 0 && h.bitDepth == 2 ? v / 5 : v));
      }
      if (image.HasAlpha()) row.push_back(image.AlphaRow(y)[x]);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

QByteArray Be32(std::uint32_t v) {
  QByteArray b(4, 0);
  // The highest byte goes first, as PNG requires: 0x01020304 becomes 01 02 03 04.
  for (int i = 0; i < 4; ++i) b[i] = char(v >> (24 - 8 * i));
  return b;
}

// The length field counts the data alone, without type and CRC. The CRC is written as given, right
// or wrong.
QByteArray ChunkWithCrc(const std::string& type, const QByteArray& data, std::uint32_t crc) {
  return Be32(std::uint32_t(data.size())) + QByteArray(type.c_str(), 4) + data + Be32(crc);
}

QByteArray Chunk(const std::string& type, const QByteArray& data) {
  // The CRC covers the type and the data but not the length.
  const QByteArray body = QByteArray(type.c_str(), 4) + data;
  return ChunkWithCrc(
      type, data,
      png::Crc(reinterpret_cast<const std::uint8_t*>(body.constData()), std::size_t(body.size())));
}

QByteArray Signature() { return QByteArray("\x89PNG\r\n\x1a\n", 8); }

QByteArray Ihdr(std::uint32_t width, std::uint32_t height, int depth, int colorType,
                int interlace) {
  QByteArray data = Be32(width) + Be32(height);
  data.append(char(depth))
      .append(char(colorType))
      .append('\0')
      .append('\0')
      .append(char(interlace));
  return Chunk("IHDR", data);
}

QByteArray Deflate(const QByteArray& raw) {
  // compressBound gives the worst case. compress then sets size to the bytes really written, and
  // the rest is cut off.
  uLongf size = compressBound(uLong(raw.size()));
  QByteArray out(qsizetype(size), 0);
  compress(reinterpret_cast<Bytef*>(out.data()), &size,
           reinterpret_cast<const Bytef*>(raw.constData()), uLong(raw.size()));
  out.resize(qsizetype(size));
  return out;
}

QByteArray GreyFile(int width, int height, int dataRows) {
  // A negative dataRows means all rows, and a smaller count than height makes image data that ends
  // early. A 50 by 50 image takes 51 * 50 = 2550 zero bytes.
  const QByteArray raw(qsizetype(width + 1) * (dataRows < 0 ? height : dataRows), 0);
  return Signature() + Ihdr(std::uint32_t(width), std::uint32_t(height), 8, 0) +
         Chunk("IDAT", Deflate(raw)) + Chunk("IEND", {});
}

QByteArray GreyRows(int width, int height) {
  QByteArray raw;
  for (int y = 0; y < height; ++y) {
    raw += char(0);
    // Neighbouring pixels and rows differ: x 2, y 1 gives 35. Values wrap at 256, so x 16 repeats
    // x 0.
    for (int x = 0; x < width; ++x) raw += char(x * 16 + y * 3);
  }
  return raw;
}

}  // namespace pngtest
