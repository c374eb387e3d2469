#pragma once
// Text rules of the bookmark menus: shortened captions, titles, profile display names and the
// address of a web shortcut (".url") file.
#include <string>
#include <string_view>

namespace bookmarks {

// Up to 45 characters unchanged; a longer text keeps its first and last 21 characters around "...".
std::string ShortenCaption(std::string_view text);

// A title of a bookmark file as text: UTF-8 as it is, other bytes (an old file of a Windows-1251
// system) as the Windows-1251 letters they are.
std::string TitleCaption(std::string_view text);

// The display name of a profile folder's last component: the first character upper-cased, each "_"
// a space with the letter after it upper-cased ("john_smith" gives "John Smith").
std::string ProfileDisplayName(std::string_view name);

// The address of a shortcut's text: what follows the first line feed + "url=" (any case) up to
// NUL, CR or LF; "" when there is none (an address on the first line is not one).
std::string UrlShortcutAddress(std::string_view text);
// The same of a file (Windows form); "" when it cannot be read.
std::string ReadUrlShortcut(const std::string& path);

}  // namespace bookmarks
