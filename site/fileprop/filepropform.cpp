/*
 * Shows one project file's properties and writes the user's changes back to its unit. The
 * constructor builds the widgets and ends with ShowUnit, which fills them from the unit and the
 * disk; the Fill methods rebuild the lists that depend on the chosen root, folder or type. OK and
 * Copy both check the root and the typed name, set FCopyMode and go through ApplyAndMove, which
 * stores the properties only for OK. Fixing the dates and creating folders take effect at once, so
 * a later Cancel does not take them back.
 */
#include "site/fileprop/filepropform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/shown/shownformats.h"
#include "platform/text/wintext.h"
#include "project/model/neversent.h"
#include "project/model/projecthelpers.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/tags/languagefile.h"
#include "project/text/textroutines.h"
#include "shellapi/myedit.h"
#include "shellapi/pickers.h"
#include "shellapi/shellservices.h"
#include "site/common/dialogparts.h"
#include "site/common/projectfiles.h"
#include "site/common/projectplace.h"
#include "site/fileprop/filesize.h"
#include "site/fileprop/unitmove.h"

namespace {

constexpr const char* kChmodItems[] = {"(default)", "111", "222", "333", "444",
                                       "555",       "666", "777", "755"};
// A fraction of a day, 8.64 seconds. Differences up to this size count as equal times.
constexpr double kDateTolerance = 0.0001;

// A unit without rights of its own keeps an empty string, shown as "(default)". This turns the
// shown text back, so that an untouched box compares equal to the unit in ApplyProperties.
// ShowUnit and the item list must use the same wording.
std::string ChmodText(const QComboBox& box) {
  const std::string text = Text(&box);
  return text == "(default)" ? std::string() : text;
}

}  // namespace

