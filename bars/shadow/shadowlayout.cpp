/*
 * Cuts the shadow into strips and paints the image of one strip. LayoutShadowParts swaps the two
 * rectangles where needed, so that each layout function meets one order: the upper or the left
 * rectangle first. Add drops strips that come out empty. ShadowPartImage needs nothing but a
 * finished part and the size: it lays down a ramp of alpha, then fades the ends named in the
 * part's corners.
 */
#include "bars/shadow/shadowlayout.h"

#include <utility>

#include "platform/core/muldiv.h"

namespace {

// The item lies above or below the window (or there is none), not beside it.
bool IsHorizontal(const TRect& item, const TRect& window) {
  // Edges are exclusive, so touching means equal coordinates: an item with Bottom 20 sits on a
  // window with Top 20.
  return item.IsEmpty() || item.Bottom == window.Top || item.Top == window.Bottom;
}

void Add(std::vector<ShadowPart>& parts, TRect r, ShadowPartKind kind, std::uint8_t corners) {
  if (!r.IsEmpty()) parts.push_back({r, kind, corners});
}

constexpr auto kBelow = ShadowPartKind::Below;
constexpr auto kRight = ShadowPartKind::Right;

// A above B, or A empty and B the window.
void LayoutHorizontal(std::vector<ShadowPart>& p, const TRect& a, const TRect& b, int s) {
  if (!a.IsEmpty()) Add(p, {a.Right, a.Top + s, a.Right + s, a.Bottom}, kRight, scTop);
  // Starts s in from the left and runs s past the right, so it covers the corner too: B from 0 to
  // 100 with s = 4 gives 4 to 104.
  Add(p, {b.Left + s, b.Bottom, b.Right + s, b.Bottom + s}, kBelow, scLeft | scRight);
  if (!a.IsEmpty()) {
    if (a.Left + s < b.Left) Add(p, {a.Left + s, a.Bottom, b.Left, a.Bottom + s}, kBelow, scLeft);
    if (b.Right < a.Right) Add(p, {b.Right, a.Bottom, a.Right + s, a.Bottom + s}, kBelow, scRight);
  }
  if (a.IsEmpty() || a.Right < b.Right)
    Add(p, {b.Right, b.Top + s, b.Right + s, b.Bottom}, kRight, scTop);
  else
    Add(p, {b.Right, b.Top, b.Right + s, b.Bottom}, kRight, 0);
}

// A left of B.
void LayoutVertical(std::vector<ShadowPart>& p, const TRect& a, const TRect& b, int s) {
  Add(p, {b.Right, b.Top + s, b.Right + s, b.Bottom}, kRight, scTop);
  if (a.Top + s < b.Top) Add(p, {a.Right, a.Top + s, a.Right + s, b.Top}, kRight, scTop);
  // A reaches lower than B: its bottom strip takes the corner, and its right edge shows below B.
  if (b.Bottom < a.Bottom) {
    Add(p, {a.Left + s, a.Bottom, a.Right + s, a.Bottom + s}, kBelow, scLeft | scRight);
    Add(p, {a.Right, b.Bottom, a.Right + s, a.Bottom}, kRight, 0);
  } else {
    Add(p, {a.Left + s, a.Bottom, a.Right, a.Bottom + s}, kBelow, scLeft);
  }
  if (a.Bottom < b.Bottom)
    Add(p, {b.Left + s, b.Bottom, b.Right + s, b.Bottom + s}, kBelow, scLeft | scRight);
  else
    Add(p, {b.Left, b.Bottom, b.Right + s, b.Bottom + s}, kBelow, scRight);
}

}  // namespace

std::vector<ShadowPart> LayoutShadowParts(TRect item, TRect window, int size) {
  std::vector<ShadowPart> parts;
  if (IsHorizontal(item, window)) {
    // An empty item must stay first, since LayoutHorizontal reads an empty A as no item.
    if (!item.IsEmpty() && item.Top == window.Bottom) std::swap(item, window);
    LayoutHorizontal(parts, item, window, size);
  } else {
    if (item.Left == window.Right) std::swap(item, window);
    LayoutVertical(parts, item, window, size);
  }
  return parts;
}

bool CanPaintShadowPart(const ShadowPart& part, int size) {
  return part.corners == 0 || (part.rect.Width() >= size && part.rect.Height() >= size);
}

QImage ShadowPartImage(const ShadowPart& part, int size) {
  const int w = part.rect.Width(), h = part.rect.Height();
  if (w <= 0 || h <= 0 || !CanPaintShadowPart(part, size)) return {};
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    // A Below strip 4 pixels high gets rows of alpha 60, 45, 30 and 15.
    for (int x = 0; x < w; ++x)
      row[x] = qRgba(0, 0, 0, 15 * (part.kind == ShadowPartKind::Below ? h - y : w - x));
  }
  const auto fade = [&](int x, int y, int i) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    const QRgb p = image.pixel(x, y);
    // With size 4 the outermost pixel keeps 1/5 of its alpha and the fourth 4/5: 60 becomes 12,
    // 24, 36, 48. Where two fading ends overlap, the factors multiply.
    image.setPixel(x, y, qRgba(0, 0, 0, MulDiv(qAlpha(p), i + 1, size + 1)));
  };
  for (int i = 0; i < size; ++i) {
    for (int j = 0; j < size; ++j) {
      if (part.corners & scLeft) fade(i, j, i);
      if (part.corners & scRight) fade(w - 1 - i, j, i);
      if (part.corners & scTop) fade(j, i, i);
    }
  }
  return image;
}
