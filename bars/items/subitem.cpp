/*
 * Ties the item to its list of links and to the bar its menu tears off into. The bar counts the
 * items that name it, and SetDetachingBar and the destructor keep that count in step.
 */
#include "bars/items/subitem.h"

#include "bars/menu/submenucontrol.h"
#include "bars/model/bar.h"
#include "bars/model/manager.h"

TCustombxBarSubItem::TCustombxBarSubItem(QObject* owner) : TbxBarItem(owner) {
  links_ = std::make_unique<TbxBarItemLinks>(BarManager(), TbxLinksOwner{nullptr, this});
}

TCustombxBarSubItem::~TCustombxBarSubItem() {
  if (detachingBar_) detachingBar_->CountDetachingItem(-1);
  detachingBar_ = nullptr;
  // Must come before links_ is reset, as an open menu works on those links.
  TbxBarSubMenuControl::CloseMenuOf(*links_);
  links_.reset();
}

int TCustombxBarSubItem::DetachingBar() const {
  return detachingBar_ ? detachingBar_->Index() : -1;
}

void TCustombxBarSubItem::SetDetachingBar(int value) {
  TbxBar* bar = BarManager()->Bars().Items(value);
  if (bar == detachingBar_) return;
  if (detachingBar_) detachingBar_->CountDetachingItem(-1);
  detachingBar_ = bar;
  if (bar) bar->CountDetachingItem(1);
}

void TCustombxBarSubItem::SetShowCaption(bool value) {
  if (value == showCaption_) return;
  showCaption_ = value;
  if (!IsLoading()) RelayoutLinks();
}

void TCustombxBarSubItem::BarRemoved(TbxBar& bar) {
  // No count is taken back here, since the bar itself is going.
  if (detachingBar_ == &bar) detachingBar_ = nullptr;
}
