// Whole-file writes without a record of a read (settings, templates, dictionaries, kept copies,
// the program's own files) reach their name once, by the descriptor of its folder: another user
// who swaps a link to the user's private notes in and out at the name thousands of times can make
// a write fail and say so, never land in the notes. A file of another owner at the name of a
// file of the user's own, or another user's link on the way to it, is refused and named; a write
// in place goes into the file opened in the folder held, never through a hard link to the user's
// file. The other user is a real second uid ("daemon"); without root the tests are skipped.
#include <gtest/gtest.h>
#include <pwd.h>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/filethrough.h"
#include "platform/inifile.h"
#include "platform/ownfiles.h"
#include "platform/sharedfile.h"
#include "platform/wintext.h"
#include "platform/writefailure.h"
#include "tests/platform/inplace_place.h"
#include "tests/support/fresh_child.h"
#include "tests/support/other_user.h"
#include "tests/support/stranger_folder.h"
#include "tests/support/test_env.h"

namespace {

constexpr const char* kSecret = "the user's private notes";

// Writes the bytes at the path (Windows form) as one road of the program does.
struct Writer {
  const char* name;
  std::function<bool(const std::string& path, const std::string& bytes)> write;
};

// The settings road: read, changed and written back; a file read through a link as it was swapped
// may not be settings at all.
bool WriteSettings(const std::string& path, const std::string& bytes) {
  try {
    TMemIniFile ini(path);
    ini.WriteString("Options", "Last", bytes);
    ini.UpdateFile();
  } catch (const EIniFileError&) {
    return false;
  }
  return true;
}

// The settings road first: it is there before and after the write took one road for all.
std::vector<Writer> Writers(const std::string& source) {
  return {
      {"settings", WriteSettings},
      {"templates, dictionaries",
       [](const std::string& p, const std::string& b) {
         return WriteFileBytes(p, b, FileReaders::OwnAsBefore);
       }},
      {"a team's page",
       [](const std::string& p, const std::string& b) { return WriteFileBytes(p, b); }},
      {"the user's texts",
       [](const std::string& p, const std::string& b) {
         return WriteFileBytes(p, b, FileReaders::UserOnly);
       }},
      {"kept copy",
       [](const std::string& p, const std::string& b) { return WriteOwnFileBytes(p, b); }},
      {"bytes through",
       [](const std::string& p, const std::string& b) {
         return WriteFileThrough(p, [&b](const TPutBytes& put) { return put(b); });
       }},
      {"copy",
       [source](const std::string& p, const std::string&) { return CopyFile(source, p, false); }},
      {"rewrite",
       [](const std::string& p, const std::string& b) { return RewriteFileBytes(p, b); }},
      {"shared",
       [](const std::string& p, const std::string& b) { return WriteSharedFileBytes(p, b); }},
  };
}

// A team folder (0777, as a shared folder is) and, apart from it, the user's private notes.
class FilesByDescriptorWhole : public testing::Test {
 protected:
  void SetUp() override {
    shared = std::make_unique<testenv::StrangerFolder>(
        testing::UnitTest::GetInstance()->current_test_info()->name());
    if (!shared->Ready()) GTEST_SKIP() << shared->Why();
    team = shared->Native("");
    home = files::ToNative(testenv::FreshDir("fd-whole-home"));
    notes = home + "notes.txt";
    source = testenv::FreshDir("fd-whole-source") + "source.txt";
    ASSERT_TRUE(WriteFileBytes(source, "[Options]\r\nLast=copied\r\n"));
    ASSERT_TRUE(WriteFileBytes(files::FromNative(notes), kSecret));
    ASSERT_EQ(chmod(notes.c_str(), 0600), 0);
    ASSERT_EQ(stat(notes.c_str(), &notesBefore), 0);
  }

  // The notes as they were, and nothing else beside them.
  void ExpectNotesUntouched() const {
    struct stat now {};
    ASSERT_EQ(stat(notes.c_str(), &now), 0);
    EXPECT_EQ(testenv::Slurp(files::FromNative(notes)), kSecret);
    EXPECT_EQ(now.st_ino, notesBefore.st_ino);
    EXPECT_EQ(now.st_mtim.tv_nsec, notesBefore.st_mtim.tv_nsec);
    EXPECT_EQ(ListDirectory(files::FromNative(home)).size(), 1u);
  }

