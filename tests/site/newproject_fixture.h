#pragma once
// Fixture of the new project wizard and root dialog tests: a user with names and an address,
// the shipped file-type table, a recording main window and a file wizard double that writes a
// small page and adds it to the root.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "project/settings/appowner.h"
#include "project/settings/currentuser.h"
#include "project/settings/sysuser.h"
#include "shellapi/htmlwizard.h"
#include "site/newproject/newprojform.h"
#include "tests/site/fake_shell.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/test_env.h"

class NewProjectTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A wizard on a fresh project folder (native home mapping of "C:\<name>").
  std::unique_ptr<TNewProjForm> Wizard(const std::string& folder);
  // Presses Next until the wizard closes or stays on a page; the page it stays on, -1 closed.
  int NextUntilDone(TNewProjForm& wizard, int presses = 8);
  // Loads a written project file into a project of its own.
  std::unique_ptr<TProject> Load(const std::string& fileName);

  testenv::FakeMainWindow window;
  FakeShell shell{window};
  TAppOnwer owner;
  TSysUser sysUser;
  std::unique_ptr<TCurrentUser> user;
  std::vector<THtmlWizardRequest> fileWizardJobs;
  bool fileWizardWrites = true;
};
