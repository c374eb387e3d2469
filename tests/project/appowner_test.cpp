#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/inifile.h"
#include "platform/registry.h"
#include "project/settings/appowner.h"
#include "project/settings/companionpaths.h"
#include "project/settings/windowsuser.h"
#include "settings_fixture.h"
#include "project/programstate.h"

namespace {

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
  EXPECT_EQ(CompanionPaths().FtpClientPath, "");
}

TEST_F(AppOnwerTest, SaveThenLoadGivesAnEqualOwner) {
  TAppOnwer saved;
  saved.LoadSettings();
  saved.First_Name = "Owner";
  saved.Password.SetText("secret");
  saved.SetHost(false);
  saved.SetSecure(true);
  saved.SetAllProfiles(true);
  saved.FilesOpt.Kinds[0].Exts[0].Menu = false;
  ASSERT_TRUE(saved.SaveSettings());

  TAppOnwer loaded;
  loaded.LoadSettings();
  EXPECT_FALSE(Program().FirstRun);
  EXPECT_EQ(loaded, saved);
  // The owner's values went to the user copies, not to the installation folder.
  EXPECT_TRUE(FileExists(files::UserDataDir() + "init\\ft.ini"));
  EXPECT_TRUE(FileExists(files::UserDataDir() + "init\\profiles.ini"));
}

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
  ASSERT_TRUE(WriteFileBytes(other, ""));
  owner.SetProfilesFile(other);
  EXPECT_EQ(owner.ProfilesFile, other);
}

TEST_F(AppOnwerTest, MissingFileTypeTableGivesAMessageNotAFailure) {
  const std::string saved = files::ProgramDir();
  files::SetProgramDir(testenv::FreshDir("emptyinstall"));
  TAppOnwer owner;
  owner.LoadSettings();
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
  EXPECT_EQ(work.Password.Text(), "secret");
  EXPECT_TRUE(work.StoreSettings);
  work.FilesOpt.Kinds[0].Exts.clear();
  work.Password.SetText("changed");
  EXPECT_FALSE(live.FilesOpt.Kinds[0].Exts.empty());
  EXPECT_EQ(live.Password.Text(), "secret");
}

TEST_F(AppOnwerTest, CompanionProgramPaths) {
  TRegistry user(RegRoot::CurrentUser);
  const std::pair<const char*, const char*> keys[] = {
      {"\\Software\\Quorvane\\Brindlepress\\SDK", "C:\\SDK\\tags.exe"},
      {"\\Software\\QVN\\QVNFTP", "C:\\QVN"},
      {"\\Software\\Quorvane\\Brindlepress\\FTP", ""},
      {"\\Software\\Quorvane\\Heapfetch", "D:\\Down"}};
  for (const auto& [key, value] : keys) {
    ASSERT_TRUE(user.OpenKey(key, true));
    user.WriteString(std::string(key).ends_with("Heapfetch") ? "DefFolder" : "path", value);
  }
  user.WriteString("pathT", "ignored");  // Heapfetch key: not the SDK's
  TRegistry machine(RegRoot::LocalMachine);
  ASSERT_TRUE(machine.OpenKey(
      "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\hpfetch.exe", true));
  machine.WriteString("", "C:\\hp\\hpfetch.exe");

  TAppOnwer owner;
  owner.LoadSettings();
  const TCompanionPaths& paths = CompanionPaths();
  EXPECT_EQ(paths.TagDesignerPath, "C:\\SDK\\tags.exe");
  EXPECT_EQ(paths.TemplateEditorPath, "");
  EXPECT_EQ(paths.FtpClientPath, "zerozoduvo.exe");
  EXPECT_EQ(paths.WebSaveFolder, "D:\\Down\\");
  EXPECT_EQ(paths.TransferManagerPath, "C:\\hp\\hpfetch.exe");
}

}  // namespace
