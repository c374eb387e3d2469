/*
 * Checks how an application owner is loaded from the registry and ini files, saved and copied, and
 * how paths of companion programs are found. Most tests put values into the store first, then call
 * LoadSettings and compare the owner's fields with stored values or defaults. That one call also
 * refreshes state shared outside the owner, read here through Program() and CompanionPaths(), so
 * those are checked only after it. PATH and the program folder belong to the whole process, so a
 * test that changes either puts it back.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/settings/registry.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/settings/companionpaths.h"
#include "project/settings/windowsuser.h"
#include "settings_fixture.h"

namespace {

// Adds nothing to SettingsTest but a suite name. The tests count on a store without leftovers: an
// existing Userdata key alone would turn FirstRun false.
class AppOnwerTest : public SettingsTest {};

TEST_F(AppOnwerTest, FirstStartOnAnEmptyStore) {
  TAppOnwer owner;
  owner.LoadSettings();
  EXPECT_TRUE(Program().FirstRun);
  EXPECT_EQ(owner.Alias, GetWindowsUserName());
  EXPECT_EQ(owner.ProfilesFile, files::ProgramDir() + "init\\profiles.ini");
  EXPECT_TRUE(owner.Host);
  EXPECT_FALSE(owner.AllProfiles || owner.Secure);
  EXPECT_TRUE(owner.StoreSettings);
  EXPECT_EQ(owner.FilesOpt.Count(), TFilesOpt::kMaxKinds);
  EXPECT_TRUE(testenv::Desktop().shown.empty());
  // With no FTP key stored and no client found on PATH the result is empty; a key that exists with
  // an empty path gives a bare program name instead, as CompanionProgramPaths expects.
  EXPECT_EQ(CompanionPaths().FtpClientPath, "");
}

// Host, Secure and AllProfiles are each set to the opposite of their first-start default, so
// equality cannot come from a load that merely fell back to defaults.
TEST_F(AppOnwerTest, SaveThenLoadGivesAnEqualOwner) {
  TAppOnwer saved;
  saved.LoadSettings();
  saved.First_Name = "Owner";
  saved.Password.SetText("secret");
  saved.SetHost(false);
  saved.SetSecure(true);
  saved.SetAllProfiles(true);
  saved.FilesOpt.Kinds[0].Exts[0].Menu = false;
  ASSERT_TRUE(saved.SaveSettings(true));

  TAppOnwer loaded;
  loaded.LoadSettings();
  EXPECT_FALSE(Program().FirstRun);
  EXPECT_EQ(loaded, saved);
  // The owner's values went to the user copies, not to the installation folder.
  EXPECT_TRUE(FileExists(files::UserDataDir() + "init\\ft.ini"));
  EXPECT_TRUE(FileExists(files::UserDataDir() + "init\\profiles.ini"));
}

// The existing key is enough to end the first run. Secure is read as stored, the unreadable Host
// falls back to true, and the absent AllProfiles to false.
TEST_F(AppOnwerTest, MissingUserdataValuesTakeDefaults) {
  TRegistry reg(RegRoot::LocalMachine);
  ASSERT_TRUE(reg.OpenKey(kUserdataKey, true));
  reg.WriteBool("Secure", true);
  reg.WriteString("Host", "not a flag");
  TAppOnwer owner;
  owner.LoadSettings();
  EXPECT_FALSE(Program().FirstRun);
  EXPECT_TRUE(owner.Secure);
  EXPECT_TRUE(owner.Host);
  EXPECT_FALSE(owner.AllProfiles);
  EXPECT_EQ(owner.ProfilesFile, TAppOnwer::DefaultProfilesFile());
}

TEST_F(AppOnwerTest, ProfilesFileMustExist) {
  const std::string other = testenv::FreshDir("owner") + "team.ini";
  TAppOnwer owner;
  owner.SetProfilesFile(other);
  EXPECT_EQ(owner.ProfilesFile, TAppOnwer::DefaultProfilesFile());
  // An empty file is enough: existence decides, not content.
  ASSERT_TRUE(WriteFileBytes(other, ""));
  owner.SetProfilesFile(other);
  EXPECT_EQ(owner.ProfilesFile, other);
}

TEST_F(AppOnwerTest, MissingFileTypeTableGivesAMessageNotAFailure) {
  const std::string saved = files::ProgramDir();
  files::SetProgramDir(testenv::FreshDir("emptyinstall"));
  TAppOnwer owner;
  owner.LoadSettings();
  // Restored before the checks, because a failing ASSERT leaves the test at once and later tests
  // would inherit the empty folder.
  files::SetProgramDir(saved);
  EXPECT_EQ(owner.FilesOpt.Count(), 0);
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
}

TEST_F(AppOnwerTest, CopyFromMakesAnIndependentCopy) {
  TAppOnwer live;
  live.LoadSettings();
  live.Password.SetText("secret");
  live.StoreSettings = false;
  TAppOnwer work;
  work.CopyFrom(live);
  EXPECT_EQ(work.FilesOpt, live.FilesOpt);
  EXPECT_EQ(work.Password, live.Password);
  // StoreSettings is not carried over: live has false, the copy still has true.
  EXPECT_TRUE(work.StoreSettings);
  work.FilesOpt.Kinds[0].Exts.clear();
  work.Password.SetText("changed");
  EXPECT_FALSE(live.FilesOpt.Kinds[0].Exts.empty());
  EXPECT_TRUE(live.Password.Matches("secret"));
}

// A folder on PATH holding empty programs of these names, for one test.
class ProgramsOnPath {
 public:
  explicit ProgramsOnPath(const std::vector<std::string>& names)
      : dir_(testenv::FreshDir("bin")), oldPath_(qgetenv("PATH")) {
    for (const std::string& name : names) {
      EXPECT_TRUE(WriteFileBytes(dir_ + name, "#!/bin/sh\n"));
      QFile(QString::fromStdString(files::ToNative(dir_ + name)))
          .setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    // The folder goes in front, so its programs win over installed ones of the same name. PATH
    // needs the native form, while Dir() keeps the form the settings code returns.
    qputenv("PATH", QByteArray::fromStdString(files::ToNative(dir_)) + ":" + oldPath_);
  }
  ~ProgramsOnPath() { qputenv("PATH", oldPath_); }
  const std::string& Dir() const { return dir_; }

 private:
  std::string dir_;
  QByteArray oldPath_;
};

TEST_F(AppOnwerTest, CompanionProgramPaths) {
  TRegistry user(RegRoot::CurrentUser);
  const std::pair<const char*, const char*> keys[] = {
      {"\\Software\\Quorvane\\Brindlepress\\SDK", "C:\\SDK\\tags"},
      {"\\Software\\QVN\\QVNFTP", "C:\\QVN"},
      {"\\Software\\Quorvane\\Brindlepress\\FTP", ""},
      {"\\Software\\Quorvane\\Heapfetch", "D:\\Down"}};
  for (const auto& [key, value] : keys) {
    ASSERT_TRUE(user.OpenKey(key, true));
    // The key opened last stays current after the loop, which is why the later pathT write lands
    // under Heapfetch.
    user.WriteString(std::string(key).ends_with("Heapfetch") ? "DefFolder" : "path", value);
  }
  user.WriteString("pathT", "ignored");  // Heapfetch key: not the SDK's
  ProgramsOnPath programs({"hpfetch"});

  TAppOnwer owner;
  owner.LoadSettings();
  const TCompanionPaths& paths = CompanionPaths();
  EXPECT_EQ(paths.TagDesignerPath, "C:\\SDK\\tags");
  EXPECT_EQ(paths.TemplateEditorPath, "");
  EXPECT_EQ(paths.FtpClientPath, "zerozoduvo");  // started from PATH
  // A stored folder gains its closing separator: D:\Down is read as D:\Down\.
  EXPECT_EQ(paths.WebSaveFolder, "D:\\Down\\");
  EXPECT_EQ(paths.TransferManagerPath, programs.Dir() + "hpfetch");
}

TEST_F(AppOnwerTest, CompanionProgramsWithoutSettingsAreFoundOnPath) {
  ProgramsOnPath programs({"qvnftp", "hpfetch"});
  TCompanionPaths paths;
  ReadCompanionPaths(paths);
  EXPECT_EQ(paths.FtpClientPath, programs.Dir() + "qvnftp");
  EXPECT_EQ(paths.TransferManagerPath, "");  // only with the fetcher's own settings key
}

TEST_F(AppOnwerTest, SettingsValuesOfTheWrongTypeTakeTheirDefaults) {
  TRegistry machine(RegRoot::LocalMachine);
  ASSERT_TRUE(machine.OpenKey(kUserdataKey, true));
  machine.WriteInteger("inifile", 5);
  machine.WriteString("Secure", "yes");
  TRegistry user(RegRoot::CurrentUser);
  ASSERT_TRUE(user.OpenKey("\\Software\\Quorvane\\Brindlepress\\FTP", true));
  user.WriteInteger("path", 7);

  TAppOnwer owner;
  ASSERT_NO_THROW(owner.LoadSettings());
  EXPECT_EQ(owner.ProfilesFile, TAppOnwer::DefaultProfilesFile());
  EXPECT_FALSE(owner.Secure);
  EXPECT_EQ(CompanionPaths().FtpClientPath, "zerozoduvo");
  // One message for each mistyped value, in reading order: inifile comes first and the FTP path
  // last, after both Userdata values.
  ASSERT_EQ(window.messages.size(), 3u);
  EXPECT_NE(window.messages[0].text.find("Userdata\\inifile"), std::string::npos);
  EXPECT_NE(window.messages[2].text.find("FTP\\path"), std::string::npos);
}

}  // namespace
