/*
 * Builds the wizard's pages in a stacked widget and moves the user through them. The Next button
 * runs the check of the current page and advances only when it passes; the last steps hand over to
 * Finish. Input stays in the controls, so the checks write corrected paths back for later steps to
 * read. FFileNamed records whether the project file still follows the project folder. After the
 * modal run, RunNewProjForm passes the written file to the shell.
 */
#include "site/newproject/newprojform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "controls/browsedir/browsedirectorydlg.h"
#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/filefilter.h"
#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"
#include "project/model/projecthelpers.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/settings/currentuser.h"
#include "project/settings/syntaxopt.h"
#include "project/tags/languagefile.h"
#include "project/text/sampletext.h"
#include "project/text/textroutines.h"
#include "shellapi/samplepreview.h"
#include "shellapi/shellservices.h"
#include "site/common/languagebox.h"
#include "site/common/projectfiles.h"
#include "site/decor/decorpage.h"
#include "site/ftpsetup/ftpsetupform.h"
#include "site/newproject/wizardparts.h"

namespace {

// Indexed by page number, so the order must match the order in which the constructor adds the
// pages.
constexpr int kHelpContexts[] = {520, 530, 570, 620, 630};

QLineEdit* Edit(const char* name, const std::string& text = "") {
  auto* edit = NewNamed<QLineEdit>(name);
  edit->setText(wintext::ToQt(text));
  return edit;
}

// A file edit with its browse button in one row.
QWidget* WithBrowse(QLineEdit* edit, QPushButton** button = nullptr) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  // The button is named after its edit: "DirEd" loses its last two characters and gains "Btn",
  // giving "DirBtn". An edit passed here therefore needs a name ending in "Ed".
  auto* browse =
      NewNamed<QPushButton>((edit->objectName().chopped(2) + "Btn").toLatin1().constData(), "...");
  browse->setFixedWidth(28);
  layout->addWidget(edit);
  layout->addWidget(browse);
  if (button) *button = browse;
  return row;
}

// With no current user the address box simply starts empty.
std::string CurrentUserUrl() {
  const TCurrentUser* user = Program().CurrentUser;
  return user ? user->URL : std::string();
}

// A file chosen in the folder; "" when none was.
std::string ChooseFile(const std::string& folder) {
  desktop::FileDialog dialog;
  dialog.InitialDir = folder;
  dialog.Filter = AllFilesFilter();
  const auto chosen = desktop::Get().OpenFiles(dialog, false);
  return chosen.empty() ? std::string() : chosen.front();
}

}  // namespace

TNewProjForm::TNewProjForm(QWidget* parent) : QDialog(parent) {
  setObjectName("NewProjForm");
  setWindowTitle("New project");
  auto* layout = new QVBoxLayout(this);
  Notebook = NewNamed<QStackedWidget>("Notebook");
  // The order of these calls fixes the page numbers used by NextBtnClick, GoToPage, UpdateTitle
  // and kHelpContexts. A page inserted in the middle means changing them together.
  Notebook->addWidget(BuildFirstPage());
  Notebook->addWidget(BuildDecorPage());
  Notebook->addWidget(BuildDescriptionPage());
  Notebook->addWidget(BuildToDoPage());
  Notebook->addWidget(BuildFramesPage());
  Notebook->addWidget(BuildRootsPage());
  layout->addWidget(Notebook);
  PreviewBtn = NewNamed<QPushButton>("PreviewBtn", "Preview...");
  Buttons.Row->insertWidget(0, PreviewBtn);
  layout->addLayout(Buttons.Row);
  connect(Buttons.NextBtn, &QPushButton::clicked, this, &TNewProjForm::NextBtnClick);
  connect(Buttons.BackBtn, &QPushButton::clicked, this, &TNewProjForm::BackBtnClick);
  connect(Buttons.HelpBtn, &QPushButton::clicked, this, [this] {
    const int page = PageIndex();
    // The test keeps the index inside the five-entry array; a sixth page would otherwise read past
    // its end.
    desktop::Get().ShowHelp(page < 5 ? kHelpContexts[page] : 25);
  });
  connect(PreviewBtn, &QPushButton::clicked, this, &TNewProjForm::PreviewBtnClick);
  GoToPage(0);
}

