#include "barsext/items/toolbarslistitem.h"

#include "bars/itemnames.h"
#include "bars/manager.h"

void TbxBarToolbarsListItem::FillToolbarsList() {
  FreeUnusedInternalItems();
  ItemLinks().Clear();
  if (TbxBarManager* manager = BarManager()) manager->FillToolbarsMenu(ItemLinks());
}

TbxSubMenuWindow* TbxBarToolbarsListItemControl::CreateSubMenuControl() {
  if (IsCustomizing()) return nullptr;
  static_cast<TbxBarToolbarsListItem&>(SubItem()).FillToolbarsList();
  return TbxBarSubItemControl::CreateSubMenuControl();
}
