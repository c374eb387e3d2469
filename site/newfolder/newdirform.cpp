/*
 * Adds a folder, a subfolder or both to a root, first on disk and then in the project. The
 * constructor and showEvent fill three linked boxes: the root decides which folders are listed,
 * and the folder decides the subfolders. NextBtnClick calls CreateFolder, which picks
 * CreateSubFolder for a folder the root already has and CreateRootFolder for a new one. FRoot and
 * FDir, set before the form is shown, preset the boxes, and FConfirmed records whether the user
 * agreed to the creation.
 */
#include "site/newfolder/newdirform.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projecthelpers.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "project/text/textroutines.h"
#include "site/common/projectfolders.h"
#include "site/common/projectplace.h"

namespace {

// Asks to create the folder and creates it with its missing parents.
bool ConfirmAndForce(const std::string& path, bool& confirmed) {
  if (desktop::MessageDlg("Создать директорию "_w + files::ShownPathText(path) + "?",
                          desktop::Icon::Question,
                          desktop::mbYes | desktop::mbNo) != desktop::mrYes)
    return false;
  // Set before the attempt, so it stays true when the creation fails.
  confirmed = true;
  return ForceDirectories(path);  // false also for a file in the way
}

void InvalidName() {
  desktop::MessageDlg("Имя директории неверно"_w, desktop::Icon::Error, desktop::mbOK);
}
void FolderExists() {
  desktop::MessageDlg("Каталог с таким именем уже существует!"_w, desktop::Icon::Error,
                      desktop::mbOK);
}

}  // namespace

TNewDirForm::TNewDirForm(QWidget* parent) : QDialog(parent) {
  setObjectName("NewDirForm");
  setWindowTitle("Create new folder");
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel("New Folder");
  heading->setObjectName("Label1");
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  auto* subHeading = new QLabel("Please specify folder Project location ");
  subHeading->setObjectName("Label2");
  layout->addWidget(heading);
  layout->addWidget(subHeading);
  auto* group = new QGroupBox("Folder location in the project ");
  group->setObjectName("GroupBox1");
  auto* form = new QVBoxLayout(group);
  auto addBox = [&](const char* name, const char* label, bool editable) {
    auto* caption = new QLabel(label);
    caption->setObjectName(QString(name) + "Label");
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setEditable(editable);
    caption->setBuddy(box);
    form->addWidget(caption);
    form->addWidget(box);
    return box;
  };
  RootBox = addBox("RootBox", "&Root for new folder (please select):", false);
  DirBox = addBox("DirBox", "&Folder name (please type or select):", true);
  SubDirBox = addBox("SubDirBox", "&Subfolder name (please type):", true);
  layout->addWidget(group);
  auto* buttons = new QDialogButtonBox;
  NextBtn = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  NextBtn->setObjectName("NextBtn");
  NextBtn->setDefault(true);
  QPushButton* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
  cancel->setObjectName("CancelBtn");
  QPushButton* help = buttons->addButton("&Help", QDialogButtonBox::HelpRole);
  help->setObjectName("HelpBtn");
  layout->addWidget(buttons);
  connect(NextBtn, &QPushButton::clicked, this, &TNewDirForm::NextBtnClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, [] { desktop::Get().ShowHelp(650); });
  // The activated signal is sent for the user's choice and not for changes made in code, so
  // showEvent and CreateFolder can set the boxes without having the subfolder text cleared.
  connect(RootBox, &QComboBox::activated, this, &TNewDirForm::RootBoxChange);
  connect(DirBox, &QComboBox::activated, this, &TNewDirForm::DirBoxChange);

  FillRootBox(*RootBox);
  if (RootBox->count() > 0) {
    RootBox->setCurrentIndex(0);
    ListFolders(SelectedRoot(*RootBox));
    const TProjectRoot* first = SelectedRoot(*RootBox);
    if (first && first->NumDirs() > 0) SetBoxItems(*SubDirBox, first->Dirs[0]->SubDirs);
  }
}

void TNewDirForm::showEvent(QShowEvent* event) {
  ApplyLanguageFile({this}, Program().LanguageIni);
  FillRootBox(*RootBox);
  if (FRoot && SelectRootByAlias(*RootBox, FRoot->RootAlias)) ListFolders(FRoot);
  if (FRoot && FDir) {
    DirBox->setCurrentIndex(FRoot->IndexOfDir(FDir));
    DirBox->setEditText(wintext::ToQt(FDir->Name));
    SetBoxItems(*SubDirBox, FDir->SubDirs);
    SubDirBox->setEditText("");
  }
  QDialog::showEvent(event);
}

void TNewDirForm::ListFolders(const TProjectRoot* root) {
  SetBoxItems(*DirBox, root ? root->GetDirNames() : std::vector<std::string>{});
}

