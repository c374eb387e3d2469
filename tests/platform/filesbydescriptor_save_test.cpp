// A save writes through the folder it opened when the page was read: another user who swaps a
// link in and out at the page's name thousands of times, or puts a link in place of the page's
// folder, can make a save fail and say so, never land in a file of the user's elsewhere. The
// other user is a real second uid ("daemon"); without root the tests are skipped.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/files.h"
#include "platform/strangerat.h"
#include "platform/wintext.h"
#include "platform/writefailure.h"
#include "tests/support/other_user.h"
#include "tests/support/stranger_folder.h"
#include "tests/support/test_env.h"

namespace {

constexpr const char* kSecret = "the user's private notes";

// A team folder (0777, as a shared folder is) and, apart from it, the user's private notes.
class FilesByDescriptorSave : public testing::Test {
 protected:
  void SetUp() override {
    shared = std::make_unique<testenv::StrangerFolder>(
        testing::UnitTest::GetInstance()->current_test_info()->name());
    if (!shared->Ready()) GTEST_SKIP() << shared->Why();
    team = shared->Native("");
    home = files::ToNative(testenv::FreshDir("fd-home"));
    notes = home + "notes.txt";
    ASSERT_TRUE(WriteFileBytes(files::FromNative(notes), kSecret));
    ASSERT_EQ(chmod(notes.c_str(), 0600), 0);
    ASSERT_EQ(stat(notes.c_str(), &notesBefore), 0);
  }

  // The notes as they were, and nothing else beside them.
  void ExpectNotesUntouched() const {
    struct stat now {};
    ASSERT_EQ(stat(notes.c_str(), &now), 0);
    EXPECT_EQ(testenv::Slurp(files::FromNative(notes)), kSecret);
    EXPECT_EQ(now.st_ino, notesBefore.st_ino);
    EXPECT_EQ(now.st_mtim.tv_nsec, notesBefore.st_mtim.tv_nsec);
    EXPECT_EQ(ListDirectory(files::FromNative(home)).size(), 1u);
  }

