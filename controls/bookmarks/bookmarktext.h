#pragma once
// Text rules of the bookmark menus: shortened captions, UTF-8 titles, profile display names and
// the address of a web shortcut (".url") file. Texts are Windows-1251.
#include <string>
#include <string_view>

namespace bookmarks {

// Up to 45 characters unchanged; a longer text keeps its first and last 21 around "...".
std::string ShortenCaption(std::string_view text);

// A UTF-8 title in Windows-1251; the text unchanged when the conversion gives nothing, a control
// character or only blanks.
std::string Utf8ToAnsiCaption(std::string_view text);

// The display name of a profile folder's last component: the first letter upper-cased, each "_"
// a space with the letter after it upper-cased ("john_smith" gives "John Smith").
std::string ProfileDisplayName(std::string_view name);

// The address of a shortcut's text: what follows the first line feed + "url=" (any case) up to
// NUL, CR or LF; "" when there is none (an address on the first line is not one).
std::string UrlShortcutAddress(std::string_view text);
// The same of a file (Windows form); "" when it cannot be read.
std::string ReadUrlShortcut(const std::string& path);

}  // namespace bookmarks
