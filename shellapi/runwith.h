#pragma once
// The outside programs the main window starts on a page: the browser and application lists that
// the Options dialog keeps.
#include <functional>
#include <string>
#include <vector>

// One row of a list: "%1" in the parameters stands for the file or address to open.
struct TRunWithEntry {
  std::string Title;
  std::string Path;
  std::string Folder;
  std::string Params;
};

struct TRunWithHooks {
  std::vector<TRunWithEntry> Browsers;  // "Browse with": buttons tagged 101, 102, ...
  std::vector<TRunWithEntry> Apps;      // "Run with": buttons tagged 201, 202, ...
  // Set by the main window: rebuilds its "Browse with" and "Run with" entries from the lists.
  std::function<void()> ListsChanged;
};

inline TRunWithHooks& RunWithHooks() {
  static TRunWithHooks hooks;
  return hooks;
}
