#pragma once
// The font-type pictures of the font-name combo box, 13 x 13 each: image 0 marks outline
// (TrueType) fonts, image 1 bitmap (raster) and device fonts.
#include <QImage>
#include <vector>

const std::vector<QImage>& FontTypeImages();
