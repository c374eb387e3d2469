// The project file's copies follow the project file's rule, and so does a name another user aims
// anew: the backup and the damaged file's copy keep no FTP password where the disk shows them to
// everyone, a link planted at the damaged copy's name is gone past, and a project opened through
// the user's own link whose way another user re-aimed is not written through it.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"
#include "project/model/projectfile.h"
#include "project/model/projectlink.h"
#include "tests/project/project_fixture.h"
#include "tests/support/open_disk.h"
#include "tests/support/stranger_folder.h"

using namespace projecttext;

namespace {

namespace fs = std::filesystem;

constexpr const char* kPassword = "S3cret-ftp!";

bool Holds(const std::string& file, const std::string& text) {
  std::string bytes;
  return ReadFileBytes(file, bytes) && bytes.find(text) != std::string::npos;
}

mode_t ModeOf(const std::string& file) {
  struct stat info {};
  return stat(files::ToNative(file).c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

class StrangerProofProject : public ProjectTest {
 protected:
  // A project file holding the FTP password in clear, as one made on another disk, loaded.
  bool LoadWithPassword(const std::string& file) {
    Root web{"Web", 0, "www"};
    std::string text = File(ExtractFilePath(file), {web});
    const size_t pass = text.find("FTPpass=");
    const size_t save = text.find("FTPsavepass=0");
    if (pass == std::string::npos || save == std::string::npos) return false;
    text.replace(save, 13, "FTPsavepass=1");
    text.insert(pass + 8, kPassword);
    return WriteFileBytes(file, text) && Load(file) && project->FTP.FTPpass == kPassword;
  }
};

TEST_F(StrangerProofProject, TheBackupAndTheDamagedCopyKeepNoPasswordWhereOthersReadThem) {
  testenv::OpenDisk disk("strangerproof-backup");
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  const std::string home = testenv::FreshDir("strangerproof-backup");
  struct Place {
    std::string dir;
    bool shownToAll;
  };
  for (const Place& place : {Place{home, false}, Place{disk.Dir(), true}}) {
    SCOPED_TRACE(place.dir);
    const std::string file = place.dir + "site.bpj", backup = BackupFileName(file);
    ASSERT_TRUE(LoadWithPassword(file));
    project->Modified = true;
    ASSERT_TRUE(project->SaveProjectFile("")) << files::LastWriteFailure();
    ASSERT_TRUE(FileExists(backup));
    EXPECT_EQ(Holds(backup, kPassword), !place.shownToAll);
    EXPECT_EQ(Holds(file, kPassword), !place.shownToAll);
    if (!place.shownToAll) {
      EXPECT_EQ(ModeOf(backup), 0600u);
    }
    EXPECT_TRUE(Holds(backup, "[ProjMainFTP]"));

    // The damaged file's copy as well.
    ASSERT_TRUE(LoadWithPassword(file));
    const std::string whole = ReadBytes(file);
    ASSERT_TRUE(WriteFileBytes(file, whole.substr(0, whole.size() * 2 / 3)));
    testenv::Desktop().answers = {desktop::mrNo};
    ASSERT_TRUE(Load(file));
    ASSERT_TRUE(project->Damaged);
    testenv::Desktop().answers = {desktop::mrYes};
    ASSERT_TRUE(project->SaveProjectFile("")) << files::LastWriteFailure();
    EXPECT_EQ(Holds(file + ".damaged", kPassword), !place.shownToAll);
    EXPECT_TRUE(Holds(file + ".damaged", "[ProjMainFTP]"));
  }
}

TEST_F(StrangerProofProject, ALinkPlantedAtTheDamagedCopysNameIsGonePast) {
  testenv::StrangerFolder team("damaged");
  if (!team.Ready()) GTEST_SKIP() << team.Why();
  const std::string file = team.Dir() + "site.bpj";
  ASSERT_TRUE(LoadWithPassword(file));
  const std::string whole = ReadBytes(file);
  ASSERT_TRUE(WriteFileBytes(file, whole.substr(0, whole.size() * 2 / 3)));
  testenv::Desktop().answers = {desktop::mrNo};
  ASSERT_TRUE(Load(file));
  ASSERT_TRUE(project->Damaged);
  // A link leading nowhere yet, where the copy would go.
  ASSERT_TRUE(team.PlantLink("site.bpj.damaged", team.Native("later.txt")));
  testenv::Desktop().answers = {desktop::mrYes};
  ASSERT_TRUE(project->SaveProjectFile("")) << files::LastWriteFailure();
  EXPECT_TRUE(fs::is_symlink(team.Native("site.bpj.damaged")));
  EXPECT_FALSE(fs::exists(team.Native("later.txt")));
  EXPECT_TRUE(Holds(file + ".damaged2", kPassword));
  EXPECT_EQ(ModeOf(file + ".damaged2"), 0600u);
}

// The user's link leads through a folder link of theirs; another user aims that folder link at a
// folder of their own holding a project file: the name now leads to the other user's file.
TEST_F(StrangerProofProject, AProjectOpenedThroughTheUsersLinkIsNotWrittenWhereARelinkLeads) {
  testenv::StrangerFolder team("relinked");
  if (!team.Ready()) GTEST_SKIP() << team.Why();
  fs::create_directories(team.Native("v1"));
  ASSERT_TRUE(WriteFileBytes(team.Dir() + "v1\\site.bpj", ""));
  ASSERT_EQ(symlink(team.Native("v1").c_str(), team.Native("current").c_str()), 0);
  ASSERT_EQ(symlink("current/site.bpj", team.Native("site.bpj").c_str()), 0);
  ASSERT_TRUE(LoadWithPassword(team.Dir() + "site.bpj"));
  EXPECT_EQ(StrangerAtProjectFile(*project), "");

  fs::create_directories(team.Native("theirs"));
  chmod(team.Native("theirs").c_str(), 0777);
  ASSERT_TRUE(team.PutFile("theirs/site.bpj", "their project", 0666));
  ASSERT_TRUE(team.PlantLink("current", team.Native("theirs")));
  EXPECT_TRUE(project->FileChangedOnDisk());
  EXPECT_EQ(StrangerAtProjectFile(*project),
            "ссылка на файл "_w + files::ShownPathText(team.Dir() + "theirs\\site.bpj") +
                " пользователя "_w + team.User());
  project->Modified = true;
  ASSERT_TRUE(project->SaveProjectFile("")) << files::LastWriteFailure();
  EXPECT_EQ(testenv::Slurp(team.Dir() + "theirs\\site.bpj"), "their project");
  EXPECT_FALSE(fs::is_symlink(team.Native("site.bpj")));
  EXPECT_TRUE(Holds(team.Dir() + "site.bpj", kPassword));
  EXPECT_EQ(ModeOf(team.Dir() + "site.bpj"), 0600u);
}

}  // namespace
