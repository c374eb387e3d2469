/*
 * Works out what a drop place means for the dragged link and how it is drawn. ShouldShowMark rules
 * out places that change nothing, MarkPlace turns a place into the control and side to draw at,
 * and DropMarkLines shapes the mark. Neighbours are counted among the shown links only.
 */
#include "bars/customize/dropplace.h"

#include "bars/controls/itemcontrol.h"
#include "bars/model/link.h"
#include "bars/model/links.h"

namespace {

// The shown link `step` places from `link` in its collection; nullptr past either end.
TbxBarItemLink* ShownNeighbour(const TbxBarItemLink& link, int step) {
  const TbxBarItemLinks& links = link.GetLinks();
  const int index = links.VisibleIndexOf(&link);
  return index < 0 ? nullptr : links.VisibleItems(index + step);
}

}  // namespace

bool ShouldShowMark(const TbxDropPlace& place, const TbxBarItemLink* dragged, bool copying) {
  if (!place.Control) return false;
  if (!dragged || copying) return true;
  const TbxBarItemLink* target = &place.Control->Link();
  const bool groupAndBefore = place.InGroupArea && place.Before;
  if (target == dragged) return groupAndBefore;
  // In a row A, B, C without group starts, B dragged to the right half of A or the left half of C
  // stays where it is, so both give false. A group start on B lets the first place count, one on C
  // the second.
  if (target == ShownNeighbour(*dragged, -1) && !dragged->BeginGroup() && !place.InGroupArea &&
      !place.Before)
    return false;
  const TbxBarItemLink* next = ShownNeighbour(*dragged, 1);
  if (!next) return true;
  return !(target == next && (groupAndBefore || (place.Before && !next->BeginGroup())));
}

TbxDropPlace MarkPlace(const TbxDropPlace& place) {
  TbxDropPlace mark = place;
  if (!place.Control) return mark;
  const TbxBarItemLink& link = place.Control->Link();
  if (place.InGroupArea) {
    if (place.Before)
      if (TbxBarItemLink* previous = ShownNeighbour(link, -1)) mark.Control = previous->Control();
    mark.Before = !place.Before;
  } else if (!place.Before && !place.Control->LineEnd) {
    TbxBarItemLink* next = ShownNeighbour(link, 1);
    if (next && !next->BeginGroup() && next->Control()) {
      mark.Control = next->Control();
      mark.Before = true;
    }
  }
  // The previous link may have no control; the mark then stays at the place's own control.
  if (!mark.Control) mark.Control = place.Control;
  return mark;
}

// The six rectangles do not overlap, because a pixel inverted twice would vanish.
std::vector<TRect> DropMarkLines(const TRect& item, bool vertical, bool before) {
  if (vertical) {
    const int l = item.Left, r = item.Right;
    const int t = before ? item.Top : item.Bottom - 6;
    return {{l, t, l + 1, t + 6},         {l + 1, t + 1, l + 2, t + 5},
            {l + 2, t + 2, r - 2, t + 3}, {l + 2, t + 3, r - 2, t + 4},
            {r - 2, t + 1, r - 1, t + 5}, {r - 1, t, r, t + 6}};
  }
  const int t = item.Top, b = item.Bottom;
  const int l = before ? item.Left : item.Right - 6;
  return {{l, t, l + 6, t + 1},         {l + 1, t + 1, l + 5, t + 2}, {l + 2, t + 2, l + 3, b - 2},
          {l + 3, t + 2, l + 4, b - 2}, {l + 1, b - 2, l + 5, b - 1}, {l, b - 1, l + 6, b}};
}