// Also runs after an accepted close, where done skips the discard.
TNewProjForm::~TNewProjForm() { DiscardProject(); }

QWidget* TNewProjForm::BuildFirstPage() {
  auto* page = NewNamed<QWidget>("First");
  auto* form = new QFormLayout(page);
  const std::string folder = files::HomeDir() + "MySite";
  DirEd = Edit("DirEd");
  SetPathText(DirEd, folder);
  FilenameEd = Edit("FilenameEd");
  SetPathText(FilenameEd, folder + "\\project1.bpj");
  ProjNameEd = Edit("ProjNameEd");
  WWWEd = Edit("WWWEd", CurrentUserUrl());
  QPushButton* dirBtn = nullptr;
  QPushButton* fileBtn = nullptr;
  form->addRow(NewCaption("DirLbl", "&Path to the root folder of the Project:", DirEd),
               WithBrowse(DirEd, &dirBtn));
  form->addRow(NewCaption("FilenameLbl", "Project &file:", FilenameEd),
               WithBrowse(FilenameEd, &fileBtn));
  form->addRow(NewCaption("ProjNameLbl", "Project &alias:", ProjNameEd), ProjNameEd);
  form->addRow(NewCaption("WWWLbl", "Default &web address:", WWWEd), WWWEd);
  FtpBtn = NewNamed<QPushButton>("FtpBtn", "Settings...");
  form->addRow(NewNamed<QLabel>("FtpLbl", "Default FTP settings:"), FtpBtn);
  ImportChk = NewNamed<QCheckBox>("ImportChk", "&Import existing files and folders");
  form->addRow(ImportChk);
  StorePathChk = NewNamed<QCheckBox>("StorePathChk", "Do not &store full path in project file");
  // The user never sees this box. It only carries a value that CheckFolderAndFile sets from where
  // the project file lies.
  StorePathChk->setChecked(true);
  StorePathChk->setEnabled(false);
  StorePathChk->setVisible(false);
  form->addRow(StorePathChk);
  connect(dirBtn, &QPushButton::clicked, this, &TNewProjForm::DirBtnClick);
  // Qt emits textEdited for the user's typing but not for text set by code. The preset paths, and
  // the path DirEdEdited writes into the file box, therefore don't count as the user naming the
  // file.
  connect(DirEd, &QLineEdit::textEdited, this, &TNewProjForm::DirEdEdited);
  connect(FilenameEd, &QLineEdit::textEdited, this, [this] { FFileNamed = true; });
  connect(fileBtn, &QPushButton::clicked, this, [this] {
    if (const std::string chosen = ChooseFile(PathText(DirEd)); !chosen.empty()) {
      SetPathText(FilenameEd, chosen);
      // A chosen file counts as named by the user, just like a typed one, so later folder changes
      // leave it alone.
      FFileNamed = true;
    }
  });
  connect(FtpBtn, &QPushButton::clicked, this, &TNewProjForm::FtpBtnClick);
  return page;
}

QWidget* TNewProjForm::BuildDecorPage() {
  auto* page = NewNamed<QWidget>("Decor");
  auto* layout = new QVBoxLayout(page);
  Decor = new TDecorPage(TStyleVariant::Wizard);
  Decor->UseCSSChk->setChecked(CurrentSyntaxOpt().MostCSS);
  std::string ext;
  // Takes the first extension of the first "CSS" kind that has one: "css" gives "default.css".
  // Without an owner or such a kind the box stays empty.
  if (const TAppOnwer* owner = Program().AppOnwer)
    for (int i = 0; i < owner->FilesOpt.Count(); ++i)
      if (owner->FilesOpt.Kinds[i].Name == "CSS" && !owner->FilesOpt.Kinds[i].Exts.empty()) {
        ext = owner->FilesOpt.Kinds[i].Exts.front().Ext;
        break;
      }
  Decor->CSSFileEd->setText(ext.empty() ? QString() : wintext::ToQt("default." + ext));
  Decor->PictureFilter =
      "GIF (*.gif)|*.gif|JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|PNG (*.png)|*.png|BMP (*.bmp)|*.bmp|";
  layout->addWidget(Decor);
  return page;
}

