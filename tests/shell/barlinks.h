#pragma once
// Reading a bar design in tests: the names of the items that links show, and where an item
// stands.
#include <string>
#include <vector>

class TbxBar;
class TbxBarItem;
class TbxBarItemLinks;
class TbxBarManager;

namespace shelltest {

// The object names of the links' items in design order, "-" before a link that begins a group.
std::vector<std::string> LinkNames(const TbxBarItemLinks& links);
bool HasItem(const TbxBarItemLinks& links, const TbxBarItem* item);
// Whether a menu of the main menu bar, or a sub-menu of one, shows the item.
bool InMainMenu(const TbxBarManager& manager, const TbxBarItem* item);
// The toolbars (not the main menu) that hold the item.
std::vector<TbxBar*> BarsHolding(const TbxBarManager& manager, const TbxBarItem* item);

}  // namespace shelltest
