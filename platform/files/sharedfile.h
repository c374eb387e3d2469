#pragma once
// A file several people of the machine share, such as a profiles file the machine settings
// name: a save leaves it theirs as it was. The new bytes go to a new file renamed over it when
// that file can take the old one's owner, group and mode (this process owns it or is root, and
// may give it the group); otherwise they are written into the file itself (fileio's
// WriteInPlace), whose owner, group and mode then stay. A link at the name is followed only when
// it is this user's or root's: one another person planted is refused. A missing file is made as
// WriteFileBytes makes it. The cause of a failure is files::LastWriteError.
#include <string_view>

bool WriteSharedFileBytes(std::string_view path, std::string_view data);