QWidget* TNewProjForm::BuildDescriptionPage() {
  auto* page = NewNamed<QWidget>("Description");
  auto* grid = new QGridLayout(page);
  const TSyntaxOpt& options = CurrentSyntaxOpt();
  KeywordsChk = NewNamed<QCheckBox>("KeywordsChk", "Insert &keywords:");
  KeywordsChk->setChecked(options.InsKeyWords);
  KeywordsEd = Edit("KeywordsEd");
  DescrChk = NewNamed<QCheckBox>("DescrChk", "Insert &description:");
  DescrChk->setChecked(options.InsDescript);
  DescrEd = Edit("DescrEd");
  HeadChk =
      NewNamed<QCheckBox>("HeadChk", "Insert into H&EAD of document: (select or create a file):");
  HeadEd = Edit("HeadEd");
  BodyChk =
      NewNamed<QCheckBox>("BodyChk", "Insert into BOD&Y of document: (select or create a file):");
  BodyEd = Edit("BodyEd");
  QPushButton* headBtn = nullptr;
  QPushButton* bodyBtn = nullptr;
  int row = 0;
  grid->addWidget(KeywordsChk, row++, 0);
  grid->addWidget(KeywordsEd, row++, 0, 1, 2);
  grid->addWidget(DescrChk, row++, 0);
  grid->addWidget(DescrEd, row++, 0, 1, 2);
  grid->addWidget(HeadChk, row++, 0, 1, 2);
  grid->addWidget(WithBrowse(HeadEd, &headBtn), row++, 0, 1, 2);
  grid->addWidget(BodyChk, row++, 0, 1, 2);
  grid->addWidget(WithBrowse(BodyEd, &bodyBtn), row++, 0, 1, 2);
  SelectLanguage(Charset.LangBox, options.LangName);
  // findText returns -1 for a name not in the list, which leaves the box with nothing selected.
  Charset.CharsetBox->setCurrentIndex(
      Charset.CharsetBox->findText(wintext::ToQt(options.CharsetName)));
  // The caption uses row without advancing it, and the control beside it advances it, so both land
  // on the same grid row.
  grid->addWidget(NewCaption("LangLbl", "&Language:", Charset.LangBox), row, 0);
  grid->addWidget(Charset.LangBox, row++, 1);
  grid->addWidget(NewCaption("CharsetLbl", "&Charset:", Charset.CharsetBox), row, 0);
  grid->addWidget(Charset.CharsetBox, row++, 1);
  grid->addWidget(Charset.ConvertChk, row++, 0, 1, 2);
  grid->addWidget(Charset.AddCharsetChk, row++, 0, 1, 2);
  auto* choices = new QHBoxLayout;
  choices->addSpacing(20);
  choices->addWidget(Charset.OnCreateRadio);
  choices->addWidget(Charset.OnFtpRadio);
  grid->addLayout(choices, row++, 0, 1, 2);
  // After the last increment, row is the empty row below the controls; stretching it keeps them
  // packed at the top.
  grid->setRowStretch(row, 1);
  const std::string templates = files::ProgramDir() + "template4\\";
  // The folder is captured by value because the click comes long after this function's local
  // string is gone.
  connect(headBtn, &QPushButton::clicked, this,
          [this, templates] { BrowseInto(HeadEd, templates); });
  connect(bodyBtn, &QPushButton::clicked, this,
          [this, templates] { BrowseInto(BodyEd, templates); });
  return page;
}

