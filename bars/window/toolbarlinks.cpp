#include "bars/window/toolbarlinks.h"

#include "bars/items/item.h"
#include "bars/model/link.h"
#include "bars/model/links.h"

std::vector<TToolbarLink> ToolbarLinks(const TbxBarItemLinks& links) {
  std::vector<TToolbarLink> result(links.CanVisibleItemCount());
  // A link that is not visible hands its separator on to the next visible one.
  bool group = false;
  for (int i = 0; i < links.AvailableItemCount(); ++i) {
    const TbxBarItemLink* link = links.AvailableItems(i);
    group |= link->StoredBeginGroup();
    const int index = links.CanVisibleIndexOf(link);
    if (index < 0) continue;
    result[index].BeginGroup = group;
    result[index].Align = link->Item() ? link->Item()->Align() : iaLeft;
    group = false;
  }
  int rank = 0;
  for (int i = 0; TbxBarItemLink* link = links.RecentItems(i); ++i)
    if (const int index = links.CanVisibleIndexOf(link); index >= 0)
      result[index].RecentRank = rank++;
  return result;
}
