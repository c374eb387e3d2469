/*
 * Picks one of four rectangles from the link's edges and pairs it with the direction of its line.
 */
#include "bars/window/toolbarseparator.h"

TToolbarSeparator ToolbarSeparator(const TRect& r, bool startsLine, bool vertical, int size,
                                   TBarSize client, int markWidth) {
  if (vertical) {
    if (startsLine) return {{r.Right, 0, r.Right + size, client.Height - markWidth}, false};
    return {{r.Left, r.Top - size, r.Right, r.Top}, true};
  }
  // With r.Top 30, size 6, client width 200 and mark width 10 this gives {0, 24, 190, 30}.
  if (startsLine) return {{0, r.Top - size, client.Width - markWidth, r.Top}, true};
  return {{r.Left - size, r.Top, r.Left, r.Bottom}, false};
}
