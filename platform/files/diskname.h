#pragma once
// Disks that take no file of some names: vfat, exFAT and NTFS disks (and FUSE disks, which may be
// of these kinds) refuse ':', '*', '?', '"', '<', '>', '|' and '\' in a name.
#include <string>
#include <string_view>

namespace files {

// Why the disk holding the path (Windows form) takes no file of that name, naming the disk's
// mount point and type and the first such character ("диск /media/stick (vfat) не принимает в
// именах знак :"); "" when the disk would take it.
std::string DiskNameRefusal(std::string_view path);

}  // namespace files
