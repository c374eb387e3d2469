/*
 * Builds the entry tree of a favourites folder by a depth-first walk of the disk. Scan collects
 * the subfolders and links of one folder separately, calls itself for the children of each
 * subfolder, then sorts both groups and joins them. One set of real paths is shared by the whole
 * walk and starts empty for each new scan.
 */
#include "controls/bookmarks/favoritesfolder.h"

#include <QFileInfo>
#include <algorithm>
#include <set>

#include "controls/bookmarks/bookmarktext.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"

namespace bookmarks {

namespace {

// Long names that differ only in their cut-out middle compare equal here; the stable sort leaves
// them in listing order.
void SortByMenuCaption(std::vector<TBookmarkEntry>& entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return wintext::CompareText(ShortenCaption(a.Caption), ShortenCaption(b.Caption)) < 0;
  });
}

// Folders already scanned, by their real paths: links between folders cannot loop the scan.
using TSeenFolders = std::set<QString>;

std::vector<TBookmarkEntry> Scan(const std::string& folder, TSeenFolders& seen) {
  const std::string base = IncludeTrailingBackslash(folder);
  std::vector<TBookmarkEntry> folders, links;
  // A folder met before gives an empty list, but the caller has already added its entry, which
  // stays without children.
  if (!seen.insert(QFileInfo(QString::fromStdString(files::ToNative(folder))).canonicalFilePath())
           .second)
    return folders;
  for (const TSearchRec& entry : ListDirectory(base)) {
    if (entry.Directory) {
      if (entry.Name.front() == '.') continue;
      folders.push_back(TBookmarkEntry::MakeFolder(entry.Name));
      folders.back().Children = Scan(base + entry.Name, seen);
    } else if (MatchesMask(entry.Name, "*.URL")) {
      // The mask guarantees four final characters to cut off: "News.URL" gives the caption "News".
      std::string url = ReadUrlShortcut(base + entry.Name);
      if (!url.empty())
        links.push_back(
            TBookmarkEntry::MakeLink(entry.Name.substr(0, entry.Name.size() - 4), std::move(url)));
    }
  }
  SortByMenuCaption(folders);
  SortByMenuCaption(links);
  folders.insert(folders.end(), std::make_move_iterator(links.begin()),
                 std::make_move_iterator(links.end()));
  return folders;
}

}  // namespace

std::vector<TBookmarkEntry> ScanFavoritesFolder(const std::string& folder) {
  TSeenFolders seen;
  return Scan(folder, seen);
}

}  // namespace bookmarks
