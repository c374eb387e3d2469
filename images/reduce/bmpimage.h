#pragma once
// A bitmap file image in memory of a 1-bit (Format_Mono) or 4- or 8-bit (Format_Indexed8)
// image: file header, 40-byte info header, 2^bits palette entries, bottom-up rows.
#include <QByteArray>
#include <QImage>

namespace reduce {

QByteArray IndexedBmpFile(const QImage& image, int bits, int importantColors = 0);

}  // namespace reduce
