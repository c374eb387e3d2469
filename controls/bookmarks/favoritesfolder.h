#pragma once
// A favourites folder: its subfolders (not starting with "."), each with its own entries, then
// the links of its ".url" files captioned by their names without the extension; subfolders and
// links each in the order of their shortened captions, ignoring case, equal captions all kept.
// A shortcut without an address gives no link.
#include <string>
#include <vector>

#include "controls/bookmarks/bookmarkentry.h"

namespace bookmarks {

std::vector<TBookmarkEntry> ScanFavoritesFolder(const std::string& folder);

}  // namespace bookmarks
