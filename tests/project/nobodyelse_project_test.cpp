// The project file holds the FTP passwords, so nobody else gets them: a link another user puts at
// its name is replaced, never written through; the damaged file's copy is the user's alone; on a
// disk that shows every file to everyone the passwords go to the user's own store instead.
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"
#include "project/model/ftppasswordstore.h"
#include "project/model/projectlink.h"
#include "project/settings/sysuser.h"
#include "tests/project/project_fixture.h"
#include "tests/support/fresh_child.h"
#include "tests/support/open_disk.h"
#include "tests/support/other_user.h"

using namespace projecttext;

namespace {

namespace fs = std::filesystem;

constexpr const char* kPassword = "Zk7-only-mine";
constexpr const char* kProxyPassword = "Qw3-proxy-mine";
constexpr gid_t kTeam = 100;  // "users": the group of the shared site folder

struct FileState {
  bool link = false;
  uid_t owner = 0;
  mode_t mode = 0;
};

FileState StateOf(const std::string& native) {
  struct stat info {};
  if (lstat(native.c_str(), &info) != 0) return {};
  return {S_ISLNK(info.st_mode), info.st_uid, info.st_mode & 07777};
}

bool Holds(const std::string& native, const std::string& text) {
  std::ifstream in(native, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  return bytes.find(text) != std::string::npos;
}

class NobodyElseProject : public ProjectTest {
 protected:
  // A one-root project with saved FTP and proxy passwords, written to file and loaded from it.
  bool MakeProject(const std::string& file) {
    Root web{"Web", 0, "www"};
    if (!WriteFileBytes(file, File(ExtractFilePath(file), {web})) || !Load(file)) return false;
    for (TFTPInfo* ftp : {&project->FTP, &project->Roots[0]->FTP}) {
      ftp->FTPServer = "ftp.example.org";
      ftp->FTPuser = "site";
      ftp->FTPpass = kPassword;
      ftp->FTPsavepass = true;
      ftp->ProxyServer = "proxy.example.org";
      ftp->ProxyUser = "me";
      ftp->ProxyPass = kProxyPassword;
      ftp->SavePPass = true;
    }
    project->Modified = true;
    return project->SaveProjectFile("") && Load(file);
  }
  std::string SaveOverAPlantedLink();
};

// The shared folder of the fresh process that the test program started.
std::string SharedBase(pid_t testProgram) {
  return "/tmp/bp-nobodyelse-" + std::to_string(testProgram);
}

// Runs in a fresh process: the user "nobody" works on a project in a folder shared with the
// group "users", where the user "daemon" (also of that group) replaces the project file by a link
// to a file of its own (in a folder nobody may not write), then by a link to the user's own notes.
// Each save must replace the link by a file of the user alone, leaving both files as they were.
std::string NobodyElseProject::SaveOverAPlantedLink() {
  const std::string base = SharedBase(getppid());
  if (mkdir(base.c_str(), 0755) != 0) return "no folder";
  const std::string site = base + "/site", other = base + "/other", home = base + "/home",
                    data = base + "/data";
  const std::string bpj = site + "/site.bpj", planted = other + "/planted.txt",
                    notes = home + "/notes.txt";
  chmod(base.c_str(), 0755);
  for (const std::string& folder : {site, other, home, data}) fs::create_directories(folder);
  std::ofstream(planted) << "planted";
  std::ofstream(notes) << "notes";
  chmod(planted.c_str(), 0666);
  chmod(site.c_str(), 02775);
  const passwd* nobody = getpwnam("nobody");
  const passwd* daemon = getpwnam("daemon");
  if (!nobody || !daemon) return "no users nobody and daemon";
  for (const std::string& path : {site, home, notes, data})
    if (chown(path.c_str(), nobody->pw_uid, kTeam) != 0) return "not given away";
  for (const std::string& path : {other, planted})
    if (chown(path.c_str(), daemon->pw_uid, daemon->pw_gid) != 0) return "not given away";

  testenv::OtherUser daemonUser("daemon", {kTeam}, [&](int step) {
    const std::string aim = step == 1 ? planted : notes;
    return unlink(bpj.c_str()) == 0 && symlink(aim.c_str(), bpj.c_str()) == 0;
  });
  if (!daemonUser.Started()) return daemonUser.Why();
  if (std::string why = testenv::BecomeUser("nobody", {kTeam}); !why.empty()) return why;
  setenv("XDG_DATA_HOME", data.c_str(), 1);

  std::string wrong;
  const std::string file = files::FromNative(bpj);
  for (int step : {1, 2}) {
    if (!MakeProject(file)) return wrong + "no project: " + files::LastWriteFailure();
    if (!daemonUser.Run(step)) return "the link was not planted";
    const std::string aim = step == 1 ? planted : notes;
    if (!project->FileChangedOnDisk()) wrong += "the link went unseen; ";
    const std::string said = StrangerAtProjectFile(*project);
    if (said != "ссылка на файл "_w + files::ShownPathText(files::FromNative(aim)) +
                    " пользователя daemon"_w)
      wrong += "the link is told as '" + said + "'; ";
    project->Modified = true;
    if (!project->SaveProjectFile("")) wrong += "not saved: " + files::LastWriteFailure() + "; ";
    const FileState saved = StateOf(bpj);
    if (saved.link || saved.owner != nobody->pw_uid || saved.mode != 0600)
      wrong += "the project file is not the user's alone; ";
    if (!Holds(bpj, kPassword)) wrong += "the project file lost its password; ";
    if (!Holds(aim, step == 1 ? "planted" : "notes") || Holds(aim, kPassword))
      wrong += "written through the link into " + aim + "; ";
    if (step == 1 && StateOf(planted).mode != 0666) wrong += "the planted file's mode changed; ";
  }
  return wrong;
}

TEST_F(NobodyElseProject, ALinkAnotherUserPutsAtTheProjectFileIsReplacedNotWrittenThrough) {
  EXPECT_EQ(freshchild::RunStep(1, [this] { return SaveOverAPlantedLink(); }), "");
  std::error_code error;
  fs::remove_all(SharedBase(getpid()), error);
}

// A project the user opened through a link of the user's own keeps being written to its target.
TEST_F(NobodyElseProject, AProjectOpenedThroughTheUsersOwnLinkIsWrittenToItsTarget) {
  const std::string dir = testenv::FreshDir("nobodyelse-own-link");
  const std::string native = files::ToNative(dir);
  ASSERT_TRUE(MakeProject(dir + "real.bpj"));
  fs::create_symlink(native + "real.bpj", native + "link.bpj");
  ASSERT_TRUE(Load(dir + "link.bpj"));
  EXPECT_FALSE(project->FileChangedOnDisk());
  EXPECT_EQ(StrangerAtProjectFile(*project), "");
  project->Alias = "renamed";
  ASSERT_TRUE(project->SaveProjectFile(""));
  EXPECT_TRUE(fs::is_symlink(native + "link.bpj"));
  EXPECT_TRUE(Holds(native + "real.bpj", "renamed"));
  EXPECT_EQ(StateOf(native + "real.bpj").mode, 0600u);
}

TEST_F(NobodyElseProject, TheDamagedProjectsCopyIsTheUsersAlone) {
  const std::string dir = testenv::FreshDir("nobodyelse-damaged");
  const std::string file = dir + "site.bpj", native = files::ToNative(file);
  ASSERT_TRUE(MakeProject(file));
  const std::string whole = ReadBytes(file);
  ASSERT_TRUE(WriteFileBytes(file, whole.substr(0, whole.size() * 2 / 3)));
  chmod(native.c_str(), 0644);
  testenv::Desktop().answers = {desktop::mrNo};
  ASSERT_TRUE(Load(file));
  ASSERT_TRUE(project->Damaged);
  testenv::Desktop().answers = {desktop::mrYes};  // keep the damaged file beside
  ASSERT_TRUE(project->SaveProjectFile(""));
  ASSERT_TRUE(Holds(native + ".damaged", kPassword));
  EXPECT_EQ(StateOf(native + ".damaged").mode, 0600u);
  EXPECT_EQ(StateOf(native).mode, 0600u);
}

TEST_F(NobodyElseProject, OnADiskThatShowsEveryFileToAllThePasswordsGoToTheUsersOwnStore) {
  testenv::OpenDisk disk("nobodyelse-fat");
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  const std::string file = disk.Dir() + "site.bpj", native = files::ToNative(file);
  const std::string store = files::ToNative(PasswordStoreFile());
  ASSERT_TRUE(MakeProject(file));
  EXPECT_FALSE(Holds(native, kPassword));
  EXPECT_FALSE(Holds(native, kProxyPassword));
  EXPECT_TRUE(Holds(store, kPassword));
  EXPECT_TRUE(Holds(store, kProxyPassword));
  EXPECT_EQ(StateOf(store).mode, 0600u);
  EXPECT_EQ(StateOf(files::ToNative(files::UserDataDir())).mode, 0700u);

  // Said once for the project, naming both files, however often it is saved.
  window.messages.clear();
  project->Modified = true;
  ASSERT_TRUE(project->SaveProjectFile(""));
  project->Modified = true;
  ASSERT_TRUE(project->SaveProjectFile(""));
  int said = 0;
  for (const auto& line : window.messages)
    if (line.text.find("Пароли FTP не записаны"_w) != std::string::npos) {
      ++said;
      EXPECT_NE(line.text.find(files::ShownPathText(file)), std::string::npos);
      EXPECT_NE(line.text.find(files::ShownPathText(PasswordStoreFile())), std::string::npos);
    }
  EXPECT_EQ(said, 1);
  EXPECT_FALSE(Holds(native, kPassword));

  // Loaded again, the project has its passwords from the store: each for its server and login.
  ASSERT_TRUE(Load(file));
  for (const TFTPInfo* ftp : {&project->FTP, &project->Roots[0]->FTP}) {
    EXPECT_EQ(ftp->FTPpass, kPassword);
    EXPECT_EQ(ftp->ProxyPass, kProxyPassword);
  }
  // A project of another login on that server does not get it.
  project->FTP.FTPuser = "someone";
  project->FTP.FTPpass.clear();
  project->Modified = true;
  ASSERT_TRUE(project->SaveProjectFile(""));
  ASSERT_TRUE(Load(file));
  EXPECT_EQ(project->FTP.FTPpass, "");
  EXPECT_EQ(project->Roots[0]->FTP.FTPpass, kPassword);
}

// Every "from" in the text made "to".
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// A stranger's project on the same disk naming the same server and login, through another port,
// proxy or proxy port, or a copy of the user's own file, gets none of the passwords kept aside.
TEST_F(NobodyElseProject, StrangerProofAKeptPasswordGoesOnlyToItsOwnProjectFileAndEndpoint) {
  testenv::OpenDisk disk("strangerproof-fat");
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  const std::string file = disk.Dir() + "site.bpj", stranger = disk.Dir() + "stranger.bpj";
  ASSERT_TRUE(MakeProject(file));
  const std::string mine = ReadBytes(file);
  ASSERT_EQ(mine.find(kPassword), std::string::npos);
  struct {
    const char* what;
    std::string from, to;
  } const cases[] = {
      {"a copy of the user's file", "", ""},
      {"another port", "FTPport=21\r\n", "FTPport=2121\r\n"},
      {"a proxy of its own", "ProxyServer=proxy.example.org", "ProxyServer=evil.example.net"},
      {"another proxy port", "SocksPort=0\r\n", "SocksPort=8021\r\n"},
      {"another proxy login", "ProxyUser=me\r\n", "ProxyUser=evil\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = c.from.empty() ? mine : Replaced(mine, c.from, c.to);
    if (!c.from.empty()) {
      ASSERT_NE(text, mine) << "the case changes nothing";
    }
    // The stranger's file beside the user's, and the stranger's text in the user's file's place.
    for (const std::string& where : {stranger, file}) {
      if (where == file && c.from.empty()) continue;
      ASSERT_TRUE(WriteFileBytes(where, text));
      ASSERT_TRUE(Load(where));
      for (const TFTPInfo* ftp : {&project->FTP, &project->Roots[0]->FTP}) {
        EXPECT_EQ(ftp->FTPpass, "");
        EXPECT_EQ(ftp->ProxyPass, "");
      }
    }
  }
  // The user's own file, as it was saved, has them still.
  ASSERT_TRUE(WriteFileBytes(file, mine));
  ASSERT_TRUE(Load(file));
  EXPECT_EQ(project->Roots[0]->FTP.FTPpass, kPassword);
  EXPECT_EQ(project->Roots[0]->FTP.ProxyPass, kProxyPassword);
}

// The file that set the passwords, once it is another user's, gets none of them.
TEST_F(NobodyElseProject, StrangerProofNoKeptPasswordGoesIntoAProjectFileOfAnotherUser) {
  const passwd* daemon = getpwnam("daemon");
  if (geteuid() != 0 || !daemon) GTEST_SKIP() << "giving a file to the user daemon needs root";
  const std::string file = testenv::FreshDir("strangerproof-owner") + "site.bpj";
  const std::string native = files::ToNative(file);
  ASSERT_TRUE(MakeProject(file));
  // As a disk that shows every file to all keeps them: aside, and out of the file.
  ASSERT_EQ(KeepPasswordsAside(*project, file), 4);
  const std::string bare = Replaced(ReadBytes(file), kPassword, "");
  ASSERT_TRUE(WriteFileBytes(file, Replaced(bare, kProxyPassword, "")));
  ASSERT_TRUE(Load(file));
  ASSERT_EQ(project->FTP.FTPpass, kPassword);

  ASSERT_EQ(chown(native.c_str(), daemon->pw_uid, daemon->pw_gid), 0);
  const bool loaded = Load(file);
  ASSERT_EQ(chown(native.c_str(), 0, 0), 0);
  ASSERT_TRUE(loaded);
  for (const TFTPInfo* ftp : {&project->FTP, &project->Roots[0]->FTP}) {
    EXPECT_EQ(ftp->FTPpass, "");
    EXPECT_EQ(ftp->ProxyPass, "");
  }
}

}  // namespace
