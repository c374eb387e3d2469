/*
 * Works out a toolbar's frame as lists of rectangles and points and draws nothing itself. AlongX
 * lays out a horizontal bar; for a vertical one Office11BarFrame passes it the swapped size and
 * then swaps x and y in every part. A part added to the plan must join that swap too.
 */
#include "bars/paint/office11frame.h"

#include <utility>

namespace {

// The frame of a bar lying along x, `w` long and `h` across.
TbxOffice11BarFrame AlongX(int w, int h, bool mark) {
  TbxOffice11BarFrame f;
  // With w = 200 and a mark, the shadow stops at 187, one blended pixel follows there, and the
  // mark's box starts at 188.
  const int end = mark ? 13 : 2;  // the top row and shadow stop this far before the trailing end
  // Right and bottom edges are exclusive: {2, h - 1, 3, h} is a single pixel.
  f.Dock = {{0, 0, 2, h}, {0, 0, w, 1}, {2, h - 1, 3, h}};
  f.Bar = {{2, 2, 3, h - 2}, {4, 1, w - end, 2}};
  f.DockBarBlend = {{2, 1}, {3, 1}};
  f.DockShadowBlend = {{2, h - 2}, {3, h - 1}};
  f.Shadow = {{3, h - 2, 4, h - 1}, {4, h - 1, w - end, h}};
  if (mark) {
    f.MarkBox = {w - 12, 0, w, h};
    f.MarkFrame = {{w - 11, 1, w - 2, 2}, {w - 2, 2, w, h - 2}, {w - 11, h - 2, w - 2, h}};
    f.MarkColor = {{w - 2, 1}, {w - 2, h - 2}};
    f.MarkBarBlend = {{w - 12, 1}, {w - 1, 1}};
    f.MarkShadowBlend = {{w - 12, h - 1}, {w - 2, h - 1}, {w - 1, h - 2}};
    f.DockShadowBlend.push_back({w - end, h - 1});
  } else {
    f.Bar.push_back({w - 3, 2, w - 2, h - 2});
    f.DockBarBlend.push_back({w - 2, 1});
    f.DockBarBlend.push_back({w - 1, 1});
    f.DockShadowBlend.push_back({w - 2, h - 1});
    f.DockShadowBlend.push_back({w - 1, h - 2});
    f.Shadow.push_back({w - 2, h - 2, w - 1, h - 1});
  }
  f.Corners = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}};
  return f;
}

TRect Swapped(const TRect& r) { return {r.Top, r.Left, r.Bottom, r.Right}; }
QPoint Swapped(QPoint p) { return {p.y(), p.x()}; }

template <typename T>
void SwapAll(std::vector<T>& items) {
  for (T& item : items) item = Swapped(item);
}

}  // namespace

TbxOffice11BarFrame Office11BarFrame(QSize size, bool vertical, bool mark) {
  if (!vertical) return AlongX(size.width(), size.height(), mark);
  // A 26 by 200 window is planned as 200 by 26, so the shadow along the bottom becomes one down
  // the right side.
  TbxOffice11BarFrame f = AlongX(size.height(), size.width(), mark);
  for (auto* rects : {&f.Dock, &f.Bar, &f.Shadow, &f.MarkFrame}) SwapAll(*rects);
  for (auto* points : {&f.DockBarBlend, &f.DockShadowBlend, &f.MarkColor, &f.MarkBarBlend,
                       &f.MarkShadowBlend, &f.Corners})
    SwapAll(*points);
  f.MarkBox = Swapped(f.MarkBox);
  return f;
}
