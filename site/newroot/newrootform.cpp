/*
 * Builds and runs a two-page dialog in which a null FRoot means creating a root and any other
 * value means editing that one. The constructor fills the widgets from the project, and showEvent
 * then replaces many of those values from the edited root or the project's decoration.
 * NextBtnClick checks the first page, and on the second it calls Finish, which goes to CreateRoot
 * or UpdateRoot. Both end up in StoreDecoration, which may also write a style sheet or bring files
 * into the project. FTP settings are edited in the dialog's own copy and reach the root only
 * there.
 */
#include "site/newroot/newrootform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/filefilter.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/mainwindow.h"
#include "project/model/projecthelpers.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "project/text/textroutines.h"
#include "shellapi/shellservices.h"
#include "site/common/languagebox.h"
#include "site/common/projectfiles.h"
#include "site/decor/decorpage.h"
#include "site/decor/projectpicker.h"
#include "site/ftpsetup/ftpsetupform.h"
#include "site/newproject/wizardparts.h"

namespace {

QWidget* Row(std::initializer_list<QWidget*> widgets) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* w : widgets) layout->addWidget(w);
  return row;
}

QPushButton* Browse(const char* name) {
  auto* button = NewNamed<QPushButton>(name, "...");
  button->setFixedWidth(28);
  return button;
}

void ShowError(const std::string& text) {
  desktop::MessageDlg(text, desktop::Icon::Error, desktop::mbOK);
}

}  // namespace

// Each pass tests the current name again and replaces it only while it is taken, so a free name
// survives the remaining passes. With 3 roots and both Root_3 and Root_2 taken, k = 1 gives
// Root_2, k = 2 gives Root_1, and a free Root_1 is then kept.
std::string ProposeRootName(const TProject& project) {
  const int n = project.NumRoots();
  std::string name = "Root_" + std::to_string(n);
  for (int k = 1; k <= 8; ++k)
    if (!project.IsRootAliasFree(name)) name = "Root_" + std::to_string(n - k);
  // Reached with a taken name only when the downward search found nothing; it then goes on from n
  // + 1. The result may still be taken, so NextBtnClick checks the alias again.
  for (int k = 1; k <= 9; ++k)
    if (!project.IsRootAliasFree(name)) name = "Root_" + std::to_string(n + k);
  return name;
}

// The current project is dereferenced here, so one must be open. Buttons and Charset are built by
// their member initializers before this body runs, which lets the page builders use them.
TNewRootForm::TNewRootForm(TProjectRoot* root, QWidget* parent)
    : QDialog(parent), FProject(*Program().CurrentProject), FRoot(root) {
  setObjectName("NewRootForm");
  setWindowTitle("Root Properties");
  auto* layout = new QVBoxLayout(this);
  Notebook = NewNamed<QStackedWidget>("Notebook");
  // The order fixes the page numbers: 0 is the first page and 1 the decoration page, as
  // NextBtnClick expects. Both builders must run before the filling below, because they create the
  // widgets it writes to.
  Notebook->addWidget(BuildFirstPage());
  Notebook->addWidget(BuildDecorPage());
  layout->addWidget(Notebook);
  layout->addLayout(Buttons.Row);
  connect(Buttons.NextBtn, &QPushButton::clicked, this, &TNewRootForm::NextBtnClick);
  connect(Buttons.BackBtn, &QPushButton::clicked, this, &TNewRootForm::BackBtnClick);
  connect(Buttons.HelpBtn, &QPushButton::clicked, this, [] { desktop::Get().ShowHelp(660); });

  // Filled from the project.
  const std::string name = ProposeRootName(FProject);
  // Alias and folder start with the same proposal; for an existing root ShowRoot replaces both.
  SetText(AliasEd, name);
  SetText(DirEd, name);
  SetText(URLEd, FProject.ProjUrl);
  URLEd->setEnabled(!FProject.ProjUrlOne);
  SetText(LocalURLEd, FProject.ProjLocalURL);
  const TDecoration& d = FProject.Decoration;
  KeywordsChk->setChecked(!d.Keywords.empty());
  SetText(KeywordsEd, d.Keywords);
  DescrChk->setChecked(!d.Description.empty());
  SetText(DescrEd, d.Description);
  HeadChk->setChecked(!d.HeadIns.empty());
  BodyChk->setChecked(!d.BodyIns.empty());
  ShowCharset(d);
  for (const auto& item : FProject.GetRootList(true))
    SourceBox->addItem(wintext::ToQt(item.Text), QVariant::fromValue<void*>(item.Object));
  // Added last and with a null pointer: showEvent selects it as count() - 1, and SourceBoxChange
  // reads null as the project's own decoration.
  SourceBox->addItem("Project default", QVariant::fromValue<void*>(nullptr));
  Decor->PictureFilter = FileTypeFilter(11) + AllFilesFilter();
  Decor->StyleFilter = FileTypeFilter(1) + AllFilesFilter();
  // The activated signal comes only from a choice by the user, so the setCurrentIndex call in
  // showEvent does not load anything; showEvent calls LoadDecoration itself.
  connect(SourceBox, &QComboBox::activated, this, &TNewRootForm::SourceBoxChange);
}

