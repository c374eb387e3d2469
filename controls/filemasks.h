#pragma once
// The file masks of the folder tree: which files it lists when it lists files through masks.
#include <string>
#include <string_view>
#include <vector>

// Whether the name matches the mask, ignoring letter case: "*" stands for any run of characters,
// "?" for one. "*.*" matches only names with a dot; an empty mask matches nothing.
bool MatchFileMask(std::string_view name, std::string_view mask);
// True for no masks; otherwise whether one of the masks matches.
bool MatchFileMasks(std::string_view name, const std::vector<std::string>& masks);
// The masks of a ";"-separated text, empty parts left out; "*.*" for a text without masks.
std::vector<std::string> SplitFileMasks(std::string_view text);