  std::unique_ptr<testenv::StrangerFolder> shared;
  std::string team, home, notes, source;  // native but source; the folders with a trailing "/"
  struct stat notesBefore {};
};

// Counters shared with the other user's process.
struct Shared {
  std::atomic<int> swaps{0};
  std::atomic<bool> stop{false};
};

TEST_F(FilesByDescriptorWhole, ALinkSwappedInAndOutNeverTakesAWrite) {
  void* memory =
      mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  Shared* counts = new (memory) Shared;
  const std::string file = team + "settings.ini", aside = team + "settings.aside",
                    link = team + "settings.link";
  // The other user keeps the file aside, puts a link to the notes at its name, and puts the file
  // back, over and over, until told to stop.
  testenv::OtherUser other("daemon", {}, [&](int) {
    while (!counts->stop.load()) {
      unlink(link.c_str());
      if (symlink(notes.c_str(), link.c_str()) != 0) return false;
      const bool moved = std::rename(file.c_str(), aside.c_str()) == 0;
      std::rename(link.c_str(), file.c_str());
      if (moved)
        std::rename(aside.c_str(), file.c_str());
      else
        unlink(file.c_str());
      counts->swaps.fetch_add(1);
    }
    return true;
  });
  ASSERT_TRUE(other.Started()) << other.Why();
  const std::string fileWin = files::FromNative(file);
  for (const Writer& writer : Writers(source)) {
    SCOPED_TRACE(writer.name);
    ASSERT_TRUE(WriteFileBytes(fileWin, "[Options]\r\n"));
    counts->stop = false;
    counts->swaps = 0;
    bool ran = false;
    std::thread swapping([&] { ran = other.Run(1); });
    int writes = 0, failed = 0;
    QElapsedTimer timer;
    timer.start();
    // A thousand swaps around the writes, within the other side's ten seconds.
    while ((counts->swaps.load() < 1000 || writes < 100) && timer.elapsed() < 6000) {
      if (!writer.write(fileWin, "write" + std::to_string(writes))) {
        ++failed;
        EXPECT_FALSE(files::LastWriteFailure().empty());  // a failed write says why
      }
      ++writes;
    }
    counts->stop = true;
    swapping.join();
    EXPECT_TRUE(ran);
    EXPECT_GE(counts->swaps.load(), 300) << "the other user swapped too little to tell";
    EXPECT_LT(failed, writes) << "no write went through";
    ExpectNotesUntouched();
    unlink(link.c_str());
    unlink(aside.c_str());
  }
  munmap(memory, sizeof(Shared));
}

// Another user's 0666 file at the name of a file of the user's own is refused and named, and
// stays theirs; a team's page there is written as the team's.
TEST_F(FilesByDescriptorWhole, AnotherOwnersFileAtTheNameOfAUsersOwnFileIsRefused) {
  const struct {
    const char* name;
    std::function<bool(const std::string&)> write;
    bool refused;
  } cases[] = {
      {"settings", [](const std::string& p) { return WriteSettings(p, "mine"); }, true},
      {"templates, dictionaries",
       [](const std::string& p) { return WriteFileBytes(p, "mine", FileReaders::OwnAsBefore); },
       true},
      {"a team's page", [](const std::string& p) { return WriteFileBytes(p, "mine"); }, false},
  };
  const std::string file = shared->Dir() + "own.ini";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(shared->PutFile("own.ini", "theirs", 0666));
    EXPECT_EQ(c.write(file), !c.refused);
    struct stat now {};
    ASSERT_EQ(lstat(files::ToNative(file).c_str(), &now), 0);
    if (c.refused) {
      EXPECT_EQ(files::LastWriteFailure(),
                "на месте файла теперь файл пользователя "_w + shared->User());
      EXPECT_EQ(testenv::Slurp(file), "theirs");
      EXPECT_EQ(now.st_uid, shared->Uid());
    } else {
      EXPECT_EQ(testenv::Slurp(file), "mine");
    }
  }
}

