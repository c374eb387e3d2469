// A machine-wide settings file that is missing, unreadable or damaged: the user's own settings
// load and survive a start and an exit, and a normal run writes nothing machine-wide.
#include <unistd.h>

#include <QMenu>
#include <filesystem>
#include <map>

#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/settings/registry.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/settings/currentuser.h"
#include "project/settings/sysuser.h"
#include "project/settings/windowopt.h"
#include "project/settings/windowsuser.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

namespace fs = std::filesystem;

enum class MachineFile { Missing, FolderIsAFile, NoPermission, Damaged };

const std::string kRecentProject = "C:\\Sites\\Home\\home.bpj";
const std::string kRecentFile = "C:\\Sites\\Home\\index.html";

// Every entry below a folder with its kind, size and modification time.
std::map<std::string, std::string> FolderState(const fs::path& folder) {
  // Modification times are part of the state, so rewriting a file with the same bytes still shows
  // up as a difference. symlink_status describes a link itself and not its target.
  std::map<std::string, std::string> state;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const auto status = entry.symlink_status();
    std::string line = std::to_string(static_cast<int>(status.type()));
    if (entry.is_regular_file()) line += " " + std::to_string(entry.file_size());
    line += " " + std::to_string(entry.last_write_time().time_since_epoch().count());
    state[entry.path().string()] = line;
  }
  return state;
}

std::string ValueText(const TRegistry& reg, const std::string& name) {
  // A value that is not a string makes ReadString throw, and is then read as a number.
  try {
    return reg.ReadString(name);
  } catch (const ERegistryError&) {
    return std::to_string(reg.ReadInteger(name));
  }
}

// "name=value" of every value of a key in the user's store.
std::vector<std::string> UserKeyValues(const std::string& key) {
  std::vector<std::string> values;
  TRegistry reg(RegRoot::CurrentUser);
  // A key that cannot be opened gives an empty list, so callers that need values check for them.
  if (!reg.OpenKeyReadOnly(key)) return values;
  for (const std::string& name : reg.GetValueNames())
    values.push_back(name + "=" + ValueText(reg, name));
  return values;
}

// The person's profile lines, the window layout left out (it follows the window).
std::vector<std::string> ProfileLines(const std::string& alias) {
  std::vector<std::string> lines;
  for (const std::string& line :
       TMemIniFile(TAppOnwer::DefaultProfilesFile()).ReadSectionValues(alias))
    if (!line.starts_with("MainWindowOpt=")) lines.push_back(line);
  return lines;
}

// SetUp points the machine-wide folder at one inside the test's own folder and puts it in the
// state named by the parameter; TearDown undoes both. The environment variable and the registry
// reset belong together: a changed folder counts for the next start only after
// ResetRegistryForTesting.
class MachineSettingsTest : public ShellTest, public testing::WithParamInterface<MachineFile> {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The skip comes before caseDir_ is set, which tells TearDown that the environment was not
    // touched.
    if (GetParam() == MachineFile::NoPermission && geteuid() == 0)
      GTEST_SKIP() << "root reads files without read permission; the folder that is a file "
                      "covers an unreadable machine-wide file";
    savedDirs_ = qgetenv("XDG_CONFIG_DIRS");
    caseDir_ = files::ToNative(testenv::FreshDir("machine-settings"));
    machineDir_ = caseDir_ + "xdg";
    qputenv("XDG_CONFIG_DIRS", QByteArray::fromStdString(machineDir_));
    SetMachineFile();
  }

  void TearDown() override {
    if (!caseDir_.empty()) {
      // Access is given back first so that the folder can be deleted later, and the registry is
      // reset last so that it follows the restored variable.
      AllowAccess();
      qputenv("XDG_CONFIG_DIRS", savedDirs_);
      ResetRegistryForTesting();
    }
    ShellTest::TearDown();
  }

  // The machine-wide folder in the state of the test's parameter; the user's copy of the machine
  // settings is gone.
  void SetMachineFile() {
    // Entries cannot be removed from a folder without write permission, so what an earlier
    // NoPermission call took away is restored before remove_all.
    AllowAccess();
    fs::remove_all(machineDir_);
    fs::remove(files::ToNative(UserMachineCopy()));
    const fs::path registry = fs::path(machineDir_) / "brindlepress" / "registry";
    const fs::path file = registry / "machine.reg";
    switch (GetParam()) {
      case MachineFile::Missing:
        // The folder itself exists; only the registry folder and its file are absent.
        fs::create_directories(machineDir_);
        break;
      case MachineFile::FolderIsAFile:
        // A plain file stands where the folder should be, so no path below it can be opened, not
        // even by root.
        ASSERT_TRUE(WriteFileBytes(files::FromNative(machineDir_), "not a folder"));
        break;
      case MachineFile::NoPermission:
        fs::create_directories(registry);
        // The content is well formed, so the permissions are the one obstacle. They are taken away
        // after writing, since the write would fail otherwise.
        ASSERT_TRUE(WriteFileBytes(files::FromNative(file.string()),
                                   "[\\SOFTWARE\\Quorvane\\Brindlepress\\BPX4\\Userdata]\n"
                                   "Host=dword:1\n"));
        fs::permissions(file, fs::perms::none);
        // Without write permission on the folder, a run cannot put a new file there either.
        fs::permissions(registry, fs::perms::owner_read | fs::perms::owner_exec);
        break;
      case MachineFile::Damaged:
        fs::create_directories(registry);
        // Binary bytes are followed by a section line without its closing bracket and a value
        // without a name.
        ASSERT_TRUE(
            WriteFileBytes(files::FromNative(file.string()), "\x89PNG\r\n\x1A\n[\\x\n=bad"));
        break;
    }
    // Has to follow the file changes, so that the next access starts from the state just prepared.
    ResetRegistryForTesting();
  }

  void AllowAccess() {
    const fs::path registry = fs::path(machineDir_) / "brindlepress" / "registry";
    // In the Missing and FolderIsAFile states these paths do not exist; the overloads with an
    // error code report that quietly where the others would throw.
    std::error_code ignored;
    fs::permissions(registry, fs::perms::owner_all, ignored);
    fs::permissions(registry / "machine.reg", fs::perms::owner_read | fs::perms::owner_write,
                    ignored);
  }

  static std::string UserMachineCopy() {
    // The path is in the program's own form with backslashes, so callers convert it with ToNative
    // before giving it to std::filesystem.
    return files::FromNative(qEnvironmentVariable("XDG_CONFIG_HOME").toStdString()) +
           "\\brindlepress\\registry\\machine.reg";
  }

  // Nothing was written below the machine-wide folder nor into the user's copy of it.
  void ExpectNothingWrittenMachineWide(const std::map<std::string, std::string>& before) {
    // The whole case folder is compared, so a file created beside the machine-wide folder is
    // noticed too.
    EXPECT_EQ(FolderState(caseDir_), before);
    EXPECT_FALSE(FileExists(UserMachineCopy()));
  }

  std::string caseDir_;  // native, trailing "/"
  std::string machineDir_;
  QByteArray savedDirs_;
};

