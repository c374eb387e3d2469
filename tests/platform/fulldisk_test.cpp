// Writes and copies on a real full disk and a read-only one: the target keeps its old bytes, no
// temporary file is left, and the cause is kept for the user's message.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "tests/support/small_disk.h"
#include "tests/support/test_env.h"

namespace {

// One way to put the bytes of source over target, false on failure, so that the full and the
// read-only disk face the same checks.
struct Write {
  const char* name;
  std::function<bool(const std::string& source, const std::string& target)> run;
};

// The copy gets the source's path, while the other two are handed its bytes, read beforehand by
// Slurp.
const std::vector<Write>& Writes() {
  static const std::vector<Write> writes = {
      {"copy", [](const std::string& s, const std::string& t) { return CopyFile(s, t, false); }},
      {"write", [](const std::string& s,
                   const std::string& t) { return WriteFileBytes(t, testenv::Slurp(s)); }},
      {"rewrite", [](const std::string& s,
                     const std::string& t) { return RewriteFileBytes(t, testenv::Slurp(s)); }},
  };
  return writes;
}

// Keeps the order ListDirectory gives. Callers compare the whole list, so one leftover temporary
// file is enough to fail them.
std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const TSearchRec& entry : ListDirectory(dir)) names.push_back(entry.Name);
  return names;
}

// A 20 KB page beside the disk, to be put over the disk's "page.html".
std::string BigSource() {
  const std::string source = testenv::FreshDir("fulldisk-source") + "page.html";
  EXPECT_TRUE(WriteFileBytes(source, std::string(20 * 1024, 'n')));
  return source;
}

TEST(FullDisk, AFailedWriteOrCopyKeepsTheTargetWhole) {
  const std::string source = BigSource();
  for (const Write& write : Writes()) {
    SCOPED_TRACE(write.name);
    // Each way gets its own disk, since Fill leaves the previous one without room for a new old
    // page.
    testenv::SmallDisk disk(std::string("fulldisk-") + write.name, 64);
    // The skip returns from the whole test, so the remaining ways are not tried either.
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const std::string target = disk.Dir() + "page.html";
    const std::string old(16 * 1024, 'o');
    // Has to come before Fill takes the room that is left. The source is 4 KB longer than this
    // page, so the page's own space could not hold it.
    ASSERT_TRUE(WriteFileBytes(target, old));
    disk.Fill();
    // Clears the recorded error, so that a value left by an earlier write cannot satisfy the
    // ENOSPC check.
    files::NoteWriteError(0);
    EXPECT_FALSE(write.run(source, target));
    EXPECT_EQ(testenv::Slurp(target), old);
    EXPECT_EQ(Names(disk.Dir()), (std::vector<std::string>{"filler", "page.html"}));
    EXPECT_EQ(files::LastWriteError(), ENOSPC);
    EXPECT_EQ(files::LastWriteFailure(), "на диске нет места"_w);
  }
}

// An installed profiles file is written as the user's copy: a full user data folder names that
// copy and the cause.
TEST(FullDisk, LastRoadsAFullUserDataFolderNamesTheFileWrittenAndWhy) {
  testenv::SmallDisk disk("fulldisk-userdata", 64);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  const std::string program = testenv::FreshDir("fulldisk-program");
  ASSERT_TRUE(ForceDirectories(program + "init"));
  ASSERT_TRUE(WriteFileBytes(program + "init\\profiles.ini", "[Owner]\r\nAlias=me\r\n"));
  // The program folder and the environment variable belong to the whole process, so both are kept
  // here and set again before the checks.
  const std::string savedProgram = files::ProgramDir();
  const QByteArray savedData = qgetenv("XDG_DATA_HOME");
  files::SetProgramDir(program);
  // Must precede the UserDataDir calls, so that the user's copy falls on the small disk.
  qputenv("XDG_DATA_HOME",
          QByteArray::fromStdString(files::ToNative(ExcludeTrailingBackslash(disk.Dir()))));
  const std::string copy = files::UserDataDir() + "init\\profiles.ini";
  // Made while there is still room, so that the failure comes from writing the file and not from
  // creating its folder.
  ASSERT_TRUE(ForceDirectories(files::UserDataDir() + "init"));
  disk.Fill();
  TMemIniFile ini(program + "init\\profiles.ini");
  // The 8192-byte value makes the copy need new space when UpdateFile writes it.
  ini.WriteString("Owner", "Alias", std::string(8192, 'a'));
  std::string error;
  // Caught here so that the restoring lines below still run. If nothing is thrown, error stays
  // empty and the comparison fails.
  try {
    ini.UpdateFile();
  } catch (const EIniFileError& e) {
    error = e.what();
  }
  files::SetProgramDir(savedProgram);
  qputenv("XDG_DATA_HOME", savedData);
  EXPECT_EQ(error,
            "Не удалось записать файл "_w + files::ShownPathText(copy) + ": на диске нет места"_w);
  EXPECT_EQ(testenv::Slurp(program + "init\\profiles.ini"), "[Owner]\r\nAlias=me\r\n");
}

