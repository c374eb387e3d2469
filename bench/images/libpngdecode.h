#pragma once
// libpng's decoding of a PNG file in memory: the benchmarks' reference and judge.
#include <QByteArray>
#include <cstdint>
#include <vector>

namespace bench {

struct TLibpngImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // rows top-down, without padding
};

// The file's rows as libpng gives them with interlacing undone, or with `rgba` every pixel as
// 8-bit red, green, blue and alpha (palettes, grey and tRNS expanded, 16 bits stripped, no gamma
// applied). False when libpng fails on the file.
bool LibpngDecode(const QByteArray& file, TLibpngImage& image, bool rgba = false);

}  // namespace bench
