/*
 * Paints gradients, frames, grips and arrows on a device context, resolving colours passed in to
 * RGB values before doing arithmetic on their channels. GradientBands defines the stepped
 * gradient, FillGradientRect paints its bands and GetGradientColorAt finds one band by the same
 * rounding, so a change to the formula must be made in both calculations. The midpoint gradient,
 * grips and arrows read the shared colour set, which has to be computed beforehand.
 */
#include "look/office11drawing.h"

#include <algorithm>

#include "look/colormix.h"
#include "look/office11colors.h"
#include "platform/core/muldiv.h"
#include "platform/style/syscolors.h"

namespace {

int Channel(TColor c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

TColor Compose(int r, int g, int b) {
  return RGB(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
}

// c1 + MulDiv(i, c2 - c1, steps) per channel.
TColor StepColor(TColor c1, TColor c2, int i, int steps) {
  // Callers pass the number of bands less one as steps, so with two or more bands the first is
  // exactly c1 and the last exactly c2: a channel going from 10 to 40 in 3 steps gives 10, 20, 30,
  // 40.
  return Compose(GetRValue(c1) + MulDiv(i, GetRValue(c2) - GetRValue(c1), steps),
                 GetGValue(c1) + MulDiv(i, GetGValue(c2) - GetGValue(c1), steps),
                 GetBValue(c1) + MulDiv(i, GetBValue(c2) - GetBValue(c1), steps));
}

TRect Band(const TRect& rect, int start, int end, bool horizontal) {
  return horizontal ? TRect{start, rect.Top, end, rect.Bottom}
                    : TRect{rect.Left, start, rect.Right, end};
}

}  // namespace

std::vector<TGradientBand> GradientBands(const TRect& rect, TColor color1, TColor color2,
                                         bool horizontal) {
  std::vector<TGradientBand> bands;
  if (rect.IsEmpty()) return bands;
  TColor c1 = ColorToRGB(color1), c2 = ColorToRGB(color2);
  const int origin = horizontal ? rect.Left : rect.Top, far = horizontal ? rect.Right : rect.Bottom;
  const int n = far - origin;
  if (c1 == c2) return {{origin, far, c1}};
  const int count = std::min(n, 256);
  int start = origin;
  for (int i = 0; i < count && start < far; ++i) {
    // Each end is rounded from the whole extent, so errors do not add up and the last band ends
    // exactly at far. For n = 1000 and 256 bands the ends are 4, 8, 12, 16, 20, 23 and so on.
    int end = origin + MulDiv(i + 1, n, count);
    if (end > start) bands.push_back({start, end, StepColor(c1, c2, i, count - 1)});
    start = std::max(start, end);
  }
  return bands;
}

void FillGradientRect(TDC& dc, const TRect& rect, TColor color1, TColor color2, bool horizontal) {
  const std::vector<TGradientBand> bands = GradientBands(rect, color1, color2, horizontal);
  if (bands.size() == 1) return dc.FillRect(rect, bands.front().Color);
  if (bands.empty()) return;
  // One row (or column) of the bands, repeated across the rectangle as a texture.
  const int origin = horizontal ? rect.Left : rect.Top;
  const int extent = horizontal ? rect.Width() : rect.Height();
  QImage strip(horizontal ? extent : 1, horizontal ? 1 : extent, QImage::Format_RGB32);
  auto* pixels = reinterpret_cast<QRgb*>(strip.bits());
  const int step = horizontal ? 1 : static_cast<int>(strip.bytesPerLine() / sizeof(QRgb));
  for (const TGradientBand& band : bands) {
    const QRgb color = ColorToQColor(band.Color).rgb();
    for (int i = band.Start; i < band.End; ++i) pixels[(i - origin) * step] = color;
  }
  QPainter& painter = dc.Painter();
  painter.save();
  // A texture brush repeats from the brush origin and not from the rectangle, so without this the
  // gradient would start partway through the strip. The surrounding save and restore keep the
  // caller's origin.
  painter.setBrushOrigin(rect.Left, rect.Top);
  painter.fillRect(rect.ToQRect(), QBrush(strip));
  painter.restore();
}

TColor GetGradientColorAt(const TRect& rect, int pos, TColor color1, TColor color2,
                          bool horizontal) {
  TColor c1 = ColorToRGB(color1), c2 = ColorToRGB(color2);
  const int origin = horizontal ? rect.Left : rect.Top;
  const int n = (horizontal ? rect.Right : rect.Bottom) - origin;
  if (n <= 0 || c1 == c2) return c1;
  // Positions outside the rectangle take the nearest end band. For n = 1000, offset 4 is first
  // estimated as band 0 and then moved to band 1, which covers offsets 4 to 7.
  const int count = std::min(n, 256), offset = std::clamp(pos - origin, 0, n - 1);
  // The band whose [MulDiv(i, n, count), MulDiv(i + 1, n, count)) holds the offset: the
  // estimate is moved until it does.
  int i = std::max(MulDiv(offset + 1, count, n) - 1, 0);
  while (i > 0 && MulDiv(i, n, count) > offset) --i;
  while (i < count - 1 && MulDiv(i + 1, n, count) <= offset) ++i;
  return StepColor(c1, c2, i, count - 1);
}

void FillMidpointGradientRect(TDC& dc, const TRect& rect, TColor color1, TColor color2,
                              bool horizontal) {
  if (rect.IsEmpty()) return;
  TColor c1 = ColorToRGB(color1), c2 = ColorToRGB(color2);
  if (c1 == c2) {
    dc.FillRect(rect, c1);
    return;
  }
  const int origin = horizontal ? rect.Left : rect.Top;
  const int n = (horizontal ? rect.Right : rect.Bottom) - origin, half = n / 2;
  const int percent = Office11Colors().MidpointGradientPercent;
  int channel[3];
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < 3; ++k) {
      const int shift = 8 * k, a = Channel(c1, shift), b = Channel(c2, shift);
      // The colour at the middle. With a = 200, b = 0 and 75 percent it is 125; over 10 pixels the
      // first half then heads for e = 50 and reaches 133 at i = 4, and the second starts from s =
      // 250 and gives 83 at i = 6.
      const int m = a - MulDiv(a - b, percent, 200);
      // The outer branches are reached only when n is at least 2, so neither half nor n - 1 is
      // zero as a divisor; a single pixel takes the middle colour.
      if (i < half) {
        const int e = a - MulDiv(a - m, n, half);
        channel[k] = a + MulDiv(i, e - a, n - 1);
      } else if (i == half) {
        channel[k] = m;
      } else {
        const int s = b + MulDiv(m - b, n, half);
        channel[k] = s + MulDiv(i, b - s, n - 1);
      }
    }
    dc.FillRect(Band(rect, origin + i, origin + i + 1, horizontal),
                Compose(channel[0], channel[1], channel[2]));
  }
}

