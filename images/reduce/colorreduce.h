#pragma once
// Reduction of a bitmap of any pixel format to 1, 4 or 8 bits per pixel; the result is a bitmap
// file image in memory.
#include <QByteArray>

#include "images/picture/bitmap.h"

namespace reduce {

enum class TReduceMethod { rmFrequent, rmMedianCut, rmFixed784, rmFixed666, rmChannelPattern, rmGrey };

// An 8-bit target takes its palette by the method; 1- and 4-bit targets are plain conversions.
// Raises pictures::EInvalidGraphic for an empty bitmap; other targets show the not-implemented
// box and abort silently.
QByteArray ReduceBitmapColors(const pictures::TBitmap& bitmap, pictures::TPixelFormat target,
                              TReduceMethod method);

}  // namespace reduce