QWidget* TNewRootForm::BuildFirstPage() {
  auto* page = NewNamed<QWidget>("First");
  auto* form = new QFormLayout(page);
  AliasEd = NewNamed<QLineEdit>("AliasEd", "Root");
  TypeBox = NewNamed<QComboBox>("TypeBox");
  // The item order must match kRootTypes, since the index is the only link between them: "FTP" at
  // index 1 is stored as type 2, "CGI" at index 2 as type 1.
  for (const char* type : kRootTypeNames) TypeBox->addItem(type);
  TypeBox->setCurrentIndex(0);
  URLEd = NewNamed<QLineEdit>("URLEd");
  LocalURLEd = NewNamed<QLineEdit>("LocalURLEd");
  UploadChk = NewNamed<QCheckBox>("UploadChk", "Upload this root to the &web");
  FtpBtn = NewNamed<QPushButton>("FtpBtn", "FTP settings...");
  // The toggled signal is not sent for the initial unticked state, so the button has to start
  // disabled by hand.
  FtpBtn->setEnabled(false);
  DirEd = NewNamed<QLineEdit>("DirEd", "Root");
  form->addRow(NewCaption("AliasLbl", "Root al&ias:", AliasEd), Row({AliasEd, TypeBox}));
  form->addRow(NewCaption("URLLbl", "Root &URL:", URLEd), URLEd);
  form->addRow(NewCaption("LocalURLLbl", "Root local U&RL:", LocalURLEd), LocalURLEd);
  form->addRow(Row({UploadChk, FtpBtn}));
  form->addRow(NewCaption("DirLbl", "Base direc&tory:", DirEd), DirEd);
  HeadChk = NewNamed<QCheckBox>("HeadChk", "Insert into H&EAD of document:");
  HeadEd = NewNamed<QLineEdit>("HeadEd");
  BodyChk = NewNamed<QCheckBox>("BodyChk", "Insert into BOD&Y of document:");
  BodyEd = NewNamed<QLineEdit>("BodyEd");
  QPushButton* headBtn = Browse("HeadBtn");
  QPushButton* bodyBtn = Browse("BodyBtn");
  form->addRow(HeadChk, Row({HeadEd, headBtn}));
  form->addRow(BodyChk, Row({BodyEd, bodyBtn}));
  form->addRow(NewCaption("LangLbl", "&Language of this root is:", Charset.LangBox),
               Charset.LangBox);
  form->addRow(NewCaption("CharsetLbl", "&Charset:", Charset.CharsetBox), Charset.CharsetBox);
  form->addRow(Charset.ConvertChk);
  form->addRow(Row({Charset.AddCharsetChk, Charset.OnCreateRadio, Charset.OnFtpRadio}));
  KeywordsChk = NewNamed<QCheckBox>("KeywordsChk", "Insert &keywords:");
  KeywordsEd = NewNamed<QLineEdit>("KeywordsEd");
  DescrChk = NewNamed<QCheckBox>("DescrChk", "Insert &description:");
  DescrEd = NewNamed<QLineEdit>("DescrEd");
  form->addRow(KeywordsChk, KeywordsEd);
  form->addRow(DescrChk, DescrEd);
  connect(UploadChk, &QCheckBox::toggled, FtpBtn, &QPushButton::setEnabled);
  // Edits the dialog's copy; the root's own settings stay unchanged until CreateRoot or UpdateRoot
  // assigns it.
  connect(FtpBtn, &QPushButton::clicked, this, [this] { EditFtpSettings(FFtpInfo); });
  connect(headBtn, &QPushButton::clicked, this, [this] { BrowseInsert(HeadEd); });
  connect(bodyBtn, &QPushButton::clicked, this, [this] { BrowseInsert(BodyEd); });
  return page;
}

