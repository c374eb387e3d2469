/*
 * Rebuilds the sub-menu's links just before the base class creates its window, so that an opening
 * shows the manager's present toolbars; without a manager the list stays empty.
 */
#include "barsext/items/toolbarslistitem.h"

#include "bars/items/itemnames.h"
#include "bars/model/manager.h"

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