TEST(ReadOnlyDisk, WritesAndCopiesAreRefusedWithTheCause) {
  const std::string source = BigSource();
  const std::string dir = testenv::FreshDir("readonly-disk");
  // Written before the mount, after which the test itself could not create the page.
  ASSERT_TRUE(WriteFileBytes(dir + "page.html", "old"));
  testenv::ReadOnlyMount readOnly(dir);
  if (!readOnly.Mounted()) GTEST_SKIP() << readOnly.Why();
  for (const Write& write : Writes()) {
    SCOPED_TRACE(write.name);
    files::NoteWriteError(0);
    EXPECT_FALSE(write.run(source, dir + "page.html"));
    EXPECT_EQ(testenv::Slurp(dir + "page.html"), "old");
    EXPECT_EQ(files::LastWriteError(), EROFS);
    EXPECT_EQ(files::LastWriteFailure(), "диск только для чтения"_w);
  }
  // A target that doesn't exist yet is refused too, and no entry for it appears.
  EXPECT_FALSE(CopyFile(source, dir + "new.html", false));
  EXPECT_EQ(Names(dir), std::vector<std::string>{"page.html"});
  EXPECT_EQ(files::WriteBlocker(dir + "page.html"), EROFS);
  // Neither new nor new\deeper exists, yet with true the answer is the disk's EROFS and not a
  // missing folder.
  EXPECT_EQ(files::WriteBlocker(dir + "new\\deeper\\page.html", true), EROFS);
  EXPECT_FALSE(CanWriteFile(dir + "new.html"));
}

// A copy goes to a new file renamed over the target: a link keeps pointing at its file, and a
// copy that must not replace a file leaves it alone.
TEST(Files, CopiesPutTheWholeFileInPlace) {
  const std::string dir = testenv::FreshDir("copy-in-place");
  ASSERT_TRUE(WriteFileBytes(dir + "a.txt", "new"));
  ASSERT_TRUE(WriteFileBytes(dir + "real.txt", "old"));
  // The link's target is relative, so it resolves inside dir.
  ASSERT_EQ(symlink("real.txt", files::ToNative(dir + "link.txt").c_str()), 0);
  EXPECT_TRUE(CopyFile(dir + "a.txt", dir + "link.txt", false));
  EXPECT_EQ(testenv::Slurp(dir + "real.txt"), "new");
  EXPECT_EQ(files::WriteBlocker(dir + "link.txt"), 0);
  ASSERT_TRUE(WriteFileBytes(dir + "b.txt", "b"));
  // With true an existing target makes the copy fail, and EEXIST is recorded as the cause.
  EXPECT_FALSE(CopyFile(dir + "a.txt", dir + "b.txt", true));
  EXPECT_EQ(files::LastWriteError(), EEXIST);
  EXPECT_EQ(testenv::Slurp(dir + "b.txt"), "b");
  EXPECT_EQ(files::WriteBlocker(dir), EISDIR);
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.txt", "b.txt", "link.txt", "real.txt"}));
}

}  // namespace
