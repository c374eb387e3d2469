#pragma once
// Firefox profiles and their bookmarks. The profiles are those of "profiles.ini" ([Profile*]
// sections: Name, IsRelative, Path), each folder once. A profile's bookmarks come from a copy of
// its "places.sqlite" (with its write-ahead log), opened read-only, never from the live file;
// without that database from its "bookmarks.html".
#include <string>
#include <vector>

#include "controls/bookmarks/bookmarkentry.h"

namespace bookmarks {

struct TFirefoxProfile {
  std::string Name;    // Windows-1251
  std::string Folder;  // Windows form, without a trailing "\" (the root folder is "\")
};

// The profiles of a "profiles.ini" (Windows form); none when it cannot be read.
std::vector<TFirefoxProfile> FirefoxProfiles(const std::string& iniPath);

// The bookmarks of a "places.sqlite" (Windows form): the menu, toolbar, other and mobile
// folders, without tags and query entries. False with a reason (Windows-1251) when the file
// cannot be copied or read as a bookmark database.
bool ReadPlacesBookmarks(const std::string& path, std::vector<TBookmarkEntry>& entries,
                         std::string& reason);

}  // namespace bookmarks
