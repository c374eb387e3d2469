#pragma once
// Fixture of the settings tests: an empty settings store, no user copies of the shipped init
// files, no association files, fresh program-wide flags and a fake main window.
#include <gtest/gtest.h>

#include <string>

#include "platform/files/files.h"
#include "platform/settings/registry.h"
#include "platform/settings/regstore.h"
#include "project/mainwindow.h"
#include "project/programstate.h"
#include "project/settings/companionpaths.h"
#include "project/settings/fileassoc.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/test_env.h"

class SettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    TRegistry user(RegRoot::CurrentUser);
    for (const char* key : {"\\Software\\Quorvane", "\\Software\\QVN"}) user.DeleteKey(key);
    TRegistry machine(RegRoot::LocalMachine);
    for (const char* key : {"\\SOFTWARE\\Quorvane", "\\SOFTWARE\\Microsoft"})
      machine.DeleteKey(key);
    regstore::SavePending();  // as after the quiet time: the files a test writes come later
    for (const char* name : {"init\\profiles.ini", "init\\ft.ini"})
      DeleteFile(files::UserDataDir() + name);
    for (const std::string& native : {fileassoc::DesktopEntryPath(), fileassoc::MimeAppsPath()})
      DeleteFile(files::FromNative(native));
    Program() = TProgramState{};
    Program().MainWindow = &window;
    CompanionPaths() = TCompanionPaths{};
  }
  void TearDown() override { Program() = TProgramState{}; }

  // A profiles file in a fresh folder.
  static std::string FreshProfiles(const std::string& folder) {
    return testenv::FreshDir(folder) + "profiles.ini";
  }
  static std::string ReadBytes(const std::string& winPath) {
    std::string bytes;
    ReadFileBytes(winPath, bytes);
    return bytes;
  }

  testenv::FakeMainWindow window;
};
