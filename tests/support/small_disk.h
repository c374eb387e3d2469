#pragma once
// Real disks for the tests of full and read-only disks: a small tmpfs mounted on a fresh folder,
// and a folder bound read-only over itself. Mounting needs the right to mount (root); without it
// Mounted() is false and Why() tells why, for GTEST_SKIP. Both are unmounted when destroyed.
#include <string>

namespace testenv {

class SmallDisk {
 public:
  // A tmpfs of the given size on FreshDir(name).
  SmallDisk(const std::string& name, int kibibytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Why() const { return why_; }
  // Windows form, with a trailing "\".
  const std::string& Dir() const { return dir_; }
  // Takes every free byte into a file of its own ("filler"), so that no write of data fits.
  void Fill();

 private:
  std::string dir_, native_, why_;
  bool mounted_ = false;
};

class ReadOnlyMount {
 public:
  // The folder (Windows form) is bound over itself read-only: it reads as before and refuses
  // every write with EROFS.
  explicit ReadOnlyMount(const std::string& folder);
  ~ReadOnlyMount();
  ReadOnlyMount(const ReadOnlyMount&) = delete;
  ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Why() const { return why_; }

 private:
  std::string native_, why_;
  bool mounted_ = false;
};

}  // namespace testenv
