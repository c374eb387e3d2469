#pragma once
// Fixture of the authoring tests: the site tests' recording main window, shell and project, a
// logged-in user with a preferences folder of its own, and no pickers until a test sets them.
#include <string>

#include "project/settings/appowner.h"
#include "project/settings/currentuser.h"
#include "tests/site/fake_shell.h"
#include "tests/site/site_fixture.h"

class AuthoringTest : public SiteTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  TAppOnwer owner;
  TCurrentUser user{"", "tester"};
  FakeShell shell{window};
};

// A file of the authoring fixtures folder (Windows form).
std::string FixturePath(const std::string& name);
