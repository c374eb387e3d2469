/*
 * Writes PNG files from fixtures and decodes PNG files with libpng, so that the tests have a
 * result to compare with that does not come from the code under test. Write builds the palette,
 * texts and row pointers and hands them to Encode, while the reading functions share Decode and
 * choose how it widens or strips samples. libpng reports errors by jumping back to a setjmp, so
 * objects with destructors are created before that point, and callbacks reach their state through
 * libpng's io and error pointers. Two further helpers work without libpng: one walks the chunk
 * headers, the other runs pngcheck.
 */
#include "tests/images/libpng_judge.h"

#include <gtest/gtest.h>
#include <png.h>

#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <random>

namespace judge {

namespace {

// The io pointer is the output array that Encode gave to png_set_write_fn.
void AppendToArray(png_structp png, png_bytep data, png_size_t size) {
  static_cast<QByteArray*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A read position in a borrowed array, which must outlive the decoding.
struct Source {
  const QByteArray* file;
  qsizetype at = 0;
};

void ReadFromArray(png_structp png, png_bytep data, png_size_t size) {
  auto* src = static_cast<Source*>(png_get_io_ptr(png));
  // A cut file ends here with an error text instead of a read beyond the array; png_error does not
  // return, so nothing is copied.
  if (src->at + qsizetype(size) > src->file->size()) png_error(png, "read past the end");
  std::memcpy(data, src->file->constData() + src->at, size);
  src->at += qsizetype(size);
}

// libpng requires an error handler not to return. The text is stored first, then the jump lands in
// Decode's setjmp branch, which returns the result with this text in it.
void OnError(png_structp png, png_const_charp text) {
  static_cast<Decoded*>(png_get_error_ptr(png))->error = text;
  png_longjmp(png, 1);
}

// Returning normally lets the decoding go on, so several warnings can gather for one file.
void OnWarning(png_structp png, png_const_charp text) {
  static_cast<Decoded*>(png_get_error_ptr(png))->warnings.push_back(text);
}

int Channels(int colorType) {
  switch (colorType) {
    case 2:
      return 3;
    case 4:
      return 2;
    case 6:
      return 4;
    default:
      return 1;
  }
}

}  // namespace

// Size, colour type, depth and palette count must be set before the call, as they decide the row
// length and the index range. One seed gives the same samples again.
void FillRandom(PngFixture& fixture, unsigned seed) {
  std::mt19937 random(seed);
  // Rounded up to whole bytes: 3 grey pixels of 4 bits are 12 bits, and (12 + 7) / 8 gives 2
  // bytes.
  const std::size_t bytes =
      (std::size_t(fixture.width) * fixture.bitDepth * Channels(fixture.colorType) + 7) / 8;
  const int entries = fixture.colorType == 3 ? fixture.paletteEntries : 0;
  fixture.rows.assign(std::size_t(fixture.height), std::vector<std::uint8_t>(bytes));
  for (auto& row : fixture.rows) {
    for (auto& b : row) b = std::uint8_t(random());
    if (entries) {
      // Palette indexes below the entry count.
      const int perByte = 8 / fixture.bitDepth;
      for (int x = 0; x < fixture.width; ++x) {
        // The leftmost pixel takes the highest bits. At depth 2, pixel 0 gets shift 6 and pixel 3
        // gets shift 0, then pixel 4 starts the next byte.
        const int shift = 8 - fixture.bitDepth * (x % perByte + 1);
        const int mask = ((1 << fixture.bitDepth) - 1) << shift;
        const int index = int(random() % unsigned(entries));
        std::uint8_t& b = row[std::size_t(x / perByte)];
        // Clears this pixel's bits and sets the index, leaving its neighbours in the byte alone.
        // The index must fit the depth, so the entry count may not exceed 2 to that power.
        b = std::uint8_t((b & ~mask) | (index << shift));
      }
    }
  }
}

const Format kStandardFormats[15] = {{0, 1}, {0, 2},  {0, 4},  {0, 8}, {0, 16},
                                     {2, 8}, {2, 16}, {3, 1},  {3, 2}, {3, 4},
                                     {3, 8}, {4, 8},  {4, 16}, {6, 8}, {6, 16}};

PngFixture RandomFixture(int width, int height, int colorType, int bitDepth, unsigned seed,
                         int interlace) {
  PngFixture fixture;
  fixture.width = width;
  fixture.height = height;
  fixture.colorType = colorType;
  fixture.bitDepth = bitDepth;
  fixture.interlace = interlace;
  // Set for other colour types as well, but FillRandom and the palette chunk use it for type 3
  // alone.
  fixture.paletteEntries = 1 << bitDepth;
  FillRandom(fixture, seed);
  return fixture;
}

// libpng's writing; only plain pointers live here, across its error jump.
bool Encode(const PngFixture& s, png_color* palette, png_bytep* rows, png_text* texts,
            png_unknown_chunk* unknown, QByteArray* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Reached a second time, with a nonzero value, when a libpng call below fails. The output array
  // may by then hold part of a file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, AppendToArray, nullptr);
  if (s.compressionBuffer) png_set_compression_buffer_size(png, s.compressionBuffer);
  if (s.filters) png_set_filter(png, 0, s.filters);
  png_set_IHDR(png, info, png_uint_32(s.width), png_uint_32(s.height), s.bitDepth, s.colorType,
               s.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (s.colorType == 3) png_set_PLTE(png, info, palette, s.paletteEntries);
  if (!s.trns.empty()) {
    if (s.colorType == 3) {
      png_set_tRNS(png, info, s.trns.data(), int(s.trns.size()), nullptr);
    } else {
      // For grey and RGB, trns holds 16-bit values, high byte first: 01 02 becomes 0x0102. Grey
      // needs 2 bytes and RGB needs 6.
      png_color_16 c{};
      auto sample = [&](std::size_t i) { return png_uint_16(s.trns[i] << 8 | s.trns[i + 1]); };
      c.gray = sample(0);
      if (s.colorType == 2) {
        c.red = sample(0);
        c.green = sample(2);
        c.blue = sample(4);
      }
      png_set_tRNS(png, info, nullptr, 0, &c);
    }
  }
  if (s.gamma != 0) png_set_gAMA(png, info, s.gamma);
  if (s.text) png_set_text(png, info, texts, 2);
  if (s.time) {
    png_time t{2004, 7, 15, 12, 30, 45};
    png_set_tIME(png, info, &t);
  }
  if (!s.unknown.empty()) {
    // Without this setting libpng would leave chunks it does not know out of the file.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_ALWAYS, nullptr, 0);
    png_set_unknown_chunks(png, info, unknown, int(s.unknown.size()));
    for (int i = 0; i < int(s.unknown.size()); ++i)
      png_set_unknown_chunk_location(png, info, i, PNG_HAVE_PLTE);
  }
  png_write_info(png, info);
  // Takes full picture rows even when interlaced, since png_write_image makes the Adam7 passes
  // itself.
  png_write_image(png, rows);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

QByteArray Write(const PngFixture& s) {
  QByteArray out;
  // The vectors live in this function because a jump out of libpng past their destructors would be
  // undefined behaviour; Encode gets bare pointers.
  std::vector<png_color> palette(std::size_t(std::max(s.paletteEntries, 1)));
  for (std::size_t i = 0; i < palette.size(); ++i)
    palette[i] = {png_byte(i * 37), png_byte(i * 91 + 7), png_byte(i * 13 + 100)};
  std::vector<png_bytep> rows;
  for (const auto& row : s.rows) rows.push_back(const_cast<png_bytep>(row.data()));
  png_text texts[2] = {};
  texts[0].compression = PNG_TEXT_COMPRESSION_NONE;
  texts[0].key = const_cast<char*>("Title");
  texts[0].text = const_cast<char*>("Brindle test");
  texts[1].compression = PNG_TEXT_COMPRESSION_zTXt;
  texts[1].key = const_cast<char*>("Comment");
  texts[1].text = const_cast<char*>("A longer comment, deflated in a zTXt chunk.");
  std::vector<png_unknown_chunk> unknown(s.unknown.size());
  for (std::size_t i = 0; i < s.unknown.size(); ++i) {
    // Copies the four letters and the closing zero, so a type must be exactly four characters
    // long.
    std::memcpy(unknown[i].name, s.unknown[i].type.c_str(), 5);
    unknown[i].data = reinterpret_cast<png_bytep>(const_cast<char*>(s.unknown[i].data.data()));
    unknown[i].size = s.unknown[i].data.size();
    unknown[i].location = PNG_HAVE_PLTE;
  }

  const bool written = Encode(s, palette.data(), rows.data(), texts, unknown.data(), &out);
  if (!written) ADD_FAILURE() << "libpng could not write the test image";
  // A failed write gives an empty array and a test failure, so a half-written file does not reach
  // the caller.
  return written ? out : QByteArray();
}

namespace {

enum class Samples { Stripped, Full, WithAlpha };

// Decodes with libpng: packed samples as bytes and 16 bits stripped to the high byte
// (Stripped) or kept (Full), or every sample widened to 8 or 16 bits with tRNS as an alpha
// channel (WithAlpha).
Decoded Decode(const QByteArray& file, Samples samples) {
  // Created before setjmp and returned on both paths, so after an error the caller still gets the
  // fields filled so far along with the message.
  Decoded d;
  Source src{&file};
  std::vector<png_bytep> rows;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, OnError, OnWarning);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return d;
  }
  png_set_read_fn(png, &src, ReadFromArray);
  png_read_info(png, info);
  // Size, depth and colour type are taken before the transforms are set, so they describe the
  // file, while channels below describes the decoded rows.
  d.width = int(png_get_image_width(png, info));
  d.height = int(png_get_image_height(png, info));
  d.bitDepth = png_get_bit_depth(png, info);
  d.colorType = png_get_color_type(png, info);
  d.hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (samples == Samples::WithAlpha) {
    png_set_expand(png);
    png_set_tRNS_to_alpha(png);
  } else {
    // Spreads packed pixels to one byte each without scaling: a 4-bit 15 stays 15, so palette
    // indexes stay usable.
    png_set_packing(png);
    if (samples == Samples::Stripped) png_set_strip_16(png);
  }
  png_set_interlace_handling(png);
  // Applies the chosen transforms to the info; without it the channel count and row size read next
  // would be those of the file, and the rows could be too short.
  png_read_update_info(png, info);
  d.channels = png_get_channels(png, info);
  d.rows.assign(std::size_t(d.height), std::vector<std::uint8_t>(png_get_rowbytes(png, info)));
  for (auto& row : d.rows) rows.push_back(row.data());
  png_read_image(png, rows.data());
  // Reads on to the end chunk, so errors and warnings after the picture data are recorded too.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return d;
}

}  // namespace

Decoded Read(const QByteArray& file) { return Decode(file, Samples::Stripped); }

Decoded ReadExpanded(const QByteArray& file) { return Decode(file, Samples::WithAlpha); }

std::vector<std::uint16_t> Read16BitRow(const QByteArray& file) {
  const Decoded d = Decode(file, Samples::Full);
  std::vector<std::uint16_t> samples;
  if (d.rows.empty()) return samples;
  // Joins two bytes, high one first: 12 34 becomes 0x1234.
  for (std::size_t i = 0; i + 1 < d.rows[0].size(); i += 2)
    samples.push_back(std::uint16_t(d.rows[0][i] << 8 | d.rows[0][i + 1]));
  return samples;
}

std::vector<std::uint8_t> TransparentPixels(const QByteArray& file) {
  const Decoded d = Decode(file, Samples::WithAlpha);
  std::vector<std::uint8_t> see;
  // A decoding error, or a picture without an alpha channel after expansion, gives an empty list
  // rather than a list of zeros.
  if (!d.error.empty() || d.rows.empty() || (d.channels != 2 && d.channels != 4)) return see;
  const std::size_t pixelBytes = d.rows[0].size() / std::size_t(d.width);
  const std::size_t alphaBytes = pixelBytes / std::size_t(d.channels);
  // The position marks the end of a pixel, where its alpha lies. In 16-bit RGBA a pixel has 8
  // bytes, and the last 2 must both be zero.
  for (const auto& row : d.rows)
    for (std::size_t at = pixelBytes; at <= row.size(); at += pixelBytes)
      see.push_back(std::all_of(row.begin() + std::ptrdiff_t(at - alphaBytes),
                                row.begin() + std::ptrdiff_t(at),
                                [](std::uint8_t b) { return b == 0; }));
  return see;
}

std::vector<std::pair<std::string, std::uint32_t>> ChunkList(const QByteArray& file) {
  std::vector<std::pair<std::string, std::uint32_t>> chunks;
  const auto* p = reinterpret_cast<const std::uint8_t*>(file.constData());
  // Starts after the 8-byte signature and goes on while a length and a type can still be read.
  for (qsizetype at = 8; at + 8 <= file.size();) {
    const std::uint32_t length =
        std::uint32_t(p[at] << 24 | p[at + 1] << 16 | p[at + 2] << 8 | p[at + 3]);
    chunks.emplace_back(std::string(file.constData() + at + 4, 4), length);
    // Skips length, type and checksum, 12 bytes in all, and the data: a 13-byte IHDR at 8 leads to
    // 33. A last chunk cut inside its data is still listed.
    at += 12 + qsizetype(length);
  }
  return chunks;
}

bool PassesPngcheck(const QByteArray& file, std::string* output) {
  QTemporaryDir dir;
  const QString path = dir.filePath("check.png");
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(file) != file.size()) return false;
  // The bytes must be on disk before the other program opens the file.
  f.close();
  QProcess process;
  process.start("pngcheck", {"-v", path});
  // Also false when pngcheck cannot be started or takes more than 30 seconds; the output string is
  // then left as it was.
  if (!process.waitForFinished(30000)) return false;
  if (output) *output = process.readAll().toStdString();
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace judge
