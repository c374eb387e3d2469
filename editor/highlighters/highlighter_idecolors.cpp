/*
 * Finds installed versions under a local-machine registry key and builds the current-user key that
 * holds one version's colours, which Load then reads into an attribute.
 */
#include "editor/highlighters/highlighter_idecolors.h"

#include <algorithm>

#include "platform/settings/registry.h"

void ListIdeVersions(std::string_view key, std::vector<std::string>& list) {
  TRegistry registry(RegRoot::LocalMachine);
  if (registry.OpenKeyReadOnly(key)) list = registry.GetKeyNames();
}

std::optional<std::string> IdeVersionAt(std::string_view key, int index) {
  std::vector<std::string> versions;
  // The list starts empty, so a key that does not open gives no version for any index.
  ListIdeVersions(key, versions);
  if (index < 0 || index >= static_cast<int>(versions.size())) return {};
  return versions[static_cast<size_t>(index)];
}

bool TIdeColorScheme::Load(TCodeHighlighterAttributes& attribute, std::string name) const {
  // The name is a by-value copy, so the caller's string is untouched: "Reserved word" is looked up
  // as "Reserved_word".
  if (oldLayout) std::replace(name.begin(), name.end(), ' ', '_');
  return attribute.LoadIdeColors(RegRoot::CurrentUser, key, name, oldLayout);
}

TIdeColorScheme IdeColorScheme(std::string_view root, std::string_view version, bool oldLayout) {
  std::string key = std::string(root) + "\\" + std::string(version);
  return {key + (oldLayout ? "\\Highlight" : "\\Editor\\Highlight"), oldLayout};
}
