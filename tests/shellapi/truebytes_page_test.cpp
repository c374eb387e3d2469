// A page's file as other programs leave it: a change that keeps the size and the time, or a file
// renamed in over the page, is seen; the program's own save is not. Private copies of a killed
// program go at the next opening of a page of their folder, and a page whose folder takes no new
// file is still previewed from a copy whose links lead to the page's folder.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/files.h"
#include "platform/files/privatecopies.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"
#include "shellapi/myedit.h"
#include "tests/support/fresh_child.h"
#include "tests/support/plain_user.h"
#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;

// Runs a shell command line as another program would; true when it succeeded.
bool RunCommand(const std::string& command) { return std::system(command.c_str()) == 0; }

std::string Quoted(const std::string& winPath) { return "'" + files::ToNative(winPath) + "'"; }

// Waits until the system's coarse clock, which stamps a file's status change, has passed the
// file's last one: a change made now gets another time.
void WaitPastStatusChange(const std::string& winPath) {
  struct stat info {};
  stat(files::ToNative(winPath).c_str(), &info);
  const long long changed = info.st_ctim.tv_sec * 1000000000LL + info.st_ctim.tv_nsec;
  for (int i = 0; i < 10000; ++i) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    if (now.tv_sec * 1000000000LL + now.tv_nsec > changed) return;
    usleep(1000);
  }
}

TEST(TrueBytesStamp, ChangesThatKeepTheSizeAndTimeAreSeenAndTheProgramsOwnSaveIsNot) {
  struct Case {
    const char* name;
    const char* command;  // %p the page, %o a file of the same size beside it
  };
  const Case cases[] = {
      {"cp -p", "touch -r %p %o && cp -p %o %p"},
      {"written, time set back", "touch -r %p %o && cat %o > %p && touch -r %o %p"},
      {"renamed in", "touch -r %p %o && mv %o %p"},
  };
  const std::string dir = testenv::FreshDir("truebytes-stamp");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMyEdit editor;
    TPageDocument& doc = editor.Document();
    const std::string page = dir + "page.html", other = dir + "other.html";
    ASSERT_TRUE(WriteFileBytes(page, "<p>saved by the user</p>"));
    ASSERT_TRUE(WriteFileBytes(other, "<p>another program's</p>"));
    ASSERT_TRUE(doc.Load(page, false));
    EXPECT_FALSE(doc.ChangedOnDisk());
    WaitPastStatusChange(page);
    std::string command = c.command;
    for (size_t at; (at = command.find("%p")) != std::string::npos;)
      command.replace(at, 2, Quoted(page));
    for (size_t at; (at = command.find("%o")) != std::string::npos;)
      command.replace(at, 2, Quoted(other));
    ASSERT_TRUE(RunCommand(command));
    ASSERT_EQ(testenv::Slurp(page), "<p>another program's</p>");
    EXPECT_TRUE(doc.ChangedOnDisk());
    EXPECT_TRUE(doc.ChangeNotAsked());
    doc.NoteChangeAsked();
    EXPECT_FALSE(doc.ChangeNotAsked());
    // The program's own save gives the file a new inode: the page takes that stamp.
    editor.SetSelText("typed ");
    ASSERT_TRUE(doc.Save());
    EXPECT_FALSE(doc.ChangedOnDisk());
    // The program setting the file's time itself is no change either.
    WaitPastStatusChange(page);
    ASSERT_TRUE(SetFileAge(page, 40000.5));
    doc.TakeFileTime();
    EXPECT_FALSE(doc.ChangedOnDisk());
    DeleteFile(other);
  }
}

// A pid that no program has any more: a started program's, once it ended.
pid_t GonePid() {
  pid_t pid = 0;
  char program[] = "/bin/true";
  char* argv[] = {program, nullptr};
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return 0;
  waitpid(pid, nullptr, 0);
  return pid;
}

