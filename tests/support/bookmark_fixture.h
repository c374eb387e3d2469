#pragma once
// Bookmarks of the test user for the dialogs' "&Import" menus: a Chromium profile in the test's
// configuration folder holding one link, and the link's item found in a built menu.
#include <string>

class QAction;
class QMenu;

namespace testenv {

// Writes "chromium/Default/Bookmarks" (and "Local State") below XDG_CONFIG_HOME with one link
// to the address in the bookmark bar.
void PlantBookmark(const std::string& url);
// Removes that browser folder again.
void RemovePlantedBookmarks();
// The item below the menu, at any depth, whose address (status tip) is the url; nullptr if none.
QAction* FindBookmark(const QMenu* menu, const std::string& url);

}  // namespace testenv
