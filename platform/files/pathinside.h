#pragma once
// Whether a path lies inside a folder.
#include <string_view>

namespace files {

// Whether winPath names the folder winFolder or something in it, by where both lie on disk
// (links, "." and ".." resolved as far as they exist).
bool InsideFolder(std::string_view winPath, std::string_view winFolder);

}  // namespace files
