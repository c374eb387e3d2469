/*
 * Places a drop-down list by rectangle arithmetic over the screen areas passed in. PlacePopup and
 * GripCorner both find the combo's screen through ScreenHolding, so the position and the grip
 * corner refer to the same screen.
 */
#include "flatcombo/popupplacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

std::function<std::vector<TRect>()>& ScreenSource() {
  static std::function<std::vector<TRect>()> source;
  return source;
}

long long Area(const TRect& r) { return r.IsEmpty() ? 0 : 1LL * r.Width() * r.Height(); }

}  // namespace

TRect ScreenHolding(const TRect& rect, const std::vector<TRect>& screens) {
  if (screens.empty()) return {};
  const TRect* best = &screens.front();
  long long bestArea = 0;
  for (const TRect& s : screens) {
    const long long area = Area(s.Intersected(rect));
    // The strict comparison keeps the earlier screen on a tie.
    if (area > bestArea) best = &s, bestArea = area;
  }
  return *best;
}

TRect PlacePopup(const TRect& combo, int width, int height, const std::vector<TRect>& screens) {
  const TRect s = ScreenHolding(combo, screens);
  const int y = combo.Top;
  TRect r = Bounds(combo.Left, combo.Bottom, width, height);
  if (r.Bottom > s.Bottom) {
    r.Top = y - height;
    r.Bottom = y;
    if (r.Top < s.Top) {
      // Neither side has room for the full height, so the list is cut to the roomier side: with
      // 200 pixels above and 300 below it opens below, 300 high.
      if (s.Bottom - combo.Bottom < y - s.Top) {
        r.Top = s.Top;
      } else {
        r.Top = combo.Bottom;
        r.Bottom = s.Bottom;
      }
    }
  }
  if (r.Right > s.Right) r = r.Offset(s.Right - r.Right, 0);
  // Comes last, so a list wider than the screen keeps its left edge on it.
  if (r.Left < s.Left) r = r.Offset(s.Left - r.Left, 0);
  return r;
}

int GripCorner(const TRect& combo, const TRect& list, const std::vector<TRect>& screens) {
  int code = combo.Bottom < list.Bottom ? 2 : 0;
  if (list.Right > combo.Left) code |= 1;
  if (list.Right == ScreenHolding(combo, screens).Right) code &= ~1;
  return code;
}

std::vector<TRect> AvailableScreens() {
  if (ScreenSource()) return ScreenSource()();
  std::vector<TRect> screens;
  for (const QScreen* screen : QGuiApplication::screens())
    screens.push_back(TRect::FromQRect(screen->availableGeometry()));
  return screens;
}

void SetScreenSource(std::function<std::vector<TRect>()> source) {
  ScreenSource() = std::move(source);
}
