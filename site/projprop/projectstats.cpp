/*
 * Builds two groups of labels, one for a whole project and one for a chosen root, and fills them
 * from the project model. The constructor only creates and connects the widgets; Fill then shows
 * the project's data and loads the root box. File sizes are left out of Fill and summed on demand:
 * a root's when the user picks it, the project's when the button is pressed. Both handlers work on
 * pointers that Fill stored.
 */
#include "site/projprop/projectstats.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "controls/dialoghelpers.h"
#include "platform/files/sizeinunits.h"
#include "platform/shown/filesize.h"
#include "platform/shown/shownformats.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"

namespace {

double SumSizes(const TProjectRoot& root) {
  double size = 0;
  for (const auto& unit : root.Units) size += FileSizeInUnits(unit->FullPath, 0);
  return size;
}

// The wait cursor while files are summed.
struct TWaitCursor {
  // Override cursors form a stack, so each set needs one restore; doing it in the destructor keeps
  // them paired even when summing throws.
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The summed size of the files of one root, as the size text ("" below 1024 bytes).
std::string RootSizeText(const TProjectRoot& root) {
  TWaitCursor wait;
  return FormatSizeText(true, SumSizes(root));
}

// Adds the roots' sizes as numbers and formats once at the end: two roots of 600 bytes give 1200,
// which has a size text, while each alone would give "".
std::string ProjectSizeText(const TProject& project) {
  TWaitCursor wait;
  double size = 0;
  for (const auto& root : project.Roots) size += SumSizes(*root);
  return FormatSizeText(true, size);
}

}  // namespace

TProjectStats::TProjectStats(QWidget* parent, bool typeNames, const char* uploadCaption)
    : FTypeNames(typeNames) {
  auto* general = new QGroupBox("Project general information ", parent);
  general->setObjectName("GeneralGrp");
  auto* form = new QFormLayout(general);
  auto label = [](const char* name) { return NewNamed<QLabel>(name); };
  AliasDL = label("AliasDL");
  CreateDL = label("CreateDL");
  EditDL = label("EditDL");
  VersionDL = label("VersionDL");
  FilesDL = label("FilesDL");
  SizeDL = label("SizeDL");
  CalcBtn = NewNamed<QPushButton>("CalcBtn", "Calculate size");
  form->addRow(NewNamed<QLabel>("ProjAliasLbl", "Project alias:"), AliasDL);
  form->addRow(NewNamed<QLabel>("CreateLbl", "Date of creation:"), CreateDL);
  form->addRow(NewNamed<QLabel>("EditLbl", "Last edition date:"), EditDL);
  form->addRow(NewNamed<QLabel>("VersionLbl", "Version number:"), VersionDL);
  form->addRow(NewNamed<QLabel>("FilesLbl", "Files total:"), FilesDL);
  form->addRow(NewNamed<QLabel>("SizeLbl", "Total size:"), SizeDL);
  form->addRow(CalcBtn);
  auto* roots = new QGroupBox("Roots information ", parent);
  roots->setObjectName("RootsGrp");
  auto* rootForm = new QFormLayout(roots);
  RootsDL = label("RootsDL");
  RootBox = NewNamed<QComboBox>("RootBox");
  RootFilesDL = label("RootFilesDL");
  RootSizeDL = label("RootSizeDL");
  RootTypeDL = label("RootTypeDL");
  RootUploadDL = NewNamed<QLabel>("RootUploadDL", wintext::ToQt("Нет"_w));
  rootForm->addRow(NewNamed<QLabel>("RootsLbl", "Number of roots"), RootsDL);
  rootForm->addRow(NewNamed<QLabel>("RootLbl", "Root:"), RootBox);
  rootForm->addRow(NewNamed<QLabel>("RootFilesLbl", "Files in root:"), RootFilesDL);
  rootForm->addRow(NewNamed<QLabel>("RootSizeLbl", "Files size:"), RootSizeDL);
  rootForm->addRow(NewNamed<QLabel>("RootTypeLbl", "Root type:"), RootTypeDL);
  rootForm->addRow(NewNamed<QLabel>("RootUploadLbl", uploadCaption), RootUploadDL);
  General = general;
  Roots = roots;
  // The activated signal comes only from a user's choice, so the changes Fill makes to the box do
  // not start summing files.
  QObject::connect(RootBox, &QComboBox::activated, RootBox, [this] { RootBoxChange(); });
  QObject::connect(CalcBtn, &QPushButton::clicked, CalcBtn, [this] { CalcBtnClick(); });
}

void TProjectStats::Fill(const TProject& project) {
  // The pointer is kept for CalcBtnClick and the box keeps pointers to the roots, so the project
  // must outlive their use.
  FProject = &project;
  SetText(AliasDL, project.Alias);
  SetText(CreateDL, ShownDateTime(project.DateOfBegin));
  SetText(EditDL, ShownDateTime(project.DateOfFinish));
  SetText(VersionDL, std::to_string(project.ProjectVersion));
  SetText(RootsDL, std::to_string(project.NumRoots()));
  SetText(FilesDL, std::to_string(CountProjectUnits(project, -2)));
  RootBox->clear();
  for (const auto& item : project.GetRootList(true))
    RootBox->addItem(wintext::ToQt(item.Text), QVariant::fromValue<void*>(item.Object));
  // Qt makes the first item added to an empty box current; -1 undoes that, so no root looks chosen
  // before RootBoxChange has filled its labels.
  RootBox->setCurrentIndex(-1);
}

void TProjectStats::RootBoxChange() {
  // Without a current item the data is an invalid variant, which yields a null pointer.
  const auto* root = static_cast<const TProjectRoot*>(RootBox->currentData().value<void*>());
  if (!root) return;
  SetText(RootFilesDL, std::to_string(root->NumUnits()));
  // The number is the text unless FTypeNames asks for a name, which GetTypeName puts into the same
  // string.
  std::string type = std::to_string(root->RootType);
  if (FTypeNames) root->GetTypeName(type);
  SetText(RootTypeDL, type);
  RootUploadDL->setText(wintext::ToQt(root->Uploaded ? "Да"_w : "Нет"_w));
  SetText(RootSizeDL, RootSizeText(*root));
}

void TProjectStats::CalcBtnClick() {
  if (FProject) SetText(SizeDL, ProjectSizeText(*FProject));
}