TEST_P(MachineSettingsTest, UsersOwnSettingsSurviveAStartAndAnExit) {
  // The user's settings, made by a run of the program.
  std::map<std::string, std::string> machineState = FolderState(caseDir_);
  {
    // The window lives in this block alone, so the first run is over before its results are read.
    auto form = Start();
    Program().SysUser->AddRecentFile(kRecentProject);
    Program().SysUser->AddRecentFile(kRecentFile);
    TEditorOpt& editor = Program().CurrentUser->EditorOpt;
    editor.CodeInsight = editor.TagCompletion = editor.AutoText = true;
    editor.RightEdge = 96;
    // With this start action the second run opens no page, which the page count below relies on.
    Program().CurrentUser->DoOnStart = saMainScreen;
    DropPages(*form);
    ASSERT_TRUE(Close(form));
  }
  ExpectNothingWrittenMachineWide(machineState);
  // Whatever the run left machine-wide is gone again.
  SetMachineFile();
  // SetMachineFile has just written the files anew with new modification times, so the earlier
  // snapshot no longer fits.
  machineState = FolderState(caseDir_);
  const std::string alias = GetWindowsUserName();
  const std::string recentKey = std::string(kUserKey) + "\\Rescent";
  const std::string appsKey = std::string(kUserKey) + "\\Apps";
  const std::vector<std::string> recent = UserKeyValues(recentKey);
  const std::vector<std::string> apps = UserKeyValues(appsKey);
  const std::vector<std::string> profile = ProfileLines(alias);
  // These three checks make sure the first run really stored something; otherwise the comparisons
  // at the end could succeed on empty lists. The .bpj path is kept as project0 and the page as
  // unit0.
  ASSERT_EQ(recent,
            (std::vector<std::string>{"project0=" + kRecentProject, "unit0=" + kRecentFile}));
  ASSERT_FALSE(apps.empty());
  ASSERT_FALSE(profile.empty());

  auto form = Start();
  EXPECT_EQ(Program().SysUser->RecentProjects, std::vector<std::string>{kRecentProject});
  EXPECT_EQ(Program().SysUser->RecentFiles, std::vector<std::string>{kRecentFile});
  EXPECT_EQ(form->Bars().ListOf("RescentProjectItems")->Items().size(), 1u);
  const TEditorOpt& editor = Program().CurrentUser->EditorOpt;
  EXPECT_TRUE(editor.CodeInsight && editor.TagCompletion && editor.AutoText);
  EXPECT_EQ(editor.RightEdge, 96);
  EXPECT_EQ(form->PageCount(), 0);  // the user's start action: the main screen
  ASSERT_TRUE(Close(form));

  // Read again only after the window has closed, so that defaults written back during the start or
  // the exit would show as a difference.
  EXPECT_EQ(UserKeyValues(recentKey), recent);
  EXPECT_EQ(UserKeyValues(appsKey), apps);
  EXPECT_EQ(ProfileLines(alias), profile);
  ExpectNothingWrittenMachineWide(machineState);
}

INSTANTIATE_TEST_SUITE_P(MachineFiles, MachineSettingsTest,
                         testing::Values(MachineFile::Missing, MachineFile::FolderIsAFile,
                                         MachineFile::NoPermission, MachineFile::Damaged),
                         [](const testing::TestParamInfo<MachineFile>& info) {
                           switch (info.param) {
                             case MachineFile::Missing:
                               return "Missing";
                             case MachineFile::FolderIsAFile:
                               return "FolderIsAFile";
                             case MachineFile::NoPermission:
                               return "NoPermission";
                             case MachineFile::Damaged:
                               return "Damaged";
                           }
                           // Every enumerator returns above; this return covers a value outside
                           // the enumeration.
                           return "";
                         });

}  // namespace
}  // namespace shelltest