  // The team folder, where the other user may reach it.
  std::unique_ptr<testenv::StrangerFolder> shared;
  std::string team, home, notes;  // native, the folders with a trailing "/"
  struct stat notesBefore {};
};

// Counters shared with the other user's process.
struct Shared {
  std::atomic<int> swaps{0};
  std::atomic<bool> stop{false};
};

TEST_F(FilesByDescriptorSave, ALinkSwappedInAndOutNeverTakesASave) {
  void* memory =
      mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  Shared* counts = new (memory) Shared;
  const std::string page = team + "page.html", aside = team + "page.aside",
                    link = team + "page.link";
  // The other user keeps the page aside, puts a link to the notes at its name, and puts the page
  // back, over and over, until told to stop.
  testenv::OtherUser other("daemon", {}, [&](int) {
    while (!counts->stop.load()) {
      unlink(link.c_str());
      if (symlink(notes.c_str(), link.c_str()) != 0) return false;
      const bool moved = std::rename(page.c_str(), aside.c_str()) == 0;
      std::rename(link.c_str(), page.c_str());
      if (moved)
        std::rename(aside.c_str(), page.c_str());
      else
        unlink(page.c_str());
      counts->swaps.fetch_add(1);
    }
    return true;
  });
  ASSERT_TRUE(other.Started()) << other.Why();
  const std::string pageWin = files::FromNative(page);
  ASSERT_TRUE(WriteFileBytes(pageWin, "the team page"));
  files::NameSeen seen = files::NameSeenAt(pageWin);

  bool ran = false;
  std::thread swapping([&] { ran = other.Run(1); });
  int saves = 0, failed = 0;
  QElapsedTimer timer;
  timer.start();
  // A few thousand swaps around the saves, within the other side's ten seconds.
  while ((counts->swaps.load() < 3000 || saves < 300) && timer.elapsed() < 8000) {
    files::NameSeen written;
    if (WriteSeenFileBytes(pageWin, "save " + std::to_string(saves), seen, &written)) {
      seen = std::move(written);
    } else {
      ++failed;
      EXPECT_FALSE(files::LastWriteFailure().empty());  // a failed save says why
    }
    ++saves;
  }
  counts->stop = true;
  swapping.join();
  EXPECT_TRUE(ran);
  EXPECT_GE(counts->swaps.load(), 1000) << "the other user swapped too little to tell";
  EXPECT_LT(failed, saves) << "no save went through";
  ExpectNotesUntouched();
  munmap(memory, sizeof(Shared));
}

// The folder holding an open page is replaced by a link, to one of the user's folders or to the
// other user's own 0777 folder: the save is refused, naming the folder and where it leads; the
// user's file there is untouched, and nothing goes to the other's folder. Only when the user
// chooses to write there does a new file of theirs go in.
TEST_F(FilesByDescriptorSave, AFolderSwappedForALinkIsNamedAndNotWrittenInto) {
  const std::string sub = team + "sub", old = team + "sub-old", theirs = team + "theirs";
  const std::string mine = files::ToNative(testenv::FreshDir("fd-mine")) + "site";
  const std::string aimFile = team + "aim";
  ASSERT_EQ(mkdir(mine.c_str(), 0755), 0);
  // Step 1: the page's folder aside and a link to where aimFile says in its place.
  testenv::OtherUser other("daemon", {}, [&](int step) {
    if (step == 2) return mkdir(theirs.c_str(), 0777) == 0 && chmod(theirs.c_str(), 0777) == 0;
    std::string aim;
    std::getline(std::ifstream(aimFile), aim);
    return std::rename(sub.c_str(), old.c_str()) == 0 && symlink(aim.c_str(), sub.c_str()) == 0;
  });
  ASSERT_TRUE(other.Started()) << other.Why();
  ASSERT_TRUE(other.Run(2));
  const struct {
    const char* name;
    std::string aim;
  } cases[] = {{"the user's folder", mine}, {"the other user's 0777 folder", theirs}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteFileBytes(files::FromNative(mine + "/page.html"), "the user's own page"));
    unlink(sub.c_str());
    std::filesystem::remove_all(old);
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    const std::string page = files::FromNative(sub + "/page.html");
    ASSERT_TRUE(WriteFileBytes(page, "the team page"));
    files::NameSeen seen = files::NameSeenAt(page);
    std::ofstream(aimFile) << c.aim << "\n";
    ASSERT_EQ(chmod(aimFile.c_str(), 0644), 0);
    ASSERT_TRUE(other.Run(1));

    const std::string stranger = files::StrangerAtName(page, &seen);
    EXPECT_NE(stranger.find("другая папка"_w), std::string::npos) << stranger;
    EXPECT_NE(stranger.find(files::ShownPathText(files::FromNative(c.aim))), std::string::npos)
        << stranger;
    EXPECT_FALSE(WriteSeenFileBytes(page, "the draft", seen));
    EXPECT_NE(files::LastWriteFailure().find("другая папка"_w), std::string::npos);
    EXPECT_EQ(testenv::Slurp(files::FromNative(mine + "/page.html")), "the user's own page");
    EXPECT_FALSE(FileExists(files::FromNative(theirs + "/page.html")));
    EXPECT_EQ(testenv::Slurp(files::FromNative(old + "/page.html")), "the team page");

    seen.replace = true;  // "Да": a new file of the user's where the path now leads
    ASSERT_TRUE(WriteSeenFileBytes(page, "the draft", seen)) << files::LastWriteFailure();
    struct stat made {};
    ASSERT_EQ(lstat((c.aim + "/page.html").c_str(), &made), 0);
    EXPECT_EQ(made.st_uid, geteuid());
    EXPECT_EQ(testenv::Slurp(files::FromNative(c.aim + "/page.html")), "the draft");
    unlink((c.aim + "/page.html").c_str());
  }
  ExpectNotesUntouched();
}

}  // namespace
