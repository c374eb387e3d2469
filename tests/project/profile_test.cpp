/*
 * Tests how a person's settings go into a profiles ini file and come back: identity, options,
 * password, and who may write which part. A TCurrentUser is made from a file and a login name,
 * which is also the name of its section. Most tests fill one, save it, and then read the file
 * through a second object or as raw bytes, so that the result comes from the disk. ProfileTest
 * gives each test its own file path and puts the first-run flag down. The last test needs root,
 * because it hands files to other owners before it goes on as a plain user.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/settings/currentuser.h"
#include "project/settings/user.h"
#include "project/settings/windowsuser.h"
#include "settings_fixture.h"
#include "tests/support/fresh_child.h"
#include "tests/support/old_password.h"
#include "tests/support/plain_user.h"

namespace {

class ProfileTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    // Program() outlives a single test, so the flag is put down each time; a test of a first run
    // raises it in its own body.
    Program().FirstRun = false;
    profiles = FreshProfiles("profiles");
  }

  // A user whose every saved value differs from the defaults.
  TCurrentUser Changed() const {
    TCurrentUser user(profiles, "anna");
    // The counter gives each text its own value, from "value 1" in First_Name to "value 11" in
    // Email, so two fields mixed up on the way to the file or back would show. Org and Addr are
    // then replaced.
    int n = 0;
    for (std::string* text : {&user.First_Name, &user.Last_Name, &user.Org, &user.Addr, &user.Zip,
                              &user.Tel, &user.Fax, &user.Ctr, &user.ICQ, &user.URL, &user.Email})
      *text = "value " + std::to_string(++n);
    user.Org = "\"Ромашка\""_w;  // quotes and end blanks are kept
    user.Addr = " 5, Main street ";
    // The text holds "=", ";" and a line break, which mean something in ini text; the tests that
    // read the password back expect it whole.
    user.Password.SetText("p=a;s\r\ns");
    // The default is true, so the tests of Assign and CopyFrom can see that this flag is not
    // copied.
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

  // Only a path at first: some tests write the file themselves, some let SaveProfile create it,
  // and two put a folder in its place.
  std::string profiles;
};

// The user's own profiles file (the installation's, kept in the user's data folder) holds
// passwords: a save leaves it to the user alone, also where it stood wider before. One the
// machine settings name elsewhere is shared by the people of the machine, whose logins read it:
// it keeps its mode.
TEST_F(ProfileTest, GuardedTheOwnProfilesFileIsTheUsersAloneASharedOneKeepsItsMode) {
  const std::string own = TAppOnwer::DefaultProfilesFile();
  // This is where a write to the own file lands on disk. The test overwrites it, so its bytes are
  // read first; hadCopy tells whether there were any.
  const std::string ownCopy = files::ToNative(own, files::Access::Write);
  std::string kept;
  const bool hadCopy = ReadFileBytes(files::FromNative(ownCopy), kept);
  const std::pair<std::string, unsigned> rows[] = {{own, 0600u}, {profiles, 0644u}};
  for (const auto& [file, mode] : rows) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(WriteFileBytes(file, "[anna]\r\nAlias=anna\r\n"));
    const std::string native = files::ToNative(file, files::Access::Write);
    // Both files start at 0644, so 0600 on the own file can only come from the save.
    ASSERT_EQ(chmod(native.c_str(), 0644), 0);
    TCurrentUser user(file, "anna");
    user.LoadProfile();
    user.Password.SetText("secret");
    ASSERT_TRUE(user.SaveProfile());
    struct stat info {};
    ASSERT_EQ(stat(native.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, mode);
    TPassword stored;
    stored.SetStored(ReadProfilePassword(file, "anna"));
    EXPECT_TRUE(stored.Matches("secret"));
  }
  // A file that was there gets its bytes back and one the test made is removed, since another test
  // here loads from the same DefaultProfilesFile().
  if (hadCopy) {
    EXPECT_TRUE(WriteFileBytes(files::FromNative(ownCopy), kept));
  } else {
    std::remove(ownCopy.c_str());
  }
}

// An empty login name makes the user take the system's name as Alias, and PrefFolder is built from
// that. Nothing is loaded, so these are the constructor's values.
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
  EXPECT_FALSE(user.Password.IsSet());
}

TEST_F(ProfileTest, SaveThenLoadGivesAnEqualUserAndTheSameBytes) {
  TCurrentUser saved = Changed();
  ASSERT_TRUE(saved.SaveProfile());
  const std::string written = ReadBytes(profiles);

  TCurrentUser loaded(profiles, "anna");
  loaded.LoadProfile();
  EXPECT_EQ(loaded, saved);

  // A password hashed anew would get another salt, so equal bytes also show that a loaded hash is
  // written back as it was read.
  ASSERT_TRUE(loaded.SaveProfile());
  EXPECT_EQ(ReadBytes(profiles), written);
  // The same user saved to a path with no file yet must give the same bytes, so nothing in the
  // result hangs on what the file held before.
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
  // The start action is stored as a number: 4 stands for saLastProject, and "0" is read as
  // saMainScreen in a test below.
  EXPECT_EQ(ini.ReadString("anna", "DoOnStart", ""), "4");
}

TEST_F(ProfileTest, EmptyAliasKeepsTheLoginName) {
  TMemIniFile ini(profiles);
  ini.WriteString("anna", "Alias", "");
  ini.WriteString("anna", "First_Name", "Anna");
  // WriteString changes only the object in memory; LoadProfile reads the disk, so the values must
  // be written out first.
  ini.UpdateFile();
  TCurrentUser user(profiles, "anna");
  user.LoadProfile();
  EXPECT_EQ(user.Alias, "anna");
  EXPECT_EQ(user.First_Name, "Anna");
}

// A section without editor colours holds no options of its own (a person who never saved any):
// they come from the owner's section, the person's identity never does.
TEST_F(ProfileTest, APersonWithoutColoursTakesTheOptionsOfTheOwnersSection) {
  // The last two fields are the expected results. With a section but no colours, anna's own font
  // size 8 gives way to the owner's 16, yet her Email stays. With colours, the missing DoOnStart
  // becomes the default saWelcome and not the owner's 0.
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
    // Empties the file, so that no section of the case before is left in it.
    ASSERT_TRUE(WriteFileBytes(profiles, ""));
    TMemIniFile ini(profiles);
    ini.WriteString(kOwnerSection, "fontsize", "16");
    ini.WriteString(kOwnerSection, "DoOnStart", "0");
    ini.WriteString(kOwnerSection, "Email", "owner@example.com");
    if (c.ownSection) {
      ini.WriteString("anna", "fontsize", "8");
      ini.WriteString("anna", "Email", "anna@example.com");
    }
    // The presence of this key is what makes the section count as having options of its own.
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
  // The comparison above would also pass if both users had text in the colour of its background,
  // so the two colours are compared by themselves.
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
  // Counted before ReadProfilePassword is called, so the one message is LoadProfile's.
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
  // The copy has a password of its own: changing it leaves the source's as it was.
  copy.Password.SetText("other");
  EXPECT_TRUE(source.Password.Matches("p=a;s\r\ns"));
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
  TCurrentUser saved = Changed();
  ASSERT_TRUE(saved.SaveProfile());
  // Stored() is asked again after the save and must give the same text, so the salt is chosen when
  // a password is set and not at each reading.
  EXPECT_EQ(ReadProfilePassword(profiles, "anna"), saved.Password.Stored());
  TPassword typed;
  typed.SetStored(ReadProfilePassword(profiles, "anna"));
  EXPECT_TRUE(typed.Matches("p=a;s\r\ns"));
  EXPECT_EQ(ReadProfilePassword(profiles, "nobody"), "");
}

// A password an earlier version stored scrambled is read as its text, and the next save of the
// profile stores its hash in its place.
TEST_F(ProfileTest, NobodyElseProfilesAnOldScrambledPasswordGivesWayToItsHash) {
  const std::string old = testenv::OldStoredPassword("c4rol");
  ASSERT_TRUE(WriteFileBytes(profiles, "[anna]\r\nAlias=anna\r\nPassword=" + old + "\r\n"));
  TCurrentUser user(profiles, "anna");
  user.LoadProfile();
  EXPECT_TRUE(user.Password.Matches("c4rol"));
  // No new text is set before this save; having read the old form is enough for a hash to be
  // written.
  ASSERT_TRUE(user.SaveProfile());
  const std::string stored = ReadProfilePassword(profiles, "anna");
  EXPECT_EQ(stored.rfind("$y$", 0), 0u) << stored;
  EXPECT_EQ(ReadBytes(profiles).find(old), std::string::npos);
  TPassword back;
  back.SetStored(stored);
  EXPECT_TRUE(back.Matches("c4rol"));
}

// The owner's section is also the login name of a person whose user name cannot be read: such a
// person's profile takes its options there, but only the administrator writes the owner's
// identity and password.
TEST_F(ProfileTest, NobodyElseLoginTheOwnersSectionKeepsTheOwnersIdentity) {
  for (const bool administrator : {false, true}) {
    SCOPED_TRACE(administrator);
    TMemIniFile ini(profiles);
    TUser owner;
    owner.Alias = "boss";
    owner.First_Name = "Owner";
    owner.Password.SetText("s3cret");
    // The second round begins with the file the first one left, so the owner's identity and
    // password are written again for it.
    owner.SaveToIni(ini, kOwnerSection);
    ini.UpdateFile();
    TCurrentUser user(profiles, kOwnerSection);
    user.Administrator = administrator;
    user.LoadProfile();
    user.First_Name = "Someone";
    user.Password.SetText("mine");
    user.DoOnStart = saMainScreen;
    // Both saves report success to someone who is not the administrator too, so only the file,
    // read afresh below, tells what was kept back.
    ASSERT_TRUE(user.SaveProfile());
    ASSERT_TRUE(user.SavePassword());
    TUser stored;
    stored.LoadFromIni(TMemIniFile(profiles), kOwnerSection);
    EXPECT_EQ(stored.First_Name, administrator ? "Someone" : "Owner");
    EXPECT_EQ(stored.Password.Matches("s3cret"), !administrator);
    EXPECT_EQ(stored.Password.Matches("mine"), administrator);
    // The options are written in both rounds. The fallback is -1 because saMainScreen is 0, and a
    // missing key must not pass for it.
    EXPECT_EQ(TMemIniFile(profiles).ReadInteger(kOwnerSection, "DoOnStart", -1), saMainScreen);
  }
}

// Runs as the plain user "nobody", a member of the team's group kTeam (root may write anywhere):
// a save of nobody's profile into nobody's own profiles file, which the team reads, leaves it its
// owner, group and mode; a file the team may write (root's, group-writable) decides no login and
// is neither read nor written; nor is a name another person made a link written through. What it
// found wrong; "" when nothing.
constexpr gid_t kTeam = 4242;

// As root it first makes the files and gives them to their owners, then becomes the plain user for
// the saves, since root would pass the permission checks. Trouble in the setup returns at once;
// findings are gathered in wrong, so one run names them all.
std::string SaveIntoSharedFilesAsPlainUser() {
  const passwd* nobody = getpwnam("nobody");
  if (!nobody) return "no user nobody";
  std::string dir = "/tmp/bp-shared-XXXXXX";
  if (!mkdtemp(dir.data())) return "no folder";
  const std::string team = dir + "/team", target = dir + "/notes.txt";
  const std::string rootFile = team + "/profiles.ini", ownFile = team + "/own.ini";
  const std::string linked = team + "/linked.ini";
  const std::string text = "[boss]\nAlias=boss\n";
  mkdir(team.c_str(), 0750);
  for (const std::string& file : {rootFile, ownFile, target})
    if (!WriteFileBytes(files::FromNative(file), text)) return "no files";
  symlink(target.c_str(), linked.c_str());
  // lchown gives away the link itself, where chown would follow it to notes.txt. The link ends up
  // with an owner who is neither root nor nobody.
  const bool given = chown(dir.c_str(), nobody->pw_uid, nobody->pw_gid) == 0 &&
                     chmod(dir.c_str(), 0755) == 0 &&
                     chown(team.c_str(), nobody->pw_uid, kTeam) == 0 &&
                     chmod(team.c_str(), 0750) == 0 && chown(rootFile.c_str(), 0, kTeam) == 0 &&
                     chown(ownFile.c_str(), nobody->pw_uid, kTeam) == 0 &&
                     chown(target.c_str(), nobody->pw_uid, nobody->pw_gid) == 0 &&
                     lchown(linked.c_str(), kTeam, kTeam) == 0;
  chmod(rootFile.c_str(), 0660);
  chmod(ownFile.c_str(), 0640);
  if (!given) return "not given away";
  testenv::PlainUserPlace place;
  if (std::string why = testenv::BecomePlainUser("bp-shared", place, {kTeam}); !why.empty())
    return why;
  std::string wrong;
  const auto save = [](const std::string& native) {
    TCurrentUser user(files::FromNative(native), "anna");
    user.Password.SetText("mine");
    return user.SaveProfile();
  };
  if (!save(ownFile)) wrong += "own file not saved; ";
  struct stat info {};
  // The mask 07777 takes in the set-id and sticky bits as well as the permissions. A save that
  // puts a new file in the old one's place has to give it all of these again.
  if (stat(ownFile.c_str(), &info) != 0 || info.st_uid != nobody->pw_uid || info.st_gid != kTeam ||
      (info.st_mode & 07777) != 0640)
    wrong += "own file became " + std::to_string(info.st_uid) + ":" + std::to_string(info.st_gid) +
             " " + std::to_string(info.st_mode & 07777) + "; ";
  const TMemIniFile ini(files::FromNative(ownFile));
  if (ini.ReadString("boss", "Alias", "") != "boss" || !ini.SectionExists("anna"))
    wrong += "own file lost a profile; ";
  // The system itself would allow this write, as nobody is in kTeam and the file is 0660, so the
  // refusal must come from SaveProfile.
  if (save(rootFile)) wrong += "a file the team may write was written; ";
  std::string rootBytes;
  if (!ReadFileBytes(files::FromNative(rootFile), rootBytes) || rootBytes != text)
    wrong += "the team's writable file changed; ";
  // The target belongs to nobody and could be written directly; it is the link's owner that
  // matters here.
  if (save(linked)) wrong += "written through another's link; ";
  std::string bytes;
  if (!ReadFileBytes(files::FromNative(target), bytes) || bytes != text)
    wrong += "the link's file changed; ";
  std::error_code error;
  // Root is gone by now, but the folders belong to nobody, who may therefore remove even root's
  // file in them. The error_code form does not throw when something stays behind.
  for (const std::string& path : {dir, place.Base}) std::filesystem::remove_all(path, error);
  return wrong;
}

TEST_F(ProfileTest, NobodyElseProfilesASharedFileStaysTheTeams) {
  EXPECT_EQ(freshchild::RunStep(1, SaveIntoSharedFilesAsPlainUser), "");
}

}  // namespace
