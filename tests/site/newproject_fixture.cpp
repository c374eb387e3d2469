/*
 * Prepares the global program state for a wizard test and drives the wizard's pages. SetUp points
 * that state at members of the fixture and installs a file wizard double; TearDown resets both, so
 * that nothing global keeps a pointer into a destroyed fixture. A test usually calls Wizard,
 * NextUntilDone and Load in that order.
 */
#include "tests/site/newproject_fixture.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "platform/files/files.h"
#include "project/programstate.h"
#include "project/text/textroutines.h"

void NewProjectTest::SetUp() {
  Program() = TProgramState{};
  Program().MainWindow = &window;
  Program().SysUser = &sysUser;
  window.unitPlace = [](const TUnit& unit) { return std::make_pair(unit.Index, unit.RootIndex); };
  ASSERT_TRUE(owner.FilesOpt.Load(TAppOnwer::FileTypesFile()));
  Program().AppOnwer = &owner;
  user = std::make_unique<TCurrentUser>(testenv::FreshDir("profiles") + "profiles.ini", "ann");
  user->First_Name = "Ann";
  user->Last_Name = "Lee";
  user->URL = "http://ann.example/";
  Program().CurrentUser = user.get();
  HtmlWizardLauncher() = [this](const THtmlWizardRequest& job) {
    fileWizardJobs.push_back(job);
    // With writing switched off the request is still recorded, but neither a file nor a unit is
    // made.
    if (!fileWizardWrites) return 0;
    EXPECT_TRUE(
        WriteFileBytes(job.TargetPath, "<html><title>" + job.Title + "</title></html>\r\n"));
    auto unit = std::make_unique<TUnit>();
    unit->Name = ExtractFileName(job.TargetPath);
    unit->FullPath = job.TargetPath;
    unit->RootIndex = job.Root->RootID;
    // Counted before AddUnit, so the new unit gets the next free index: 1 when the root already
    // holds a style sheet.
    unit->Index = job.Root->NumUnits();
    unit->Open = true;
    Program().CurrentProject->AddUnit(std::move(unit), *job.Root);
    return 1;
  };
}

void NewProjectTest::TearDown() {
  HtmlWizardLauncher() = nullptr;
  Program() = TProgramState{};
}

std::unique_ptr<TNewProjForm> NewProjectTest::Wizard(const std::string& folder) {
  const std::string native = files::ToNative("C:\\" + folder);
  QDir(QString::fromStdString(native)).removeRecursively();
  auto wizard = std::make_unique<TNewProjForm>();
  wizard->DirEd->setText(QString::fromStdString("C:\\" + folder));
  wizard->FilenameEd->setText(QString::fromStdString("C:\\" + folder + "\\project1.bpj"));
  return wizard;
}

int NewProjectTest::NextUntilDone(TNewProjForm& wizard, int presses) {
  for (int i = 0; i < presses; ++i) {
    const int page = wizard.PageIndex();
    wizard.NextBtnClick();
    if (wizard.result() == QDialog::Accepted) return -1;
    // An unchanged page means the wizard refused to go on; another press would only raise the same
    // objection again.
    if (wizard.PageIndex() == page) return page;
  }
  return wizard.PageIndex();
}

std::unique_ptr<TProject> NewProjectTest::Load(const std::string& fileName) {
  auto project = std::make_unique<TProject>("", "", "", "", true);
  // The project is current just while it loads, so a test that saves or publishes it has to set it
  // again.
  Program().CurrentProject = project.get();
  EXPECT_TRUE(project->LoadProjectFile(fileName));
  Program().CurrentProject = nullptr;
  return project;
}