QWidget* TNewRootForm::BuildDecorPage() {
  auto* page = NewNamed<QWidget>("Decor");
  auto* layout = new QVBoxLayout(page);
  SourceBox = NewNamed<QComboBox>("SourceBox");
  NoChangeChk = NewNamed<QCheckBox>("NoChangeChk", "And do not change here");
  auto* source = new QHBoxLayout;
  source->addWidget(NewNamed<QLabel>("SourceLbl", "Get values from:"));
  source->addWidget(SourceBox, 1);
  source->addWidget(NoChangeChk);
  layout->addLayout(source);
  Decor = new TDecorPage(TStyleVariant::Root);
  layout->addWidget(Decor);
  // Connected before the dialog is shown, so ticking the box from showEvent locks the page just as
  // a click does.
  connect(NoChangeChk, &QCheckBox::toggled, Decor, &TDecorPage::SetLocked);
  return page;
}

// Values without a match leave the boxes alone: the language changes only for code page 1251, or 8
// when editing, and the charset only when its name is in the list.
void TNewRootForm::ShowCharset(const TDecoration& d) {
  if (d.CodePage == 1251 || (FRoot && d.CodePage == 8)) SelectLanguage(Charset.LangBox, "Russian");
  const int charset = Charset.CharsetBox->findText(wintext::ToQt(d.CodePageName));
  if (charset >= 0) Charset.CharsetBox->setCurrentIndex(charset);
  // AddCharset 0 clears the box but still ticks the creation button, 1 ticks the box and the
  // creation button, and 2 the box and the FTP button.
  Charset.AddCharsetChk->setChecked(d.AddCharset > 0);
  (d.AddCharset == 2 ? Charset.OnFtpRadio : Charset.OnCreateRadio)->setChecked(true);
  Charset.ConvertChk->setChecked(d.ConvertOnFtp);
}

// Without a template root the result is the project folder itself.
std::string TNewRootForm::TemplateFolder() const {
  const TProjectRoot* templ = FProject.GetRoot(FProject.TemplateRootId);
  return AppendBackslash(FProject.RootDir + (templ ? templ->RootAlias : std::string()));
}

// Fills the dialog on showing, so values set here win over those from the constructor. The
// decoration page is rendered last, once its values are in place.
void TNewRootForm::showEvent(QShowEvent* event) {
  if (Program().LanguageIni) ApplyLanguageFile({this}, Program().LanguageIni);
  if (FRoot) {
    ShowRoot();
  } else {
    SourceBox->setCurrentIndex(SourceBox->count() - 1);
    LoadDecoration(FProject.Decoration);
    // A new root starts with the project's decoration, locked until the user unticks this box.
    NoChangeChk->setChecked(true);
    FFtpInfo.Assign(FProject.FTP);
  }
  Decor->Render();
  QDialog::showEvent(event);
}

