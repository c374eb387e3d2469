#pragma once
// Writing the browser and application lists, and finding the installed browsers: the desktop
// entries of the category WebBrowser in the XDG applications folders, the default browser first.
#include <string>
#include <vector>

#include "shellapi/runwith.h"

// Writes the rows under the list's key (suffix "" the browsers, "2" the applications) and the
// count; false when the store cannot be written.
bool SaveRunWithList(const std::string& suffix, const std::vector<TRunWithEntry>& rows);
// Takes the list's key out of the store.
void DeleteRunWithList(const std::string& suffix);

// The installed browsers, one row per program (title = the entry's name, working folder = the
// program's folder, no parameters).
std::vector<TRunWithEntry> DetectBrowsers();
