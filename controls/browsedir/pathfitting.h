#pragma once
// Texts fitted to a width by a measure of their width: a path loses its leading folders
// ("D:\...\Tools\app.exe", then "...\app.exe" and "app.exe"), any other text its last
// characters before "...". Paths are Windows form.
#include <functional>
#include <string>

namespace browsedir {

using TTextWidth = std::function<int(const std::string&)>;

// Drops the first folder of a folder part: "\a\b\" gives "\...\b\", "\...\b\" gives "\...\",
// "...\" and "\" give "".
void ShortenFolderPart(std::string& folder);
std::string FitPathToWindow(const std::string& path, int width, const TTextWidth& measure);
std::string FitTextToWindow(const std::string& text, int width, const TTextWidth& measure);

// The path without a trailing "\".
std::string StripTrailingBackslash(const std::string& path);
// The path as the folder tree is given it: a trailing "\" dropped except from "\" and a drive
// root ("D:\"); a bare drive ("D:") gets one.
std::string BrowseSelectionText(const std::string& path);

}  // namespace browsedir