void TNewRootForm::ShowRoot() {
  const TProjectRoot& root = *FRoot;
  LoadDecoration(root.Decoration);
  // An existing root's own decoration must stay editable, so the lock is released and its box
  // disabled.
  NoChangeChk->setChecked(false);
  NoChangeChk->setEnabled(false);
  FFtpInfo.Assign(root.FTP);
  SetText(DirEd, root.RootDir);
  // The folder of an existing root cannot be changed here; UpdateRoot does not store it, and
  // NextBtnClick skips its check.
  DirEd->setEnabled(false);
  SetText(AliasEd, root.RootAlias);
  // Looks the type up backwards: root type 1 is found at i = 2, which selects "CGI".
  for (int i = 0; i < 4; ++i)
    if (kRootTypes[i] == root.RootType) TypeBox->setCurrentIndex(i);
  // Type 4 has no item in the list. Index -1 marks that, and UpdateRoot then leaves the type as it
  // is.
  if (root.RootType == 4) TypeBox->setCurrentIndex(-1);
  SetText(URLEd, root.RootURL);
  SetText(LocalURLEd, root.RootLocalURL);
  const TDecoration& d = root.Decoration;
  SetText(KeywordsEd, d.Keywords);
  SetText(DescrEd, d.Description);
  KeywordsChk->setChecked(!d.Keywords.empty());
  DescrChk->setChecked(!d.Description.empty());
  HeadChk->setChecked(!d.HeadIns.empty());
  BodyChk->setChecked(!d.BodyIns.empty());
  ShowCharset(d);
  UploadChk->setChecked(root.Uploaded);
  UploadChk->setEnabled(root.RootType != 4);
}

// Fills the insert files and the decoration page only. Keywords, description and charset are not
// touched, so choosing another source keeps what was typed there.
void TNewRootForm::LoadDecoration(const TDecoration& d) {
  const std::string templates = TemplateFolder();
  Decor->StyleDir = Decor->PictureDir = FProject.RootDir;
  for (auto [box, edit, name] :
       {std::tuple{HeadChk, HeadEd, &d.HeadIns}, std::tuple{BodyChk, BodyEd, &d.BodyIns}}) {
    // The decoration holds a bare file name, which is shown with the template folder in front;
    // StoreDecoration cuts the folder off again.
    SetPathText(edit, name->empty() ? std::string() : templates + *name);
    box->setChecked(!edit->text().isEmpty());
  }
  TDecorValues v = DecorValuesOf(d);
  // The tick already on the page is kept, because SetValues would otherwise replace it with the
  // value derived from the decoration.
  v.ApplyCss = Decor->ApplyCSSChk->isChecked();
  // The style file is shown only for a unit index, 0 or higher, or for -2, which StoreStyleSheet
  // sets for a sheet belonging to another root. With -1, for example, the name is dropped.
  if (!(d.CSSFileID >= 0 || d.CSSFileID == -2)) v.StyleFile.clear();
  v.ReadOnly = true;
  // Type 1 is the unit type StoreStyleSheet gives to new style sheets.
  UnitTypeExtension(1, Decor->StyleDefaultExt);
  Decor->SetValues(v);
}

void TNewRootForm::SourceBoxChange() {
  const auto* root = static_cast<const TProjectRoot*>(SourceBox->currentData().value<void*>());
  LoadDecoration(root ? root->Decoration : FProject.Decoration);
}

void TNewRootForm::BrowseInsert(QLineEdit* edit) {
  desktop::FileDialog dialog;
  dialog.InitialDir = files::ProgramDir() + "template4\\";
  dialog.Filter = AllFilesFilter();
  const auto chosen = desktop::Get().OpenFiles(dialog, false);
  if (!chosen.empty()) SetPathText(edit, chosen.front());
}

int TNewRootForm::PageIndex() const { return Notebook->currentIndex(); }

// The same button moves on from the first page and finishes on the second. Alias and folder are
// checked on leaving the first page; the second has no fields for them, so Finish does not check
// again.
void TNewRootForm::NextBtnClick() {
  if (PageIndex() == 1) {
    Finish();
    return;
  }
  // FRoot is passed along, null for a new root, so the check knows which root is being edited.
  if (!FProject.IsRootAliasFree(Text(AliasEd), FRoot)) {
    ShowError(kAliasTakenText);
    return;
  }
  // The root's folder must lie inside the project folder.
  if (!FRoot && !IsValidFolderName(Text(DirEd))) {
    ShowError("Имя директории неверно"_w);
    return;
  }
  Notebook->setCurrentIndex(1);
  Buttons.NextBtn->setText(wintext::ToQt(kFinishCaption));
  Buttons.BackBtn->setEnabled(true);
}

// Also called by CreateRoot, to bring the folder field back into view when the folder cannot be
// made.
void TNewRootForm::BackBtnClick() {
  Notebook->setCurrentIndex(0);
  Buttons.BackBtn->setEnabled(false);
  Buttons.NextBtn->setText(wintext::ToQt(kNextCaption));
}

