#pragma once
// A disk that keeps no modes, as a FAT stick mounted for a desktop user: every file on it shows
// 0755 to everyone, whatever mode it was made with or given. A real FAT file system on a loop
// image where the kernel can mount one, else the folder bound through bindfs showing every file
// 0755 and ignoring every change of mode. Mounting needs root and one of the two; without them
// Mounted() is false and Why() tells why, for GTEST_SKIP. Unmounted when destroyed.
#include <memory>
#include <string>

#include "tests/support/vfat_mount.h"

namespace testenv {

class OpenDisk {
 public:
  explicit OpenDisk(const std::string& name);
  ~OpenDisk();
  OpenDisk(const OpenDisk&) = delete;
  OpenDisk& operator=(const OpenDisk&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Why() const { return why_; }
  // Windows form, with a trailing "\".
  const std::string& Dir() const { return dir_; }

 private:
  std::string dir_, native_, why_;
  std::unique_ptr<VfatMount> fat_;
  bool mounted_ = false;
};

}  // namespace testenv
