// Shows one of the project dialogs on a sample project until it is closed: the mirror dialog,
// file properties, project properties (a second argument "1": its statistics tab), maintenance
// and the statistics window.
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <memory>
#include <string>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "site/doctor/doctorform.h"
#include "site/fileprop/filepropform.h"
#include "site/mirror/mirrorform.h"
#include "site/projprop/projpropform.h"
#include "site/projprop/statform.h"
#include "tests/site/showcase/showcase_setup.h"

namespace {

// Roots "MainRoot" with a page on disk, the template root "Шаблон" and a mirror of MainRoot,
// in a fresh folder below the system's temporary folder.
std::unique_ptr<TProject> SampleProject() {
  const std::string folder = files::FromNative(QDir::tempPath().toStdString() + "/showcase-site/");
  auto project = std::make_unique<TProject>("Site", "", folder + "site.bpj",
                                            "http://site.example/", true);
  project->SetRootDir(folder);
  for (const std::string& alias : {std::string("MainRoot"), "Шаблон"_w}) {
    auto root = std::make_unique<TProjectRoot>();
    root->RootAlias = alias;
    root->RootDir = alias;
    root->RootType = alias == "MainRoot" ? 0 : 4;
    root->Uploaded = alias == "MainRoot";
    project->AddRoot(std::move(root), true);
  }
  project->TemplateRootId = 1;
  TProjectRoot& main = *project->Roots[0];
  ForceDirectories(main.FullFolder);
  auto unit = std::make_unique<TUnit>();
  unit->Name = "index.html";
  unit->RootIndex = 0;
  unit->FullPath = IncludeTrailingBackslash(main.FullFolder) + unit->Name;
  unit->Upload = true;
  WriteFileBytes(unit->FullPath, std::string(3000, 'x'));
  project->AddUnit(std::move(unit), main);
  auto mirror = std::make_unique<TProjectRoot>();
  mirror->RootAlias = "Зеркало для MainRoot"_w;
  mirror->IsMirror = true;
  mirror->MirroredRootId = 0;
  mirror->RootURL = "http://mirror.example/";
  project->AddRoot(std::move(mirror), true);
  return project;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const ShowcaseSetup setup(argc, argv, "mirror");
  const std::string& kind = setup.kind;
  const int page = setup.page;
  const std::unique_ptr<TProject> project = SampleProject();
  Program().CurrentProject = project.get();
  std::unique_ptr<QDialog> dialog;
  if (kind == "mirror") {
    dialog = std::make_unique<TMirrorForm>(page == 1 ? project->Roots[2].get() : nullptr);
  } else if (kind == "fileprop") {
    dialog = std::make_unique<TFilePropForm>(*project->Roots[0]->Units[0]);
  } else if (kind == "projprop") {
    auto form = std::make_unique<TProjPropForm>();
    form->Stats.Fill(*project);
    form->Pages->setCurrentIndex(page);
    dialog = std::move(form);
  } else if (kind == "doctor") {
    dialog = std::make_unique<TDoctorForm>();
  } else {
    auto form = std::make_unique<TStatForm>();
    form->Stats.Fill(*project);
    dialog = std::move(form);
  }
  dialog->move(10, 10);
  dialog->show();
  return app.exec();
}