QWidget* TNewProjForm::BuildToDoPage() {
  auto* page = NewNamed<QWidget>("ToDo");
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(NewNamed<QLabel>("ToDoLbl", "What would you like to do next?"));
  LoadRadio = NewNamed<QRadioButton>("LoadRadio", "Close this wizard and load project");
  FileWizRadio =
      NewNamed<QRadioButton>("FileWizRadio", "Run the HTML file wizard to define index.html file");
  FramesRadio = NewNamed<QRadioButton>("FramesRadio", "Define frames");
  LoadRadio->setChecked(true);
  for (QRadioButton* radio : {LoadRadio, FileWizRadio, FramesRadio}) {
    layout->addWidget(radio);
    // Only the frames choice leads to another page, so a click on a radio button may change the
    // Next button's caption.
    connect(radio, &QRadioButton::clicked, this, &TNewProjForm::UpdateNextCaption);
  }
  layout->addStretch();
  return page;
}

// NextBtnClick never advances to this page, yet it must be built: StyleSheetTarget takes the main
// root's folder name from MainRootEd.
QWidget* TNewProjForm::BuildRootsPage() {
  auto* page = NewNamed<QWidget>("Roots");
  auto* grid = new QGridLayout(page);
  MainRootEd = Edit("MainRootEd", "MainRoot");
  RootTypeBox = NewNamed<QComboBox>("RootTypeBox");
  for (const char* type : kRootTypeNames) RootTypeBox->addItem(type);
  RootTypeBox->setCurrentIndex(0);
  grid->addWidget(NewNamed<QLabel>("MainRootLbl", "Main root name:"), 0, 0);
  grid->addWidget(MainRootEd, 0, 1);
  grid->addWidget(RootTypeBox, 0, 2);
  SingleDomainRadio =
      NewNamed<QRadioButton>("SingleDomainRadio", "This site hosted in a &single domain");
  MultiDomainRadio =
      NewNamed<QRadioButton>("MultiDomainRadio", "This site hosted in &multiple domains");
  grid->addWidget(SingleDomainRadio, 1, 0, 1, 3);
  grid->addWidget(MultiDomainRadio, 2, 0, 1, 3);
  const char* captions[] = {
      "&Cgi-bin directory, named:", "&FTP server, root named:", "&Images, root named:"};
  const char* names[] = {"CgiRoot", "FtpRoot", "ImgRoot"};
  for (int i = 0; i < 3; ++i) {
    // Object names come from one stem: "CgiRoot" gives "CgiRootChk", "CgiRootEd" and
    // "CgiRootHostEd". The stem is also the initial root name.
    ExtraRootChks[i] = NewNamed<QCheckBox>((std::string(names[i]) + "Chk").c_str(), captions[i]);
    ExtraRootNameEds[i] = Edit((std::string(names[i]) + "Ed").c_str(), names[i]);
    ExtraRootHostEds[i] = Edit((std::string(names[i]) + "HostEd").c_str());
    // Everything starts disabled. Choosing a domain radio button enables the check boxes, and
    // ticking one enables its name and host edits.
    for (QWidget* w : std::initializer_list<QWidget*>{ExtraRootChks[i], ExtraRootNameEds[i],
                                                      ExtraRootHostEds[i]})
      w->setEnabled(false);
    grid->addWidget(ExtraRootChks[i], 3 + i, 0);
    grid->addWidget(ExtraRootNameEds[i], 3 + i, 1);
    grid->addWidget(ExtraRootHostEds[i], 3 + i, 2);
    connect(ExtraRootChks[i], &QCheckBox::toggled, this, [this, i](bool on) {
      ExtraRootNameEds[i]->setEnabled(on);
      ExtraRootHostEds[i]->setEnabled(on);
    });
  }
  for (QRadioButton* radio : {SingleDomainRadio, MultiDomainRadio})
    connect(radio, &QRadioButton::clicked, this, [this] {
      for (int i = 0; i < 3; ++i) {
        ExtraRootChks[i]->setEnabled(true);
        // A single domain means the extra roots share the default web address, so it overwrites
        // the host edits; multiple domains leave their text as it is.
        if (SingleDomainRadio->isChecked()) ExtraRootHostEds[i]->setText(WWWEd->text());
      }
    });
  grid->setRowStretch(6, 1);
  return page;
}

