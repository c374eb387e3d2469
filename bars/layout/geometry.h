#pragma once
// Rectangles of the layout engines: right and bottom are exclusive, so the width is
// Right - Left. Empty when either extent is not positive.
#include <algorithm>

struct TBarRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  void Offset(int dx, int dy) {
    Left += dx;
    Right += dx;
    Top += dy;
    Bottom += dy;
  }
  static TBarRect FromSize(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
  }
  friend bool operator==(const TBarRect&, const TBarRect&) = default;
};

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
