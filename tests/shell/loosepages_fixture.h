#pragma once
// Runs of the main window without a project: pages of files in a folder of the test's own.
#include <memory>
#include <string>
#include <vector>

#include "tests/shell/shell_fixture.h"

namespace shelltest {

// A started window without pages, closed at the end with its pages dropped.
class PagelessTest : public ShellTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<TMainForm> form;
};

// The same with a fresh folder of the test's own for the files it opens.
class LoosePagesTest : public PagelessTest {
 protected:
  void SetUp() override;
  // Writes the bytes to the folder's file of that name and opens it; the active page.
  TMyEdit* OpenNew(const std::string& name, const std::string& bytes);

  std::string dir;  // with a trailing backslash
};

// The texts of the messages the scripted desktop showed.
std::vector<std::string> ShownTexts();

// The user's copy of the validator, run in place of the installed one.
std::string UserValidator();
// Makes the script the user's validator, executable or only readable.
void ReplaceValidator(const std::string& script, bool executable);

}  // namespace shelltest
