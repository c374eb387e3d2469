#pragma once
// Disks in user space (FUSE) for the tests of disks unlike the local one: a FAT image that
// ignores letter case, and a folder mounted again elsewhere that can be unmounted, mounted again
// (with a new device number) or pulled (its server killed: every access fails). The programs
// come from Debian (fusefat, dosfstools, bindfs); without them or the right to mount, Mounted()
// is false and Why() tells why, for GTEST_SKIP. Each is mounted on an empty folder (Windows form)
// and unmounted when destroyed.
#include <QProcess>
#include <QStringList>
#include <memory>
#include <string>

namespace testenv {

class FuseDisk {
 public:
  // A fresh 8 MiB FAT image mounted by fusefat. With inodeOfFat, each file has the one inode
  // number FAT gives it, as the kernel's vfat does; without, each spelling of a name gets an
  // inode of its own, as on most FUSE and network disks. FAT keeps no modes: every file shows
  // 0700, or with umask (octal, as "022") what that leaves of 0777, as on a disk mounted for all.
  static FuseDisk Fat(const std::string& folder, bool inodeOfFat, const QString& umask = {});
  // The native folder source mounted by bindfs.
  static FuseDisk Bind(const std::string& folder, const std::string& source);
  ~FuseDisk();
  FuseDisk(FuseDisk&&) = default;
  FuseDisk(const FuseDisk&) = delete;
  FuseDisk& operator=(const FuseDisk&) = delete;

  // The disk stands at its folder and its server runs (or is still being told that it started).
  bool Mounted() const;
  const std::string& Why() const { return why_; }
  // Unmounts the disk and mounts it again with another device number; false (Why() says why)
  // when it did not come back.
  bool MountAgain();
  // Kills the disk's server as a pulled cable would: the mount stays, every access fails.
  void Pull();

 private:
  FuseDisk(const std::string& folder, QString program, QStringList arguments);
  bool Mount();
  void Unmount();

  std::string native_, why_;
  QString program_;
  QStringList arguments_;
  std::unique_ptr<QProcess> process_;
};

}  // namespace testenv
