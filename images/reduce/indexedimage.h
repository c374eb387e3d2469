#pragma once
// What a reduction method makes of a 24-bit image: one palette index per pixel, the palette and
// the number of colours it really uses.
#include <QImage>
#include <QVector>

namespace reduce {

struct IndexedImage {
  QImage pixels;  // Format_Indexed8, palette set
  int importantColors = 0;
};

// An 8-bit image of the size of `rgb` with a 256-entry palette of `fill`.
IndexedImage NewIndexedImage(const QImage& rgb, QRgb fill);

// Every method takes a Format_RGB888 image.
IndexedImage FrequentColors(const QImage& rgb);
IndexedImage MedianCutColors(const QImage& rgb);
IndexedImage Fixed784Colors(const QImage& rgb);
IndexedImage Fixed666Colors(const QImage& rgb);
IndexedImage ChannelPatternColors(const QImage& rgb);
IndexedImage GreyColors(const QImage& rgb);

}  // namespace reduce
