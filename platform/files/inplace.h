#pragma once
// A file written in place, for a folder that takes no new file although the file may be written.
#include <functional>
#include <string>

namespace fileio {

// True when a new file cannot be made beside target (native) although target itself may be
// written; error is why the new file was refused.
bool OnlyFileWritable(const std::string& target, int error);
// Writes fill's bytes into the existing native file itself. Its old bytes are first kept in the
// user's data folder and put back when the write fails; the copy goes once the file holds the
// new or the old bytes.
bool WriteInPlace(const std::string& target, bool sync, const std::function<bool(int)>& fill);

}  // namespace fileio