std::string TNewRootForm::BuildDecorationStyle() const {
  // The leading :: selects the free function; without it the name would find this member, which
  // takes no arguments. FFinalOutput is true only while Finish is storing.
  return ::BuildDecorationStyle(Decor->Values(), TStyleVariant::Root, FFinalOutput);
}

// The flag is raised around the storing so that a style sheet written by StoreStyleSheet is built
// as final output. The dialog closes only on success; otherwise it stays open with its fields.
void TNewRootForm::Finish() {
  FFinalOutput = true;
  const bool done = FRoot ? UpdateRoot() : CreateRoot();
  FFinalOutput = false;
  if (done) accept();
}

bool TNewRootForm::CreateRoot() {
  const std::string alias = Text(AliasEd);
  const std::string folder = AppendBackslash(FProject.RootDir) + Text(DirEd);
  // The folder is made before anything is added, so a failure here leaves the project as it was.
  if (!ForceDirectories(folder)) {
    ShowError("Невозможно создать директорию "_w + files::ShownPathText(folder));
    BackBtnClick();
    DirEd->setFocus();
    return false;
  }
  try {
    auto root = std::make_unique<TProjectRoot>();
    root->RootAlias = alias;
    // A combo box without a selection reports -1, which is raised to 0 and so gives the first
    // type.
    root->RootType = kRootTypes[std::max(TypeBox->currentIndex(), 0)];
    // Counted before the new root is added: with 3 roots it gets ID 2.
    root->RootID = FProject.NumRoots() - 1;
    root->Uploaded = UploadChk->isChecked();
    root->RootURL = Text(URLEd);
    root->RootLocalURL = Text(LocalURLEd);
    root->FullPath = root->RootURL != FProject.ProjUrl;
    root->RootDir = Text(DirEd);
    root->FTP.Assign(FFtpInfo);
    // The project takes ownership, and FRoot now points at the root it holds. This must come
    // before StoreDecoration, whose style sheet step compares the project's lookup result with
    // this root's ID.
    FRoot = FProject.AddRoot(std::move(root), false);
    if (IMainWindow* window = Program().MainWindow) window->ProjTree().AddRootNode(alias, FRoot, 2);
    StoreDecoration(*FRoot);
    FProject.Modified = true;
  } catch (const std::exception&) {
    // FRoot is still null if the failure came before AddRoot returned. It is reset so that another
    // Finish creates a root again instead of updating a removed one.
    if (FRoot) FProject.RemoveRoot(FRoot);
    FRoot = nullptr;
    ShowError("Внутренняя ошибка при попытке создания корня "_w + "\"" + alias + "\"");
    return false;
  }
  return true;
}

bool TNewRootForm::UpdateRoot() {
  TProjectRoot& root = *FRoot;
  // Asked only when the flag goes from off to on, and before any field is written, so Cancel
  // leaves the root unchanged. "No" sets the flag on the root but leaves its units alone.
  if (!root.Uploaded && UploadChk->isChecked()) {
    const int answer = desktop::MessageDlg(
        "Изменить \"Загружаемый\" атрибут для всех файлов корня?"_w, desktop::Icon::Question,
        desktop::mbYes | desktop::mbNo | desktop::mbCancel);
    if (answer == desktop::mrCancel) return false;
    if (answer == desktop::mrYes)
      for (auto& unit : root.Units) unit->Upload = true;
  }
  root.Uploaded = UploadChk->isChecked();
  root.RootAlias = Text(AliasEd);
  if (TypeBox->currentIndex() >= 0) root.RootType = kRootTypes[TypeBox->currentIndex()];
  root.RootURL = Text(URLEd);
  root.RootLocalURL = Text(LocalURLEd);
  root.FullPath = root.RootURL != FProject.ProjUrl;
  StoreDecoration(root);
  root.FTP.Assign(FFtpInfo);
  FProject.Modified = true;
  // The tree shows the alias, so a renamed root needs its node updated; without a shell or a node
  // this is skipped.
  if (Shell())
    if (QTreeWidgetItem* node = Shell()->FindRootNode(root.RootID))
      node->setText(0, wintext::ToQt(root.RootAlias));
  return true;
}

