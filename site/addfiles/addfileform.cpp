/*
 * Lets the user pick files from a folder on disk and puts them into the project. The folder and
 * the filter row decide what the list shows, and a click on a file fills the name, extension, size
 * and type boxes. OK runs NextBtnClick, which hands each file to AddFileToProject; that goes to
 * ReplaceFile when the project already has the path and to AddNewFile otherwise. FListFolder holds
 * the listed folder with its closing backslash, so full paths are made by plain joining. The
 * wanted place must be set after construction and before the dialog is shown, because showEvent
 * fills the place boxes from it.
 */
#include "site/addfiles/addfileform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/dialoghelpers.h"
#include "controls/filelist.h"
#include "controls/placerows.h"
#include "controls/shelltree.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/launch.h"
#include "platform/files/files.h"
#include "platform/shown/filesize.h"
#include "platform/shown/plural.h"
#include "platform/shown/shownname.h"
#include "platform/text/wintext.h"
#include "project/model/projecthelpers.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/settings/sysuser.h"
#include "project/tags/languagefile.h"
#include "project/text/linebreaks.h"
#include "project/text/textroutines.h"
#include "shellapi/filesource.h"
#include "shellapi/pickers.h"
#include "site/common/projectfiles.h"
#include "site/common/projectplace.h"
#include "site/newfolder/newfolderboxes.h"

namespace {

// Null while the program has no options owner, so callers test the result before using it.
const TFilesOpt* FileTypes() {
  return Program().AppOnwer ? &Program().AppOnwer->FilesOpt : nullptr;
}

// Zero without file types, which sends every filter row down the branch of FilterBoxChange that
// offers no extensions.
int FileTypeCount() { return FileTypes() ? FileTypes()->Count() : 0; }

}  // namespace

TAddFileForm::TAddFileForm(QWidget* parent) : QDialog(parent) {
  setObjectName("AddFileForm");
  setWindowTitle("Add file dialog");
  BuildLayout();
  // The filter rows must exist before ShowFolder below, since reading a folder takes its mask from
  // FilterBox.
  FillFilterBox();
  // Rows are added in the order of Kinds, so a row number in TypeGrp serves directly as the type
  // id stored with a file.
  for (const auto& kind : FileTypes() ? FileTypes()->Kinds : std::vector<TFileKind>{})
    TypeGrp->addItem(wintext::ToQt(kind.Name));
  // The home folder and the first filter row are the starting state; LoadPlacement comes last so
  // that remembered values replace them.
  ShowFolder(files::HomeDir());
  SetFilterIndex(0);
  LoadPlacement();
}

