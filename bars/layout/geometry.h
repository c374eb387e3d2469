#pragma once
// Points and sizes of the layout engines; rectangles are the painters' (Right and Bottom
// exclusive).
#include "look/rect.h"

struct TBarPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TBarPoint&, const TBarPoint&) = default;
};

struct TBarSize {
  int Width = 0;
  int Height = 0;
  // The extent along a line (x for horizontal lines, y for vertical ones) and across it.
  int Along(bool vertical) const { return vertical ? Height : Width; }
  int Across(bool vertical) const { return vertical ? Width : Height; }
  static TBarSize Oriented(int along, int across, bool vertical) {
    return vertical ? TBarSize{across, along} : TBarSize{along, across};
  }
  friend bool operator==(const TBarSize&, const TBarSize&) = default;
};
