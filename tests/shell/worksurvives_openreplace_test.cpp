// A project-wide replace over a project page however it was opened (the Open dialog, the command
// line, a page open before its project): the open page is the file's one page. A No to saving
// first replaces in the page's text and leaves its file; a Yes saves the typing and the page
// shows the file the replace wrote. Nothing is written under the open editor, and its next save
// asks nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "authoring/find/findform.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

const std::string kPageBytes = "<p>old word</p>\r\n";

class WorkSurvivesOpenPageReplace : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    const std::string dir = testenv::FreshDir("worksurvives-openreplace");
    projectFile = dir + "site.bpj";
    TProject project("Site", "Ann", projectFile, "http://example.org/", true);
    project.SetRootDir(dir);
    TProjectRoot& web = *project.AddRoot(NewSiteRoot("WWW", 0, "www"), true);
    page = AddSiteFile(project, web, "", "", "page.html", 0, kPageBytes);
    ASSERT_TRUE(project.SaveProjectFile(""));
  }
  void TearDown() override {
    if (form) DropPages(*form);
    form.reset();
    ShellTest::TearDown();
  }

  // The find dialog's replace over the whole project; answers its two questions.
  void ReplaceInProject(int saveFirst) {
    testenv::Desktop().Clear();
    testenv::Desktop().answers = {desktop::mrOk, saveFirst};
    TFindForm& dialog = FindForm();
    dialog.FormShow();
    dialog.Pages->setCurrentIndex(1);
    dialog.AllProjChk->setChecked(true);
    dialog.FindTextBox->setCurrentText("old");
    dialog.ReplaceTextBox->setCurrentText("NEW");
    dialog.ReplaceBtnClick();
  }

  std::string projectFile, page;
  std::unique_ptr<TMainForm> form;
};

TEST_F(WorkSurvivesOpenPageReplace, TheReplaceWorksOnThePageWhateverRoadOpenedIt) {
  struct Road {
    const char* name;
    std::function<void()> open;
  };
  const Road roads[] = {
      {"Open dialog",
       [this] {
         form = Start({projectFile});
         form->OpenDocument(page);
       }},
      {"command line, page before its project",
       [this] {
         form = Start({page, projectFile});
       }},
  };
  for (const Road& road : roads) {
    for (const int saveFirst : {desktop::mrNo, desktop::mrYes}) {
      SCOPED_TRACE(testing::Message()
                   << road.name << (saveFirst == desktop::mrYes ? ", saved first" : ", not saved"));
      ASSERT_TRUE(WriteFileBytes(page, kPageBytes));
      road.open();
      ASSERT_NE(Program().CurrentProject, nullptr);
      const int index = form->FindPageByFileName(page);
      ASSERT_GE(index, 0);
      TMyEdit* editor = form->PageEditor(index);
      form->Pages().SetActivePage(editor);
      editor->SetCaretXY({1, 1});
      QTest::keyClicks(editor, "old ");
      ASSERT_EQ(editor->GetText(), "old " + kPageBytes);

      ReplaceInProject(saveFirst);
      const std::string replaced = "NEW <p>NEW word</p>\r\n";
      EXPECT_EQ(editor->GetText(), replaced);
      EXPECT_EQ(testenv::Slurp(page), saveFirst == desktop::mrYes ? replaced : kPageBytes);
      EXPECT_EQ(editor->Modified(), saveFirst == desktop::mrNo);
      EXPECT_TRUE(testenv::Desktop().answers.empty()) << "the save-first question was not asked";

      // The next save writes the page as shown, asking nothing.
      testenv::Desktop().Clear();
      editor->SetCaretXY({1, 1});
      QTest::keyClicks(editor, "!");
      ASSERT_TRUE(form->SaveEditor(editor, false));
      EXPECT_EQ(testenv::Slurp(page), "!" + replaced);
      for (const auto& shown : testenv::Desktop().shown) ADD_FAILURE() << shown.text;
      DropPages(*form);
      form.reset();
    }
  }
}

}  // namespace
}  // namespace shelltest
