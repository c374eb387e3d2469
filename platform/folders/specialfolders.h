#pragma once
// The special folders of the system, by the shell's numbers for them (CSIDL): the one table that
// maps them to the folders of the Linux desktop.
#include <string>

namespace files {

// The existing folder (native path) that stands for the number; "" for the desktop and the
// computer (no folders on disk), for the folders Linux lacks (control panel, printers, network,
// recycle bin and the like) and for a folder that does not exist. The common folders of all users
// are the user's own.
std::string SpecialFolderPath(int csidl);

}  // namespace files
