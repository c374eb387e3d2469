/*
 * Builds a menu over links of its own, lets the manager fill it and shows it at a point after
 * hiding the manager's open menus.
 */
#include "bars/customize/toolbarspopup.h"

#include <memory>

#include "bars/customize/ownedlinksmenu.h"
#include "bars/items/itemnames.h"
#include "bars/model/manager.h"
#include "bars/window/barchain.h"

TbxOwnedLinksMenu* ShowToolbarsPopup(TbxBarManager& manager, QPoint point) {
  FreeUnusedInternalItems();
  // Freed when the notification throws or leaves it empty.
  auto menu = std::make_unique<TbxOwnedLinksMenu>(manager);
  manager.FillToolbarsMenu(menu->Links());
  if (menu->Links().Count() == 0) return nullptr;
  // Done after the empty check, so an empty menu leaves open ones alone.
  TCustombxBarControl* head = ActiveBarControl();
  if (head && &head->BarManager() == &manager) head->HideAll();
  menu->ShowAt(point, true);
  return menu.release();
}
