#pragma once
// The placement and layout of a menu window: where it opens inside the monitor's work area
// (flipping to the other side of its item, or shortened to scroll), its single column of links
// from the top index, the scroll state, and which links a recent-first menu shows. Pure
// computation; the menu window applies the results.
#include <vector>

#include "bars/layout/geometry.h"

// The menu's requested place and its flips.
struct TMenuPlacement {
  int Left = 0, Top = 0;      // requested screen position; the final one after CalcMenuPosition
  int Width = 0, Height = 0;  // the menu's size; the height shrinks when it must scroll
  int FlipWidth = 0, FlipHeight = 0;  // the size of the opening item (0 for a point)
  bool OpenRight = true, OpenDown = true;
  bool FlippedX = false, FlippedY = false;
};

void CalcMenuPosition(TMenuPlacement& menu, const TRect& work);

// One shown link of a menu.
struct TMenuLink {
  int Height = 0;
  int Width = 0;
  bool BeginGroup = false;  // effective separator flag
  int RecentIndex = 0;      // position in the recently used order

  TRect Rect;
  bool NonRecent = false;
  bool RecentBandStart = false;
};

// The painter's values and the menu's state for the column layout.
struct TMenuColumn {
  TRect Items;  // the item area: left, right, top and the lowest bottom allowed
  int SeparatorHeight = 0;
  bool SeparatesRareItems = false;
  bool MarkRare = false;  // recent links first and the chain expanded
  int RecentCount = -1;   // the links' recent count; -1 for all
  bool Detachable = false;
  int TopIndex = 0;
  bool ScrollUpShown = false;  // a scroll-up button takes the first place
};

// Lays out the links from the top index; the widest control's width, and the content height.
int CalcMenuLayout(std::vector<TMenuLink>& links, const TMenuColumn& column, int& contentHeight);

// The number of links from the top index that got a rectangle.
int MenuVisibleCount(const std::vector<TMenuLink>& links, int topIndex);
inline bool MenuCanScrollUp(int topIndex) { return topIndex > 0; }
bool MenuCanScrollDown(const std::vector<TMenuLink>& links, int topIndex);
inline int ClampTopIndex(int value) { return value < 0 ? 0 : value; }

// What a menu's links show: its recent links while recent-first menus are on and the chain is
// not expanded, else all (-1).
inline int MenuRecentFilter(bool recentFirst, bool menusExpanded, int recentItemCount) {
  return recentFirst && !menusExpanded ? recentItemCount : -1;
}