void TAddFileForm::BuildLayout() {
  ShellTreeView1 = Named(new TShellTree, "ShellTreeView1");
  ShellTreeView1->OnChange = [this](TShellNode*) { ShellTreeView1Change(); };
  FileListBox = Named(new QListWidget, "FileListBox");
  FileListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FileListBox->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  FileListBox->setContextMenuPolicy(Qt::CustomContextMenu);
  FilterBox = Named(new QComboBox, "FilterBox");

  auto* left = new QVBoxLayout;
  left->addWidget(ShellTreeView1, 2);
  left->addWidget(FileListBox, 3);
  left->addWidget(FilterBox);

  auto* place =
      Named(new QGroupBox("Please specify the selected files Project location "), "GroupBox1");
  // The grid belongs to the group box given as its parent, so nothing here has to delete it.
  const TPlaceRows placeRows =
      AddPlaceRows(*new QGridLayout(place), "New folder...", "New subfolder...");
  RootBox = placeRows.RootBox;
  DirBox = placeRows.DirBox;
  SubDirBox = placeRows.SubDirBox;
  NewDirBtn = placeRows.NewDirBtn;
  NewSubDirBtn = placeRows.NewSubDirBtn;

  auto* info = Named(new QGroupBox("File information "), "GroupBox2");
  auto* infoGrid = new QGridLayout(info);
  FNEd = Named(new QLineEdit("untitled"), "FNEd");
  FEBox = Named(new QComboBox, "FEBox");
  FEBox->setEditable(true);
  SizeEd = Named(new QLineEdit, "SizeEd");
  SizeEd->setReadOnly(true);
  ViewSrcBtn = Named(new QPushButton("View source..."), "ViewSrcBtn");
  infoGrid->addWidget(NewCaption("NameLbl", "&Name:", FNEd), 0, 0);
  infoGrid->addWidget(FNEd, 0, 1);
  infoGrid->addWidget(NewCaption("ExtLbl", "&Extension:", FEBox), 1, 0);
  infoGrid->addWidget(FEBox, 1, 1);
  infoGrid->addWidget(NewCaption("SizeLbl", "Size:", SizeEd), 2, 0);
  infoGrid->addWidget(SizeEd, 2, 1);
  infoGrid->addWidget(ViewSrcBtn, 2, 2);

  auto* adding = Named(new QGroupBox("On adding to project "), "GroupBox3");
  auto* addingGrid = new QGridLayout(adding);
  TypeGrp = Named(new QComboBox, "TypeGrp");
  OpenChk = Named(new QCheckBox("Open files for editing"), "OpenChk");
  addingGrid->addWidget(NewCaption("TypeLbl", "Set &type:", TypeGrp), 0, 0);
  addingGrid->addWidget(TypeGrp, 0, 1);
  addingGrid->addWidget(OpenChk, 1, 0, 1, 2);

  CopyChk = Named(new QCheckBox("Copy file"), "CopyChk");
  CopyChk->setChecked(true);
  NextBtn = Named(new QPushButton("OK"), "NextBtn");
  NextBtn->setDefault(true);
  auto* cancel = Named(new QPushButton("Cancel"), "CancelBtn");
  auto* help = Named(new QPushButton("&Help"), "HelpBtn");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CopyChk);
  buttons->addStretch();
  buttons->addWidget(NextBtn);
  buttons->addWidget(cancel);
  buttons->addWidget(help);

  auto* right = new QVBoxLayout;
  auto* heading = NewCaption("Label1", "Add files to project");
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  right->addWidget(heading);
  right->addWidget(NewCaption("Label2", "Please specify the selected files properties "));
  right->addWidget(place);
  right->addWidget(info);
  right->addWidget(adding);
  right->addStretch();
  right->addLayout(buttons);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(right, 1);
  resize(760, 480);

  // The activated signal comes only from a choice by the user, not from setCurrentIndex. Code that
  // moves a box must therefore call the handler itself, as SetFilterIndex does, and showEvent can
  // preset the place boxes without the handlers emptying them again.
  connect(FilterBox, &QComboBox::activated, this, &TAddFileForm::FilterBoxChange);
  connect(FileListBox, &QListWidget::itemClicked, this, &TAddFileForm::FileListBoxClick);
  connect(FileListBox, &QListWidget::itemDoubleClicked, this, &TAddFileForm::FileListBoxDblClick);
  connect(FileListBox, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu;
    menu.addAction("Select &All", this, &TAddFileForm::SelectAllClick);
    menu.addAction("Select &Inverse", this, &TAddFileForm::SelectInverseClick);
    // exec returns only when the menu has closed, so the menu can live on the stack.
    menu.exec(FileListBox->mapToGlobal(at));
  });
  connect(RootBox, &QComboBox::activated, this, &TAddFileForm::RootBoxChange);
  connect(DirBox, &QComboBox::activated, this, &TAddFileForm::DirBoxChange);
  connect(ViewSrcBtn, &QPushButton::clicked, this, &TAddFileForm::ViewSrcBtnClick);
  connect(NewDirBtn, &QPushButton::clicked, this, &TAddFileForm::NewDirBtnClick);
  connect(NewSubDirBtn, &QPushButton::clicked, this, &TAddFileForm::NewSubDirBtnClick);
  connect(NextBtn, &QPushButton::clicked, this, &TAddFileForm::NextBtnClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, [] { desktop::Get().ShowHelp(680); });
}

