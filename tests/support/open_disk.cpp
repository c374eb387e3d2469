#include "tests/support/open_disk.h"

#include <sys/mount.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "tests/support/test_env.h"

namespace testenv {
namespace {

bool KernelHasFat() {
  std::ifstream list("/proc/filesystems");
  for (std::string line; std::getline(list, line);)
    if (line.ends_with("\tvfat")) return true;
  return false;
}

bool Ran(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

OpenDisk::OpenDisk(const std::string& name) {
  const std::string base = files::ToNative(FreshDir(name));
  native_ = base + "disk";
  std::filesystem::create_directories(native_);
  dir_ = Win(native_) + "\\";
  if (KernelHasFat()) {
    const std::string image = base + "fat.img";
    mounted_ = Ran("mkfs.vfat -C '" + image + "' 8192") &&
               Ran("mount -t vfat -o loop,umask=022 '" + image + "' '" + native_ + "'");
    if (mounted_) return;
  }
  const std::string under = base + "under";
  std::filesystem::create_directories(under);
  mounted_ = Ran("bindfs -p 0755 --chmod-ignore '" + under + "' '" + native_ + "'");
  if (!mounted_)
    why_ =
        "neither a FAT file system (mkfs.vfat, a kernel with vfat) nor bindfs (FUSE) can be "
        "mounted here; needs root";
}

OpenDisk::~OpenDisk() {
  if (mounted_) umount2(native_.c_str(), MNT_DETACH);
}

}  // namespace testenv