TFilePropForm::TFilePropForm(TUnit& unit, QWidget* parent) : QDialog(parent), FUnit(&unit) {
  setObjectName("FilePropForm");
  setWindowTitle("File Properties");
  auto* layout = new QVBoxLayout(this);
  HeadLbl = NewHeaderLabel(this);
  layout->addWidget(HeadLbl);
  auto* form = new QFormLayout;
  TypeBox = NewNamed<QComboBox>("TypeBox");
  // The items follow the order of Kinds, because ShowUnit uses the unit's TypeId as an index into
  // this box and ApplyProperties takes the index back as the type. Sorting or filtering them would
  // assign wrong types.
  if (const TAppOnwer* owner = Program().AppOnwer)
    for (const TFileKind& kind : owner->FilesOpt.Kinds) TypeBox->addItem(wintext::ToQt(kind.Name));
  RootBox = NewNamed<QComboBox>("RootBox");
  DirBox = NewNamed<QComboBox>("DirBox");
  SubDirBox = NewNamed<QComboBox>("SubDirBox");
  NewDirBtn = NewNamed<QPushButton>("NewDirBtn", "New folder...");
  NewSubDirBtn = NewNamed<QPushButton>("NewSubDirBtn", "New subfolder...");
  NameEd = NewNamed<QLineEdit>("NameEd", "untitled");
  ExtBox = NewNamed<QComboBox>("ExtBox");
  ExtBox->setEditable(true);
  UploadChk = NewNamed<QCheckBox>("UploadChk", "Allow to &upload this file");
  ChmodBox = NewNamed<QComboBox>("ChmodBox");
  ChmodBox->setEditable(true);
  for (const char* item : kChmodItems) ChmodBox->addItem(item);
  PathLbl = NewNamed<QLabel>("PathLbl");
  CreatedLbl = NewNamed<QLabel>("CreatedLbl");
  ModifiedLbl = NewNamed<QLabel>("ModifiedLbl");
  SentLbl = NewNamed<QLabel>("SentLbl");
  FileModifiedLbl = NewNamed<QLabel>("FileModifiedLbl");
  SizeLbl = NewNamed<QLabel>("SizeLbl");
  FullSizeLbl = NewNamed<QLabel>("FullSizeLbl");
  Load33Lbl = NewNamed<QLabel>("Load33Lbl");
  Load56Lbl = NewNamed<QLabel>("Load56Lbl");
  CalcBtn = NewNamed<QPushButton>("CalcBtn", "Calculate");
  FixDatesBtn = NewNamed<QPushButton>("FixDatesBtn", "Fix dates");
  form->addRow(NewCaption("TypeCap", "File &type:", TypeBox), TypeBox);
  form->addRow(NewCaption("RootCap", "&Root:", RootBox), RootBox);
  form->addRow(NewCaption("DirCap", "&Folder:", DirBox), DirBox);
  form->addRow(NewCaption("SubDirCap", "&Subfolder:", SubDirBox), SubDirBox);
  auto* folderButtons = new QHBoxLayout;
  folderButtons->addWidget(NewDirBtn);
  folderButtons->addWidget(NewSubDirBtn);
  form->addRow(folderButtons);
  form->addRow(NewCaption("NameCap", "&Name:", NameEd), NameEd);
  form->addRow(NewCaption("ExtCap", "&Extension:", ExtBox), ExtBox);
  form->addRow(UploadChk);
  form->addRow(NewCaption("ChmodCap", "CH&MOD:", ChmodBox), ChmodBox);
  form->addRow(NewNamed<QLabel>("PathCap", "Path:"), PathLbl);
  form->addRow(NewNamed<QLabel>("CreatedCap", "Created:"), CreatedLbl);
  form->addRow(NewNamed<QLabel>("ModifiedCap", "Modified:"), ModifiedLbl);
  form->addRow(NewNamed<QLabel>("SentCap", "Sent:"), SentLbl);
  form->addRow(NewNamed<QLabel>("FileModifiedCap", "Modified on disk:"), FileModifiedLbl);
  form->addRow(NewNamed<QLabel>("SizeCap", "File size:"), SizeLbl);
  form->addRow(NewNamed<QLabel>("FullSizeCap", "Full size:"), FullSizeLbl);
  form->addRow(CalcBtn);
  form->addRow(NewNamed<QLabel>("Load33Cap", "Load at 33k:"), Load33Lbl);
  form->addRow(NewNamed<QLabel>("Load56Cap", "Load at 56k:"), Load56Lbl);
  form->addRow(FixDatesBtn);
  layout->addLayout(form);
  const TDialogButtons buttons = AddDialogButtons(this, layout);
  auto* copyBtn = NewNamed<QPushButton>("CopyBtn", "&Copy file");
  buttons.Ok->parentWidget()->layout()->addWidget(copyBtn);
  connect(buttons.Ok, &QPushButton::clicked, this, &TFilePropForm::OkBtnClick);
  connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(buttons.Help, &QPushButton::clicked, this, [] { desktop::Get().ShowHelp(760); });
  connect(copyBtn, &QPushButton::clicked, this, &TFilePropForm::CopyBtnClick);
  connect(CalcBtn, &QPushButton::clicked, this, &TFilePropForm::CalcBtnClick);
  connect(FixDatesBtn, &QPushButton::clicked, this, &TFilePropForm::FixDatesBtnClick);
  connect(NewDirBtn, &QPushButton::clicked, this, &TFilePropForm::NewFolderBtnClick);
  connect(NewSubDirBtn, &QPushButton::clicked, this, &TFilePropForm::NewSubFolderBtnClick);
  // Qt emits activated only for a choice made by the user, not for an index set in code. That is
  // why ShowUnit and the folder buttons call the Fill methods themselves.
  connect(RootBox, &QComboBox::activated, this, [this] {
    FillFolders();
    // FillFolders leaves no folder chosen, so the subfolders listed for the former one no longer
    // belong to anything.
    SubDirBox->clear();
  });
  connect(DirBox, &QComboBox::activated, this, &TFilePropForm::FillSubFolders);
  connect(TypeBox, &QComboBox::activated, this, [this] {
    CalcBtn->setVisible(TypeBox->currentIndex() == 0);
    FillExtensions();
  });
  // Must come last, since it writes to the widgets created above.
  ShowUnit();
}

void TFilePropForm::showEvent(QShowEvent* event) {
  ApplyLanguageFile({this}, Program().LanguageIni);
  QDialog::showEvent(event);
}