void TAddFileForm::FillFilterBox() {
  AddFilterItems(*FilterBox, AllFileTypesFilter("Показать файлы: "_w, "") +
                                 "Показать все файлы (*.*)|"_w + kAllFilesMask);
}

void TAddFileForm::LoadPlacement() {
  TSysUser* user = Program().SysUser;
  if (!user || !user->MainPlacement.LoadPlacement(*this)) return;
  // Row -1 is accepted too: it is what done saves when no filter row was selected.
  if (user->MainPlacement.ext >= -1) SetFilterIndex(user->MainPlacement.ext);
  // The remembered folder may have been removed since the last run; the list then stays on the
  // folder already shown.
  if (DirectoryExists(user->MainPlacement.Path)) ShowFolder(user->MainPlacement.Path);
}

// accept and reject both end here, so the folder and the filter row are remembered after Cancel as
// well as after OK.
void TAddFileForm::done(int result) {
  if (Program().SysUser)
    Program().SysUser->MainPlacement.SavePlacement(*this, FListFolder, FilterBox->currentIndex());
  QDialog::done(result);
}

// The place boxes are filled here and not in the constructor because RunAddFileForm sets FRoot,
// FDir and FSubDir on the finished object. Each level depends on the one above: without a matching
// root the folder is not preset, and without a folder the subfolder is not.
void TAddFileForm::showEvent(QShowEvent* event) {
  ApplyLanguageFile({this}, Program().LanguageIni);
  FillRootBox(*RootBox);
  if (FRoot && SelectRootByAlias(*RootBox, FRoot->RootAlias)) {
    SetBoxItems(*DirBox, FRoot->GetDirNames());
    DirBox->setCurrentIndex(FDir ? FRoot->IndexOfDir(FDir) : -1);
    if (FDir) {
      SetBoxItems(*SubDirBox, FDir->SubDirs);
      // findText gives -1 for a subfolder that is not in the list, which leaves the box without a
      // selection.
      SubDirBox->setCurrentIndex(SubDirBox->findText(wintext::ToQt(FSubDir)));
    }
  }
  QDialog::showEvent(event);
}

// The subfolder list is emptied because it belonged to a folder of the former root; DirBoxChange
// fills it again once a folder is chosen.
void TAddFileForm::RootBoxChange() {
  const TProjectRoot* root = SelectedRoot(*RootBox);
  SetBoxItems(*DirBox, root ? root->GetDirNames() : std::vector<std::string>{});
  SetBoxItems(*SubDirBox, {});
}

// No root, or a folder name the root doesn't know, gives an empty subfolder list.
void TAddFileForm::DirBoxChange() {
  const TProjectRoot* root = SelectedRoot(*RootBox);
  const TDir* dir = root ? root->FindDir(Text(DirBox)) : nullptr;
  SetBoxItems(*SubDirBox, dir ? dir->SubDirs : std::vector<std::string>{});
}

// The list follows a folder chosen in the tree (ShowFolder moves the tree as well).
void TAddFileForm::ShellTreeView1Change() {
  const std::string folder = ShellTreeView1->GetPath();
  // Both sides are compared with a closing backslash, so "C:\site" equals the stored "C:\site\".
  // The test also ends the loop between tree and list: a change raised by ShowFolder's own SetPath
  // finds its folder already stored.
  if (!folder.empty() && AppendBackslash(folder) != FListFolder) ShowFolder(folder);
}

void TAddFileForm::ShowFolder(const std::string& folder) {
  // This must be set before the tree moves, as ShellTreeView1Change compares against it, and
  // before ReadFileList, which lists this folder.
  FListFolder = AppendBackslash(folder);
  ShellTreeView1->SetPath(folder);
  ReadFileList();
  RemoveDuplicateFiles();
}

void TAddFileForm::ReadFileList() {
  SetListNames(*FileListBox, FolderFileNames(FListFolder, FilterMask(*FilterBox)));
}

