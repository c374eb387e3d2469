/*
 * Computes the growing rectangles of an opening menu, each with its offset into the menu's
 * picture; other animation kinds and empty rectangles give no frames.
 */
#include "bars/menu/menuanimationframes.h"

#include <algorithm>

std::vector<MenuFrame> MenuAnimationFrames(TbxBarMenuAnimations kind, const QRect& finalRect,
                                           MenuAnchors anchors) {
  const int cw = finalRect.width(), ch = finalRect.height();
  if ((kind != maUnfold && kind != maSlide) || cw <= 0 || ch <= 0) return {};
  const bool unfold = kind == maUnfold;
  const int d = unfold ? ch - cw : 0;  // how far the longer side is ahead
  const int total = unfold ? std::min(cw, ch) : ch;
  const int step = unfold ? 8 : 17;
  std::vector<MenuFrame> frames;
  // Only whole steps are made, so the full size may be missing: unfolding 100 x 60 gives 7 frames,
  // from 48 x 8 to 96 x 56, and sliding it gives heights 17, 34 and 51.
  for (int i = 1; i <= total / step; ++i) {
    int w = cw, h = i * step;
    if (unfold) {
      w = d < 0 ? i * step - d : i * step;
      h = d < 0 ? i * step : i * step + d;
    }
    const int x = finalRect.x() + (anchors.right ? cw - w : 0);
    const int y = finalRect.y() + (anchors.bottom ? ch - h : 0);
    // Slides out of the edge the menu opens from; uncovered from the anchored side.
    QPoint image(0, ch - h);
    if (anchors.bottom)
      image = {0, 0};
    else if (anchors.right)
      image = {cw - w, ch - h};
    frames.push_back({QRect(x, y, w, h), image});
  }
  return frames;
}
