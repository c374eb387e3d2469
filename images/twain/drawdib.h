#pragma once
// DIBs drawn into pictures.
#include <QImage>

#include "images/twain/dib.h"

class QPainter;

namespace twain {

// Draws the DIB's width x height area at (sourceX, sourceY) 1:1 at (x, y); nothing when the DIB
// cannot be read.
void TWAIN_BlitDib(QPainter& painter, int x, int y, int width, int height, HDIB dib, int sourceX,
                   int sourceY);

// The picture becomes a bitmap of the DIB's size holding its pixels; a DIB that cannot be read
// leaves an empty picture.
void DrawDibOnImage(HDIB dib, QImage& picture);

}  // namespace twain
