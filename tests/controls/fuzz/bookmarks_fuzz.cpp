// Reads arbitrary bytes as every bookmark store the menus parse: a Netscape bookmark file, an
// Opera hot list, the two binary profile registries, a web shortcut and a Chromium bookmark
// file. Each must stay linear and bounded by the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/bookmarks/bookmarktext.h"
#include "controls/bookmarks/chromiumbookmarks.h"
#include "controls/bookmarks/netscapebookmarks.h"
#include "controls/bookmarks/operahotlist.h"
#include "controls/bookmarks/profilescan.h"
#include "tests/support/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzzenv::Repeated(data, size);
  // An exact-size copy without a terminator: a scan past the end is caught.
  const std::vector<char> bytes(text.begin(), text.end());
  const std::string_view view(bytes.data(), bytes.size());
  fuzzenv::WithinBound(text.size(), [&] {
    bookmarks::ParseNetscapeBookmarks(view);
    bookmarks::ParseOperaHotlist(view);
    for (const std::string& folder : bookmarks::NsregProfileFolders(view))
      if (folder.empty() || folder.size() > view.size()) __builtin_trap();
    for (const std::string& path : bookmarks::RegistryDatPaths(view))
      if (path.size() < 3 || path.size() > view.size()) __builtin_trap();
    if (bookmarks::UrlShortcutAddress(view).size() > view.size()) __builtin_trap();
    bookmarks::ShortenCaption(bookmarks::TitleCaption(view));
    std::vector<TBookmarkEntry> entries;
    std::string reason;
    bookmarks::ParseChromiumBookmarks(text, entries, reason);
  });
  return 0;
}
