#pragma once
// Where a dragged item would land: the control under the cursor with the target window's flags
// (in its group area, the window vertical, in the first half), and whether dropping there would
// change anything. Also the drop mark's shape: the I-shaped lines drawn inverted at the place.
#include <vector>

#include "look/rect.h"

class TbxBarItemControl;
class TbxBarItemLink;
class TCustombxBarControl;

struct TbxDropPlace {
  TbxBarItemControl* Control = nullptr;
  bool InGroupArea = false;
  bool Vertical = false;
  bool Before = false;
};

// False when the drop would leave the dragged link (nullptr for a new item) where it is.
bool ShouldShowMark(const TbxDropPlace& place, const TbxBarItemLink* dragged, bool copying);

// The control the mark is drawn at and on which side: a place in a group area or right after a
// control that neither ends its line nor comes before a group start shows at the neighbour.
TbxDropPlace MarkPlace(const TbxDropPlace& place);

// The mark's lines as one-pixel rectangles (each line without its end point) for an item
// rectangle, at its top or bottom (vertical) or its left or right.
std::vector<TRect> DropMarkLines(const TRect& item, bool vertical, bool before);
