#pragma once
// Two spellings of one entry on a disk that ignores letter case.
#include <string>

namespace files {

// The native paths differ in letter case alone and reach one existing entry: the disk ignores
// letter case (vfat, a case-insensitive FUSE disk, a share of such a server), whether it gives
// each spelling an inode of its own or one inode for both.
bool OneEntryInTwoSpellings(const std::string& a, const std::string& b);

}  // namespace files