void TNewDirForm::ListSubFolders() {
  const TProjectRoot* root = SelectedRoot(*RootBox);
  // Goes by the text, so a typed folder name finds its subfolders as well as a chosen one; a name
  // the root does not have empties the list.
  const TDir* dir = root ? root->FindDir(Text(DirBox)) : nullptr;
  SetBoxItems(*SubDirBox, dir ? dir->SubDirs : std::vector<std::string>{});
}

void TNewDirForm::RootBoxChange() {
  // Names typed so far belong to the root left behind, so they go before the folders of the new
  // root are listed.
  DirBox->setEditText("");
  SubDirBox->setEditText("");
  SetBoxItems(*SubDirBox, {});
  ListFolders(SelectedRoot(*RootBox));
}

void TNewDirForm::DirBoxChange() {
  if (DirBox->currentIndex() < 0 && DirBox->currentText().isEmpty()) return;
  SubDirBox->setEditText("");
  ListSubFolders();
}

void TNewDirForm::NextBtnClick() {
  // These are the positions at the press; when the creation succeeds, CreateFolder replaces them
  // with positions in the refreshed lists.
  FDirIndex = DirBox->currentIndex();
  FSubDirIndex = SubDirBox->currentIndex();
  if (CreateFolder()) {
    accept();
    return;
  }
  // A refused name or a duplicate has had its own message and a No needs none, so this general
  // error is left for a creation that failed after a Yes.
  if (FConfirmed)
    desktop::MessageDlg("Ошибка при создании директории"_w, desktop::Icon::Error, desktop::mbOK);
}

bool TNewDirForm::CreateFolder() {
  // Cleared at the start of a try; otherwise a Yes from an earlier failed one would bring up the
  // creation error after a plain bad name.
  FConfirmed = false;
  TProjectRoot* root = SelectedRoot(*RootBox);
  if (!root || !Program().CurrentProject) return false;
  const std::string folder = Text(DirBox);
  const std::string subFolder = Text(SubDirBox);
  TDir* dir = root->FindDir(folder);
  // In a root that has "img" but no "css", the texts "img" and "icons" add a subfolder, while
  // "css" with an empty subfolder makes a new folder.
  const bool made =
      dir ? CreateSubFolder(*root, *dir, subFolder) : CreateRootFolder(*root, folder, subFolder);
  if (!made) return false;
  // Refilling a list may change its edit text, so both texts were copied above, and the folder is
  // put back before ListSubFolders, which looks it up by that text.
  ListFolders(root);
  DirBox->setEditText(wintext::ToQt(folder));
  ListSubFolders();
  FDirIndex = root->IndexOfDir(root->FindDir(folder));
  DirBox->setCurrentIndex(FDirIndex);
  // Matches the whole text with its letter case, so "Icons" is not taken for "icons"; no match
  // gives -1.
  FSubDirIndex =
      SubDirBox->findText(wintext::ToQt(subFolder), Qt::MatchFixedString | Qt::MatchCaseSensitive);
  return true;
}

bool TNewDirForm::CreateSubFolder(TProjectRoot& root, TDir& dir, const std::string& name) {
  if (!IsValidFolderName(name)) {
    InvalidName();
    return false;
  }
  if (HasNameIgnoringCase(dir.SubDirs, name)) {
    FolderExists();
    return false;
  }
  // The checks above run before the question, and the project is changed after the disk, so a
  // refused or failed creation leaves no entry in the project.
  const std::string path = AppendBackslash(root.FullFolder) + AppendBackslash(dir.Name) + name;
  if (!ConfirmAndForce(path, FConfirmed)) return false;
  AddProjectSubFolder(root, dir, name);
  return true;
}

bool TNewDirForm::CreateRootFolder(TProjectRoot& root, const std::string& name,
                                   const std::string& subName) {
  if (!IsValidFolderName(name) || (!subName.empty() && !IsValidFolderName(subName))) {
    InvalidName();
    return false;
  }
  // Folders of Windows-made projects resolve names ignoring case.
  if (HasNameIgnoringCase(root.GetDirNames(), name)) {
    FolderExists();
    return false;
  }
  std::string path = AppendBackslash(root.FullFolder) + name;
  if (!subName.empty()) path = AppendBackslash(path) + subName;
  // One question covers both levels: the path includes the subfolder when there is one, and the
  // missing folders are created together.
  if (!ConfirmAndForce(path, FConfirmed)) return false;
  // The folder has to be in the project first, since the subfolder is added to the object returned
  // here.
  TDir* dir = AddProjectFolder(root, name);
  if (!subName.empty()) AddProjectSubFolder(root, *dir, subName);
  return true;
}

int RunNewDirForm(TProjectRoot* root, TDir* dir) {
  TNewDirForm form;
  form.FRoot = root;
  form.FDir = dir;
  return desktop::Get().RunModal(form);
}
