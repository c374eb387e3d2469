#pragma once
// Where the main window offers its commands: the menus of the menu bar, the toolbars and the
// popup menus, each listing command ids.
#include <set>
#include <string>
#include <vector>

struct TMenuDef {
  std::string Path;  // "File", or "File/Open &Recent Files" below "File"
  std::string Caption;
  std::string Id;
  std::string After = {};  // the command a sub-menu follows; empty: atop its parent's commands
};

// A toolbar: object name, caption and the command ids it shows ("HLComboDX" is the editor-mode
// box, a menu path the sub-menu of that menu).
struct TBarDef {
  std::string Name;
  std::string Caption;
  std::vector<std::string> Items;
  bool Left = false;      // docked left
  bool WholeRow = false;  // alone on its row of the top dock
  int Row = 0;            // its row of the top dock at the first start, below the menu's
};

struct TPopupSubmenu {
  std::string Id;
  std::string Caption;
  std::vector<std::string> Items;
};

// The menus in menu-bar order, each sub-menu after its parent.
const std::vector<TMenuDef>& MenuTable();
// Commands that open a group of their menu: a separator stands before each.
const std::set<std::string>& MenuGroupStarts();
const std::vector<TBarDef>& BarTable();
// Popup menus: the page tabs, the project tree and the editor. Items are command ids, "-" for a
// separator, the id of a popup sub-menu, or the path of a menu-bar menu that the popup shares.
const std::vector<std::string>& PagesPopupItems();
const std::vector<std::string>& TreePopupItems();
const std::vector<std::string>& EditPopupItems();
const std::vector<TPopupSubmenu>& PopupSubmenus();
// The "Editor Mode:" box's items.
const std::vector<std::string>& EditorModeItems();
