// The Options dialog's frame: page tree, notebook, buttons, the working copies and Apply.
#include "site/options/prefform.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <exception>

#include "controls/dialoghelpers.h"
#include "editor/highlighters/highlighter.h"
#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"
#include "project/settings/sysuser.h"
#include "project/tags/languagefile.h"
#include "shellapi/optionsview.h"

namespace {

// Tree label, level, heading, help context of each page.
struct TPageRow {
  const char* Label;
  // 1 starts a branch; 2 goes under the nearest 1 above it, so the first row has to be a 1.
  int Level;
  const char* Name;
  const char* Heading;
  int Help;
};

// A row's place is its page number: the index in PropBook, the number stored in the tree item and
// the argument of HelpContextOfPage. BuildFrame also names pages 0 and 13 directly, so inserting
// or moving a row means adjusting those numbers.
const TPageRow kPages[TPrefForm::kPageCount] = {
    {"Программа", 1, "Appearance", "  Application", 850},
    {"При запуске", 2, "OnStart", "  Program - Startup", 850},
    {"При выходе", 2, "OnClose", "  Program - Exit", 850},
    {"Редактор", 1, "Editor", "  Editor", 860},
    {"Подсветка", 2, "Colors", "  Editor - Highlighting", 870},
    {"Синтаксис", 2, "Syntax", "  Editor - Syntax", 880},
    {"Автотекст", 2, "Autocomplete", "  Editor - AutoText", 890},
    {"Автокод", 2, "CodeAssistant", "  Editor - Code Assistant", 895},
    {"Палитра тегов", 1, "Panels", "  Tags Palette - Packages", 900},
    {"Компоненты", 2, "Buttons", "  Packages - Subcustomization", 910},
    {"Система", 1, "System", "  System", 920},
    {"Типы файлов", 2, "Files", "  System - File types", 930},
    {"Узлы FTP", 2, "FTP", "  System - FTP Servers", 940},
    {"Приложения", 1, "Tools", "  Tools", 950},
    {"Браузеры", 2, "Browsers", "  Tools - Browsers", 950},
    {"Другие", 2, "OtherApps", "  Tools - Others", 950},
    {"Пользователи", 1, "User", "  Users", 960},
    {"Администратор", 2, "Advanced", "  Users - Administrator", 970}};

}  // namespace

// A number outside the table gives 0, which also covers the -1 a notebook reports when it has no
// current page.
int TPrefForm::HelpContextOfPage(int page) {
  return page >= 0 && page < kPageCount ? kPages[page].Help : 0;
}

TPrefForm::TPrefForm(QWidget* parent) : QDialog(parent) {
  setObjectName("PrefForm");
  setWindowTitle("Options");
  // Comes first, since it makes the tree, the notebook and the page layouts that the rest of the
  // dialog is built into.
  BuildFrame();
  BuildGeneralPages();
  BuildEditorPage();
  BuildHighlightingPage();
  BuildFtpPage();
  BuildFileTypesPage();
  BuildPackagePages();
  BuildRunWithPages();
  BuildAutoTextPages();
  BuildButtonRow();
  PrefTree->expandAll();
  // Opens on row 1, the startup page, because its parent holds only a hint. BuildFrame has already
  // connected the tree, so this selection also switches the notebook.
  PrefTree->setCurrentItem(PrefTree->topLevelItem(0)->child(0));
  resize(720, 500);
}

TPrefForm::~TPrefForm() = default;

