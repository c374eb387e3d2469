// Files of the user alone stay the user's alone: written in place where their folder takes no
// new file, they get the mode asked; a link standing at their name is replaced, not written
// through; a file that holds a password goes in without it where the disk shows every file to
// everyone.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/files/files.h"
#include "platform/files/ownfiles.h"
#include "platform/files/writefailure.h"
#include "tests/support/fresh_child.h"
#include "tests/support/open_disk.h"
#include "tests/support/plain_user.h"
#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& native) {
  struct stat info {};
  return stat(native.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Runs as the plain user "nobody" (root may write anywhere): in a folder that user may not
// change, each write of a file of the user alone goes in place into a 0644 file and must leave
// it 0600. What it found wrong; "" when nothing.
std::string NarrowInPlaceAsPlainUser() {
  testenv::PlainUserPlace place;
  if (std::string why = testenv::BecomePlainUser("bp-nobodyelse", place); !why.empty()) return why;
  const std::string source = files::FromNative(place.Base + "/source.txt");
  struct Case {
    const char* name;
    std::function<bool(const std::string& target)> write;
  };
  const Case cases[] = {
      {"user-only bytes",
       [](const std::string& t) { return WriteFileBytes(t, "secret", FileReaders::UserOnly); }},
      {"own bytes", [](const std::string& t) { return WriteOwnFileBytes(t, "secret"); }},
      {"own copy", [&](const std::string& t) { return CopyToOwnFile(source, t); }},
  };
  std::string wrong;
  if (!WriteFileBytes(source, "secret")) wrong += "no source; ";
  for (const Case& c : cases) {
    const std::string native = place.Folder + "/" + c.name + ".txt";
    if (!WriteFileBytes(files::FromNative(native), "old")) wrong += "no file; ";
    chmod(native.c_str(), 0644);
  }
  chmod(place.Folder.c_str(), 0555);
  for (const Case& c : cases) {
    const std::string native = place.Folder + "/" + c.name + ".txt";
    if (!c.write(files::FromNative(native)))
      wrong += std::string(c.name) + " not written: " + files::LastWriteFailure() + "; ";
    char mode[8];
    std::snprintf(mode, sizeof mode, "%o", unsigned(ModeOf(native)));
    if (std::string(mode) != "600") wrong += std::string(c.name) + " left " + mode + "; ";
  }
  chmod(place.Folder.c_str(), 0755);
  std::error_code error;
  fs::remove_all(place.Base, error);
  return wrong;
}

TEST(NobodyElseFiles, AFileOfTheUserAloneWrittenInPlaceIsNarrowedToTheUser) {
  EXPECT_EQ(freshchild::RunStep(1, NarrowInPlaceAsPlainUser), "");
}

TEST(NobodyElseFiles, ALinkAtTheNameOfAFileOfTheUserAloneIsReplacedNotWrittenThrough) {
  const std::string dir = testenv::FreshDir("nobodyelse-link");
  const std::string native = files::ToNative(dir);
  for (const char* aim : {"notes.txt", "missing.txt"}) {
    SCOPED_TRACE(aim);
    fs::remove(native + "notes.txt");
    ASSERT_TRUE(WriteFileBytes(dir + "notes.txt", "notes"));
    chmod((native + "notes.txt").c_str(), 0666);
    fs::remove(native + "secret.ini");
    fs::create_symlink(native + aim, native + "secret.ini");
    ASSERT_TRUE(WriteFileBytes(dir + "secret.ini", "password=x", FileReaders::UserOnly));
    EXPECT_FALSE(fs::is_symlink(native + "secret.ini"));
    EXPECT_EQ(testenv::Slurp(dir + "secret.ini"), "password=x");
    EXPECT_EQ(ModeOf(native + "secret.ini"), 0600u);
    EXPECT_EQ(testenv::Slurp(dir + "notes.txt"), "notes");
    EXPECT_EQ(ModeOf(native + "notes.txt"), 0666u);
    EXPECT_FALSE(fs::exists(native + "missing.txt"));
  }
  // A page keeps being written to the file its link leads to.
  fs::create_symlink(native + "notes.txt", native + "page.html");
  ASSERT_TRUE(WriteFileBytes(dir + "page.html", "page"));
  EXPECT_TRUE(fs::is_symlink(native + "page.html"));
  EXPECT_EQ(testenv::Slurp(dir + "notes.txt"), "page");
}

TEST(NobodyElseFiles, ASecretFileOnADiskThatShowsEveryFileToAllGoesInWithoutTheSecret) {
  testenv::OpenDisk disk("nobodyelse-open");
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  const std::string home = testenv::FreshDir("nobodyelse-home");
  const auto shared = [] { return std::string("password="); };
  struct Case {
    std::string file;
    bool userAlone;
    const char* holds;
  };
  for (const Case& c : {Case{disk.Dir() + "site.ini", false, "password="},
                        Case{home + "site.ini", true, "password=x"}}) {
    SCOPED_TRACE(c.file);
    for (int write = 0; write < 2; ++write) {  // a new file, then one written over
      bool userAlone = !c.userAlone;
      ASSERT_TRUE(WriteSecretFileBytes(c.file, "password=x", shared, userAlone));
      EXPECT_EQ(userAlone, c.userAlone);
      EXPECT_EQ(testenv::Slurp(c.file), c.holds);
    }
  }
}

}  // namespace
