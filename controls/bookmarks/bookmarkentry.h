#pragma once
// The plain data of a bookmark menu, collected off the GUI thread and turned into menus on it:
// folders (with their entries), links and separators. Captions are full Windows-1251 texts;
// menus shorten them.
#include <string>
#include <vector>

struct TBookmarkEntry {
  enum Kind { Folder, Link, Separator };
  Kind kind = Folder;
  std::string Caption;
  std::string Url;  // links only
  std::vector<TBookmarkEntry> Children;

  static TBookmarkEntry MakeFolder(std::string caption) {
    return {Folder, std::move(caption), {}, {}};
  }
  static TBookmarkEntry MakeLink(std::string caption, std::string url) {
    return {Link, std::move(caption), std::move(url), {}};
  }
  static TBookmarkEntry MakeSeparator() { return {Separator, "-", {}, {}}; }
};

// What one load found: the top-level groups in menu order, and a line for each store that
// could not be read (Windows-1251, for the message list).
struct TBookmarkData {
  std::vector<TBookmarkEntry> Groups;
  std::vector<std::string> Problems;
};