// Makes the tree item and the notebook page of each row in the same pass, which keeps page i of
// PropBook matched to kPages[i] whatever the shape of the tree.
void TPrefForm::BuildFrame() {
  PrefTree = NewNamed<QTreeWidget>("PrefTree");
  PrefTree->setHeaderHidden(true);
  PrefTree->setIndentation(23);
  PrefTree->setFixedWidth(170);
  PropBook = NewNamed<QStackedWidget>("PropBook");
  QTreeWidgetItem* parentItem = nullptr;
  for (int i = 0; i < kPageCount; ++i) {
    const TPageRow& row = kPages[i];
    auto* item = new QTreeWidgetItem(QStringList(QString::fromUtf8(row.Label)));
    // The item carries its page number, because its position within a branch does not tell it.
    item->setData(0, Qt::UserRole, i);
    if (row.Level == 1) {
      PrefTree->addTopLevelItem(item);
      parentItem = item;
    } else {
      parentItem->addChild(item);
    }
    auto* page = new QWidget;
    page->setObjectName(row.Name);
    auto* layout = new QVBoxLayout(page);
    auto* heading = new QLabel(row.Heading);
    heading->setObjectName(QString(row.Name) + "Heading");
    heading->setStyleSheet("background: #303848; color: white; font-weight: bold; padding: 6px");
    layout->addWidget(heading);
    PropBook->addWidget(page);
  }
  // Appearance (0) and Tools (13) only group the pages below them, so they get a hint in place of
  // controls.
  for (int index : {0, 13}) {
    auto* hint = new QLabel("Select a subcategory to display");
    hint->setObjectName(index == 0 ? "AppearanceHintLbl" : "ToolsHintLbl");
    PageLayout(index)->addWidget(hint);
    PageLayout(index)->addStretch();
  }
  connect(PrefTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // The current item is null when the tree loses its selection; the shown page then stays.
    if (item) ShowPage(item->data(0, Qt::UserRole).toInt());
  });

  auto* top = new QHBoxLayout;
  top->addWidget(PrefTree);
  top->addWidget(PropBook, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
}

// Made after the pages, so that Tab reaches the buttons below them last.
void TPrefForm::BuildButtonRow() {
  OkBtn = new QPushButton("OK");
  CancelBtn = new QPushButton("Cancel");
  ApplyBtn = new QPushButton("&Apply");
  HelpBtn = new QPushButton("&Help");
  OkBtn->setObjectName("OkBtn");
  CancelBtn->setObjectName("CancelBtn");
  ApplyBtn->setObjectName("ApplyBtn");
  HelpBtn->setObjectName("HelpBtn");
  OkBtn->setDefault(true);
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
  connect(ApplyBtn, &QPushButton::clicked, this, [this] { ApplyBtnClick(); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {OkBtn, CancelBtn, ApplyBtn, HelpBtn}) buttons->addWidget(button);
  // The cast relies on the vertical layout that BuildFrame gave the dialog, so BuildFrame must
  // have run.
  static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
}

QWidget* TPrefForm::Page(int index) const { return PropBook->widget(index); }

// The cast holds because BuildFrame gives every page a QVBoxLayout. The index must be a valid
// page: for others the notebook returns null, which is dereferenced here.
QVBoxLayout* TPrefForm::PageLayout(int index) const {
  return static_cast<QVBoxLayout*>(Page(index)->layout());
}

void TPrefForm::ShowPage(int index) {
  if (index >= 0 && index < kPageCount) PropBook->setCurrentIndex(index);
}

// Makes fresh copies of the live user and owner for the pages to work on; ApplyBtnClick copies
// them back. Calling it again drops whatever the earlier copies held. The settings assigned singly
// after CopyFrom need a matching line in ApplyBtnClick if edits to them are to be stored; Alias
// and Administrator are not copied back there.
void TPrefForm::MakeWorkingCopies() {
  const TCurrentUser& live = *Program().CurrentUser;
  FUser = std::make_unique<TCurrentUser>(Program().AppOnwer->ProfilesFile, live.Alias);
  FUser->CopyFrom(live);
  FUser->StoreSettings = live.StoreSettings;
  FUser->PrefFolder = live.PrefFolder;
  FUser->Administrator = live.Administrator;
  FUser->SyntaxOpt = live.SyntaxOpt;
  // Points into FUser, so it has to be set anew whenever FUser is replaced, or it would refer to
  // the destroyed copy.
  FEditorOpt = &FUser->EditorOpt;
  FOwner = std::make_unique<TAppOnwer>();
  FOwner->CopyFrom(*Program().AppOnwer);
  FOwner->StoreSettings = Program().AppOnwer->StoreSettings;
  ShareOwnerPassword();
}

// Shows the working copies in the controls, so MakeWorkingCopies must have run. FFilling is true
// while the first group is filled and false again before EnumerateHl and the calls after it.
void TPrefForm::FillAllPages() {
  FFilling = true;
  FillEditorPage();
  FillSyntaxData();
  FillViewChecks(Program().CurrentUser->MainWindowOpt);
  FillAdminData();
  FillUserData();
  // DoOnStart is the index of the checked radio button: 2 checks the third one.
  for (std::size_t i = 0; i < StartRadios.size(); ++i)
    StartRadios[i]->setChecked(static_cast<int>(i) == FUser->DoOnStart);
  AppUserSaveChk->setChecked(FOwner->StoreSettings);
  // Read from the live object: the system user has no working copy here.
  SysUserSaveChk->setChecked(Program().SysUser->StoreSettings);
  CUserSaveChk->setChecked(FUser->StoreSettings);
  FillSystemPage();
  AdminPanel->setVisible(FUser->Administrator);
  // Cleared after the controls are filled, so filling them does not count as a change by the user.
  FFtpChanged = false;
  FDoctypeChanged = false;
  FFilling = false;
  EnumerateHl();
  FillAutoTextLanguages();
  ChangeDefAttr();
  FillFileTypesPage();
  FillRunWithPages();
}

// Prepares a newly made dialog. Showing it runs FormShow, which copies and fills once more but
// does not call EnumeratePK again, so the package list is set up here.
void TPrefForm::LoadAllSettings() {
  MakeWorkingCopies();
  FillAllPages();
  EnumeratePK();
  FPackagesChanged = false;
  ScanFtpFolder();
}

// Every show starts again from the live settings, so edits left in the controls by a cancelled
// dialog do not come back when the same dialog is reopened.
void TPrefForm::FormShow() {
  if (Program().LanguageIni) ApplyLanguageFile({this}, Program().LanguageIni);
  MakeWorkingCopies();
  FillAllPages();
  ScanFtpFolder();
}

void TPrefForm::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

// Shows the message of a failed step and returns normally, so the caller goes on with its next
// step. Within one step, whatever follows the failing call is skipped.
void TPrefForm::RunStep(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& error) {
    desktop::ShowMessage(error.what());
  }
}

