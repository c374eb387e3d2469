#pragma once
// The old bytes of files rewritten in place, kept until the new bytes are complete.
#include <string>

namespace fileio {

// The private folder (mode 0700) under the user's data folder where the old bytes of a file
// rewritten in place wait; "" when it cannot be made.
std::string KeptBytesFolder();

}  // namespace fileio
