/*
 * Picks folder paths out of binary data by searching for marker text, without interpreting the
 * record layout. Both scans cut a path with TextAt and go on behind it, so nothing inside a path
 * is matched again.
 */
#include "controls/bookmarks/profilescan.h"

#include <algorithm>

#include "platform/text/wintext.h"

namespace bookmarks {

namespace {

constexpr auto npos = std::string_view::npos;

// The NUL-ended text at `at`, or up to the end.
std::string_view TextAt(std::string_view data, std::size_t at) {
  // The limit matters because substr throws for a position beyond the end.
  const std::string_view rest = data.substr(std::min(at, data.size()));
  return rest.substr(0, rest.find('\0'));
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::vector<std::string> NsregProfileFolders(std::string_view data) {
  static constexpr std::string_view kKey = "profilelocation";
  std::vector<std::string> folders;
  const auto same = [](char c, char k) { return wintext::AsciiLower(c) == k; };
  for (auto at = data.begin();;) {
    at = std::search(at, data.end(), kKey.begin(), kKey.end(), same);
    if (at == data.end()) break;
    std::size_t from = (at - data.begin()) + kKey.size();
    while (from < data.size() && data[from] == '\0') ++from;
    const std::string_view folder = TextAt(data, from);
    if (!folder.empty()) folders.emplace_back(folder);
    at = data.begin() + from + folder.size();
  }
  return folders;
}

std::vector<std::string> RegistryDatPaths(std::string_view data) {
  std::vector<std::string> paths;
  // Starting at 1 guarantees that data[at - 1] exists.
  for (std::size_t at = data.find(":\\", 1); at != npos; at = data.find(":\\", at + 2)) {
    if (!IsAsciiLetter(data[at - 1])) continue;
    paths.emplace_back(TextAt(data, at - 1));
    // For "C:\ab" at the start of the data, at is 1 and becomes 1 + 5 - 3 = 3; the loop then
    // searches from 5, just behind the path.
    at += paths.back().size() - 3;  // the next path starts after this one
  }
  return paths;
}

}  // namespace bookmarks
