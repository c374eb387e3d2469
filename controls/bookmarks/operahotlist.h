#pragma once
// Opera hot list files: "#FOLDER" and "#URL" blocks with "NAME=" and "URL=" lines, a "-" line
// ending the current folder. Lines are trimmed; keys count in any case. The file's bytes are UTF-8
// where its options say "encoding = utf8" or the bytes are, else Windows-1251.
#include <string_view>
#include <vector>

#include "controls/bookmarks/bookmarkentry.h"

namespace bookmarks {

std::vector<TBookmarkEntry> ParseOperaHotlist(std::string_view bytes);

}  // namespace bookmarks
