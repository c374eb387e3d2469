// Only regular files are read or copied: a pipe or a device is refused at once, never waited on
// or read without end. The clean-up of unfinished writes leaves the user's own files alone.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <QFile>

#include "platform/files/files.h"
#include "platform/files/tempcleanup.h"
#include "platform/text/wintext.h"
#include "tests/support/fresh_child.h"
#include "tests/support/test_env.h"

namespace {

// What each way of reading did with the file at path that it should have refused; "" when all
// refused it for the reason of a file that is not a regular one.
std::string NotRefused(const std::string& path, const std::string& copy) {
  const std::string why = "это не обычный файл (канал или устройство)"_w;
  std::string wrong;
  std::string bytes;
  if (ReadFileBytes(path, bytes)) wrong += "read whole; ";
  TFileBytes block;
  if (block.Read(path)) wrong += "read into a block; ";
  QFile file;
  std::string reason;
  if (files::OpenForReading(path, file, &reason) || reason != why) wrong += "opened; ";
  if (files::CanRead(path, &reason) || reason != why) wrong += "readable; ";
  if (CopyFile(path, copy, false)) wrong += "copied; ";
  return wrong.empty() ? "" : path + ": " + wrong;
}

// A pipe without a writer blocks its reader, /dev/zero has no end: the reads run in a process
// of their own, which a deadline ends.
TEST(OwnedOnlyFiles, PipesAndDevicesAreRefusedAtOnce) {
  const std::string result =
      freshchild::RunStep(1,
                          [] {
                            const std::string dir = testenv::FreshDir("owned-special");
                            const std::string native = files::ToNative(dir);
                            if (mkfifo((native + "pipe.html").c_str(), 0600) != 0 ||
                                symlink("/dev/zero", (native + "zero.html").c_str()) != 0 ||
                                symlink("/dev/null", (native + "null.html").c_str()) != 0)
                              return std::string("no special files");
                            std::string wrong;
                            for (const char* name : {"pipe.html", "zero.html", "null.html"})
                              wrong += NotRefused(dir + name, dir + "copy.html");
                            return wrong;
                          },
                          {0, 30});
  EXPECT_EQ(result, "");
}

// Names that only look like those of unfinished writes are the user's: opening or saving a page
// beside them keeps them.
TEST(OwnedOnlyFiles, TheUsersDotFilesBesideAPageStay) {
  const std::string dir = testenv::FreshDir("owned-dotfiles");
  const std::string native = files::ToNative(dir);
  const char* const names[] = {".bpconfig", ".bpnotes1", ".bpthemes", ".bp000000"};
  for (const char* name : names) std::ofstream(native + name) << "mine";
  ASSERT_TRUE(WriteFileBytes(dir + "page.html", "page"));
  files::RemoveStaleTemporaries(dir + "page.html");
  for (const char* name : names) EXPECT_TRUE(std::filesystem::exists(native + name)) << name;
}

// A name of a project file is one name on disk: an escape that no disk name makes ("<2F>" for
// "/", "<00>") stays as it is written, so deleting that name never reaches the folder above.
TEST(OwnedOnlyFiles, EscapesNoDiskNameMakesStayInTheName) {
  const std::string dir = testenv::FreshDir("owned-escapes");
  const std::string native = files::ToNative(dir);
  std::filesystem::create_directory(native + "in");
  std::ofstream(native + "victim.html") << "mine";
  for (const std::string name : {"..<2F>victim.html", "..<2f>victim.html", "victim.html<00>.bak"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(files::ToNative(dir + "in\\" + name), native + "in/" + name);
    DeleteFile(dir + "in\\" + name);
    EXPECT_TRUE(std::filesystem::exists(native + "victim.html"));
  }
}

}  // namespace