void TNewProjForm::showEvent(QShowEvent* event) {
  // Captions are replaced before the base class handles the event; without a language file the
  // built-in texts stay.
  if (Program().LanguageIni) ApplyLanguageFile({this}, Program().LanguageIni);
  Decor->Render();
  QDialog::showEvent(event);
}

// Accepting, rejecting and closing the window reach this method in Qt, so the temporary sample
// page is removed whichever way the wizard ends. Only a result other than Accepted drops the
// project here.
void TNewProjForm::done(int result) {
  if (result != QDialog::Accepted) DiscardProject();
  DeleteFile(SamplePagePath());
  QDialog::done(result);
}

int TNewProjForm::PageIndex() const { return Notebook->currentIndex(); }

// The page must be switched first, because UpdateTitle reads the current index back from the
// notebook. The index isn't checked here; callers keep it in range.
void TNewProjForm::GoToPage(int index) {
  Notebook->setCurrentIndex(index);
  Buttons.BackBtn->setEnabled(index > 0);
  PreviewBtn->setVisible(index == 1);
  UpdateTitle();
}

// Only the first three pages are counted as steps. The notebook holds six pages, so the total is 6
// - 3 = 3 and the first title ends in "1 из 3". A page added to the notebook changes that total.
void TNewProjForm::UpdateTitle() {
  const int page = PageIndex();
  std::string title;
  if (page <= 2)
    title = "Мастер проектов - Этап "_w + std::to_string(page + 1) + " из "_w +
            std::to_string(Notebook->count() - 3);
  else if (page == 3)
    title = "Мастер проектов - Завершение"_w;
  else
    title = "Мастер проектов - Фреймы"_w;
  setWindowTitle(wintext::ToQt(title));
}

// A failed check returns before GoToPage, so the user stays on the page with the input kept. Page
// 3 finishes directly unless frames were chosen, and page 4 finishes once CheckFrames passes.
void TNewProjForm::NextBtnClick() {
  const int page = PageIndex();
  switch (page) {
    case 0:
      if (!CheckFolderAndFile()) return;
      break;
    case 1:
      if (!CheckDecoration()) return;
      break;
    case 2:
      if (!CheckDescription()) return;
      break;
    case 3:
      if (!FramesRadio->isChecked()) {
        Finish(false);
        return;
      }
      break;
    default:
      if (CheckFrames()) Finish(true);
      return;
  }
  GoToPage(page + 1);
  // From the page with the next-step choice onward, the caption depends on the radio buttons
  // instead of being fixed.
  if (page >= 2) UpdateNextCaption();
}

void TNewProjForm::UpdateNextCaption() {
  Buttons.NextBtn->setText(wintext::ToQt(FramesRadio->isChecked() ? kNextCaption : kFinishCaption));
}

void TNewProjForm::BackBtnClick() {
  if (PageIndex() == 0) return;
  GoToPage(PageIndex() - 1);
  // Any page reached by going back has another one after it: leaving the frames page means
  // FramesRadio is still checked. The plain Next caption is therefore right.
  Buttons.NextBtn->setText(wintext::ToQt(kNextCaption));
}

