#pragma once
// libpng as an independent judge: writes test images and decodes ours.
#include <QByteArray>
#include <cstdint>
#include <string>
#include <vector>

namespace judge {

struct ExtraChunk {
  std::string type;
  std::string data;
};

// An image to write with libpng; samples as libpng's rows take them (packed below 8 bits,
// 16-bit samples most significant byte first).
struct PngFixture {
  int width = 1;
  int height = 1;
  int bitDepth = 8;
  int colorType = 0;
  int interlace = 0;
  std::vector<std::vector<std::uint8_t>> rows;
  int paletteEntries = 0;  // palette images: entries written (a short palette when below 2^depth)
  std::vector<std::uint8_t> trns;  // palette alphas, or a 16-bit colour's bytes
  double gamma = 0;                // written as gAMA when not 0
  bool text = false;               // tEXt and zTXt chunks
  bool time = false;
  std::vector<ExtraChunk> unknown;    // written before IDAT
  std::size_t compressionBuffer = 0;  // libpng's IDAT size when not 0
  int filters = 0;                    // libpng's PNG_FILTER_ mask to choose from; 0: its own
};

// Fills the rows with reproducible pseudo-random samples (palette indexes below the entries).
void FillRandom(PngFixture& fixture, unsigned seed);
// A fixture of random samples; palette images get a full palette.
PngFixture RandomFixture(int width, int height, int colorType, int bitDepth, unsigned seed,
                         int interlace = 0);

struct Format {
  int colorType;
  int bitDepth;
};
// Every colour type and depth pair of the standard.
extern const Format kStandardFormats[15];
QByteArray Write(const PngFixture& fixture);

struct Decoded {
  int width = 0, height = 0, bitDepth = 0, colorType = 0, channels = 0;
  // One byte per sample (packing expanded, 16 bits stripped to the high byte), no gamma.
  std::vector<std::vector<std::uint8_t>> rows;
  std::vector<std::string> warnings;
  std::string error;
  bool hasTrns = false;
};
Decoded Read(const QByteArray& file);
// The same with palettes and tRNS expanded to samples and an alpha channel.
Decoded ReadExpanded(const QByteArray& file);

// The 16-bit samples of the first row as libpng gives them (for checking v x 257).
std::vector<std::uint16_t> Read16BitRow(const QByteArray& file);

// Per pixel, top-down, 1 where libpng shows the pixel see-through (alpha 0 after expanding
// tRNS to an alpha channel, compared at full depth), else 0; empty when libpng fails or the
// picture has no transparency.
std::vector<std::uint8_t> TransparentPixels(const QByteArray& file);

// The chunk types of a PNG file in order, with their data sizes.
std::vector<std::pair<std::string, std::uint32_t>> ChunkList(const QByteArray& file);

// pngcheck's verdict on the file: true when it reports no error.
bool PassesPngcheck(const QByteArray& file, std::string* output = nullptr);

}  // namespace judge
