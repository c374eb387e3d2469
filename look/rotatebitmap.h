#pragma once
// Turns and mirrors a picture. A pixel at column x, row y of a w by h picture goes to:
//   mode 0: unchanged; mirrored: column x, row h - 1 - y
//   mode 1: column y, row w - 1 - x; mirrored: column y, row x (h by w)
//   mode 2: column h - 1 - y, row x; mirrored: column h - 1 - y, row w - 1 - x (h by w)
//   mode 3: column w - 1 - x, row h - 1 - y; mirrored: column w - 1 - x, row y
#include <QImage>

void RotateBitmap(QImage& image, int mode, bool mirror);
