#pragma once
// Colour schemes of installed development environments, read for the predefined colour settings
// of the Pascal and C++ highlighters.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/highlighters/highlighter.h"

// Replaces list with the subkey names of key in the local-machine registry (the installed
// versions); leaves it alone when the key does not open.
void ListIdeVersions(std::string_view key, std::vector<std::string>& list);
// The version at index of ListIdeVersions; none outside the list.
std::optional<std::string> IdeVersionAt(std::string_view key, int index);

// Where one version keeps its colours in the current user's registry.
struct TIdeColorScheme {
  std::string key;
  bool oldLayout;
  // The old layout names values with "_" for every space.
  bool Load(TCodeHighlighterAttributes& attribute, std::string name) const;
};
// root\version\Highlight in the old layout, root\version\Editor\Highlight in the new one.
TIdeColorScheme IdeColorScheme(std::string_view root, std::string_view version, bool oldLayout);
