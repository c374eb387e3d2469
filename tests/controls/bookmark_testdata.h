#pragma once
// Bookmark entries as lines that tests compare: "caption=url" for a link, "-" for a separator,
// "[caption" ... "]" around a folder's entries; the paths of the bookmark fixtures; binary
// store bytes written as literals.
#include <string>
#include <vector>

#include "controls/bookmarks/bookmarkentry.h"

using List = std::vector<std::string>;

List Outline(const std::vector<TBookmarkEntry>& entries);
// A file of fixtures/bookmarks, Windows form.
std::string BookmarkFixture(const std::string& name);

// The bytes of a literal, NUL bytes included, without its terminator.
template <std::size_t N>
std::string Raw(const char (&text)[N]) {
  return std::string(text, N - 1);
}
