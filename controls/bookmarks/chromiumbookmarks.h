#pragma once
// Bookmarks of the Chromium family of browsers: the JSON file "Bookmarks" of each profile folder
// of a browser's data folder (a folder holding "Local State") one or two levels below the
// configuration folder ("~/.config/chromium/Default/Bookmarks",
// "~/.config/BraveSoftware/Brave-Browser/Default/Bookmarks").
#include <string>
#include <vector>

#include "controls/bookmarks/bookmarkentry.h"

namespace bookmarks {

struct TChromiumProfile {
  std::string Browser;  // the data folder below the configuration folder ("chromium")
  std::string Profile;  // the profile folder's name ("Default")
  std::string File;     // Windows form
};

// The bookmark files below the configuration folder (Windows form), in name order.
std::vector<TChromiumProfile> ChromiumProfiles(const std::string& configFolder);

// The folders under "roots" of the file's text (bookmark bar, other, synced) that hold entries;
// false with a reason (Windows-1251) when the text is not such a file.
bool ParseChromiumBookmarks(const std::string& json, std::vector<TBookmarkEntry>& entries,
                            std::string& reason);

}  // namespace bookmarks
