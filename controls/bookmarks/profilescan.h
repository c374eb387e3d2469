#pragma once
// Profile folders in the binary registries of old Netscape browsers, read whole into memory.
// Every scan stops at the data's end, terminator or not.
#include <string>
#include <string_view>
#include <vector>

namespace bookmarks {

// Communicator's "nsreg.dat": each "profilelocation" (any case) is followed, past NUL bytes, by
// a NUL-ended folder. Empty folders are left out; the scan goes on after each folder.
std::vector<std::string> NsregProfileFolders(std::string_view data);

// Mozilla's "registry.dat": each ":\" after an ASCII letter starts a NUL-ended path at that
// letter; the scan goes on after each path.
std::vector<std::string> RegistryDatPaths(std::string_view data);

}  // namespace bookmarks
