// A page in a folder that takes no new file is saved in place, as the plain user "nobody" (root
// may write anywhere): a full disk changes nothing of the page, the kept folder is named with
// its cause, and a save killed half-way leaves the old text named by the page's whole path, to be
// put back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/keptcopies.h"
#include "platform/wintext.h"
#include "platform/writefailure.h"
#include "tests/support/fresh_child.h"
#include "tests/support/small_disk.h"
#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;

// Everything below the kept folder of the data folder, files only.
std::vector<std::string> KeptFiles(const std::string& data) {
  std::vector<std::string> found;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(data + "/brindlepress/kept", error))
    if (!entry.is_directory()) found.push_back(entry.path().string());
  return found;
}

// The folders on the way to native, and native itself, open to every user, given to nobody.
void GiveAway(const std::string& native, const passwd& nobody) {
  for (fs::path p = native; p != p.root_path(); p = p.parent_path()) {
    if (p.string().size() <= 5) break;  // "/tmp" and above stay as they are
    chmod(p.c_str(), 0755);
  }
  chown(native.c_str(), nobody.pw_uid, nobody.pw_gid);
}

// Runs work as nobody and comes back to root after it, so that what root mounted goes.
std::string AsNobody(const passwd& nobody, const std::function<std::string()>& work) {
  if (setgroups(0, nullptr) != 0 || setresgid(nobody.pw_gid, nobody.pw_gid, 0) != 0 ||
      setresuid(nobody.pw_uid, nobody.pw_uid, 0) != 0)
    return "privileges kept";
  std::string wrong = work();
  if (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0) wrong += "root not back; ";
  return wrong;
}

struct TPlace {
  std::string folder, page, data;  // native
};

// A writable page of old bytes in a folder nobody may not change, on folder; data for the
// user's data folder.
TPlace MakePlace(const std::string& folder, const std::string& data, const std::string& old,
                 const passwd& nobody) {
  TPlace place{folder + "/site", folder + "/site/page.html", data};
  fs::create_directories(place.folder);
  fs::create_directories(data);
  GiveAway(folder, nobody);
  GiveAway(place.folder, nobody);
  GiveAway(data, nobody);
  EXPECT_TRUE(WriteFileBytes(files::FromNative(place.page), old));
  chown(place.page.c_str(), nobody.pw_uid, nobody.pw_gid);
  chmod(place.folder.c_str(), 0555);
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  return place;
}

struct TStamp {
  dev_t device;
  ino_t inode;
  off_t size;
  long long mtimeNs;
  bool operator==(const TStamp&) const = default;
};

TStamp StatStamp(const std::string& native) {
  struct stat info {};
  stat(native.c_str(), &info);
  return {info.st_dev, info.st_ino, info.st_size,
          info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec};
}

// What went wrong with a failed save on a full disk; "" when nothing.
std::string FullDiskSave(const passwd& nobody, bool keptDiskFull) {
  testenv::SmallDisk pageDisk("truebytes-page-disk", 256), keptDisk("truebytes-kept-disk", 256);
  if (!pageDisk.Mounted() || !keptDisk.Mounted()) return "";  // skipped in the test
  const std::string old(64 * 1024, 'o');
  const std::string pageRoot = files::ToNative(ExcludeTrailingBackslash(pageDisk.Dir()));
  const std::string keptRoot = files::ToNative(ExcludeTrailingBackslash(keptDisk.Dir()));
  const TPlace place = MakePlace(pageRoot, keptRoot + "/data", old, nobody);
  (keptDiskFull ? keptDisk : pageDisk).Fill();
  const TStamp before = StatStamp(place.page);
  return AsNobody(nobody, [&] {
    std::string wrong;
    const std::string page = files::FromNative(place.page);
    if (WriteFileBytes(page, std::string(128 * 1024, 'n'))) wrong += "saved on a full disk; ";
    const std::string expected =
        keptDiskFull
            ? "прежний текст файла не сохранён в папке "_w +
                  files::ShownPathText(files::FromNative(place.data + "/brindlepress/kept")) +
                  ": на диске нет места"_w
            : "на диске нет места"_w;
    if (files::LastWriteFailure() != expected)
      wrong += "said '" + files::LastWriteFailure() + "'; ";
    std::string bytes;
    if (!ReadFileBytes(page, bytes) || bytes != old) wrong += "page changed; ";
    if (!(StatStamp(place.page) == before)) wrong += "page's stamp changed; ";
    if (!KeptFiles(place.data).empty()) wrong += "kept copy left; ";
    // What fits the room the page has is saved there, and keeps nothing.
    if (!keptDiskFull) {
      if (!WriteFileBytes(page, std::string(16 * 1024, 's'))) wrong += "short text not saved; ";
      if (!ReadFileBytes(page, bytes) || bytes != std::string(16 * 1024, 's'))
        wrong += "short text not there; ";
      if (!KeptFiles(place.data).empty()) wrong += "kept copy left after a save; ";
    }
    return wrong;
  });
}

