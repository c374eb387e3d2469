#pragma once
// Bitmap routines shared by the controls and the image components: cutting one cell out of an
// image strip, and drawing an image with one colour left out.
#include <QImage>
#include <QRect>
#include <cstdint>

class QPainter;

namespace auxctrls {

// Transparent colours are 0x00BBGGRR or one of these two.
inline constexpr std::uint32_t kNoTransparentColor = 0x1FFFFFFF;  // drawn as it is
inline constexpr std::uint32_t kBottomLeftColor = 0x20000000;     // the bottom-left pixel's colour

// Cuts cell `index` out of a strip of columns x rows cells, numbered row by row from 0. Counts
// below 1 count as 1, an index below 0 as 0; the cell size is the strip size divided by the
// counts (rounded down). A null source leaves dest as it is.
void CopyBitmapCell(const QImage& source, QImage& dest, int columns, int index, int rows);

// Draws the part `src` of the bitmap stretched into `dest`, leaving out the pixels of the
// transparent colour (white for a monochrome bitmap). An empty dest size takes the bitmap's
// size; an empty src takes the whole bitmap.
void DrawBitmapTransparent(QPainter& painter, const QImage& bitmap, std::uint32_t transparentColor,
                           QRect dest, QRect src = {});

}  // namespace auxctrls
