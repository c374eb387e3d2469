/*
 * Expands and collapses a sub item by flipping expanded_ and laying out the menus that hold its
 * links. AddItemLinks and RemoveItemLinks consult expanded_, and the latter also changing_, to
 * decide whether the block takes part.
 */
#include "barsext/items/inplacesubitem.h"

#include <set>

#include "bars/controls/itemcontrolparent.h"
#include "bars/model/link.h"
#include "bars/model/links.h"

void TbxBarInPlaceSubItem::SetExpanded(bool value) {
  if (value == expanded_) return;
  if (!value) {
    // Runs before the flag flips and the menus change, because KeepBeginGroup counts past a block
    // that is still in place.
    for (int i = 0; i < GetLinkCount(); ++i) {
      if (OnBeforeCollapse) OnBeforeCollapse(*this, *GetLink(i));
      KeepBeginGroup(*GetLink(i), false);
    }
  }
  expanded_ = value;
  if (!IsLoading()) RelayoutMenus();
  if (value) {
    for (int i = 0; i < GetLinkCount(); ++i) {
      if (OnAfterExpand) OnAfterExpand(*this, *GetLink(i));
      KeepBeginGroup(*GetLink(i), true);
    }
  }
}

void TbxBarInPlaceSubItem::RelayoutMenus() {
  changing_ = true;
  // The set lets a menu holding several links to this item be laid out once.
  std::set<TbxItemControlParent*> menus;
  for (int i = 0; i < GetLinkCount(); ++i) {
    TbxItemControlParent* window = GetLink(i)->GetLinks().BarControl();
    if (window && window->IsMenu() && menus.insert(window).second) window->UpdateLayout();
  }
  changing_ = false;
}

void TbxBarInPlaceSubItem::AddItemLinks(TbxBarItemLinks& links, int index, TbxBarItemLink& link,
                                        bool getData) {
  if (expanded_) TbxBarContainerItem::AddItemLinks(links, index, link, getData);
}

void TbxBarInPlaceSubItem::RemoveItemLinks(TbxBarItemLinks& links, int index) {
  // During a relayout expanded_ already has its new value, so the test is reversed: collapsing
  // removes the links of the old block, while expanding has none to remove yet.
  if (expanded_ != changing_) TbxBarContainerItem::RemoveItemLinks(links, index);
}

void TbxBarInPlaceSubItem::KeepBeginGroup(TbxBarItemLink& link, bool value) {
  if (!KeepBeginGroupWhileExpanded || link.GetLinks().Owner().Bar) return;
  TbxBarItemLinks& links = link.GetLinks();
  // For a link at visible index 2 with 3 links in its block, the block takes 3 to 5 and the next
  // link is at 6.
  const int after = links.VisibleIndexOf(&link) + ItemLinks().Count() + 1;
  if (TbxBarItemLink* next = links.VisibleItems(after)) next->SetBeginGroup(value);
}
