// Files and folders that hold a password or a user's text are the user's alone; a user's own
// file keeps the mode it has.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include "platform/files/files.h"
#include "platform/files/useronly.h"
#include "platform/settings/inifile.h"
#include "tests/support/test_env.h"

namespace {

unsigned ModeOf(const std::string& winPath) {
  struct stat info {};
  return stat(files::ToNative(winPath).c_str(), &info) == 0 ? info.st_mode & 07777 : 0u;
}

void SetMode(const std::string& winPath, unsigned mode) {
  ASSERT_EQ(chmod(files::ToNative(winPath).c_str(), mode), 0);
}

// A file stored wider than the user alone still reads, and is narrowed when written again; a
// file written as before keeps its mode, a new one the umask's.
TEST(GuardedUserOnly, AWriteNarrowsAPasswordFileAndKeepsAPagesMode) {
  struct Row {
    const char* name;
    std::optional<unsigned> before;
    FileReaders readers;
    unsigned after;
  };
  const Row rows[] = {
      {"new.bpj", std::nullopt, FileReaders::UserOnly, 0600},
      {"wide.bpj", 0644, FileReaders::UserOnly, 0600},
      {"group.ftp", 0660, FileReaders::UserOnly, 0600},
      {"page.html", 0640, FileReaders::AsBefore, 0640},
      {"open.html", 0664, FileReaders::AsBefore, 0664},
  };
  const std::string dir = testenv::FreshDir("guarded-useronly");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string file = dir + row.name;
    if (row.before) {
      ASSERT_TRUE(WriteFileBytes(file, "old"));
      SetMode(file, *row.before);
      EXPECT_EQ(testenv::Slurp(file), "old");
    }
    ASSERT_TRUE(WriteFileBytes(file, "new", row.readers));
    EXPECT_EQ(ModeOf(file), row.after);
    EXPECT_EQ(testenv::Slurp(file), "new");
    ASSERT_TRUE(WriteFileBytes(file, "again", row.readers));  // stays so when rewritten
    EXPECT_EQ(ModeOf(file), row.after);
  }

  const std::string profiles = dir + "profiles.ini";
  ASSERT_TRUE(WriteFileBytes(profiles, "[anna]\r\nPassword=x\r\n"));
  SetMode(profiles, 0644);
  TMemIniFile ini(profiles);
  ini.SetUserOnly();
  EXPECT_EQ(ini.ReadString("anna", "Password", ""), "x");
  ini.WriteString("anna", "Email", "a@example.org");
  ini.UpdateFile();
  EXPECT_EQ(ModeOf(profiles), 0600u);
  EXPECT_EQ(TMemIniFile(profiles).ReadString("anna", "Password", ""), "x");
}

// Folders made for the user alone, each level of them; an existing one is narrowed only when
// asked (a folder of the program's own), and a file in the way is no folder.
TEST(GuardedUserOnly, FoldersAreMadeForTheUserAloneAndNarrowedWhenTheyAreTheProgramsOwn) {
  const std::string dir = testenv::FreshDir("guarded-folders");
  const std::string native = files::ToNative(dir);
  ASSERT_TRUE(MakeUserOnlyFolders(native + "/data/FTP/"));
  EXPECT_EQ(ModeOf(dir + "data"), 0700u);
  EXPECT_EQ(ModeOf(dir + "data\\FTP"), 0700u);

  ASSERT_TRUE(ForceDirectories(dir + "wide"));
  SetMode(dir + "wide", 0755);
  ASSERT_TRUE(ForceUserOnlyDirectories(dir + "wide"));
  EXPECT_EQ(ModeOf(dir + "wide"), 0755u);  // a user's folder keeps its mode
  ASSERT_TRUE(ForceUserOnlyDirectories(dir + "wide", true));
  EXPECT_EQ(ModeOf(dir + "wide"), 0700u);

  ASSERT_TRUE(WriteFileBytes(dir + "file", "x"));
  EXPECT_FALSE(ForceUserOnlyDirectories(dir + "file\\sub"));
  EXPECT_FALSE(MakeUserOnlyFolders(native + "/file"));
}

}  // namespace