// Normalizes both paths, makes the folders and then tests the file. With folder "D:\Shop", the
// file "shop" becomes "shop.bpj" and then "D:\Shop\shop.bpj"; "shop.txt" ends up the same. The
// extension is compared in lower case, so "shop.BPJ" keeps its spelling. Empty paths fail without
// a message.
bool TNewProjForm::CheckFolderAndFile() {
  std::string file = ProjectFile();
  std::string folder = StripDoubleQuotes(PathText(DirEd));
  if (file.empty() || folder.empty()) return false;
  if (ProjNameEd->text().isEmpty()) ProjNameEd->setText("Untitled");
  const std::string ext = wintext::LowerCase(ExtractFileExt(file));
  if (ext.empty())
    file += ".bpj";
  else if (ext != ".bpj")
    file = ChangeFileExt(file, ".bpj");
  if (!IsFullPath(file)) file = AppendBackslash(folder) + file;
  // Later steps read these boxes again, so they must hold the completed paths from before the
  // folders are made.
  SetPathText(DirEd, folder);
  SetPathText(FilenameEd, file);
  if (!MakeFolder(folder)) return false;
  const std::string fileFolder = ExtractFileDir(file);
  // The trailing backslash is removed so that "D:\Shop\" and "D:\Shop" compare as the same folder.
  const bool inFolder = files::SameFileName(fileFolder, ExcludeTrailingBackslash(folder));
  if (!inFolder && !MakeFolder(fileFolder)) return false;
  // A project file in the project folder takes the folder along when both move; one elsewhere
  // names the folder in full.
  StorePathChk->setChecked(inFolder);
  // The overwrite question comes only for an existing file, and the write test runs only if the
  // answer allows going on.
  return (!FileExists(file) || AskOverwrite()) && CheckProjectFile(file);
}

// An existing folder passes without a question. Refusing to create it fails quietly, while a
// failed creation is reported.
bool TNewProjForm::MakeFolder(const std::string& folder) {
  if (DirectoryExists(folder)) return true;
  if (desktop::MessageDlg("Создать директорию "_w + files::ShownPathText(folder) + "?",
                          desktop::Icon::Question,
                          desktop::mbYes | desktop::mbNo) != desktop::mrYes)
    return false;
  if (ForceDirectories(folder)) return true;
  desktop::MessageDlg("Невозможно создать директорию "_w + files::ShownPathText(folder),
                      desktop::Icon::Error, desktop::mbOK);
  return false;
}

// Keeps the file name and changes only its folder: typing "D:\Shop" turns "project1.bpj" in the
// old folder into "D:\Shop\project1.bpj". An empty folder is ignored, so clearing the box to
// retype it doesn't disturb the file path.
void TNewProjForm::DirEdEdited() {
  const std::string folder = StripDoubleQuotes(PathText(DirEd));
  if (FFileNamed || folder.empty()) return;
  SetPathText(FilenameEd, AppendBackslash(folder) + ExtractFileName(ProjectFile()));
}

std::string TNewProjForm::ProjectFile() const { return StripDoubleQuotes(PathText(FilenameEd)); }

// With project folder "D:\Shop", "default.css" comes back unchanged and "css\site.css" becomes
// "D:\Shop\css\site.css". CheckDecoration relies on the missing backslash to tell a new sheet from
// an existing one.
std::string TNewProjForm::StyleSheetSource() const {
  const std::string typed =
      files::TypedPath(wintext::ToQt(StripDoubleQuotes(Decor->Values().StyleFile)));
  if (typed.find('\\') == std::string::npos || IsFullPath(typed)) return typed;
  return AppendBackslash(StripDoubleQuotes(PathText(DirEd))) + typed;
}

// Only the file name of the source is kept: "css\site.css" with folder "D:\Shop" and root
// "MainRoot" gives "D:\Shop\MainRoot\site.css".
std::string TNewProjForm::StyleSheetTarget() const {
  return AppendBackslash(StripDoubleQuotes(PathText(DirEd))) + Text(MainRootEd) + "\\" +
         ExtractFileName(StyleSheetSource());
}

bool TNewProjForm::CheckProjectFile(const std::string& file) const {
  if (CanWriteFile(file)) return true;
  desktop::MessageDlg(CannotWriteText(file, files::WriteBlocker(file)), desktop::Icon::Error,
                      desktop::mbOK);
  return false;
}

