/*
 * Runs authoring dialogs against a page in a live main window. Set-up starts the window and makes
 * fresh folders, a page file is written there and opened with part of its first line selected, and
 * a launcher is called with the dialog's answer already queued on the test desktop. The queue has
 * to be filled first, because the outcome is read as soon as the launcher returns.
 */
#include "tests/shell/page_dialog_fixture.h"

#include <QProcess>

#include "authoring/launchers.h"
#include "platform/files/files.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "shellapi/shellservices.h"
#include "tests/support/test_env.h"

namespace shelltest {

void PageDialogTest::SetUp() {
  ShellTest::SetUp();
  RegisterAuthoringLaunchers();
  form = StartWithoutPages();
  dir = testenv::FreshDir("pages");
  outside = testenv::FreshDir("outside");
}

void PageDialogTest::SetUpOnSite(const std::string& name) {
  ShellTest::SetUp();
  RegisterAuthoringLaunchers();
  site = MakeFixtureSite(name);
  form = Start({site.project});
  ASSERT_NE(Program().CurrentProject, nullptr);
  DropPages(*form);
  dir = site.dir;
  outside = testenv::FreshDir("outside");
}

void PageDialogTest::TearDown() {
  // Pages go first, while the window and the program state set up by the base class still exist.
  DropPages(*form);
  form.reset();
  ShellTest::TearDown();
}

TMyEdit* PageDialogTest::Page(const std::string& text, int first, int last) {
  const std::string path = dir + "page.html";
  EXPECT_TRUE(WriteFileBytes(path, text));
  form->OpenDocument(path);
  TMyEdit* page = form->ActiveEditor();
  EXPECT_NE(page, nullptr);
  page->SetCaretAndSelection({last, 1}, {first, 1}, {last, 1});
  return page;
}

void PageDialogTest::Syntax(bool lower, bool xhtml) {
  Program().CurrentUser->SyntaxOpt.Lowercase = lower;
  Program().CurrentUser->SyntaxOpt.UseXHTML = xhtml;
}

int PageDialogTest::Run(const char* launcher, std::function<void(QDialog&)> drive,
                        const std::string& text) {
  // Stays -1 if the launcher opens no dialog, which differs from a rejected dialog's 0.
  int result = -1;
  testenv::Desktop().modalAnswers.push_back([&result, drive](QDialog& dialog) {
    drive(dialog);
    result = dialog.result();
    return result;
  });
  TLaunchPlace place;
  place.Text = text;
  Launchers()[launcher](place);
  return result;
}

void PageDialogTest::ExpectUndoneTo(TMyEdit* page, const std::string& text) {
  page->Undo();
  EXPECT_EQ(page->GetText(), text);
}

int PageDialogTest::TidyStatus(const std::string& body) {
  const std::string path = dir + "tidy.html";
  EXPECT_TRUE(WriteFileBytes(path,
                             "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"
                             "<html><head><title>t</title></head><body>\n" +
                                 body + "\n</body></html>\n"));
  QProcess tidy;
  tidy.start("tidy", {"-q", "-e", "-raw", QString::fromStdString(files::ToNative(path))});
  // Covers a missing tidy, a run over 20 seconds and a crash; tidy itself exits with 0, 1 or 2, so
  // 99 fails a check for below 2.
  constexpr int kNotRun = 99;
  if (!tidy.waitForFinished(20000)) return kNotRun;
  return tidy.exitStatus() == QProcess::NormalExit ? tidy.exitCode() : kNotRun;
}

}  // namespace shelltest
