#pragma once
// Background fills the bars share: the 256-band vertical gradient and a bitmap tiled as part of
// a larger surface, so that tiles line up across windows.
#include <QImage>
#include <functional>

#include "look/dc.h"

// 256 horizontal bands from `top` to `bottom` (RGB values); rectangles lower than 256 pixels
// leave some bands empty.
void FillVerticalGradient(TDC& dc, const TRect& rect, TColor top, TColor bottom);

// Fills dest with `bitmap` tiled over a surface of which dest shows the part `source`.
void TileBitmap(TDC& dc, const TRect& dest, const TRect& source, const QImage& bitmap);

// Copies the part of `picture` whose top-left is `from` to dest, as far as the picture reaches.
void CopyPicturePart(TDC& dc, const TRect& dest, QPoint from, const QImage& picture);

// Copies the part of `cache` at `from` to dest; an empty cache is first made `size` large and
// painted by `paint` over all of it. Nothing happens while `size` is empty.
void DrawFromCache(TDC& dc, QImage& cache, QSize size,
                   const std::function<void(TDC&, const TRect&)>& paint, const TRect& dest,
                   QPoint from);