// Follows each ReadFileList, since reading fills the list anew.
void TAddFileForm::RemoveDuplicateFiles() {
  RemoveDuplicateEntries(*FileListBox, FilterMask(*FilterBox));
}

void TAddFileForm::SetFilterIndex(int index) {
  FilterBox->setCurrentIndex(index);
  FilterBoxChange();
}

// Lists the folder again under the new mask, then offers the extensions of the chosen type. The
// filter row number is used as the index into Kinds, so the type rows must come first in FilterBox
// and in the same order.
void TAddFileForm::FilterBoxChange() {
  ReadFileList();
  RemoveDuplicateFiles();
  const int index = FilterBox->currentIndex();
  // Taken before clear(), which empties the edit text as well.
  const QString text = FEBox->currentText();
  FEBox->clear();
  // A row past the file types, such as the one for all files, has no extensions to offer, so the
  // text that stood in the box is put back.
  if (index < 0 || index >= FileTypeCount()) {
    FEBox->setEditText(text);
    return;
  }
  for (const auto& ext : FileTypes()->Kinds[index].Exts) FEBox->addItem(wintext::ToQt(ext.Ext));
  // Starts as the former text, so that text remains if GetDefExt leaves the value alone.
  std::string defaultExt = wintext::FromQt(text);
  FileTypes()->GetDefExt(index, defaultExt);
  FEBox->setEditText(wintext::ToQt(defaultExt));
}

// Qt::MatchFixedString ignores case, so "Index.HTM" finds "index.htm". The old selection is
// dropped even when the name is not found.
bool TAddFileForm::SelectFile(const std::string& name) {
  const auto found = FileListBox->findItems(files::ShownName(name), Qt::MatchFixedString);
  FileListBox->clearSelection();
  if (found.isEmpty()) return false;
  FileListBox->setCurrentItem(found.first());
  return true;
}

// Names come in list order, not in the order they were clicked.
std::vector<std::string> TAddFileForm::SelectedNames() const {
  std::vector<std::string> names;
  for (int i = 0; i < FileListBox->count(); ++i)
    if (FileListBox->item(i)->isSelected()) names.push_back(ListName(*FileListBox->item(i)));
  return names;
}

std::string TAddFileForm::PathOf(const std::string& name) const { return FListFolder + name; }

void TAddFileForm::FileListBoxClick() {
  QListWidgetItem* item = FileListBox->currentItem();
  if (!item) return;
  const std::string name = ListName(*item);
  // A negative size, as for a file that can't be read, is shown as 0.
  const long long size = std::max(0LL, FileSizeOf(PathOf(name)));
  SizeEd->setText(wintext::ToQt(BytesText(size)));
  const std::string ext = ExtractFileExt(name);
  // The extension carries its dot: "index.html" gives ".html", shown as "html", and the name box
  // below gets the first 10 - 5 = 5 characters, "index".
  FEBox->setEditText(wintext::ToQt(ext.empty() ? "" : ext.substr(1)));
  const int type = FileTypeOfExtension(name);
  // An extension that belongs to no type falls to the last row of TypeGrp.
  TypeGrp->setCurrentIndex(type >= 0 ? type : TypeGrp->count() - 1);
  FNEd->setText(wintext::ToQt(name.substr(0, name.size() - ext.size())));
  // Types up to kGenericTextType are text and can be opened as pages. For others the tick is
  // removed and the box disabled; going back to a text file enables it but doesn't restore the
  // tick.
  const bool text = TypeGrp->currentIndex() <= kGenericTextType;
  if (!text) OpenChk->setChecked(false);
  OpenChk->setEnabled(text);
}

void TAddFileForm::ViewSrcBtnClick() {
  QListWidgetItem* item = FileListBox->currentItem();
  if (!item) return;
  const std::string path = PathOf(ListName(*item));
  // The list is only as fresh as its last reading, so the file may be gone by now.
  if (!FileExists(path)) return;
  if (TypeGrp->currentIndex() > kGenericTextType)
    ShellOpenFile(path);
  else
    ShowFileSource(path);
}