void TFilePropForm::ShowUnit() {
  const TUnit& unit = *FUnit;
  // A negative size is shown as 0.
  const long long size = std::max(0LL, FileSizeOf(unit.FullPath));
  SizeLbl->setText(wintext::ToQt(SizeText(size)));
  ShowSizes(double(size));
  TypeBox->setCurrentIndex(unit.UnitType.TypeId);
  // The order matters from here on: FillFolders reads the root selected in this box, and
  // FillSubFolders reads both the root and the folder.
  FillRootBox(*RootBox);
  if (const TProjectRoot* root = Program().CurrentProject->GetRoot(unit.RootIndex))
    SelectRootByAlias(*RootBox, root->RootAlias);
  FillFolders();
  // The box is not editable, so Qt selects the folder only if it is in the list. For a file
  // directly in the root nothing matches, and the box stays without a choice.
  DirBox->setCurrentText(wintext::ToQt(unit.Folder));
  PathLbl->setText(files::ShownPath(ExtractFilePath(unit.FullPath)));
  CreatedLbl->setText(wintext::ToQt(ShownDateTime(unit.DateCreated)));
  ModifiedLbl->setText(wintext::ToQt(ShownDateTime(unit.DateModified)));
  SentLbl->setText(NeverSent(unit) ? QString() : wintext::ToQt(ShownDateTime(unit.DateUploaded)));
  if (!unit.Folder.empty()) {
    FillSubFolders();
    SubDirBox->setCurrentText(wintext::ToQt(unit.SubFolder));
  }
  const std::string ext = ExtractFileExt(unit.Name);
  // The extension includes its dot: for "index.html" it is ".html", 5 of 10 characters, so the
  // name field gets "index" and the extension box "html".
  NameEd->setText(wintext::ToQt(unit.Name.substr(0, unit.Name.size() - ext.size())));
  // Refilling the list also replaces the text of the editable box, so the file's own extension has
  // to be set afterwards. It may be one that the list does not have.
  FillExtensions();
  ExtBox->setCurrentText(wintext::ToQt(ext.empty() ? ext : ext.substr(1)));
  const TProjectRoot* root = SelectedRoot(*RootBox);
  UploadChk->setChecked(unit.Upload);
  // The upload flag can be changed only in a root that is itself uploaded. The box still shows the
  // unit's stored value when disabled.
  UploadChk->setEnabled(root && root->Uploaded);
  ChmodBox->setCurrentText(unit.Chmod.empty() ? "(default)" : wintext::ToQt(unit.Chmod));
  CalcBtn->setVisible(unit.UnitType.TypeId == 0);
  FCopyMode = true;
  HeadLbl->setText(wintext::ToQt(unit.Name));
}

// The size given here affects only the full size and the two load times. ShowUnit passes the size
// of the file alone, CalcBtnClick the result of PageWeight. The disk time is read anew on each
// call, so the button for fixing dates follows the present state of the file.
void TFilePropForm::ShowSizes(double size) {
  FullSizeLbl->setText(wintext::ToQt(SizeText(size)));
  TDateTime fileTime = 0;
  const bool exists = FileAgeOf(FUnit->FullPath, fileTime);
  FileModifiedLbl->setText(exists ? wintext::ToQt(ShownDateTime(fileTime)) : QString());
  // A missing file has no time to compare or store.
  FixDatesBtn->setVisible(exists && std::fabs(fileTime - FUnit->DateModified) > kDateTolerance);
  Load33Lbl->setText(wintext::ToQt(TransferTimeText(300, 3000, size) + " при 28 Кбит/с"_w));
  Load56Lbl->setText(wintext::ToQt(TransferTimeText(300, 5000, size) + " при 56 Кбит/с"_w));
}

void TFilePropForm::FillExtensions() {
  ExtBox->clear();
  const TAppOnwer* owner = Program().AppOnwer;
  const int type = TypeBox->currentIndex();
  // The index is -1 when no type is selected; the list then stays empty instead of reading outside
  // Kinds.
  if (!owner || type < 0 || type >= owner->FilesOpt.Count()) return;
  for (const TFileExtOpt& ext : owner->FilesOpt.Kinds[type].Exts)
    ExtBox->addItem(wintext::ToQt(ext.Ext));
}

void TFilePropForm::FillFolders() {
  const TProjectRoot* root = SelectedRoot(*RootBox);
  DirBox->clear();
  if (!root) return;
  for (const std::string& name : root->GetDirNames()) DirBox->addItem(wintext::ToQt(name));
  // Qt selects the first item added to an empty box. Clearing the choice keeps a file from moving
  // into the first folder of the list merely because the list was filled.
  DirBox->setCurrentIndex(-1);
}

void TFilePropForm::FillSubFolders() {
  const TProjectRoot* root = SelectedRoot(*RootBox);
  SubDirBox->clear();
  if (!root) return;
  if (const auto* subDirs = root->GetSubDirs(Text(DirBox)))
    for (const std::string& name : *subDirs) SubDirBox->addItem(wintext::ToQt(name));
  // As with the folders, undoes Qt's automatic choice of the first item.
  SubDirBox->setCurrentIndex(-1);
}

void TFilePropForm::CalcBtnClick() { ShowSizes(PageWeight(*FUnit)); }

// The later of the two times wins. With 10:00 in the project and 9:00 on disk, the file is set to
// 10:00; with 11:00 on disk, the project takes 11:00. The file's time is read again here, as it
// may have changed since the dialog was filled, and nothing happens if it cannot be had.
void TFilePropForm::FixDatesBtnClick() {
  TDateTime fileTime = 0;
  if (!FileAgeOf(FUnit->FullPath, fileTime)) return;
  if (FUnit->DateModified > fileTime) {
    SetFileAge(FUnit->FullPath, FUnit->DateModified);
    // Its open page holds what the file holds: the new time is no change of another program.
    if (TMyEdit* page = Shell() ? Shell()->EditorOfUnit(*FUnit) : nullptr)
      page->Document().TakeFileTime();
  } else
    FUnit->DateModified = fileTime;
  FixDatesBtn->hide();
  const QString date = wintext::ToQt(ShownDateTime(FUnit->DateModified));
  ModifiedLbl->setText(date);
  FileModifiedLbl->setText(date);
  Program().CurrentProject->Modified = true;
}

