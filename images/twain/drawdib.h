#pragma once
// A DIB drawn 1:1 into a picture.
#include <QImage>

#include "images/twain/dib.h"

namespace twain {

// The picture becomes a bitmap of the DIB's size holding its pixels; a DIB that cannot be read
// leaves an empty picture.
void DrawDibOnImage(HDIB dib, QImage& picture);

}  // namespace twain
