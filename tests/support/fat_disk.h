#pragma once
// A FAT disk as a USB stick has it, for the tests of names such a disk refuses: a small FAT image
// made by mkfs.vfat and mounted through FUSE (fusefat) on a fresh folder, so that no kernel FAT
// driver is needed. Without the tools or the right to mount, Mounted() is false and Why() tells
// why, for GTEST_SKIP. Unmounted when destroyed.
#include <string>

namespace testenv {

class FatDisk {
 public:
  explicit FatDisk(const std::string& name);
  ~FatDisk();
  FatDisk(const FatDisk&) = delete;
  FatDisk& operator=(const FatDisk&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Why() const { return why_; }
  // Windows form, with a trailing "\".
  const std::string& Dir() const { return dir_; }

 private:
  std::string dir_, native_, why_;
  bool mounted_ = false;
};

}  // namespace testenv
