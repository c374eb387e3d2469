/*
 * Matches file names against one mask or a list of them, and splits a ";"-separated text into such
 * a list. An empty mask matches nothing, while an empty list matches everything.
 */
#include "controls/filemasks.h"

#include <algorithm>

#include "platform/files/files.h"

bool MatchFileMask(std::string_view name, std::string_view mask) {
  return !mask.empty() && MatchesMask(name, mask);
}

bool MatchFileMasks(std::string_view name, const std::vector<std::string>& masks) {
  return masks.empty() || std::any_of(masks.begin(), masks.end(), [name](const std::string& mask) {
           return MatchFileMask(name, mask);
         });
}

std::vector<std::string> SplitFileMasks(std::string_view text) {
  std::vector<std::string> masks;
  while (!text.empty()) {
    // Without a ";" the search gives npos, which min turns into the rest of the text. Empty pieces
    // are dropped: "*.cpp;;*.h" gives two masks, and ";" alone falls back to "*.*".
    const size_t end = std::min(text.find(';'), text.size());
    if (end > 0) masks.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  if (masks.empty()) masks.emplace_back("*.*");
  return masks;
}
