// A page in a folder that takes no new file is saved in place, as the plain user "nobody" (root
// may write anywhere): a full disk changes nothing of the page, and a kept copy that cannot be
// made is said with its cause.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"
#include "tests/platform/inplace_place.h"
#include "tests/support/fresh_child.h"
#include "tests/support/small_disk.h"
#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;

using inplacetest::AsNobody;
using inplacetest::KeptFiles;
using inplacetest::MakePlace;
using inplacetest::TPlace;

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

// Where the kept copy cannot be made, the message names the right cause: another run of the
// program saving the same page holds the lock of its kept copy (the page is busy, not the kept
// folder), or a file stands where the kept folder should be (not a missing folder). The page is
// left alone.
struct TBlockedCase {
  const char* name;
  bool locked;  // else a file stands at the kept folder's place
};

std::string SaveBlocked(const passwd& nobody, const TBlockedCase& blocked) {
  char base[] = "/tmp/bp-truebytes-busy-XXXXXX";
  if (!mkdtemp(base)) return "no folder";
  const TPlace place = MakePlace(base, std::string(base) + "/data", "old text", nobody);
  const std::string keptFolder = place.data + "/brindlepress/kept";
  const std::string slot = keptFolder + place.page;
  std::string wrong = AsNobody(nobody, [&] {
    std::string expected = "файл занят другой записью"_w;
    int running = -1;
    if (blocked.locked) {
      fs::create_directories(slot);
      running = open((slot + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      flock(running, LOCK_EX);
    } else {
      fs::create_directories(place.data + "/brindlepress");
      if (!WriteFileBytes(files::FromNative(keptFolder), "a file")) return std::string("no file; ");
      expected = "прежний текст файла не сохранён: на месте папки "_w +
                 files::ShownPathText(files::FromNative(keptFolder)) + " стоит файл"_w;
    }
    std::string found;
    const std::string page = files::FromNative(place.page);
    if (WriteFileBytes(page, "second save")) found += "saved; ";
    if (files::LastWriteFailure() != expected)
      found += "said '" + files::LastWriteFailure() + "'; ";
    if (testenv::Slurp(page) != "old text") found += "page changed; ";
    if (blocked.locked && fs::exists(slot + "/old-text")) found += "copy made; ";
    if (running >= 0) close(running);
    return found;
  });
  chmod(place.folder.c_str(), 0755);
  std::error_code error;
  fs::remove_all(base, error);
  return wrong;
}

TEST(BoundedSaidInPlace, AKeptCopyThatCannotBeMadeIsSaidWithItsCause) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become nobody";
  const passwd* nobody = getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  const TBlockedCase cases[] = {{"another save runs", true}, {"a file stands there", false}};
  int step = 0;
  for (const TBlockedCase& blocked : cases) {
    SCOPED_TRACE(blocked.name);
    EXPECT_EQ(freshchild::RunStep(++step, [&] { return SaveBlocked(*nobody, blocked); }), "");
  }
}

}  // namespace
