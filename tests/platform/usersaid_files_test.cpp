// Files are written where the user said: a new name as it is written, whatever other case stands
// beside it; a writable file in a folder that takes no new file is saved in place; what the
// program keeps for itself of a user's text is the user's alone.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/files/files.h"
#include "platform/files/ownfiles.h"
#include "platform/files/writefailure.h"
#include "tests/support/fresh_child.h"
#include "tests/support/plain_user.h"
#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;

TEST(UserSaidFiles, ANewNameIsWrittenInItsOwnLetterCase) {
  struct Case {
    const char* name;
    std::function<bool(const std::string& target)> write;
  };
  const std::string dir = testenv::FreshDir("usersaid-case");
  ASSERT_TRUE(WriteFileBytes(dir + "source.txt", "source"));
  const Case cases[] = {
      {"written", [](const std::string& t) { return WriteFileBytes(t, "new"); }},
      {"copied", [&](const std::string& t) { return CopyFile(dir + "source.txt", t, true); }},
      {"own copy", [&](const std::string& t) { return CopyToOwnFile(dir + "source.txt", t); }},
      {"renamed",
       [&](const std::string& t) {
         return WriteFileBytes(dir + "moved.txt", "moved") && RenameFile(dir + "moved.txt", t);
       }},
      {"folder made", [](const std::string& t) { return CreateDir(t); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string upper = dir + c.name + "-A.txt", lower = dir + c.name + "-a.txt";
    ASSERT_TRUE(WriteFileBytes(upper, "the other file"));
    ASSERT_TRUE(c.write(lower));
    EXPECT_EQ(testenv::Slurp(upper), "the other file");
    EXPECT_TRUE(fs::exists(files::ToNative(dir) + c.name + "-a.txt"));
  }
  // A name that only another case of spells on disk still reads that file.
  EXPECT_EQ(testenv::Slurp(dir + "SOURCE.TXT"), "source");
}

TEST(UserSaidFiles, WhatTheProgramKeepsOfAUsersTextIsPrivate) {
  const std::string dir = testenv::FreshDir("usersaid-private");
  ASSERT_TRUE(WriteFileBytes(dir + "page.html", "text"));
  ASSERT_TRUE(CopyToOwnFile(dir + "page.html", dir + "page.html.~tmp"));
  ASSERT_TRUE(WriteOwnFileBytes(dir + "preview.html", "text"));
  for (const char* name : {"page.html.~tmp", "preview.html"}) {
    struct stat info {};
    ASSERT_EQ(stat((files::ToNative(dir) + name).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
  }
  // A file copied back over the user's keeps who may read it.
  ASSERT_TRUE(CopyFile(dir + "page.html.~tmp", dir + "page.html", false));
  struct stat info {};
  ASSERT_EQ(stat(files::ToNative(dir + "page.html").c_str(), &info), 0);
  EXPECT_NE(info.st_mode & 0044, 0u);
}

// Runs as the plain user "nobody" (root may write anywhere): in a folder that user may not
// change, the user's writable file is saved in place and its old bytes leave no copy; a
// read-only file there stays refused. What it found wrong; "" when nothing.
std::string SaveInReadOnlyFolderAsPlainUser() {
  testenv::PlainUserPlace place;
  if (std::string why = testenv::BecomePlainUser("bp-usersaid", place); !why.empty()) return why;
  const std::string &base = place.Base, &folder = place.Folder, &data = place.Data;
  std::string wrong;
  const std::string page = files::FromNative(folder + "/page.html");
  const std::string locked = files::FromNative(folder + "/locked.html");
  if (!WriteFileBytes(page, "old text") || !WriteFileBytes(locked, "locked")) wrong += "no files; ";
  chmod((folder + "/locked.html").c_str(), 0444);
  chmod(folder.c_str(), 0555);
  if (!WriteFileBytes(page, "new")) wrong += "not saved: " + files::LastWriteFailure() + "; ";
  std::string bytes;
  if (!ReadFileBytes(page, bytes) || bytes != "new") wrong += "holds '" + bytes + "'; ";
  if (!CanWriteFile(page)) wrong += "said not writable; ";
  if (WriteFileBytes(locked, "x") || CanWriteFile(locked)) wrong += "read-only file written; ";
  const std::string kept = data + "/brindlepress/kept";
  struct stat info {};
  if (stat(kept.c_str(), &info) == 0 && (info.st_mode & 0777) != 0700)
    wrong += "kept not private; ";
  if (fs::exists(kept) && !fs::is_empty(kept)) wrong += "old bytes left; ";
  chmod(folder.c_str(), 0755);
  std::error_code error;
  fs::remove_all(base, error);
  return wrong;
}

TEST(UserSaidFiles, AWritableFileInAReadOnlyFolderIsSavedInPlace) {
  EXPECT_EQ(freshchild::RunStep(1, SaveInReadOnlyFolderAsPlainUser), "");
}

}  // namespace