TEST(TrueBytesInPlace, AFullDiskChangesNothingOfThePageAndNamesTheKeptFolder) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to mount and to become nobody";
  const passwd* nobody = getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  {
    testenv::SmallDisk probe("truebytes-probe", 64);
    if (!probe.Mounted()) GTEST_SKIP() << probe.Why();
  }
  for (const bool keptDiskFull : {false, true}) {
    SCOPED_TRACE(keptDiskFull ? "kept folder's disk full" : "page's disk full");
    EXPECT_EQ(freshchild::RunStep(keptDiskFull ? 2 : 1,
                                  [&] { return FullDiskSave(*nobody, keptDiskFull); }),
              "");
  }
}

// The save is killed half-way through the page's new bytes (the file size limit's signal): the
// page's old text waits below the kept folder at the page's whole path, is offered as the
// page's, and goes back into it.
TEST(TrueBytesInPlace, ASaveKilledHalfWayLeavesTheOldTextNamedByThePagesPath) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become nobody";
  const passwd* nobody = getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  const char* given = std::getenv("BP_TRUEBYTES_BASE");
  std::string base = given ? given : "/tmp/bp-truebytes-XXXXXX";
  if (!given) {
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    setenv("BP_TRUEBYTES_BASE", base.c_str(), 1);
  }
  const std::string old(32 * 1024, 'o');  // kept whole within the limit; the new text is not
  const std::string data = base + "/data";
  const std::string page = base + "/site/page.html";
  const std::string reply = freshchild::RunStep(1, [&] {
    MakePlace(base, data, old, *nobody);
    return AsNobody(*nobody, [&] {
      const rlimit limit{64 * 1024, 64 * 1024};
      setrlimit(RLIMIT_FSIZE, &limit);
      WriteFileBytes(files::FromNative(page), std::string(512 * 1024, 'n'));
      return std::string("the save was not stopped");
    });
  });
  unsetenv("BP_TRUEBYTES_BASE");
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  EXPECT_NE(reply.find("stopped with status"), std::string::npos) << reply;
  const std::string kept = data + "/brindlepress/kept" + page;
  EXPECT_EQ(KeptFiles(data), std::vector<std::string>{kept});
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(files::FromNative(kept), bytes));
  EXPECT_TRUE(bytes == old);
  EXPECT_EQ(files::KeptCopyOf(files::FromNative(page)), kept);
  EXPECT_TRUE(files::PutBackKeptCopy(files::FromNative(page)));
  EXPECT_TRUE(testenv::Slurp(files::FromNative(page)) == old);
  EXPECT_TRUE(KeptFiles(data).empty());
  EXPECT_EQ(files::KeptCopyOf(files::FromNative(page)), "");
  std::error_code error;
  fs::remove_all(base, error);
}

// Another run of the program saving the same page in place holds the lock on its kept copy: a
// second save is refused with that cause and leaves the page and the running save's copy alone.
std::string SaveWhileAnotherRuns(const passwd& nobody) {
  char base[] = "/tmp/bp-truebytes-busy-XXXXXX";
  if (!mkdtemp(base)) return "no folder";
  const TPlace place = MakePlace(base, std::string(base) + "/data", "old text", nobody);
  const std::string kept = place.data + "/brindlepress/kept" + place.page;
  std::string wrong = AsNobody(nobody, [&] {
    fs::create_directories(fs::path(kept).parent_path());
    if (!WriteFileBytes(files::FromNative(kept), "the running save's copy"))
      return std::string("no copy; ");
    const int running = open(kept.c_str(), O_RDONLY | O_CLOEXEC);
    flock(running, LOCK_EX);
    std::string found;
    const std::string page = files::FromNative(place.page);
    if (WriteFileBytes(page, "second save")) found += "saved over a running save; ";
    if (files::LastWriteFailure().find("файл занят другой записью"_w) == std::string::npos)
      found += "said '" + files::LastWriteFailure() + "'; ";
    if (testenv::Slurp(page) != "old text") found += "page changed; ";
    if (testenv::Slurp(files::FromNative(kept)) != "the running save's copy")
      found += "copy changed; ";
    close(running);
    return found;
  });
  chmod(place.folder.c_str(), 0755);
  std::error_code error;
  fs::remove_all(base, error);
  return wrong;
}

TEST(TrueBytesInPlace, ASecondSaveWhileOneRunsIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become nobody";
  const passwd* nobody = getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  EXPECT_EQ(freshchild::RunStep(1, [&] { return SaveWhileAnotherRuns(*nobody); }), "");
}

}  // namespace
