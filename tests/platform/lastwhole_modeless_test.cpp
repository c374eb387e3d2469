// Writes on a FAT disk, which keeps no modes and refuses every change of one: a page is saved
// with the mode the disk gives; a file for the user alone is written only where the disk shows it
// to nobody else, and a file with a password then holds what others may read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/files/files.h"
#include "platform/files/ownfiles.h"
#include "platform/files/writefailure.h"
#include "tests/support/fuse_disk.h"
#include "tests/support/test_env.h"

namespace {

std::string ModeOf(const std::string& path) {
  struct stat info {};
  if (stat(files::ToNative(path).c_str(), &info) != 0) return "missing";
  char text[8];
  std::snprintf(text, sizeof text, "%03o", info.st_mode & 0777);
  return text;
}

class LastWholeModelessDisk : public ::testing::Test {
 protected:
  // A FAT disk on a fresh folder; umask as FuseDisk::Fat takes it.
  void Mount(const QString& umask = {}) {
    folder_ = testenv::FreshDir("modeless");
    disk_ = std::make_unique<testenv::FuseDisk>(testenv::FuseDisk::Fat(folder_, false, umask));
  }
  std::string Path(const char* name) const { return folder_ + name; }
  // The bytes a project file with a password holds once written; why the write failed otherwise.
  std::string SecretWritten(bool& userAlone) const {
    if (!WriteSecretFileBytes(
            Path("site.bpj"), "password=secret", [] { return std::string("password="); },
            userAlone))
      return files::LastWriteFailure();
    return testenv::Slurp(Path("site.bpj"));
  }

  std::string folder_;
  std::unique_ptr<testenv::FuseDisk> disk_;
};

// Every file on the disk shows 0700 and the user's own: pages, copies and files of the program's
// own are written, and a password stays in its file.
TEST_F(LastWholeModelessDisk, EveryWriteSucceedsWhereTheDiskShowsFilesToTheUserAlone) {
  Mount();
  if (!disk_->Mounted()) GTEST_SKIP() << disk_->Why();
  ASSERT_TRUE(WriteFileBytes(Path("new.html"), "<p>new</p>")) << files::LastWriteFailure();
  EXPECT_EQ(testenv::Slurp(Path("new.html")), "<p>new</p>");
  ASSERT_TRUE(WriteFileBytes(Path("new.html"), "<p>saved again</p>")) << files::LastWriteFailure();
  EXPECT_EQ(testenv::Slurp(Path("new.html")), "<p>saved again</p>");
  EXPECT_EQ(ModeOf(Path("new.html")), "700");
  ASSERT_TRUE(CopyFile(Path("new.html"), Path("copy.html"), false)) << files::LastWriteFailure();
  EXPECT_EQ(testenv::Slurp(Path("copy.html")), "<p>saved again</p>");
  ASSERT_TRUE(CopyToOwnFile(Path("new.html"), Path("new.bak"), false)) << files::LastWriteFailure();
  ASSERT_TRUE(WriteOwnFileBytes(Path("own.txt"), "typed")) << files::LastWriteFailure();
  EXPECT_EQ(testenv::Slurp(Path("own.txt")), "typed");

  bool userAlone = false;
  EXPECT_EQ(SecretWritten(userAlone), "password=secret");
  EXPECT_TRUE(userAlone);
}

// Mounted for everyone (umask 022, every file 0755): a page is saved, a file for the user alone
// is refused and no name is left half made, a password never reaches the disk.
TEST_F(LastWholeModelessDisk, AFileForTheUserAloneNeverLandsWhereOthersReadIt) {
  Mount("022");
  if (!disk_->Mounted()) GTEST_SKIP() << disk_->Why();
  ASSERT_TRUE(WriteFileBytes(Path("page.html"), "<p>page</p>")) << files::LastWriteFailure();
  EXPECT_EQ(testenv::Slurp(Path("page.html")), "<p>page</p>");
  EXPECT_EQ(ModeOf(Path("page.html")), "755");

  EXPECT_FALSE(WriteFileBytes(Path("own.txt"), "typed", FileReaders::UserOnly));
  EXPECT_EQ(files::LastWriteError(), EACCES);
  EXPECT_FALSE(WriteOwnFileBytes(Path("own.txt"), "typed"));
  EXPECT_FALSE(CopyToOwnFile(Path("page.html"), Path("page.bak"), false));
  EXPECT_EQ(files::LastWriteError(), EACCES);
  EXPECT_FALSE(WriteFileBytes(Path("page.html"), "<p>secret</p>", FileReaders::UserOnly));
  EXPECT_EQ(testenv::Slurp(Path("page.html")), "<p>page</p>");

  bool userAlone = true;
  EXPECT_EQ(SecretWritten(userAlone), "password=");
  EXPECT_FALSE(userAlone);

  QDir disk(QString::fromStdString(files::ToNative(folder_)));
  EXPECT_EQ(disk.entryList(QDir::Files | QDir::Hidden, QDir::Name),
            QStringList({"page.html", "site.bpj"}));
}

}  // namespace
