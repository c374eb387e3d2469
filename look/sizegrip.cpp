/*
 * Draws diagonal ridges for the bottom-right corner and flips the finished picture for the others.
 */
#include "look/sizegrip.h"

#include <QPainter>
#include <algorithm>

#include "look/dc.h"

QImage ClassicSizeGrip(QSize size, int corner) {
  QImage grip(size, QImage::Format_RGB32);
  grip.fill(ColorToQColor(clBtnFace));
  {
    QPainter p(&grip);
    TDC dc(p);
    const int w = size.width(), h = size.height();
    // Each ridge takes three lines and the step of 4 leaves one of face colour; 12 by 12 gives d =
    // 3, 7, 11.
    for (int d = 3; d < std::min(w, h); d += 4) {
      dc.Line(w - 1, h - 1 - d, w - 1 - d, h - 1, clBtnHighlight);
      dc.Line(w - 1, h - d, w - d, h - 1, clBtnShadow);
      dc.Line(w - 1, h + 1 - d, w + 1 - d, h - 1, clBtnShadow);
    }
  }
  const bool right = (corner & 1) != 0, bottom = (corner & 2) != 0;
  return grip.mirrored(!right, !bottom);
}
