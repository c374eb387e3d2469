// Whole-file writes without a record of a read (settings, templates, dictionaries, kept copies,
// the program's own files) reach their name once, by the descriptor of its folder: another user
// who swaps a link to the user's private notes in and out at the name thousands of times can make
// a write fail and say so, never land in the notes. A file of another owner at the name of a
// file of the user's own, or another user's link on the way to it, is refused and named; a write
// in place goes into the file opened in the folder held, never through a hard link to the user's
// file. The other user is a real second uid ("daemon"); without root the tests are skipped.
#include <gtest/gtest.h>
#include <pwd.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/filethrough.h"
#include "platform/files/ownfiles.h"
#include "platform/files/sharedfile.h"
#include "platform/files/writefailure.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "tests/platform/inplace_place.h"
#include "tests/platform/linkswapping.h"
#include "tests/support/fresh_child.h"
#include "tests/support/stranger_folder.h"
#include "tests/support/test_env.h"

namespace {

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

// The team folder and the notes, and a file to copy from.
class FilesByDescriptorWhole : public testenv::TeamAndNotes {
 protected:
  void SetUp() override {
    TeamAndNotes::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    source = testenv::FreshDir("fd-whole-source") + "source.txt";
    ASSERT_TRUE(WriteFileBytes(source, "[Options]\r\nLast=copied\r\n"));
  }

  std::string source;
};

TEST_F(FilesByDescriptorWhole, ALinkSwappedInAndOutNeverTakesAWrite) {
  const std::string file = team + "settings.ini";
  testenv::LinkSwapping other(file, notes.Path());
  ASSERT_TRUE(other.Started()) << other.Why();
  const std::string fileWin = files::FromNative(file);
  for (const Writer& writer : Writers(source)) {
    SCOPED_TRACE(writer.name);
    ASSERT_TRUE(WriteFileBytes(fileWin, "[Options]\r\n"));
    // A thousand swaps around the writes, within the other side's ten seconds.
    const auto race = other.Around(
        1000, 100, 6000, [&](int n) { return writer.write(fileWin, "write" + std::to_string(n)); });
    EXPECT_TRUE(race.ran);
    EXPECT_GE(race.swaps, 300) << "the other user swapped too little to tell";
    EXPECT_LT(race.failed, race.writes) << "no write went through";
    notes.ExpectUntouched();
  }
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
  ASSERT_TRUE(shared->PlantLink("sub", notes.Home().substr(0, notes.Home().size() - 1)));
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
    notes.ExpectUntouched();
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
  if (!WriteFileBytes(files::FromNative(notes), testenv::PrivateNotes::kText) ||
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
    if (testenv::Slurp(files::FromNative(notes)) != testenv::PrivateNotes::kText)
      found += "notes changed; ";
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
