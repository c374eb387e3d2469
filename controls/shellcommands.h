#pragma once
// The commands of the folder tree's item menu, on items given as native paths. With `ask` false
// nothing is asked and no failure is reported (the tree's ShowMessages).
#include <string>
#include <vector>

namespace shellcmd {

// Opens each item with the desktop's program for it; true when every one opened.
bool Open(const std::vector<std::string>& items);
// Opens the folder holding each item.
bool OpenContainingFolders(const std::vector<std::string>& items);
// Puts the items' paths on the clipboard, one a line.
bool CopyPaths(const std::vector<std::string>& items);
// Moves the items to the user's trash after asking; true when they all went there.
bool MoveToTrash(const std::vector<std::string>& items, bool ask);
// Shows the items' names, kinds, sizes, dates and permissions.
bool ShowProperties(const std::vector<std::string>& items);

}  // namespace shellcmd
