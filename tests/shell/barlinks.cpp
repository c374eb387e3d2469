/*
 * Searches bar links for an item by pointer identity, and lists the names of the items that links
 * show. The search for the main menu goes down through sub-menus, while the one for toolbars looks
 * at a bar's own links only. So an item inside a toolbar's drop-down does not count as held by
 * that bar.
 */
#include "tests/shell/barlinks.h"

#include "bars/items/item.h"
#include "bars/items/subitem.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"

namespace shelltest {
namespace {

// Depth first: a link's own item is compared before its sub-menu is entered, so a sub-menu can
// itself be the item sought. A link without an item fails the cast and is passed over.
bool InLinks(const TbxBarItemLinks& links, const TbxBarItem* item) {
  for (int i = 0; i < links.Count(); ++i) {
    const TbxBarItem* linked = links.Items(i)->Item();
    if (linked == item) return true;
    if (auto* sub = dynamic_cast<const TCustombxBarSubItem*>(linked);
        sub && InLinks(sub->ItemLinks(), item))
      return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> LinkNames(const TbxBarItemLinks& links) {
  std::vector<std::string> names;
  for (int i = 0; i < links.Count(); ++i) {
    const TbxBarItemLink* link = links.Items(i);
    if (link->StoredBeginGroup()) names.push_back("-");
    // A link without an item still gives an empty name, so positions stay comparable: A, then B
    // beginning a group, gives "A", "-", "B".
    names.push_back(link->Item() ? link->Item()->objectName().toStdString() : std::string());
  }
  return names;
}

bool HasItem(const TbxBarItemLinks& links, const TbxBarItem* item) {
  for (int i = 0; i < links.Count(); ++i)
    if (links.Items(i)->Item() == item) return true;
  return false;
}

bool InMainMenu(const TbxBarManager& manager, const TbxBarItem* item) {
  return InLinks(manager.MainMenuBar()->ItemLinks(), item);
}

std::vector<TbxBar*> BarsHolding(const TbxBarManager& manager, const TbxBarItem* item) {
  std::vector<TbxBar*> bars;
  for (int i = 0; i < manager.Bars().Count(); ++i) {
    TbxBar* bar = manager.Bars().Items(i);
    if (!bar->IsMainMenu() && HasItem(bar->ItemLinks(), item)) bars.push_back(bar);
  }
  return bars;
}

}  // namespace shelltest
