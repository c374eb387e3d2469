#pragma once
// Netscape bookmark files ("bookmark.htm", "bookmarks.html"), line by line: "<H3" opens a folder
// whose entries follow up to its "</DL", "<HR" is a separator, "<A " with "HREF" a link. Tag
// names count in upper case only; other lines are ignored. Titles of links and folders are
// read as UTF-8.
#include <string_view>
#include <vector>

#include "controls/bookmarks/bookmarkentry.h"

namespace bookmarks {

std::vector<TBookmarkEntry> ParseNetscapeBookmarks(std::string_view text);

}  // namespace bookmarks
