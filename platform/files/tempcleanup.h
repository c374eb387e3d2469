#pragma once
// Clean-up after writes that never finished.
#include <string_view>

namespace files {

// The start of the name of a write's temporary file, which six letters or digits end; no user
// names a file so by chance.
inline constexpr std::string_view kTemporaryPrefix = ".bpx4-unfinished-";

// Deletes the temporary files that writes of this program (of any run) left unfinished beside
// the file winPath, in its folder: only names and files such a write makes, of this user, and
// none that a running write holds.
void RemoveStaleTemporaries(std::string_view winPath);

}  // namespace files
