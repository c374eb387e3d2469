#pragma once
// A file written in place, for a folder that takes no new file although the file may be written.
#include <sys/types.h>

#include <functional>
#include <string>

namespace fileio {

// True when a new file cannot be made beside target (native) although target itself may be
// written; error is why the new file was refused.
bool OnlyFileWritable(const std::string& target, int error);

// Writes fill's bytes (size of them; -1 when not known before) into the existing native file
// itself. Nothing of the file changes before its old bytes are kept (see keptcopy.h) and room
// for the new ones is reserved on its disk; then the new bytes go over the old ones and the tail
// is cut. A failure puts the old bytes and the file's time back and drops the kept copy; where
// that fails too, the copy stays and the message names it. A write that never finishes (a kill)
// leaves the copy, offered back when the file is next opened. The file gets mode before its new
// bytes go in; a mode for the user alone is refused for a file of another user.
bool WriteInPlace(const std::string& target, mode_t mode, bool sync, long long size,
                  const std::function<bool(int)>& fill);
// Puts the bytes of the kept copy of target back into it in place; the copy goes once they are
// in.
bool PutBackInPlace(const std::string& target, bool sync);

}  // namespace fileio
