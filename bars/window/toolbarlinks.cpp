/*
 * Builds the layout's view of a bar by matching two orderings, bar order and recently used order,
 * against an index of the visible links.
 */
#include "bars/window/toolbarlinks.h"

#include <unordered_map>

#include "bars/items/item.h"
#include "bars/model/link.h"
#include "bars/model/links.h"

std::vector<TToolbarLink> ToolbarLinks(const TbxBarItemLinks& links) {
  const int count = links.CanVisibleItemCount();
  std::vector<TToolbarLink> result(count);
  std::unordered_map<const TbxBarItemLink*, int> indexes;
  indexes.reserve(count);
  for (int i = 0; i < count; ++i) indexes.emplace(links.CanVisibleItems(i), i);
  // A link that is not visible hands its separator on to the next visible one.
  bool group = false;
  for (int i = 0; i < links.AvailableItemCount(); ++i) {
    const TbxBarItemLink* link = links.AvailableItems(i);
    // The flag builds up over skipped links and is cleared once a visible one takes it: a hidden
    // link that begins a group, followed by visible B and C, passes its flag to B and not on to C.
    group |= link->StoredBeginGroup();
    const auto found = indexes.find(link);
    if (found == indexes.end()) continue;
    result[found->second].BeginGroup = group;
    result[found->second].Align = link->Item() ? link->Item()->Align() : iaLeft;
    group = false;
  }
  int rank = 0;
  // Ranks count visible links only, so they run 0, 1, 2 without gaps; the list ends at the first
  // null.
  for (int i = 0; TbxBarItemLink* link = links.RecentItems(i); ++i)
    if (const auto found = indexes.find(link); found != indexes.end())
      result[found->second].RecentRank = rank++;
  return result;
}