void TFilePropForm::NewFolderBtnClick() {
  TProjectRoot* root = SelectedRoot(*RootBox);
  // The picker itself may not be set, so it is tested before being called.
  if (!root || !NewFolderPicker()) return;
  const TNewFolderPick pick = NewFolderPicker()(root, nullptr);
  if (pick.Result != desktop::mrOk) return;
  // The list must be read again before the new folder can be selected, since this box accepts only
  // names it contains.
  FillFolders();
  DirBox->setCurrentText(wintext::ToQt(pick.Folder));
  FillSubFolders();
}

void TFilePropForm::NewSubFolderBtnClick() {
  TProjectRoot* root = SelectedRoot(*RootBox);
  if (!root || !NewFolderPicker()) return;
  // Passing the folder now chosen is what sets this call apart from NewFolderBtnClick, which
  // passes none. The result names both levels, so both lists are refilled, the folder first.
  const TNewFolderPick pick = NewFolderPicker()(root, root->FindDir(Text(DirBox)));
  if (pick.Result != desktop::mrOk) return;
  FillFolders();
  DirBox->setCurrentText(wintext::ToQt(pick.Folder));
  FillSubFolders();
  SubDirBox->setCurrentText(wintext::ToQt(pick.SubFolder));
}

// Writes the type, upload flag and access rights to the unit, leaving its name and place to
// ApplyAndMove. A type of -1 means no selection and changes nothing.
void TFilePropForm::ApplyProperties() {
  TUnit& unit = *FUnit;
  TProject& project = *Program().CurrentProject;
  const int type = TypeBox->currentIndex();
  if (type >= 0 && type != unit.UnitType.TypeId) {
    MarkReplaced(unit, type);
    project.Modified = true;
  }
  const std::string chmod = ChmodText(*ChmodBox);
  const bool upload = UploadChk->isChecked();
  // Leaving here keeps the modification date when neither value changed, so pressing OK on an
  // untouched dialog does not make the file look newer.
  if (upload == unit.Upload && chmod == unit.Chmod) return;
  unit.Upload = upload;
  unit.Chmod = chmod;
  unit.DateModified = Now();
  project.Modified = true;
}

// Callers must have made sure that a root is selected, because place.Root is used without a test.
// True means that the file is where the fields say, including the case where it already was.
bool TFilePropForm::ApplyAndMove() {
  TUnitPlace place;
  place.Root = SelectedRoot(*RootBox);
  place.Folder = Text(DirBox);
  place.SubFolder = Text(SubDirBox);
  place.Name = AddDefaultExt(wintext::FromQt(NameEd->text()), Text(ExtBox));
  if (!FCopyMode) {
    // Has to come before the move, which can leave FUnit pointing to another unit or to none. A
    // copy skips this step, so the edited properties are not written to the original.
    ApplyProperties();
    // When root, folder, subfolder and name are all unchanged there is nothing to move. Copying
    // has no such shortcut.
    if (place.Root->RootID == FUnit->RootIndex && place.Folder == FUnit->Folder &&
        place.SubFolder == FUnit->SubFolder && place.Name == FUnit->Name)
      return true;
  }
  const bool moved = MoveUnitTo(FUnit, place, FCopyMode);
  if (!moved) NameEd->setFocus();
  return moved;
}

// Checks the name joined from the same two fields in the same way as ApplyAndMove does, so the
// name accepted here is the one used there.
bool TFilePropForm::NameIsPlain() {
  if (AcceptTypedName(AddDefaultExt(wintext::FromQt(NameEd->text()), Text(ExtBox)))) return true;
  NameEd->setFocus();
  return false;
}

void TFilePropForm::OkBtnClick() {
  if (!SelectedRoot(*RootBox) || !NameIsPlain()) return;
  FCopyMode = false;
  ApplyAndMove();
  accept();
}

void TFilePropForm::CopyBtnClick() {
  if (!SelectedRoot(*RootBox) || !NameIsPlain()) return;
  FCopyMode = true;
  // After a failed copy the dialog stays open with the name field focused, ready for another name
  // or place.
  if (ApplyAndMove()) accept();
}

int RunFilePropForm(TUnit& unit) {
  // Tested before the form exists, because its constructor already reads the current project
  // through ShowUnit.
  if (!Program().CurrentProject) return desktop::mrCancel;
  TFilePropForm form(unit);
  return desktop::Get().RunModal(form);
}
