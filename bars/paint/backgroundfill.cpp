/*
 * Fills bar backgrounds with gradients, tiles or cached pictures. DrawFromCache builds its picture
 * once and then leaves the copying to CopyPicturePart.
 */
#include "bars/paint/backgroundfill.h"

#include <QPainter>

#include "platform/core/muldiv.h"

namespace {

// Band 0 gives exactly from and band 255 exactly to; 200 to 100 at band 51 gives 180.
int Channel(int from, int to, int band) { return from + MulDiv(band, to - from, 255); }

}  // namespace

void FillVerticalGradient(TDC& dc, const TRect& rect, TColor top, TColor bottom) {
  const int height = rect.Height();
  int y = rect.Top;
  for (int band = 0; band < 256; ++band) {
    // Each edge is computed from the top, so rounding does not add up and the last band ends
    // exactly at the bottom.
    const int next = rect.Top + MulDiv(band + 1, height, 256);
    const TColor color = RGB(Channel(GetRValue(top), GetRValue(bottom), band),
                             Channel(GetGValue(top), GetGValue(bottom), band),
                             Channel(GetBValue(top), GetBValue(bottom), band));
    if (next > y) dc.FillRect({rect.Left, y, rect.Right, next}, color);
    y = next;
  }
}

void TileBitmap(TDC& dc, const TRect& dest, const TRect& source, const QImage& bitmap) {
  const int w = bitmap.width(), h = bitmap.height();
  if (w == 0 || h == 0 || source.Left == source.Right || source.Top == source.Bottom) return;
  dc.SaveClip();
  dc.IntersectClip(dest);
  // With 16-pixel tiles and a source from 20 to 50, columns 1 to 3 are drawn, the first 4 pixels
  // left of dest; the clip cuts the overhang.
  for (int i = source.Left / w; i <= (source.Right - 1) / w; ++i)
    for (int j = source.Top / h; j <= (source.Bottom - 1) / h; ++j)
      dc.DrawImage(dest.Left - source.Left + i * w, dest.Top - source.Top + j * h, bitmap);
  dc.RestoreClip();
}

void CopyPicturePart(TDC& dc, const TRect& dest, QPoint from, const QImage& picture) {
  if (dest.IsEmpty() || picture.isNull()) return;
  const QRect part = QRect(from, dest.ToQRect().size()).intersected(picture.rect());
  if (part.isEmpty()) return;
  // A negative from moves the copy inwards: -3 starts it 3 pixels into dest.
  const QPoint at = QPoint(dest.Left, dest.Top) + part.topLeft() - from;
  dc.DrawImage(at.x(), at.y(), picture.copy(part));
}

void DrawFromCache(TDC& dc, QImage& cache, QSize size,
                   const std::function<void(TDC&, const TRect&)>& paint, const TRect& dest,
                   QPoint from) {
  // Only a null cache is painted, so the caller must reset it when the size or colours change.
  if (cache.isNull()) {
    if (size.isEmpty()) return;
    cache = QImage(size, QImage::Format_RGB32);
    cache.fill(ColorToQColor(clBtnFace));
    QPainter painter(&cache);
    TDC cacheDc(painter);
    paint(cacheDc, {0, 0, size.width(), size.height()});
  }
  CopyPicturePart(dc, dest, from, cache);
}
