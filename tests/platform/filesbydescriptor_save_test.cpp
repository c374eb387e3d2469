// A save writes through the folder it opened when the page was read: another user who swaps a
// link in and out at the page's name thousands of times, or puts a link in place of the page's
// folder, can make a save fail and say so, never land in a file of the user's elsewhere. The
// other user is a real second uid ("daemon"); without root the tests are skipped.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/files/files.h"
#include "platform/files/strangerat.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"
#include "tests/platform/linkswapping.h"
#include "tests/support/other_user.h"
#include "tests/support/stranger_folder.h"
#include "tests/support/test_env.h"

namespace {

using FilesByDescriptorSave = testenv::TeamAndNotes;

TEST_F(FilesByDescriptorSave, ALinkSwappedInAndOutNeverTakesASave) {
  const std::string page = team + "page.html";
  testenv::LinkSwapping other(page, notes.Path());
  ASSERT_TRUE(other.Started()) << other.Why();
  const std::string pageWin = files::FromNative(page);
  ASSERT_TRUE(WriteFileBytes(pageWin, "the team page"));
  files::NameSeen seen = files::NameSeenAt(pageWin);

  // A few thousand swaps around the saves, within the other side's ten seconds.
  const auto race = other.Around(3000, 300, 8000, [&](int n) {
    files::NameSeen written;
    if (!WriteSeenFileBytes(pageWin, "save " + std::to_string(n), seen, &written)) return false;
    seen = std::move(written);
    return true;
  });
  EXPECT_TRUE(race.ran);
  EXPECT_GE(race.swaps, 1000) << "the other user swapped too little to tell";
  EXPECT_LT(race.failed, race.writes) << "no save went through";
  notes.ExpectUntouched();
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
  notes.ExpectUntouched();
}

}  // namespace
