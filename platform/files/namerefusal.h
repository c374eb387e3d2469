#pragma once
// Names a disk that refused a file's name: vfat, exFAT and NTFS disks (and FUSE disks, which may
// be of these kinds) take no ':', '*', '?', '"', '<', '>', '|' or '\' in a name, and refuse the
// name as an invalid argument or an operation not permitted.
#include <string>

namespace fileio {

// Why the disk holding the native path refused a name (EINVAL or EPERM): the disk's mount point
// and type and the first such character of the name; empty when the name holds none or the disk
// is of another kind.
std::string DiskNameRefusal(const std::string& nativePath);
// Notes the disk's refusal of the native target's name and returns true when there is one: then
// nothing may be written or renamed to it (a FUSE FAT disk drops the source of a refused rename).
bool RefusedName(const std::string& nativeTarget);
// Notes why the write of the native target failed with error: the disk's refusal of the name
// when it is one (files::NoteWriteRefusal), else the error.
void NoteWriteErrorOf(const std::string& nativeTarget, int error);

}  // namespace fileio
