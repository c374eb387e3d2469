/*
 * Reads a bookmark page by plain text search instead of an HTML parser. ParseNetscapeBookmarks
 * turns each line into at most one step for TBookmarkLevels, while ReadLink and TagText cut out
 * the address and title. Titles are views into the caller's text until TitleCaption turns them
 * into strings.
 */
#include "controls/bookmarks/netscapebookmarks.h"

#include <string>

#include "controls/bookmarks/bookmarklevels.h"
#include "controls/bookmarks/bookmarktext.h"
#include "platform/text/textutil.h"

namespace bookmarks {

namespace {

constexpr auto npos = std::string_view::npos;

// The text between the first ">" at or after `from` and the next "<" (or the line's end);
// false when there is no such ">".
bool TagText(std::string_view line, std::size_t from, std::string_view& text) {
  const std::size_t close = line.find('>', from);
  if (close == npos) return false;
  const std::size_t end = line.find('<', close + 1);
  text = line.substr(close + 1, end == npos ? npos : end - close - 1);
  return true;
}

// A link line's address and title; false when the line has no title.
bool ReadLink(std::string_view line, std::string& url, std::string_view& title) {
  // The caller has checked that "HREF" is there; npos + 4 would wrap round to 3.
  std::size_t at = line.find("HREF") + 4;
  char delimiter = ' ';
  // Passes "=", spaces and quotes up to the address. The last quote passed becomes the delimiter;
  // with none, a space ends the address.
  for (; at < line.size(); ++at) {
    const char c = line[at];
    if (c == '"' || c == '\'')
      delimiter = c;
    else if (c != ' ' && c != '=')
      break;
  }
  std::size_t end = line.find_first_of(std::string{delimiter, '>'}, at);
  if (end == npos) end = line.size();
  std::string_view address = line.substr(at, end - at);
  // A ">" came before the delimiter, as when the closing quote is missing; the address then ends
  // at its first space, or stays whole without one.
  if (end < line.size() && line[end] == '>') address = address.substr(0, address.find(' '));
  url = std::string(address);
  // The search starts at the address's end, so a ">" that ended the address also opens the title.
  return TagText(line, end, title);
}

}  // namespace

std::vector<TBookmarkEntry> ParseNetscapeBookmarks(std::string_view text) {
  std::vector<TBookmarkEntry> top;
  TBookmarkLevels levels(top);
  for (const std::string_view line : SplitTextLines(text)) {
    std::string_view title;
    // The order of the tests decides: a line with "<H3" is never taken for a link.
    if (const std::size_t h3 = line.find("<H3"); h3 != npos) {
      if (TagText(line, h3, title))
        levels.Open(TBookmarkEntry::MakeFolder(TitleCaption(title)));
    } else if (Contains(line, "</DL")) {
      if (!levels.Close()) break;
    } else if (Contains(line, "<HR")) {
      levels.Add(TBookmarkEntry::MakeSeparator());
    } else if (Contains(line, "<A ") && Contains(line, "HREF")) {
      std::string url;
      if (ReadLink(line, url, title))
        levels.Add(TBookmarkEntry::MakeLink(TitleCaption(title), std::move(url)));
    }
  }
  return top;
}

}  // namespace bookmarks
