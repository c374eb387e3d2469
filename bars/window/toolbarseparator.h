#pragma once
// Where a toolbar draws the separator of a link that begins a group: the line thickness just
// before the link within its line, or the whole client length between two lines (less the mark
// of a docked bar). Lines run along x, or along y on bars docked left or right, whose lines are
// columns filled from the right.
#include "bars/layout/geometry.h"

struct TToolbarSeparator {
  TRect Rect;
  // Whether the separator's line runs along x (a separator between lines of a horizontal bar
  // or within a column of a vertical one).
  bool HorizontalLine = false;
};

// `itemRect` is the link's rectangle stretched across its line.
TToolbarSeparator ToolbarSeparator(const TRect& itemRect, bool startsLine, bool vertical,
                                   int separatorSize, TBarSize client, int markWidth);
