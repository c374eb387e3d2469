#include "bars/popupmenu.h"

#include "bars/manager.h"

TbxBarPopupMenu::TbxBarPopupMenu(QObject* owner, TbxBarManager* manager)
    : QObject(owner), manager_(manager) {
  links_ = std::make_unique<TbxBarItemLinks>(manager, TbxLinksOwner{nullptr, nullptr, this});
  links_->SetUseRecentItems(false);
  if (manager_) manager_->AddPopupMenu(this);
}

TbxBarPopupMenu::~TbxBarPopupMenu() {
  links_.reset();
  if (manager_) manager_->RemovePopupMenu(this);
}
