#include "bars/popupmenu.h"

TbxBarPopupMenu::TbxBarPopupMenu(QObject* owner, TbxBarManager* manager) : QObject(owner) {
  links_ = std::make_unique<TbxBarItemLinks>(manager, TbxLinksOwner{nullptr, nullptr, this});
  links_->SetUseRecentItems(false);
}