void TNewRootForm::StoreDecoration(TProjectRoot& root) {
  TDecoration& d = root.Decoration;
  const TDecorValues v = Decor->Values();
  d.UseCSS = v.UseCss;
  d.StyleFile = v.StyleFile;
  if (!v.StyleFile.empty() && v.ApplyCss) StoreStyleSheet(root);
  // The values are read a second time because StoreStyleSheet may have put a new name into the
  // style file field, which the copy in v does not have.
  StoreDecorValues(Decor->Values(), d);
  d.DefFontSzType = v.SizeUnit;
  // An unticked box inserts nothing.
  d.Keywords = KeywordsChk->isChecked() ? Text(KeywordsEd) : "";
  d.Description = DescrChk->isChecked() ? Text(DescrEd) : "";
  d.HeadIns = HeadChk->isChecked() ? ExtractFileName(PathText(HeadEd)) : "";
  d.BodyIns = BodyChk->isChecked() ? ExtractFileName(PathText(BodyEd)) : "";
  Charset.StoreInto(d);
  // This may replace the picture path with a link, so BGImage has to be read from the field
  // afterwards.
  PlaceBackgroundPicture(root);
  d.BGImage = Text(Decor->PictureEd);
}

// Settles where the sheet belongs, in this order: a unit of this root, a unit of another root, a
// file on disk that the project does not hold, and last a new file to be generated.
void TNewRootForm::StoreStyleSheet(TProjectRoot& root) {
  TDecoration& d = root.Decoration;
  const std::string text = Text(Decor->CSSFileEd);
  // Text with a backslash is used as a path as it stands; "main.css" becomes the root's full
  // folder followed by main.css.
  const std::string path =
      text.find('\\') != std::string::npos ? text : AppendBackslash(root.FullFolder) + text;
  const int holder = FProject.FindRootOfUnitPath(path);
  if (holder == root.RootID) {
    d.CSSFileID = root.IndexOfUnitPath(path);
  } else if (holder >= 0) {
    // An index would only have meaning within this root, so a sheet from another root is marked
    // with -2 and kept by its full path.
    d.CSSFileID = -2;
    d.StyleFile = path;
  } else if (FileExists(path)) {
    // When no unit comes back, the field and CSSFileID stay as they were. Otherwise the field is
    // rewritten with the unit's folder, subfolder and name.
    if (TUnit* unit = PickIntoProject(FProject, root, path, 1)) {
      SetText(Decor->CSSFileEd,
              AppendSlash(unit->Folder) + AppendSlash(unit->SubFolder) + unit->Name);
      d.StyleFile = Text(Decor->CSSFileEd);
      d.CSSFileID = unit->Index;
    }
  } else if (Decor->UseCSSChk->isChecked()) {
    // The file is written before it is registered, so a failed write adds no unit to the project.
    if (!WriteFileBytes(path, BuildDecorationStyle() + "\n")) {
      ShowError("Невозможно записать файл "_w + files::ShownPathText(path));
      return;
    }
    TNewFile file;
    file.Name = ExtractFileName(path);
    file.FullPath = path;
    file.TypeId = 1;
    d.CSSFileID = AddProjectFile(root, file).Index;
  }
}

void TNewRootForm::PlaceBackgroundPicture(TProjectRoot& root) {
  const std::string picture = Text(Decor->PictureEd);
  // Text without a backslash is taken as a link already and kept. Nothing is placed either while
  // the style sheet is both applied and marked read-only.
  if (picture.empty() || picture.find('\\') == std::string::npos ||
      (Decor->ApplyCSSChk->isChecked() && Decor->ReadOnlyChk->isChecked()))
    return;
  TUnit page;  // a page at the root's top level
  page.RootIndex = root.RootID;
  const std::string link = PlacePicture(FProject, root, &page, picture);
  if (!link.empty()) SetText(Decor->PictureEd, link);
}

int RunNewRootForm(TProjectRoot* root) {
  // Must come before the form is built, since its constructor dereferences the project.
  if (!Program().CurrentProject) return desktop::mrCancel;
  TNewRootForm form(root);
  return desktop::Get().RunModal(form);
}
