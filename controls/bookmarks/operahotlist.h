#pragma once
// Opera hot list files: "#FOLDER" and "#URL" blocks with "NAME=" and "URL=" lines, a "-" line
// ending the current folder. Lines are trimmed; keys count in any case.
#include <string_view>
#include <vector>

#include "controls/bookmarks/bookmarkentry.h"

namespace bookmarks {

std::vector<TBookmarkEntry> ParseOperaHotlist(std::string_view text);

}  // namespace bookmarks