void TAddFileForm::FileListBoxDblClick() {
  for (const std::string& name : SelectedNames()) {
    if (wintext::SameText(ExtractFileExt(name), ".txt")) ShowFileSource(PathOf(name));
    ShellOpenFile(PathOf(name));
  }
}

void TAddFileForm::SelectAllClick() { FileListBox->selectAll(); }

void TAddFileForm::SelectInverseClick() {
  for (int i = 0; i < FileListBox->count(); ++i)
    FileListBox->item(i)->setSelected(!FileListBox->item(i)->isSelected());
}

void TAddFileForm::NewDirBtnClick() {
  NewFolderForBoxes(this, {RootBox, DirBox, SubDirBox}, false);
}

void TAddFileForm::NewSubDirBtnClick() {
  NewFolderForBoxes(this, {RootBox, DirBox, SubDirBox}, true);
}

// One file takes its name from the boxes and may be converted first; several files keep their own
// names and skip both steps. For one file, a refusal or a cancelled question returns without
// accept(), so the dialog stays open for another try.
void TAddFileForm::NextBtnClick() {
  const std::vector<std::string> names = SelectedNames();
  if (names.empty()) return;
  bool added = false;
  try {
    if (names.size() > 1) {
      // The |= operator evaluates its right side each time, so a file that is refused doesn't keep
      // the following ones from being tried.
      for (const std::string& name : names) added |= AddFileToProject(PathOf(name), name);
    } else {
      std::string path = PathOf(names.front());
      // Must come before the extension is read: a conversion changes both path and FEBox. With
      // "logo.bmp" turned into "logo.png", the name "logo" then gets "png".
      if (!OfferConversion(path)) return;
      const std::string ext = wintext::FromQt(FEBox->currentText());
      std::string fileName = wintext::FromQt(FNEd->text());
      if (!ext.empty()) fileName = AddDefaultExt(fileName, ext);
      // The typed name must not lead out of the chosen place.
      if (!IsValidFolderName(fileName)) {
        desktop::MessageDlg("Имя файла неверно: "_w + fileName + " — "_w +
                                NameFaultIn(PlaceFolder(), fileName) + ".",
                            desktop::Icon::Error, desktop::mbOK);
        return;
      }
      added = AddFileToProject(path, fileName);
      if (!added) return;
    }
  } catch (const EProjectLimit& limit) {
    // The limit ends the loop, but files added before it stay in the project, so control goes on
    // to the Modified mark below.
    desktop::MessageDlg(limit.what(), desktop::Icon::Error, desktop::mbOK);
  }
  if (added && Program().CurrentProject) Program().CurrentProject->Modified = true;
  accept();
}

// False means stop and keep the dialog open; true means go on with path, which is the converted
// file after a conversion and unchanged otherwise. The extension box decides whether the question
// is asked, not the name on disk.
bool TAddFileForm::OfferConversion(std::string& path) {
  if (!ImageOptimizer() || !wintext::SameText(wintext::FromQt(FEBox->currentText()), "bmp"))
    return true;
  const int answer =
      desktop::MessageDlg("Преобразовать рисунок в JPEG или PNG?"_w, desktop::Icon::Question,
                          desktop::mbYes | desktop::mbNo | desktop::mbCancel);
  if (answer == desktop::mrCancel) return false;
  if (answer != desktop::mrYes) return true;
  // The size box already reads the selected file's size in bytes and its size text.
  const std::string converted = ImageOptimizer()({path, wintext::FromQt(SizeEd->text())});
  if (converted.empty()) return false;
  // The optimizer writes its file beside the picture, so the list is read again to show it.
  ReadFileList();
  RemoveDuplicateFiles();
  path = converted;
  FEBox->setEditText(wintext::ToQt(ExtractFileExt(converted).substr(1)));
  return true;
}

