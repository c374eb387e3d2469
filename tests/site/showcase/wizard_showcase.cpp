// Shows one page of the new project wizard or of the root dialog until it is closed.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <memory>
#include <string>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "site/decor/decorpage.h"
#include "site/newproject/newprojform.h"
#include "site/newroot/newrootform.h"
#include "tests/site/showcase/showcase_setup.h"

namespace {

// Builds an in-memory project of two roots for the root dialog. The alias decides the root's type:
// "MainRoot" gets 0 and the other root 4. Each root's folder name is its alias.
std::unique_ptr<TProject> SampleProject() {
  auto project = std::make_unique<TProject>("Site", "", "\\tmp\\showcase\\site.bpj",
                                            "http://site.example/", true);
  project->SetRootDir("\\tmp\\showcase");
  for (const std::string& alias : {std::string("MainRoot"), "Шаблон"_w}) {
    auto root = std::make_unique<TProjectRoot>();
    root->RootAlias = alias;
    root->RootDir = alias;
    root->RootType = alias == "MainRoot" ? 0 : 4;
    project->AddRoot(std::move(root), true);
  }
  return project;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const ShowcaseSetup setup(argc, argv, "wizard");
  const std::string& kind = setup.kind;
  const int page = setup.page;
  std::unique_ptr<QDialog> dialog;
  std::unique_ptr<TProject> project;
  // Kind "root" opens the root dialog over the sample project; other kinds, and a start without
  // arguments, fall through to the new project wizard.
  if (kind == "root") {
    project = SampleProject();
    Program().CurrentProject = project.get();
    auto form = std::make_unique<TNewRootForm>(nullptr);
    // This form is shown before its Next button is pressed, while the wizard below is shown after
    // its steps, so nothing is shown again at the end of main.
    form->show();
    if (page == 1) {
      form->NextBtnClick();
      form->NoChangeChk->setChecked(false);
      form->Decor->ReadOnlyChk->setChecked(false);
    }
    dialog = std::move(form);
  } else {
    auto wizard = std::make_unique<TNewProjForm>();
    wizard->DirEd->setText(QString::fromStdString(files::FromNative("/tmp")));
    wizard->FilenameEd->setText("showcase-never-written.bpj");
    // The frames choice has to stand before the first Next, because the steps below are walked
    // with it. Pages 0 to 3 keep the wizard's own default.
    if (page >= 4) wizard->FramesRadio->setChecked(true);
    // The page number is the count of Next presses: 0 stays on the first page, 4 presses four
    // times. The folder and file name are filled in beforehand so that the steps find them.
    for (int i = 0; i < page; ++i) wizard->NextBtnClick();
    if (page == 4) {
      wizard->FrameRadioClick(5);
      wizard->HiddenFrameChk->setChecked(true);
      wizard->FrameTabs->setCurrentIndex(1);
    }
    wizard->show();
    dialog = std::move(wizard);
  }
  dialog->move(10, 10);
  return app.exec();
}
