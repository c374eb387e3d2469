/*
 * Translates a text by finding it in one of two parallel lists and returning the entry at the same
 * position in the other.
 */
#include "look/resstrings.h"

#include <algorithm>

namespace {

std::vector<std::string> sources, targets;

}  // namespace

std::string LoadLocalizedResString(std::string_view text) {
  // The first of duplicate sources wins.
  auto it = std::find(sources.begin(), sources.end(), text);
  if (it == sources.end()) return std::string(text);
  auto index = static_cast<std::size_t>(it - sources.begin());
  // With two sources and one target, the second source comes back untranslated.
  return index < targets.size() ? targets[index] : std::string(text);
}

void SetResStringTranslation(std::vector<std::string> newSources,
                             std::vector<std::string> newTargets) {
  sources = std::move(newSources);
  targets = std::move(newTargets);
}
