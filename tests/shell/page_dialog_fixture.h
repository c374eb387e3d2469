#pragma once
// Authoring dialogs driven on a real page of the real main window: the page, the user's syntax
// options, a launcher run with a scripted dialog, and the Undo check.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "shellapi/myedit.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {

class PageDialogTest : public ShellTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // In place of SetUp: the window on a fresh fixture site's project, its pages closed.
  void SetUpOnSite(const std::string& name);

  // The page file opened with the text, the columns first..last (1-based, line 1) selected.
  TMyEdit* Page(const std::string& text, int first, int last);
  void Syntax(bool lower, bool xhtml);
  // Runs the launcher with the driver; the dialog's result.
  int Run(const char* launcher, std::function<void(QDialog&)> drive, const std::string& text = "");
  void ExpectUndoneTo(TMyEdit* page, const std::string& text);
  // tidy's exit status for the text as the body of a minimal page (below 2: no errors).
  int TidyStatus(const std::string& body);

  std::unique_ptr<TMainForm> form;
  std::string dir, outside;
  FixtureSite site;  // after SetUpOnSite
};

}  // namespace shelltest
