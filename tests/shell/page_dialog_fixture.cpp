#include "tests/shell/page_dialog_fixture.h"

#include "authoring/launchers.h"
#include "platform/files.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "shell/api/shellservices.h"
#include "tests/support/test_env.h"

namespace shelltest {

void PageDialogTest::SetUp() {
  ShellTest::SetUp();
  RegisterAuthoringLaunchers();
  form = StartWithoutPages();
  dir = testenv::FreshDir("pages");
  outside = testenv::FreshDir("outside");
}

void PageDialogTest::TearDown() {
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

}  // namespace shelltest
