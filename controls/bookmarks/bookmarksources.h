#pragma once
// Where bookmarks are found and the one pass that reads them all. The locations are read on the
// GUI thread (the settings store is not shared with other threads); the collection touches files
// only and may run on any thread. Sources, each with its browser flag, in menu order:
//  - tbMSIE: the favourites folder of ".url" files (registry "Shell Folders\Favorites"), then the
//    Chromium-family profiles under the configuration folder, one group per browser;
//  - tbNavigator: the bookmark file of "Bookmark List\File Location";
//  - tbCommunicator: the users of "Netscape Navigator\Users" and the profiles of "nsreg.dat" in
//    the Windows folder, each folder once;
//  - tbNetscape6: the profiles of "Mozilla\registry.dat" in the application data folder, then
//    the Firefox profiles of "~/.mozilla/firefox/profiles.ini";
//  - tbOpera, tbOpera5, tbOpera6: the hot list files named by "opera.ini" in the Windows folder
//    and by "opera.ini" and "opera6.ini" in Opera's last folder; empty hot lists are left out.
// A Firefox or Chromium store that cannot be read is left out with a line in Problems.
#include <string>
#include <utility>
#include <vector>

#include "controls/bookmarks/bookmarkentry.h"

enum TBrowserBookmark : unsigned {
  tbMSIE = 1,
  tbNavigator = 2,
  tbCommunicator = 4,
  tbNetscape6 = 8,
  tbOpera = 16,
  tbOpera5 = 32,
  tbOpera6 = 64,
  tbAllBrowsers = 127
};

struct TBookmarkLocations {
  unsigned Browsers = tbAllBrowsers;
  // Windows-form paths; "" when the registry names none.
  std::string FavoritesFolder, AppDataFolder, NavigatorFile, OperaFolder;
  std::vector<std::pair<std::string, std::string>> CommunicatorUsers;  // name, folder
  std::string WindowsFolder = "C:\\Windows\\";
  std::string MozillaFolder;  // "~/.mozilla/firefox/"
  std::string ConfigFolder;   // the XDG configuration folder
};

// The locations for the browsers, from the settings store and the user's folders.
TBookmarkLocations ReadBookmarkLocations(unsigned browsers);

// Reads every source of the locations.
TBookmarkData CollectBookmarks(const TBookmarkLocations& where);
