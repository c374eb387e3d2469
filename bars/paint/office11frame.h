#pragma once
// The rounded frame of a docked Office-2003 toolbar as a plan of what each pixel takes: the
// dock's background round the outside, the bar's gradient inside, 50 % blends at the rounded
// corners, the shadow along the trailing side across the dock, and the mark's box.
#include <QPoint>
#include <QSize>
#include <vector>

#include "look/rect.h"

struct TbxOffice11BarFrame {
  // The dock's background shows through.
  std::vector<TRect> Dock;
  // The bar's gradient.
  std::vector<TRect> Bar;
  // Half the dock's colour there and half the bar's gradient.
  std::vector<QPoint> DockBarBlend;
  // Half the dock's colour there and half the shadow colour.
  std::vector<QPoint> DockShadowBlend;
  std::vector<TRect> Shadow;
  // The mark's gradient shows through these strips of its box (empty without a mark).
  TRect MarkBox;
  std::vector<TRect> MarkFrame;
  // The mark's second colour, and its blends with the bar's gradient and with the shadow.
  std::vector<QPoint> MarkColor;
  std::vector<QPoint> MarkBarBlend;
  std::vector<QPoint> MarkShadowBlend;
  // The window's four corners: the dock's background, last.
  std::vector<QPoint> Corners;
};

// For a window of `size` (from (0, 0)) docked along a row, or down a column when vertical.
TbxOffice11BarFrame Office11BarFrame(QSize size, bool vertical, bool mark);