bool TNewProjForm::CheckDecoration() {
  const TDecorValues v = Decor->Values();
  // A bare name is the new sheet of the main root; a path names a sheet to take, and one that is
  // not there is replaced by a new sheet only after a Yes.
  const std::string sheet = StyleSheetSource();
  // The conditions run left to right, so the question appears only when CSS is applied and the
  // named sheet is absent.
  if (v.ApplyCss && sheet.find('\\') != std::string::npos && !FileExists(sheet) &&
      desktop::MessageDlg("Файл "_w + files::ShownPathText(sheet) + " не найден."_w + "\n" +
                              "Записать новую таблицу стилей "_w +
                              files::ShownPathText(StyleSheetTarget()) + "?",
                          desktop::Icon::Warning, desktop::mbYes | desktop::mbNo) != desktop::mrYes)
    return false;
  // The picture has to exist only when ReadOnly is set and a picture is named; otherwise the page
  // passes.
  return !v.ReadOnly || v.Picture.empty() || FileExists(v.Picture);
}

bool TNewProjForm::CheckDescription() {
  // A ticked box with no text gets a single space, so the checks below and later steps never meet
  // an empty value for it.
  for (auto [box, edit] : {std::pair{KeywordsChk, KeywordsEd}, std::pair{DescrChk, DescrEd}})
    if (box->isChecked() && edit->text().isEmpty()) edit->setText(" ");
  // A ticked insert needs an existing file, since an empty or wrong path keeps the user on the
  // page; an unticked one isn't looked at.
  for (auto [box, edit] : {std::pair{HeadChk, HeadEd}, std::pair{BodyChk, BodyEd}})
    if (box->isChecked() && !FileExists(PathText(edit))) return false;
  return true;
}

void TNewProjForm::PreviewBtnClick() {
  const QPoint corner = PreviewBtn->mapToGlobal(PreviewBtn->rect().bottomRight());
  if (BrowseWithSamplePopup()) {
    // The popup receives the screen position of the button's lower right corner and a callback
    // that writes the sample page, so it decides when the page is produced.
    BrowseWithSamplePopup()(corner.x(), corner.y(), [this] { WriteSamplePage(); });
    return;
  }
  // Without a popup the page must be on disk before it is opened.
  WriteSamplePage();
  desktop::Get().OpenDocument(SamplePagePath(), "", "");
}

void TNewProjForm::FtpBtnClick() { EditFtpSettings(FFtpInfo); }

void TNewProjForm::DirBtnClick() {
  const std::string folder = ExcludeTrailingBackslash(BrowseForFolder(this, PathText(DirEd)));
  // An empty result means no folder was picked, and both boxes keep their text.
  if (folder.empty()) return;
  SetPathText(DirEd, folder);
  if (!FilenameEd->text().isEmpty() && !FFileNamed)
    SetPathText(FilenameEd, AppendBackslash(folder) + "untitled.bpj");
}

void TNewProjForm::BrowseInto(QLineEdit* edit, const std::string& folder) {
  const std::string chosen = ChooseFile(folder);
  if (!chosen.empty()) SetPathText(edit, chosen);
}

std::string TNewProjForm::BuildDecorationStyle() const {
  // The leading "::" selects the free function; without it the name would resolve to this member,
  // which takes no arguments.
  return ::BuildDecorationStyle(Decor->Values(), TStyleVariant::Wizard, FFinalOutput);
}

int RunNewProjForm() {
  TNewProjForm wizard;
  const int result = desktop::Get().RunModal(wizard);
  // Opening waits until the modal run is over and depends on a written file, not on the result
  // code. The wizard is still alive here, so the reference to its path is valid.
  if (!wizard.WrittenFile().empty() && Shell()) Shell()->OpenDocument(wizard.WrittenFile());
  return result;
}
