#pragma once
// A file's stamp with the cause of a look that failed.
#include <string_view>

#include "platform/files/files.h"

namespace files {

// StampOf, with error set to why a file that has none could not be looked at: ENOENT or
// ENOTDIR when it is missing, EIO or ENOTCONN when its disk fails; 0 for a file found.
FileStamp StampOf(std::string_view winPath, int& error);

}  // namespace files
