/*
 * Runs a race between the program's writes and another user's process that keeps swapping a link
 * in at the same name. The two sides share only a small block of counters: the process counts its
 * swaps there and watches for the stop flag, while the test's own thread writes and decides when
 * to end. The private notes are recorded once made, so a test can check afterwards that no write
 * got through the link.
 */
#include "tests/platform/linkswapping.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <atomic>
#include <cstdio>
#include <new>
#include <thread>

#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"
#include "tests/support/test_env.h"

namespace testenv {

void PrivateNotes::Make(const std::string& folderName) {
  home_ = files::ToNative(FreshDir(folderName));
  path_ = home_ + "notes.txt";
  ASSERT_TRUE(WriteFileBytes(files::FromNative(path_), kText));
  ASSERT_EQ(chmod(path_.c_str(), 0600), 0);
  ASSERT_EQ(stat(path_.c_str(), &before_), 0);
}

// A new file renamed over the notes has another inode even if its text is the same, and the entry
// count catches a file left beside them.
void PrivateNotes::ExpectUntouched() const {
  struct stat now {};
  ASSERT_EQ(stat(path_.c_str(), &now), 0);
  EXPECT_EQ(Slurp(files::FromNative(path_)), kText);
  EXPECT_EQ(now.st_ino, before_.st_ino);
  EXPECT_EQ(now.st_mtim.tv_nsec, before_.st_mtim.tv_nsec);
  EXPECT_EQ(ListDirectory(files::FromNative(home_)).size(), 1u);
}

// Shared with the other user's process.
struct LinkSwapping::Counts {
  std::atomic<int> swaps{0};
  std::atomic<bool> stop{false};
};

LinkSwapping::LinkSwapping(const std::string& name, const std::string& target)
    : name_(name), aside_(name + ".aside"), link_(name + ".link") {
  // Mapped before the other user's process is made, so that both sides reach the same counters
  // through this pointer.
  void* memory =
      mmap(nullptr, sizeof(Counts), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  counts_ = new (memory) Counts;
  other_ = std::make_unique<OtherUser>("daemon", std::vector<gid_t>{}, [this, target](int) {
    while (!counts_->stop.load()) {
      unlink(link_.c_str());
      if (symlink(target.c_str(), link_.c_str()) != 0) return false;
      // Fails when nothing stands at the name; the link is then simply removed below, as there is
      // no file to put back over it.
      const bool moved = std::rename(name_.c_str(), aside_.c_str()) == 0;
      std::rename(link_.c_str(), name_.c_str());
      if (moved)
        std::rename(aside_.c_str(), name_.c_str());
      else
        unlink(name_.c_str());
      counts_->swaps.fetch_add(1);
    }
    return true;
  });
}

LinkSwapping::~LinkSwapping() {
  // The process uses the counters, so it goes first; left to member destruction, it would outlive
  // the mapping.
  other_.reset();
  munmap(counts_, sizeof(Counts));
}

LinkSwapping::Race LinkSwapping::Around(int swaps, int writes, int milliseconds,
                                        const std::function<bool(int n)>& write) {
  counts_->stop = false;
  counts_->swaps = 0;
  Race race;
  std::thread swapping([&] { race.ran = other_->Run(1); });
  QElapsedTimer timer;
  timer.start();
  // Both goals must be met: with 100 swaps and 50 writes asked, 100 swaps and 30 writes go on.
  // Time is checked only between writes.
  while ((counts_->swaps.load() < swaps || race.writes < writes) &&
         timer.elapsed() < milliseconds) {
    if (!write(race.writes)) {
      ++race.failed;
      EXPECT_FALSE(files::LastWriteFailure().empty());  // a failed write says why
    }
    ++race.writes;
  }
  race.swaps = counts_->swaps.load();
  counts_->stop = true;
  swapping.join();
  unlink(link_.c_str());
  unlink(aside_.c_str());
  return race;
}

void TeamAndNotes::SetUp() {
  const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
  shared = std::make_unique<StrangerFolder>(test);
  if (!shared->Ready()) GTEST_SKIP() << shared->Why();
  team = shared->Native("");
  ASSERT_NO_FATAL_FAILURE(notes.Make("notes-" + test));
}

}  // namespace testenv
