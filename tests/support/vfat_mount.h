#pragma once
// A fresh FAT image mounted through the kernel's own vfat on a loop device, as a FAT stick is.
// The mount itself is tried: a kernel whose vfat module is not loaded yet loads it then (or
// through modprobe). Without root, mkfs.fat or a kernel that can mount vfat, Mounted() is false
// and Why() says which is missing and what the mount answered, for GTEST_SKIP. Unmounted when
// destroyed.
#include <string>

namespace testenv {

class VfatMount {
 public:
  // The image lies beside the folder (its name + ".fat.img"); options are added to the mount's
  // ("umask=022").
  VfatMount(const std::string& nativeFolder, const std::string& options = {});
  ~VfatMount();
  VfatMount(const VfatMount&) = delete;
  VfatMount& operator=(const VfatMount&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Why() const { return why_; }

 private:
  std::string native_, why_;
  bool mounted_ = false;
};

}  // namespace testenv