TEST(TrueBytesPrivateCopy, CopiesOfAGoneProgramGoWhenAPageOfTheirFolderOpens) {
  const std::string dir = testenv::FreshDir("truebytes-orphans");
  const std::string native = files::ToNative(dir);
  const pid_t gone = GonePid();
  ASSERT_GT(gone, 0);
  const std::string dead = ".bpx4-copy-" + std::to_string(gone) + "-abc123-page.html";
  const std::string live = ".bpx4-copy-" + std::to_string(getpid()) + "-abc123-page.html";
  const std::string foreign = ".bpx4-copy-notmine.html";  // no name the program makes
  const std::string away = files::ToNative(files::UserDataDir()) + "copies/" +
                           std::to_string(gone) + "-xyz789" + native + "/page.html";
  fs::create_directories(fs::path(away).parent_path());
  for (const std::string& path :
       {native + "/" + dead, native + "/" + live, native + "/" + foreign, away})
    std::ofstream(path) << "unsaved text";
  ASSERT_TRUE(WriteFileBytes(dir + "page.html", "saved"));
  TMyEdit editor;
  ASSERT_TRUE(editor.Document().Load(dir + "page.html", false));
  EXPECT_FALSE(fs::exists(native + "/" + dead));
  EXPECT_TRUE(fs::exists(native + "/" + live));
  EXPECT_TRUE(fs::exists(native + "/" + foreign));
  EXPECT_FALSE(fs::exists(files::ToNative(files::UserDataDir()) + "copies/" + std::to_string(gone) +
                          "-xyz789"));
}

// As nobody (root may write anywhere), in a folder that user may not change: the preview's copy
// goes to the private copies folder with a base address at the page's folder, shows as the page,
// and goes with the page; Save still writes the page. What went wrong; "" when nothing.
std::string PreviewInAFolderWithoutNewFiles() {
  testenv::PlainUserPlace place;
  if (std::string why = testenv::BecomePlainUser("bp-truebytes-preview", place); !why.empty())
    return why;
  const std::string &base = place.Base, &folder = place.Folder, &data = place.Data;
  const std::string page = files::FromNative(folder + "/page.html");
  std::string wrong;
  if (!WriteFileBytes(page,
                      "<html><head><title>T</title></head><body><img src=\"a.png\"></body></html>"))
    wrong += "no page; ";
  chmod(folder.c_str(), 0555);
  {
    TMyEdit editor;
    TPageDocument& doc = editor.Document();
    if (!doc.Load(page, false)) wrong += "not loaded; ";
    editor.SetSelText("<!-- typed -->");
    if (!doc.WriteShownCopy()) wrong += "no copy: " + files::LastWriteFailure() + "; ";
    const std::string copy = files::ToNative(doc.ShownCopy());
    if (!copy.starts_with(data + "/brindlepress/copies/")) wrong += "copy at " + copy + "; ";
    if (files::PageOfPrivateCopy(copy) != folder + "/page.html") wrong += "copy not of the page; ";
    std::string bytes;
    ReadFileBytes(files::FromNative(copy), bytes);
    const std::string expected =
        "<!-- typed --><html><head><base href=\"file://" + folder +
        "/\"/><title>T</title></head><body><img src=\"a.png\"></body></html>";
    if (bytes != expected) wrong += "copy holds '" + bytes + "'; ";
    if (!doc.Save()) wrong += "not saved: " + files::LastWriteFailure() + "; ";
  }
  std::error_code error;
  if (fs::exists(data + "/brindlepress/copies") && !fs::is_empty(data + "/brindlepress/copies"))
    wrong += "copy left with the page; ";
  std::string saved;
  ReadFileBytes(page, saved);
  if (!saved.starts_with("<!-- typed -->")) wrong += "page holds '" + saved + "'; ";
  chmod(folder.c_str(), 0755);
  fs::remove_all(base, error);
  return wrong;
}

TEST(TrueBytesPrivateCopy, AModifiedPageInAFolderWithoutNewFilesIsPreviewedAsThePage) {
  EXPECT_EQ(freshchild::RunStep(1, PreviewInAFolderWithoutNewFiles), "");
}

}  // namespace