// Works in order: the pages' values are gathered, the working copies are written to the live owner
// and user, and then the editor, view, packages and menus are brought up to date with the new
// values in place. Each stage is a RunStep of its own, so one failure does not hold back the later
// ones.
void TPrefForm::ApplyBtnClick() {
  RunStep([&] { UpgEditorPage(); });
  // These four share one step: if UpgUserData throws, the other three are skipped, yet the copies
  // are still written to the live objects below.
  RunStep([&] {
    UpgUserData();
    UpgAdminData();
    UpgSyntaxData();
    UpgAppearanceData();
  });
  RunStep([&] {
    TAppOnwer& owner = *Program().AppOnwer;
    owner.CopyFrom(*FOwner);
    owner.StoreSettings = FOwner->StoreSettings;
  });
  RunStep([&] {
    TCurrentUser& user = *Program().CurrentUser;
    user.CopyFrom(*FUser);
    user.StoreSettings = FUser->StoreSettings;
    user.PrefFolder = FUser->PrefFolder;
    user.SyntaxOpt = FUser->SyntaxOpt;
  });
  RunStep([&] { ApplyEditorSettings(); });
  RunStep([&] { ApplyViewSettings(); });
  RunStep([&] { ApplyPackages(); });
  RunStep([&] { UpgSystemPage(); });
  RunStep([&] { ApplyRunWithLists(); });
  // The flag is cleared after the rebuild, so a rebuild that throws is tried again at the next
  // Apply.
  RunStep([&] {
    if (FFtpChanged) RebuildFtpMenu();
    FFtpChanged = false;
  });
  RunStep([&] {
    // The hook may be empty, and calling an empty std::function throws.
    if (OptionsViewHooks().SetupActiveAutoText) OptionsViewHooks().SetupActiveAutoText();
  });
}

void TPrefForm::ApplyPackages() {
  if (!FPackagesChanged) return;
  // Cleared before the work, unlike FFtpChanged: if the hook throws, the rebuild is not repeated
  // until the packages change again.
  FPackagesChanged = false;
  if (OptionsViewHooks().RebuildTagPalette) OptionsViewHooks().RebuildTagPalette();
  RefreshPackList();
}

// Closes the dialog even if a step failed, since RunStep has already shown the error and swallowed
// it.
void TPrefForm::OkBtnClick() {
  ApplyBtnClick();
  accept();
}

// Needs no undo of the working copies: the next show replaces them. What an earlier Apply stored
// stays stored.
void TPrefForm::CancelBtnClick() { reject(); }

void TPrefForm::HelpBtnClick() {
  // Goes by the page on view and not by the tree: with the FTP page (12) open it asks for context
  // 940.
  desktop::Get().ShowHelp(HelpContextOfPage(PropBook->currentIndex()));
}
