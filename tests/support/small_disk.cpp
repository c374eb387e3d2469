/*
 * Mounts file systems that make writes fail for real: a size-limited tmpfs that Fill can exhaust,
 * and a read-only bind mount. Constructors record a failure as text instead of throwing, and
 * destructors unmount only what was mounted.
 */
#include "tests/support/small_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/files.h"
#include "tests/support/test_env.h"

namespace testenv {
namespace {

// Reads errno, so it must run straight after the failed call, before any clean-up such as umount2.
std::string MountFailure(const std::string& what) {
  return "cannot " + what + " here (" + std::strerror(errno) + "); needs the right to mount";
}

}  // namespace

SmallDisk::SmallDisk(const std::string& name, int kibibytes) : dir_(FreshDir(name)) {
  native_ = files::ToNative(dir_);
  const std::string options = "size=" + std::to_string(kibibytes) + "k,mode=0755";
  mounted_ = mount("tmpfs", native_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
  if (!mounted_) why_ = MountFailure("mount a tmpfs");
}

SmallDisk::~SmallDisk() {
  // Detaching works even while a file on the disk is still open.
  if (mounted_) umount2(native_.c_str(), MNT_DETACH);
}

void SmallDisk::Fill() {
  const int fd =
      open((native_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::string block(4096, 'f');
  // A failed or short write halves the block, 4096, 2048 and so on down to 1, so the last
  // remainder is used up too.
  for (size_t size = block.size(); size > 0; size /= 2)
    while (write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
    }
  close(fd);
}

ReadOnlyMount::ReadOnlyMount(const std::string& folder) : native_(files::ToNative(folder)) {
  if (mount(native_.c_str(), native_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    why_ = MountFailure("bind a folder");
    return;
  }
  // Linux ignores the read-only flag while a bind mount is made, so a second, remounting call sets
  // it.
  mounted_ =
      mount(nullptr, native_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  if (!mounted_) {
    why_ = MountFailure("make a bind mount read-only");
    umount2(native_.c_str(), MNT_DETACH);
  }
}

ReadOnlyMount::~ReadOnlyMount() {
  if (mounted_) umount2(native_.c_str(), MNT_DETACH);
}

}  // namespace testenv
