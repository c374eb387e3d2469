/*
 * Replaces container links by their generated entries and later reverses it. Expand records each
 * replacement in expanded_ with its index, and Collapse works through that list from the back.
 * busy_ blocks either one from being entered while the other, or itself, is changing the
 * collection.
 */
#include "bars/menu/menucontainers.h"

#include <QScopeGuard>
#include <set>

#include "bars/items/listitem.h"
#include "bars/model/link.h"
#include "bars/model/links.h"

namespace {

TCustombxBarContainerItem* ContainerOf(const TbxBarItemLink& link) {
  return dynamic_cast<TCustombxBarContainerItem*>(link.Item());
}

// The best recent position among the entries generated for `link`; -1 without entries.
int EntriesRecentIndex(const TbxBarItemLinks& links, const TbxBarItemLink* link) {
  for (int i = 0; TbxBarItemLink* recent = links.RecentItems(i); ++i)
    if (recent->SourceLink == link) return i;
  return -1;
}

}  // namespace

void TMenuContainers::Expand(TbxBarItemLinks& links) {
  if (busy_) return;
  busy_ = true;
  const auto done = qScopeGuard([this] { busy_ = false; });
  std::set<const TCustombxBarContainerItem*> met;
  for (int i = 0; i < links.Count(); ++i) {
    TbxBarItemLink* link = links.Items(i);
    TCustombxBarContainerItem* container = ContainerOf(*link);
    if (!container || links.CanVisibleIndexOf(link) < 0) continue;
    const int before = links.Count();
    // The last argument is true for the first link to this container in the pass and false for
    // further links to the same one.
    container->AddItemLinks(links, i + 1, *link, met.insert(container).second);
    const int added = links.Count() - before;
    const bool takeOut = container->ExpandsAsGroup();
    expanded_.push_back({link, i, takeOut});
    if (takeOut) links.TakeOut(link);
    // Skips the new entries, so they are not expanded in turn: a link at 2 with 3 entries, taken
    // out, leaves them at 2 to 4; i becomes 4 and the loop goes on at 5.
    i += added - (takeOut ? 1 : 0);
  }
}

void TMenuContainers::Collapse(TbxBarItemLinks& links) {
  if (busy_) return;
  busy_ = true;
  const auto done = qScopeGuard([this] { busy_ = false; });
  while (!expanded_.empty()) {
    // Last in, first out, so that each recorded index fits the collection again when its link
    // returns.
    const TExpanded last = expanded_.back();
    expanded_.pop_back();
    const bool present =
        last.TakenOut ? links.IsTakenOut(last.Link) : links.IndexOf(last.Link) >= 0;
    if (!present) continue;
    if (last.TakenOut) {
      // Read while the entries still exist, since RemoveItemLinks takes them away below.
      const int recent = EntriesRecentIndex(links, last.Link);
      links.PutBack(last.Link, last.Index, recent < 0 ? links.Count() : recent);
    }
    if (TCustombxBarContainerItem* container = ContainerOf(*last.Link))
      container->RemoveItemLinks(links, last.Index + 1);
  }
}
