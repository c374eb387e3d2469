/*
 * Makes an 8 MiB FAT image next to a folder and mounts it there by running shell tools. The
 * constructor goes on only while the failure text is empty, so that one string both decides
 * success and holds the reason reported. The destructor detaches only what was mounted.
 */
#include "tests/support/vfat_mount.h"

#include <sys/mount.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>

namespace testenv {
namespace {

// Runs the shell command; what it printed when it failed, "" when it succeeded.
std::string Failure(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return command + ": cannot be run";
  std::string said;
  std::array<char, 256> block{};
  while (fgets(block.data(), block.size(), pipe)) said += block.data();
  // Reading to the end first lets the command finish; its exit status, not its output, decides
  // success.
  const int status = pclose(pipe);
  if (status == 0) return {};
  while (!said.empty() && (said.back() == '\n' || said.back() == ' ')) said.pop_back();
  return command + ": " + (said.empty() ? "failed" : said);
}

// A type that needs a block device has an empty first column, so its line is a tab and the name.
bool KernelListsVfat() {
  std::ifstream list("/proc/filesystems");
  for (std::string line; std::getline(list, line);)
    if (line.ends_with("\tvfat")) return true;
  return false;
}

}  // namespace

VfatMount::VfatMount(const std::string& nativeFolder, const std::string& options)
    : native_(nativeFolder) {
  if (geteuid() != 0) {
    why_ = "mounting a vfat image needs root";
    return;
  }
  std::string folder = native_;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // With the slashes gone, "/tmp/a/" gives "/tmp/a.fat.img", outside the folder that the mount
  // covers.
  const std::string image = folder + ".fat.img";
  why_ = Failure("mkfs.fat -C '" + image + "' 8192");
  if (!why_.empty()) return;
  const std::string mount = "mount -t vfat -o loop" + (options.empty() ? "" : "," + options) +
                            " '" + image + "' '" + native_ + "'";
  why_ = Failure(mount);
  // A kernel that does not load its modules by itself may still load vfat when asked.
  if (!why_.empty() && !KernelListsVfat() && Failure("modprobe vfat").empty())
    why_ = Failure(mount);
  mounted_ = why_.empty();
  if (!mounted_ && !KernelListsVfat()) why_ += " (the kernel has no vfat and could not load it)";
}

VfatMount::~VfatMount() {
  // A lazy unmount works even while files there are open.
  if (mounted_) umount2(native_.c_str(), MNT_DETACH);
}

}  // namespace testenv
