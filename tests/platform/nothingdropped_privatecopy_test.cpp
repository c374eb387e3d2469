// A private copy lives as long as the program that wrote it holds it, whatever pid space that
// program runs in: only a copy that no program holds and whose pid names no process here is
// taken for one left by a kill or a crash.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files/files.h"
#include "platform/files/privatecopies.h"
#include "tests/support/test_env.h"

namespace {

// A pid that names no process here, as a program's pid in another pid space may.
pid_t PidOfNoProcess() {
  for (pid_t pid = 4'000'000; pid > 1000; --pid)
    if (kill(pid, 0) != 0 && errno == ESRCH) return pid;
  return 0;
}

TEST(NothingDroppedPrivateCopies, ACopyHeldInAnotherPidSpaceStays) {
  const std::string dir = testenv::FreshDir("copies-pid-space");
  const std::string page = dir + "page.html";
  ASSERT_TRUE(WriteFileBytes(page, "<p>saved</p>"));
  const pid_t elsewhere = PidOfNoProcess();
  ASSERT_NE(elsewhere, 0);
  const auto copyNamed = [&](const std::string& random) {
    return dir + ".bpx4-copy-" + std::to_string(elsewhere) + "-" + random + "-page.html";
  };
  const std::string live = copyNamed("live01");
  const std::string left = copyNamed("left01");
  ASSERT_TRUE(WriteFileBytes(live, "<p>typed</p>"));
  ASSERT_TRUE(WriteFileBytes(left, "<p>typed</p>"));
  ASSERT_EQ(files::PageOfPrivateCopy(files::ToNative(live)), files::ToNative(page));

  // The other program holds its copy as this one holds its own.
  const int other = open(files::ToNative(live).c_str(), O_RDONLY);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_SH), 0);
  files::RemoveOrphanedPrivateCopies(page);
  EXPECT_TRUE(FileExists(live));
  EXPECT_FALSE(FileExists(left));
  close(other);
  files::RemoveOrphanedPrivateCopies(page);
  EXPECT_FALSE(FileExists(live));

  // This program's own copy, once written and held, the same.
  const std::string own = files::PrivateCopyName(page);
  ASSERT_TRUE(WriteFileBytes(own, "<p>typed</p>"));
  files::HoldPrivateCopy(own);
  const std::string moved = copyNamed("moved1");
  ASSERT_TRUE(RenameFile(own, moved));  // as its pid reads in another pid space
  files::RemoveOrphanedPrivateCopies(page);
  EXPECT_TRUE(FileExists(moved));
  files::DeletePrivateCopy(own);  // lets it go
  files::RemoveOrphanedPrivateCopies(page);
  EXPECT_FALSE(FileExists(moved));
}

}  // namespace
