/*
 * Registers the test's own user, settings owner and shell in the global program state on top of
 * the site fixture, and clears the global hooks afterwards.
 */
#include "tests/authoring/authoring_fixture.h"

#include "platform/files/files.h"
#include "project/programstate.h"
#include "shellapi/htmlwizard.h"
#include "shellapi/pickers.h"
#include "shellapi/samplepreview.h"
#include "shellapi/shellservices.h"

void AuthoringTest::SetUp() {
  SiteTest::SetUp();
  user.PrefFolder = testenv::FreshDir("pref");
  Program().CurrentUser = &user;
  ASSERT_TRUE(owner.FilesOpt.Load(TAppOnwer::FileTypesFile()));
  Program().AppOnwer = &owner;
  Shell() = &shell;
}

void AuthoringTest::TearDown() {
  // The hooks outlive the test, and a lambda left in them would refer to its dead locals.
  AddFilePicker() = nullptr;
  NewFolderPicker() = nullptr;
  BrowseWithSamplePopup() = nullptr;
  Launchers().erase("RunScript");
  SiteTest::TearDown();
}

std::string FixturePath(const std::string& name) {
  return files::FromNative(std::string(BP_AUTHORING_FIXTURES) + name);
}
