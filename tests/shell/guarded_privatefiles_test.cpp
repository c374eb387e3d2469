// The program's own files that hold a password or a user's text are the user's alone, after a
// working session with the real main window: written 0600 in folders of 0700, also where a
// stored file or folder was wider before, and a plain user opens none of them. A page of the
// site keeps its own mode.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <filesystem>
#include <map>

#include "authoring/common/historyfile.h"
#include "platform/files/files.h"
#include "platform/settings/registry.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/settings/currentuser.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

namespace fs = std::filesystem;

unsigned ModeOf(const std::string& native) {
  struct stat info {};
  return stat(native.c_str(), &info) == 0 ? info.st_mode & 07777 : 0u;
}

std::string Native(const std::string& winPath) { return files::ToNative(winPath); }

// The native file or folder made wider than the user alone, as an older run or a copy left it.
void Widen(const std::string& native, bool folder) {
  if (folder) fs::create_directories(native);
  if (!folder && !fs::exists(native)) {
    ASSERT_TRUE(WriteFileBytes(files::FromNative(native), ""));
  }
  ASSERT_EQ(chmod(native.c_str(), folder ? 0755 : 0644), 0) << native;
}

// Which of the paths the plain user "nobody" opens for reading. Runs in a forked child that
// makes system calls only; "" when this process cannot become that user.
std::string OpenedByPlainUser(const std::vector<std::string>& paths, std::string& opened) {
  const passwd* nobody = getpwnam("nobody");
  if (geteuid() != 0 || !nobody) return "not root, or no user nobody";
  int channel[2];
  if (pipe(channel) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    if (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
      _exit(1);
    for (const std::string& path : paths) {
      const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      const char seen = fd >= 0 ? '1' : '0';
      if (write(channel[1], &seen, 1) != 1) _exit(2);
    }
    _exit(0);
  }
  close(channel[1]);
  char seen[64] = {};
  ssize_t got = 0;
  for (ssize_t n; (n = read(channel[0], seen + got, sizeof seen - got)) > 0;) got += n;
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (got != static_cast<ssize_t>(paths.size())) return "the plain user's run failed";
  for (std::size_t i = 0; i < paths.size(); ++i)
    if (seen[i] == '1') opened += paths[i] + " ";
  return "";
}

// The folders above the test's own temporary folder, opened to everyone for the life of this
// object, so that only the modes the program gives decide what a plain user reaches.
class TOpenAncestors {
 public:
  TOpenAncestors() {
    for (fs::path p = fs::path(testenv::Root()); p != p.root_path(); p = p.parent_path()) {
      const unsigned mode = ModeOf(p.string());
      if ((mode & 0005) == 0005) continue;
      opened_[p.string()] = mode;
      chmod(p.c_str(), mode | 0005);
    }
  }
  ~TOpenAncestors() {
    for (const auto& [path, mode] : opened_) chmod(path.c_str(), mode);
  }

 private:
  std::map<std::string, unsigned> opened_;
};

class GuardedPrivateFiles : public ShellTest {};

TEST_F(GuardedPrivateFiles, EveryFileHoldingAPasswordOrATextIsTheUsersAlone) {
  const std::string dataDir = Native(ExcludeTrailingBackslash(files::UserDataDir()));
  const std::string report = dataDir + "/debug.dat";
  const std::string serverFile = dataDir + "/FTP/server.ftp";
  const std::string storeDir =
      qEnvironmentVariable("XDG_CONFIG_HOME").toStdString() + "/brindlepress/registry";
  for (const std::string& folder : {dataDir, dataDir + "/FTP", storeDir}) Widen(folder, true);
  for (const std::string& file : {report, serverFile, storeDir + "/user.reg"}) Widen(file, false);
  const FixtureSite site = MakeFixtureSite("guarded-private");
  ASSERT_EQ(chmod(Native(site.project).c_str(), 0644), 0);
  ASSERT_EQ(chmod(Native(site.index).c_str(), 0644), 0);

  auto form = Start({site.project});
  ASSERT_NE(Program().CurrentProject, nullptr);
  TProjectRoot& root = *Program().CurrentProject->Roots[0];
  root.FTP.FTPpass = "ftp-secret";
  root.FTP.FTPsavepass = true;
  ASSERT_TRUE(Program().CurrentProject->SaveProjectFile(""));
  TFTPInfo server;
  server.FTPServer = "ftp.example.org";
  server.FTPpass = "server-secret";
  server.FTPsavepass = true;
  ASSERT_TRUE(server.ExportClientSettings(files::FromNative(serverFile)));
  ASSERT_TRUE(form->OpenFilePage(site.index, 0, 0));
  form->Commands().Run("ValidateM");
  THistoryFile finds("lastfind.dat", 20, false);
  finds.Add("a private search");
  ASSERT_TRUE(finds.Save());
  const std::string history = Native(finds.Path());
  const std::string profiles =
      files::ToNative(Program().AppOnwer->ProfilesFile, files::Access::Write);
  Program().AppOnwer->Password.SetText("owner-secret");
  Program().CurrentUser->Password.SetText("user-secret");
  DropPages(*form);
  ASSERT_TRUE(Close(form));

  const std::map<std::string, unsigned> expected = {{Native(site.project), 0600u},
                                                    {serverFile, 0600u},
                                                    {report, 0600u},
                                                    {profiles, 0600u},
                                                    {history, 0600u},
                                                    {storeDir + "/user.reg", 0600u},
                                                    {dataDir, 0700u},
                                                    {dataDir + "/FTP", 0700u},
                                                    {storeDir, 0700u},
                                                    {Native(site.index), 0644u}};
  std::vector<std::string> closed;
  for (const auto& [path, mode] : expected) {
    EXPECT_EQ(ModeOf(path), mode) << path;
    if (mode != 0644u) closed.push_back(path);
  }
  EXPECT_NE(testenv::Slurp(site.project).find("ftp-secret"), std::string::npos);

  const TOpenAncestors open;
  std::string opened;
  const std::string why = OpenedByPlainUser(closed, opened);
  if (!why.empty()) GTEST_SKIP() << why;
  EXPECT_EQ(opened, "");
  opened.clear();
  ASSERT_EQ(OpenedByPlainUser({Native(site.index)}, opened), "");
  EXPECT_EQ(opened, Native(site.index) + " ");  // the check itself reaches a readable file
}

}  // namespace
}  // namespace shelltest
