// The FUSE disks that tests of data roads mount: one is mounted whenever it stands at its folder,
// also while its server is still starting on a busy machine, and goes when destroyed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/files.h"
#include "tests/support/fuse_disk.h"
#include "tests/support/test_env.h"

namespace {

bool MountPoint(const std::string& native) {
  struct stat folder {
  }, parent{};
  return stat(native.c_str(), &folder) == 0 && stat((native + "/..").c_str(), &parent) == 0 &&
         folder.st_dev != parent.st_dev;
}

// Every core busy while it lives, so that a server takes long to start.
class BusyCores {
 public:
  BusyCores() {
    for (unsigned i = 0; i < 2 * std::max(1u, std::thread::hardware_concurrency()); ++i)
      threads_.emplace_back([this] {
        while (!stop_) {
        }
      });
  }
  ~BusyCores() {
    stop_ = true;
    for (std::thread& thread : threads_) thread.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

TEST(NothingDroppedDisks, AFuseDiskStandingAtItsFolderIsMountedAndGoesWhenDestroyed) {
  const std::string source = files::ToNative(testenv::FreshDir("nothingdropped-fuse-source"));
  const std::string dir = testenv::FreshDir("nothingdropped-fuse");
  const std::string native = files::ToNative(dir);
  BusyCores busy;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    {
      testenv::FuseDisk disk = testenv::FuseDisk::Bind(dir, source);
      if (!MountPoint(native) && round == 0) GTEST_SKIP() << disk.Why();
      ASSERT_TRUE(MountPoint(native)) << disk.Why();
      EXPECT_TRUE(disk.Mounted()) << "stands at its folder, yet said not mounted";
    }
    EXPECT_FALSE(MountPoint(native)) << "still mounted after it was destroyed";
  }
}

}  // namespace
