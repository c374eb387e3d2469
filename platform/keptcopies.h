#pragma once
// The old bytes of a page that an unfinished in-place write left in the kept folder (see
// platform/files/keptcopy.h), offered back when the page is next opened.
#include <string>
#include <string_view>

namespace files {

// The kept copy (native path) of the file winPath left by a write that never finished: the
// file's bytes from before that write; "" when there is none or a running write holds it.
std::string KeptCopyOf(std::string_view winPath);
// Puts the kept copy's bytes back into the file, then deletes the copy; false with the cause
// noted (LastWriteFailure), the copy then stays.
bool PutBackKeptCopy(std::string_view winPath);

}  // namespace files
