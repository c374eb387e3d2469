#pragma once
// Whether a name typed for a file or folder is a name in the folder it is meant for.
#include <string_view>

// Not empty, not "." or "..", and without "\", "/" or control characters: the name leads to no
// other folder.
bool IsBareName(std::string_view name);
