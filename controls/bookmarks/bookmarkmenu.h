#pragma once
// Bookmark entries as menu items: folders as sub-menus, links as items whose status tip is the
// address, separators. Captions are shortened. With itemsPerMenu > 0 a menu holds at most
// itemsPerMenu - 1 entries followed by a ">>" sub-menu that continues the level.
#include <functional>
#include <vector>

#include "controls/bookmarks/bookmarkentry.h"

class QAction;
class QMenu;

namespace bookmarks {

// Screen height div menu item height - 4; 0 (no limit) when either is not positive or the
// result is below 3.
int ItemsPerMenuFor(int screenHeight, int menuHeight);
// The same for the primary screen and the style's menu items.
int ItemsPerMenuOfScreen();

// Appends the entries to the menu; onLink is connected to each link item.
void AddBookmarkItems(QMenu* menu, const std::vector<TBookmarkEntry>& entries, int itemsPerMenu,
                      const std::function<void(QAction*)>& onLink);

}  // namespace bookmarks