void FillRectWithColor(TDC& dc, const TRect& rect, TColor color) {
  dc.FillRect(rect, ColorToRGB(color));
}

void FrameRectWithColor(TDC& dc, const TRect& rect, TColor color) {
  dc.FrameRect(rect, ColorToRGB(color));
}

void FrameOffice11HighlightRect(TDC& dc, const TRect& rect) {
  dc.FrameRect(
      rect, IsBtnFaceBlack() ? ColorToRGB(clHighlightText) : Office11Colors().SelectedFrameColor);
}

void DrawOffice11GripDots(TDC& dc, const TRect& rect, bool vertical) {
  const TOffice11Colors& c = Office11Colors();
  const int extent = vertical ? rect.Height() : rect.Width();
  // Cells are 4 pixels long, so an extent that is a multiple of 4 is filled from its edge and
  // others start one pixel in: 22 pixels hold five cells, at 1, 5, 9, 13 and 17.
  const int shift = extent % 4 == 0 ? 0 : 1;
  if (rect.IsEmpty()) return;
  int x = rect.Left + (vertical ? 0 : shift), y = rect.Top + (vertical ? shift : 0);
  // The first cell always; the next while it fits along the row (a grip is 3 pixels across).
  do {
    // The light square goes first because the dark one must cover the pixel they share.
    dc.FillRect({x + 1, y + 1, x + 3, y + 3}, c.GripLightColor);
    dc.FillRect({x, y, x + 2, y + 2}, c.GripDarkColor);
    (vertical ? y : x) += 4;
  } while (vertical ? y + 4 <= rect.Bottom : x + 4 <= rect.Right);
}

void DrawOffice11Arrow(TDC& dc, const TRect& rect, bool down, int size, bool selected,
                       bool enabled) {
  const TOffice11Colors& c = Office11Colors();
  TColor color = !enabled                       ? c.DisabledTextColor
                 : selected && IsBtnFaceWhite() ? clWhite
                                                : c.TextColor;
  QPoint points[3];
  if (down) {
    // The base is 2 * size - 1 pixels, an odd number, so the tip sits on a whole pixel. Size 3 in
    // a 16 by 16 rectangle at the origin gives (5, 6), (9, 6) and (7, 8).
    int x = (rect.Left + rect.Right - (2 * size - 1)) / 2, y = (rect.Top + rect.Bottom - size) / 2;
    points[0] = {x, y};
    points[1] = {x + 2 * size - 2, y};
    points[2] = {x + size - 1, y + size - 1};
  } else {
    int x = (rect.Left + rect.Right - size) / 2, y = (rect.Top + rect.Bottom - (2 * size - 1)) / 2;
    points[0] = {x, y};
    points[1] = {x, y + 2 * size - 2};
    points[2] = {x + size - 1, y + size - 1};
  }
  dc.Polygon(points, 3, color);
}

int Office11ArrowSize(const TRect& rect, bool down) {
  const int n = down ? rect.Width() - 8 : rect.Height() - 6;
  // An odd n is filled exactly: 9 gives size 5 and a base of 9. An even n rounds down, so 8 gives
  // size 3 and a base of 5.
  const int size = (n % 2 != 0) ? (n - 1) / 2 + 1 : (n - 1) / 2;
  return std::max(size, 3);
}

void DrawOffice11ArrowInRect(TDC& dc, const TRect& rect, bool down, bool enabled, bool selected) {
  // The two flags swap places in this call; both are bool, so the compiler would not notice a
  // mix-up.
  DrawOffice11Arrow(dc, rect, down, Office11ArrowSize(rect, down), selected, enabled);
}
