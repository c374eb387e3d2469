#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "platform/files.h"
#include "platform/inifile.h"
#include "platform/wintext.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/settings/currentuser.h"
#include "project/settings/user.h"
#include "project/settings/windowsuser.h"
#include "settings_fixture.h"

namespace {

class ProfileTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    Program().FirstRun = false;
    profiles = FreshProfiles("profiles");
  }

  // A user whose every saved value differs from the defaults.
  TCurrentUser Changed() const {
    TCurrentUser user(profiles, "anna");
    int n = 0;
    for (std::string* text : {&user.First_Name, &user.Last_Name, &user.Org, &user.Addr, &user.Zip,
                              &user.Tel, &user.Fax, &user.Ctr, &user.ICQ, &user.URL, &user.Email})
      *text = "value " + std::to_string(++n);
    user.Org = "\"Ромашка\""_w;  // quotes and end blanks are kept
    user.Addr = " 5, Main street ";
    user.Password.SetText("p=a;s\r\ns");
    user.StoreSettings = false;
    user.EditorOpt.FontSize = 14;
    user.EditorOpt.Langs[elJS].Attrs[1].Italic = true;
    user.SyntaxOpt.InsCharset = false;
    user.SyntaxOpt.LangName = "English";
    user.MainWindowOpt.ShowStatusBar = false;
    user.IEWidth = 800;
    user.IEHeight = 500;
    user.DoOnStart = saLastProject;
    user.PrefFolder = "C:\\Prefs\\";
    user.UseLocal = true;
    return user;
  }

  std::string profiles;
};

// The user's own profiles file (the installation's, kept in the user's data folder) holds
// passwords: a save leaves it to the user alone, also where it stood wider before. One the
// machine settings name elsewhere is shared by the people of the machine, whose logins read it:
// it keeps its mode.
TEST_F(ProfileTest, GuardedTheOwnProfilesFileIsTheUsersAloneASharedOneKeepsItsMode) {
  const std::string own = TAppOnwer::DefaultProfilesFile();
  const std::string ownCopy = files::ToNative(own, files::Access::Write);
  std::string kept;
  const bool hadCopy = ReadFileBytes(files::FromNative(ownCopy), kept);
  const std::pair<std::string, unsigned> rows[] = {{own, 0600u}, {profiles, 0644u}};
  for (const auto& [file, mode] : rows) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(WriteFileBytes(file, "[anna]\r\nAlias=anna\r\n"));
    const std::string native = files::ToNative(file, files::Access::Write);
    ASSERT_EQ(chmod(native.c_str(), 0644), 0);
    TCurrentUser user(file, "anna");
    user.LoadProfile();
    user.Password.SetText("secret");
    ASSERT_TRUE(user.SaveProfile());
    struct stat info {};
    ASSERT_EQ(stat(native.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, mode);
    TPassword stored;
    stored.SetScrambled(ReadProfilePassword(file, "anna"));
    EXPECT_EQ(stored.Text(), "secret");
  }
  if (hadCopy) {
    EXPECT_TRUE(WriteFileBytes(files::FromNative(ownCopy), kept));
  } else {
    std::remove(ownCopy.c_str());
  }
}

TEST_F(ProfileTest, DefaultsOfANewUser) {
  TCurrentUser user(profiles, "");
  EXPECT_EQ(user.Alias, GetWindowsUserName());
  EXPECT_EQ(user.PrefFolder, files::ProgramDir() + "init\\" + user.Alias + "\\");
  EXPECT_EQ(user.EditorOpt, TEditorOpt("Courier New", 204, 10));
  EXPECT_EQ(user.SyntaxOpt, TSyntaxOpt());
  EXPECT_EQ(user.MainWindowOpt, TMainWindowOpt());
  EXPECT_EQ(user.IEWidth, 600);
  EXPECT_EQ(user.IEHeight, 400);
  EXPECT_EQ(user.DoOnStart, saWelcome);
  EXPECT_FALSE(user.UseLocal || user.Administrator);
  EXPECT_TRUE(user.StoreSettings);
  EXPECT_EQ(user.Password.Text(), "");
}

TEST_F(ProfileTest, SaveThenLoadGivesAnEqualUserAndTheSameBytes) {
  TCurrentUser saved = Changed();
  ASSERT_TRUE(saved.SaveProfile());
  const std::string written = ReadBytes(profiles);

  TCurrentUser loaded(profiles, "anna");
  loaded.LoadProfile();
  EXPECT_EQ(loaded, saved);

  ASSERT_TRUE(loaded.SaveProfile());
  EXPECT_EQ(ReadBytes(profiles), written);
  const std::string copy = testenv::FreshDir("copy") + "profiles.ini";
  loaded.ProfilesFile = copy;
  ASSERT_TRUE(loaded.SaveProfile());
  EXPECT_EQ(ReadBytes(copy), written);
}

TEST_F(ProfileTest, ProfileKeepsOtherSectionsAndUnknownKeys) {
  ASSERT_TRUE(WriteFileBytes(profiles, "[other]\r\nAlias=other\r\nMine=1\r\n"));
  ASSERT_TRUE(Changed().SaveProfile());
  TMemIniFile ini(profiles);
  EXPECT_EQ(ini.ReadString("other", "Mine", ""), "1");
  EXPECT_EQ(ini.ReadString("anna", "DoOnStart", ""), "4");
}

