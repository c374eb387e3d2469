#pragma once
// The icon the desktop shows for a file.
#include <string_view>

class QIcon;

// The file's icon at the large or small size; a null icon when the file does not exist.
QIcon ExtractFileIcon(std::string_view file, bool large);
