// The owner settings between the machine-wide store, which an administrator sets up and the
// program only reads, and the user's own store, which keeps the user's changes over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/settings/registry.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/settings/windowopt.h"
#include "settings_fixture.h"

namespace {

class MachineSettingsStoreTest : public SettingsTest {
 protected:
  static std::string MachineFile() {
    return files::FromNative(qEnvironmentVariable("XDG_CONFIG_DIRS").toStdString()) +
           "\\brindlepress\\registry\\machine.reg";
  }
  // The machine-wide file as an administrator writes it (see README.md).
  static void SetMachineWide(bool secure, const std::string& profilesFile) {
    ASSERT_TRUE(ForceDirectories(ExtractFilePath(MachineFile())));
    ASSERT_TRUE(WriteFileBytes(
        MachineFile(), std::string("[\\SOFTWARE\\Quorvane\\Brindlepress\\BPX4\\Userdata]\n") +
                           "Secure=dword:" + (secure ? "1" : "0") +
                           "\nAllProfiles=dword:0\nHost=dword:1\n" +
                           "inifile=sz:" + files::ToNative(profilesFile) + "\n"));
  }
  static std::vector<std::string> OwnUserdataNames() {
    TRegistry user(RegRoot::CurrentUser);
    return user.OpenKeyReadOnly(kUserdataKey) ? user.GetValueNames() : std::vector<std::string>{};
  }
};

TEST_F(MachineSettingsStoreTest, OwnerChangesGoToTheUsersStoreOverTheMachineWideValues) {
  const std::string team = FreshProfiles("team");
  ASSERT_TRUE(WriteFileBytes(team, ""));
  SetMachineWide(true, team);
  const std::string machineBytes = ReadBytes(MachineFile());
  ASSERT_FALSE(machineBytes.empty());

  TAppOnwer owner;
  owner.LoadSettings();
  EXPECT_FALSE(Program().FirstRun);
  EXPECT_TRUE(owner.Secure);
  EXPECT_FALSE(owner.AllProfiles);
  EXPECT_EQ(files::ToNative(owner.ProfilesFile), files::ToNative(team));
  EXPECT_TRUE(window.messages.empty());
  owner.SetHost(false);
  ASSERT_TRUE(owner.SaveSettings(true));
  EXPECT_EQ(ReadBytes(MachineFile()), machineBytes);
  EXPECT_EQ(OwnUserdataNames(), std::vector<std::string>{"Host"});

  // The administrator's later change reaches the user; the user's own value stays.
  SetMachineWide(false, team);
  TAppOnwer next;
  next.LoadSettings();
  EXPECT_FALSE(next.Secure);
  EXPECT_FALSE(next.Host);
  EXPECT_EQ(files::ToNative(next.ProfilesFile), files::ToNative(team));

  // A value set back to the machine-wide one is the user's no longer.
  next.SetHost(true);
  next.SetAllProfiles(true);
  ASSERT_TRUE(next.SaveSettings(true));
  EXPECT_EQ(OwnUserdataNames(), std::vector<std::string>{"AllProfiles"});
}

TEST_F(MachineSettingsStoreTest, FirstRunOnlyWithoutMachineWideAndOwnSettings) {
  struct Case {
    const char* name;
    RegRoot root;     // the store that holds the key
    std::string key;  // none: both stores are empty
    bool firstRun;
  };
  const Case cases[] = {
      {"nothing", RegRoot::CurrentUser, "", true},
      {"machine-wide owner", RegRoot::LocalMachine, kUserdataKey, false},
      {"own owner", RegRoot::CurrentUser, kUserdataKey, false},
      {"own settings", RegRoot::CurrentUser, std::string(kUserKey) + "\\Apps", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRegistry reg(c.root);
    ASSERT_TRUE(c.key.empty() || reg.OpenKey(c.key, true));
    Program().FirstRun = true;
    TAppOnwer owner;
    owner.LoadSettings();
    EXPECT_EQ(Program().FirstRun, c.firstRun);
    reg.DeleteKey("\\Software\\Quorvane");
  }
}

}  // namespace
