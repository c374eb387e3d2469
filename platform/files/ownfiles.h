#pragma once
// Files the program makes for itself beside a user's files (backups, temporaries): whatever
// stands at such a name (a link, a file of another, a pipe) is replaced by a new file, never
// written through; a folder there is refused. They hold a user's text, so only the user may read
// them (mode 0600). The cause of a failure is files::LastWriteError.
#include <string_view>

// A copy of the regular file from; failIfExists refuses a name that something stands at.
bool CopyToOwnFile(std::string_view from, std::string_view to, bool failIfExists = false);
// The bytes, through a temporary file and a rename, as WriteFileBytes writes them.
bool WriteOwnFileBytes(std::string_view path, std::string_view data);
// The same without waiting for the disk.
bool WritePrivateFileBytes(std::string_view path, std::string_view data);