TEST_F(ProfileTest, EmptyAliasKeepsTheLoginName) {
  TMemIniFile ini(profiles);
  ini.WriteString("anna", "Alias", "");
  ini.WriteString("anna", "First_Name", "Anna");
  ini.UpdateFile();
  TCurrentUser user(profiles, "anna");
  user.LoadProfile();
  EXPECT_EQ(user.Alias, "anna");
  EXPECT_EQ(user.First_Name, "Anna");
}

// A section without editor colours holds no options of its own (a person who never saved any):
// they come from the owner's section, the person's identity never does.
TEST_F(ProfileTest, APersonWithoutColoursTakesTheOptionsOfTheOwnersSection) {
  struct Case {
    bool firstRun;
    bool ownSection;
    bool ownColours;
    int fontSize;
    int doOnStart;
  };
  for (const Case& c :
       {Case{true, true, true, 8, saWelcome}, Case{true, false, false, 16, saMainScreen},
        Case{false, true, true, 8, saWelcome}, Case{false, true, false, 16, saMainScreen},
        Case{false, false, false, 16, saMainScreen}}) {
    SCOPED_TRACE(testing::Message() << "first run " << c.firstRun << ", own " << c.ownSection
                                    << ", colours " << c.ownColours);
    ASSERT_TRUE(WriteFileBytes(profiles, ""));
    TMemIniFile ini(profiles);
    ini.WriteString(kOwnerSection, "fontsize", "16");
    ini.WriteString(kOwnerSection, "DoOnStart", "0");
    ini.WriteString(kOwnerSection, "Email", "owner@example.com");
    if (c.ownSection) {
      ini.WriteString("anna", "fontsize", "8");
      ini.WriteString("anna", "Email", "anna@example.com");
    }
    if (c.ownColours) ini.WriteString("anna", "Default", "0#0#0#0");
    ini.UpdateFile();
    Program().FirstRun = c.firstRun;
    TCurrentUser user(profiles, "anna");
    user.LoadProfile();
    EXPECT_EQ(user.EditorOpt.FontSize, c.fontSize);
    EXPECT_EQ(user.DoOnStart, c.doOnStart);
    EXPECT_EQ(user.Email, c.ownSection ? "anna@example.com" : "");
  }
}

TEST_F(ProfileTest, ShippedOwnerSectionGivesTheDefaults) {
  Program().FirstRun = true;
  TCurrentUser user(TAppOnwer::DefaultProfilesFile(), "someone");
  user.LoadProfile();
  TCurrentUser fresh(TAppOnwer::DefaultProfilesFile(), "someone");
  // Except the element styles: those are the highlighters' own (checked with the highlighters).
  fresh.EditorOpt.Langs = user.EditorOpt.Langs;
  EXPECT_EQ(user, fresh);
  EXPECT_NE(user.EditorOpt.DefaultAttr.Background, user.EditorOpt.DefaultAttr.Foreground);
}

TEST_F(ProfileTest, SaveFailureIsReported) {
  ASSERT_TRUE(ForceDirectories(profiles + "\\"));  // a folder in the way
  EXPECT_FALSE(Changed().SaveProfile());
  EXPECT_EQ(testenv::Desktop().shown.size(), 1u);
}

TEST_F(ProfileTest, UnreadableProfilesFileGivesDefaultsAndAMessage) {
  ASSERT_TRUE(ForceDirectories(profiles + "\\"));  // a folder in the way
  TCurrentUser user(profiles, "anna");
  user.LoadProfile();
  EXPECT_EQ(user.Alias, "anna");
  EXPECT_EQ(user.DoOnStart, saWelcome);
  EXPECT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(ReadProfilePassword(profiles, "anna"), "");
}

TEST_F(ProfileTest, UserAssignCopiesThePasswordAndNotStoreSettings) {
  TCurrentUser source = Changed();
  TUser copy;
  copy.Assign(source);
  EXPECT_EQ(copy.Email, source.Email);
  EXPECT_EQ(copy.Password, source.Password);
  EXPECT_TRUE(copy.StoreSettings);
  copy.Password.SetText("other");
  EXPECT_EQ(source.Password.Text(), "p=a;s\r\ns");
}

TEST_F(ProfileTest, CopyFromLeavesTheWindowSizesFolderAndFlags) {
  TCurrentUser source = Changed();
  TCurrentUser copy(profiles, "bob");
  copy.CopyFrom(source);
  EXPECT_EQ(copy.Alias, "anna");
  EXPECT_EQ(copy.EditorOpt, source.EditorOpt);
  EXPECT_EQ(copy.SyntaxOpt, source.SyntaxOpt);
  EXPECT_FALSE(copy.MainWindowOpt.ShowStatusBar);
  EXPECT_EQ(copy.DoOnStart, saLastProject);
  EXPECT_TRUE(copy.UseLocal);
  EXPECT_EQ(copy.IEWidth, 600);
  EXPECT_EQ(copy.PrefFolder, files::ProgramDir() + "init\\bob\\");
  EXPECT_TRUE(copy.StoreSettings);
  copy.EditorOpt.FontSize = 9;
  EXPECT_EQ(source.EditorOpt.FontSize, 14);
}

TEST_F(ProfileTest, ReadProfilePasswordGivesTheStoredForm) {
  ASSERT_TRUE(Changed().SaveProfile());
  TPassword typed;
  typed.SetScrambled(ReadProfilePassword(profiles, "anna"));
  EXPECT_EQ(typed.Text(), "p=a;s\r\ns");
  EXPECT_EQ(ReadProfilePassword(profiles, "nobody"), "");
}

}  // namespace
