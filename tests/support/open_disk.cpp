/*
 * Tries a FAT mount first and falls back to a bindfs view of a second folder, both at the same
 * mount point, so that callers use one path either way. The constructor records which one worked
 * through the two Mounted flags, and the destructor reads them to know what to undo.
 */
#include "tests/support/open_disk.h"

#include <sys/mount.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files/files.h"
#include "tests/support/test_env.h"

namespace testenv {
namespace {

bool Ran(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

OpenDisk::OpenDisk(const std::string& name) {
  const std::string base = files::ToNative(FreshDir(name));
  native_ = base + "disk";
  std::filesystem::create_directories(native_);
  dir_ = Win(native_) + "\\";
  fat_ = std::make_unique<VfatMount>(native_, "umask=022");
  mounted_ = fat_->Mounted();
  if (mounted_) return;
  const std::string under = base + "under";
  std::filesystem::create_directories(under);
  mounted_ = Ran("bindfs -p 0755 --chmod-ignore '" + under + "' '" + native_ + "'");
  // The FAT reason is kept in the text, since both attempts have failed by here.
  if (!mounted_)
    why_ = "neither a FAT file system (" + fat_->Why() +
           ") nor bindfs (FUSE) can be mounted here; needs root";
}

OpenDisk::~OpenDisk() {
  // Only the bindfs mount is undone here; a FAT mount is left to its own object. The lazy detach
  // works even while a file on it is still open.
  if (mounted_ && !fat_->Mounted()) umount2(native_.c_str(), MNT_DETACH);
}

}  // namespace testenv