// For root "C:\site", folder "img" and subfolder "icons" this gives "C:\site\img\icons\", ready
// for a file name. Without a root it is empty.
std::string TAddFileForm::PlaceFolder() const {
  const TProjectRoot* root = SelectedRoot(*RootBox);
  return root ? AppendBackslash(root->FullFolder) + AppendBackslash(Text(DirBox)) +
                    AppendBackslash(Text(SubDirBox))
              : std::string();
}

bool TAddFileForm::AddFileToProject(const std::string& sourcePath, const std::string& fileName) {
  TProjectRoot* root = SelectedRoot(*RootBox);
  if (!root) return false;
  std::string target = PlaceFolder() + fileName;
  // The project is searched by the path the file would have in the chosen place, even when copying
  // is off.
  int index = root->IndexOfUnitPath(target);
  // Without copying, the project refers to the file where it lies, so the target becomes the
  // source. An entry already found for the chosen place takes precedence over one for the source
  // path.
  if (!CopyChk->isChecked()) {
    target = sourcePath;
    if (index < 0) index = root->IndexOfUnitPath(sourcePath);
  }
  // A line break in the name or the path kept would break the project file's lines.
  if (HasLineBreak(fileName) || HasLineBreak(target)) {
    RefuseLineBreakName(sourcePath);
    return false;
  }
  if (index >= 0) return ReplaceFile(*root->Units[index], sourcePath, target);
  return AddNewFile(*root, sourcePath, target, fileName);
}

bool TAddFileForm::AddNewFile(TProjectRoot& root, const std::string& source,
                              const std::string& target, const std::string& fileName) {
  // Copying comes first, so a failed or refused copy leaves no entry in the project.
  if (!CopyIntoPlace(source, target, true)) return false;
  const bool single = SelectedNames().size() == 1;
  TNewFile file;
  file.Name = fileName;
  file.Folder = Text(DirBox);
  file.SubFolder = Text(SubDirBox);
  file.FullPath = target;
  // The type box describes one clicked file, so it counts only for a single selection; with
  // several, each type is worked out from the file itself.
  file.TypeId = single ? TypeGrp->currentIndex() : FileTypeOfFile(target);
  TUnit& unit = AddProjectFile(root, file);
  unit.Open = OpenChk->isChecked() && TypeGrp->currentIndex() <= kGenericTextType;
  // The page needs the unit's Index and RootIndex, so it can be opened only after AddProjectFile.
  // If that fails the file still stays in the project, just not marked as open.
  if (unit.Open && !Program().MainWindow->OpenFilePage(target, unit.Index, unit.RootIndex)) {
    desktop::MessageDlg(
        "Файл создан но не может быть загружен для редактирования.\nЗакройте сначала один или "
        "несколько файлов."_w,
        desktop::Icon::Error, desktop::mbOK);
    unit.Open = false;
  }
  // With several files this ends up as the path of the last one added.
  FAddedPath = target;
  return true;
}

// Keeps the existing unit instead of adding a second one for the same path. A file open in the
// editor is refused before the overwrite question, and the unit is changed only after the copy has
// succeeded.
bool TAddFileForm::ReplaceFile(TUnit& unit, const std::string& source, const std::string& target) {
  if (IsOpenInEditor(unit)) {
    desktop::MessageDlg("Невозможно загрузить!"_w, desktop::Icon::Error, desktop::mbOK);
    return false;
  }
  if (!ConfirmOverwrite(target)) return false;
  // With copying off no bytes move and the unit keeps the path it had.
  if (CopyChk->isChecked()) {
    if (!CopyIntoPlace(source, target, false)) return false;
    unit.FullPath = target;
  }
  MarkReplaced(unit, TypeGrp->currentIndex());
  FAddedPath = unit.FullPath;
  return true;
}

// The form only borrows root and dir, so both must outlive the modal run. The fields are set
// before RunModal because showEvent reads them; a null root leaves the place without a preset.
int RunAddFileForm(TProjectRoot* root, TDir* dir, const std::string& subDir) {
  TAddFileForm form;
  form.FRoot = root;
  form.FDir = dir;
  form.FSubDir = subDir;
  return desktop::Get().RunModal(form);
}
