// "&Project Wizard..." through the real main window: the open project is closed after asking,
// and the project the wizard writes becomes the current one.
#include <QLineEdit>
#include <QTreeWidget>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "shell/projtree.h"
#include "site/launchers.h"
#include "site/newproject/newprojform.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

TEST_F(ShellTest, ProjectWizardReplacesTheOpenProjectWithTheNewOne) {
  const FixtureSite site = MakeFixtureSite("wizard-e2e");
  RegisterSiteLaunchers();
  auto form = StartWithoutPages();
  form->OpenDocument(site.project);
  ASSERT_NE(Program().CurrentProject, nullptr);
  const std::string folder = testenv::FreshDir("wizard-new");
  testenv::Desktop().Clear();
  testenv::Desktop().modalAnswers.push_back([&](QDialog& dialog) {
    auto& wizard = static_cast<TNewProjForm&>(dialog);
    EXPECT_EQ(Program().CurrentProject, nullptr);  // the old project is closed by now
    wizard.DirEd->setText(wintext::ToQt(folder + "site"));
    wizard.FilenameEd->setText("new.bpj");
    wizard.ProjNameEd->setText("Fresh");
    for (int i = 0; i < 4 && wizard.result() != QDialog::Accepted; ++i) wizard.NextBtnClick();
    return wizard.result();
  });
  form->Action("NewProjectFileM")->DirectClick();
  EXPECT_EQ(testenv::Desktop().shown.at(0).text,
            "Невозможно загрузить более одного проекта одновременно."_w + "\n" +
                "Закрыть текущий проект и открыть новый?"_w);

  TProject* project = Program().CurrentProject;
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->Alias, "Fresh");
  EXPECT_EQ(project->FileName, folder + "site\\new.bpj");
  ASSERT_EQ(form->Tree()->topLevelItemCount(), 2);
  EXPECT_EQ(form->Tree()->topLevelItem(0)->text(0), "MainRoot");
  EXPECT_EQ(wintext::FromQt(form->Tree()->topLevelItem(1)->text(0)), "Шаблон"_w);

  // It saves like any project.
  form->Action("SaveProjM")->DirectClick();
  EXPECT_TRUE(project->IsSaved());
  DropPages(*form);
  ASSERT_TRUE(Close(form));
}

}  // namespace
}  // namespace shelltest
