/*
 * Flattens a tree of bookmark entries into lines by walking it depth first, so whatever a folder
 * holds stands between its two bracket lines, and builds the paths of fixtures.
 */
#include "tests/controls/bookmark_testdata.h"

#include "tests/support/test_env.h"

namespace {

void AddOutline(const std::vector<TBookmarkEntry>& entries, List& out) {
  for (const TBookmarkEntry& e : entries) {
    if (e.kind == TBookmarkEntry::Separator) {
      out.push_back("-");
    } else if (e.kind == TBookmarkEntry::Link) {
      out.push_back(e.Caption + "=" + e.Url);
    } else {
      // An empty folder still gives both lines.
      out.push_back("[" + e.Caption);
      AddOutline(e.Children, out);
      out.push_back("]");
    }
  }
}

}  // namespace

List Outline(const std::vector<TBookmarkEntry>& entries) {
  List out;
  AddOutline(entries, out);
  return out;
}

std::string BookmarkFixture(const std::string& name) {
  return testenv::Win(BP_CONTROLS_FIXTURES "bookmarks/" + name);
}
