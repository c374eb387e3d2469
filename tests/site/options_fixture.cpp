/*
 * Gives each test a dialog over new settings objects and an empty temporary folder. Program() is
 * pointed at these objects before TPrefForm is made, and cleared after it is destroyed. Server
 * files go into the same folder, and a test calls FormShow to have them listed.
 */
#include "tests/site/options_fixture.h"

#include "platform/files/files.h"
#include "project/programstate.h"
#include "tests/support/test_env.h"

void OptionsTest::SetUp() {
  const std::string dir = testenv::FreshDir("options");
  owner = std::make_unique<TAppOnwer>();
  owner->ProfilesFile = dir + "profiles.ini";
  sys = std::make_unique<TSysUser>();
  user = std::make_unique<TCurrentUser>(owner->ProfilesFile, "tester");
  user->Administrator = true;
  Program().AppOnwer = owner.get();
  Program().SysUser = sys.get();
  Program().CurrentUser = user.get();
  Program().FtpFolder = dir + "FTP";
  ForceDirectories(Program().FtpFolder);
  form = std::make_unique<TPrefForm>();
  form->LoadAllSettings();
}

void OptionsTest::TearDown() {
  // The form goes first, while the pointers in Program() are still valid; the settings objects are
  // freed later with the fixture.
  form.reset();
  Program().AppOnwer = nullptr;
  Program().SysUser = nullptr;
  Program().CurrentUser = nullptr;
}

std::string OptionsTest::WriteServer(const std::string& name, const std::string& text) {
  const std::string file = Program().FtpFolder + "\\" + name;
  EXPECT_TRUE(WriteFileBytes(file, text));
  return file;
}
