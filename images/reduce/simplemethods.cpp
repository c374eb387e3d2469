// The methods that map each pixel on its own: fixed palettes, the channel pattern and grey.
#include "images/reduce/indexedimage.h"
#include "images/reduce/levels.h"

namespace reduce {

// The palette gets all 256 entries at once, and those a method does not set keep the fill colour.
// The pixels are not set here; each method writes them itself.
IndexedImage NewIndexedImage(const QImage& rgb, QRgb fill) {
  IndexedImage result;
  result.pixels = QImage(rgb.width(), rgb.height(), QImage::Format_Indexed8);
  result.pixels.setColorTable(QVector<QRgb>(256, fill));
  return result;
}

namespace {

// Runs `index(r, g, b, x, yFromBottom)` for every pixel.
template <class IndexOf>
void MapPixels(const QImage& rgb, IndexedImage& out, IndexOf index) {
  const int h = rgb.height();
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* in = rgb.constScanLine(y);
    std::uint8_t* row = out.pixels.scanLine(y);
    for (int x = 0; x < rgb.width(); ++x, in += 3) row[x] = std::uint8_t(index(in[0], in[1], in[2], x, h - 1 - y));
  }
}

}  // namespace

// 7 reds, 8 greens and 4 blues make 224 colours, the last at 6 * 32 + 7 * 4 + 3 = 223; the 32
// entries after it stay mid grey.
IndexedImage Fixed784Colors(const QImage& rgb) {
  IndexedImage out = NewIndexedImage(rgb, qRgb(128, 128, 128));
  const LevelTable &r7 = Levels7(), &g8 = Levels8(), &b4 = Levels4();
  for (int r = 0; r < 7; ++r)
    for (int g = 0; g < 8; ++g)
      for (int b = 0; b < 4; ++b) out.pixels.setColor(r * 32 + g * 4 + b, qRgb(r7.levels[r], g8.levels[g], b4.levels[b]));
  // The colour 200, 100, 50 is nearest to levels 5, 3 and 1, which gives 5 * 32 + 3 * 4 + 1 = 173.
  MapPixels(rgb, out, [&](int r, int g, int b, int, int) { return r7.nearest[r] * 32 + g8.nearest[g] * 4 + b4.nearest[b]; });
  out.importantColors = 224;
  return out;
}

// Six levels per channel fill entries 0 to 215; the remaining 40 stay mid grey.
IndexedImage Fixed666Colors(const QImage& rgb) {
  IndexedImage out = NewIndexedImage(rgb, qRgb(128, 128, 128));
  const LevelTable& l6 = Levels6();
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) out.pixels.setColor(r * 36 + g * 6 + b, qRgb(l6.levels[r], l6.levels[g], l6.levels[b]));
  MapPixels(rgb, out, [&](int r, int g, int b, int, int) { return l6.nearest[r] * 36 + l6.nearest[g] * 6 + l6.nearest[b]; });
  out.importantColors = 216;
  return out;
}

// Each pixel keeps just one of its channels, at 64 levels, and the choice changes along the
// diagonals, so that three neighbours in a row show red, green and blue between them. A red of 255
// becomes entry 63, shown as 252.
IndexedImage ChannelPatternColors(const QImage& rgb) {
  IndexedImage out = NewIndexedImage(rgb, qRgb(0, 0, 0));
  for (int k = 0; k < 64; ++k) {
    out.pixels.setColor(k, qRgb(4 * k, 0, 0));
    out.pixels.setColor(64 + k, qRgb(0, 4 * k, 0));
    out.pixels.setColor(128 + k, qRgb(0, 0, 4 * k));
  }
  MapPixels(rgb, out, [](int r, int g, int b, int x, int y) {
    switch ((x + y) % 3) {
      case 0: return r / 4;
      case 1: return 64 + g / 4;
      default: return 128 + b / 4;
    }
  });
  out.importantColors = 192;
  return out;
}

IndexedImage GreyColors(const QImage& rgb) {
  IndexedImage out = NewIndexedImage(rgb, qRgb(0, 0, 0));
  for (int i = 0; i < 256; ++i) out.pixels.setColor(i, qRgb(i, i, i));
  // The weights add up to 256, so white stays 255 and the index never passes it; pure green gives
  // 255 * 150 / 256 = 149.
  MapPixels(rgb, out, [](int r, int g, int b, int, int) { return (r * 77 + g * 150 + b * 29) / 256; });
  out.importantColors = 256;
  return out;
}

}  // namespace reduce