// Another user puts a link to the user's private folder where a team folder stood: a file of the
// user's own, or of the program's, written below it is refused, naming the link and its owner,
// and the notes there stay as they were.
TEST_F(FilesByDescriptorWhole, AFolderLinkOfAnotherUserOnTheWayIsNotFollowed) {
  ASSERT_TRUE(shared->PlantLink("sub", home.substr(0, home.size() - 1)));
  const struct {
    const char* name;
    std::function<bool(const std::string&)> write;
  } cases[] = {
      {"settings", [](const std::string& p) { return WriteSettings(p, "mine"); }},
      {"templates, dictionaries",
       [](const std::string& p) { return WriteFileBytes(p, "mine", FileReaders::OwnAsBefore); }},
      {"the user's texts",
       [](const std::string& p) { return WriteFileBytes(p, "mine", FileReaders::UserOnly); }},
      {"kept copy", [](const std::string& p) { return WriteOwnFileBytes(p, "mine"); }},
  };
  const std::string said = "в пути к файлу ссылка "_w +
                           files::ShownPathText(files::FromNative(team + "sub")) +
                           " пользователя "_w + shared->User();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.write(shared->Dir() + "sub\\notes.txt"));
    EXPECT_EQ(files::LastWriteFailure(), said);
    ExpectNotesUntouched();
  }
}

// A page written in place (its folder, another user's, takes no new file of the user's) that has
// become a hard link to the user's private notes, as another user may make one where hard links
// are not protected: the write is refused and says why, and the notes stay as they were. The
// page before that, with no other name, was written in place.
std::string WriteThroughHardLink(const passwd& nobody, const passwd& other) {
  char base[] = "/tmp/bp-fd-hardlink-XXXXXX";
  if (!mkdtemp(base)) return "no folder";
  const inplacetest::TPlace place =
      inplacetest::MakePlace(base, std::string(base) + "/data", "team page", nobody);
  const std::string notes = place.data + "/notes.txt", page = files::FromNative(place.page);
  std::string wrong;
  if (!WriteFileBytes(files::FromNative(notes), kSecret) ||
      chown(notes.c_str(), nobody.pw_uid, nobody.pw_gid) != 0 || chmod(notes.c_str(), 0600) != 0 ||
      chown(place.folder.c_str(), other.pw_uid, other.pw_gid) != 0)
    wrong += "no place; ";
  wrong += inplacetest::AsNobody(nobody, [&] {
    return WriteFileBytes(page, "first") && testenv::Slurp(page) == "first"
               ? std::string()
               : "the page not written in place: " + files::LastWriteFailure() + "; ";
  });
  if (unlink(place.page.c_str()) != 0 || link(notes.c_str(), place.page.c_str()) != 0)
    wrong += "no hard link; ";
  wrong += inplacetest::AsNobody(nobody, [&] {
    std::string found;
    if (WriteFileBytes(page, "second")) found += "written; ";
    if (files::LastWriteFailure() !=
        "у файла есть другие имена (жёсткая ссылка) в папке, куда могут писать другие"_w)
      found += "said '" + files::LastWriteFailure() + "'; ";
    if (testenv::Slurp(files::FromNative(notes)) != kSecret) found += "notes changed; ";
    return found;
  });
  chmod(place.folder.c_str(), 0755);
  std::error_code error;
  std::filesystem::remove_all(base, error);
  return wrong;
}

TEST(FilesByDescriptorInPlace, AHardLinkToTheUsersFileIsNotWrittenInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become nobody beside another user";
  // Each entry copied before the next look-up reuses its place.
  const passwd* found = getpwnam("nobody");
  ASSERT_NE(found, nullptr);
  const passwd user = *found;
  found = getpwnam("daemon");
  ASSERT_NE(found, nullptr);
  const passwd otherUser = *found;
  EXPECT_EQ(freshchild::RunStep(1, [&] { return WriteThroughHardLink(user, otherUser); }), "");
}

}  // namespace
