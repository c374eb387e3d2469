// The Options dialog's general pages: Program, On start, On exit, Syntax, System, Users and
// Administrator.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/browsedir/browsedirectorydlg.h"
#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/settings/sysuser.h"
#include "project/settings/user.h"
#include "site/common/languagebox.h"
#include "site/options/prefform.h"

namespace {

// The object name lets the widget be found by name at run time. The box is created without a
// parent and gets one from the widget that owns the layout.
QCheckBox* AddCheck(QLayout* layout, const char* name, const char* caption) {
  auto* box = new QCheckBox(QString::fromUtf8(caption));
  box->setObjectName(name);
  layout->addWidget(box);
  return box;
}

// The box is editable, so a stored value missing from the list can still be shown and is read back
// unchanged.
QComboBox* AddCombo(QLayout* layout, const char* name, const QStringList& items) {
  auto* box = new QComboBox;
  box->setObjectName(name);
  box->setEditable(true);
  box->addItems(items);
  layout->addWidget(box);
  return box;
}

// An edit with its browse button beside it.
QHBoxLayout* WithButton(QLineEdit* edit, QToolButton* button) {
  auto* row = new QHBoxLayout;
  row->addWidget(edit);
  row->addWidget(button);
  return row;
}

QString Qt1251(const std::string& text) { return wintext::ToQt(text); }
std::string From(const QString& text) { return wintext::FromQt(text); }

// Users and Administrator pages: name and label of each field, in the profile's order.
constexpr int kPersonalCount = 13;
// The names, the labels and TextFields share one index: 8 is the e-mail, 11 the user name and 12
// the password. An entry moved in one table must move in the others, or a field is saved under
// another's label.
const char* const kUserNames[kPersonalCount] = {
    "CuFNEd",  "CuLNEd",    "CuOrgEd", "CuAddrEd", "CuZipEd",   "CuCtrEd", "CuTelEd",
    "CuFaxEd", "CuEmailEd", "CuIcqEd", "CuUrlEd",  "CuAliasEd", "CuPassEd"};
const char* const kAdmNames[kPersonalCount] = {
    "AdmFNEd",  "AdmLNEd",    "AdmOrgEd", "AdmAddrEd", "AdmZipEd",   "AdmCtrEd", "AdmTelEd",
    "AdmFaxEd", "AdmEmailEd", "AdmIcqEd", "AdmURLEd",  "AdmAliasEd", "AdmPassEd"};
const char* const kUserLabels[kPersonalCount] = {
    "&First name:", "&Last name:", "C&ompany:",    "Add&ress:", "&ZIP/postal:",
    "&Country:",    "&Telephone:", "Fa&x number:", "&Email:",   "&ICQ:",
    "&URL:",        "U&sername:",  "&Password:"};

// Gives pointers to the user's own strings, so one loop can fill the edits and another store them.
// The pointers are good only while that user lives. The password is left out because it is not a
// plain string, hence one element fewer than there are edits.
std::array<std::string*, kPersonalCount - 1> TextFields(TUser& user) {
  return {&user.First_Name, &user.Last_Name, &user.Org,   &user.Addr, &user.Zip, &user.Ctr,
          &user.Tel,        &user.Fax,       &user.Email, &user.ICQ,  &user.URL, &user.Alias};
}

// A password set shows as this stand-in, never as its text (which is not kept): the password
// changes only when its edit was typed into, and then keeps every letter typed.
const QString kPasswordStandIn(8, QChar('*'));

void FillPersonal(const std::array<QLineEdit*, kPersonalCount>& edits, TUser& user) {
  const auto fields = TextFields(user);
  for (std::size_t i = 0; i < fields.size(); ++i) edits[i]->setText(Qt1251(*fields[i]));
  // setText also clears the edit's modified flag, so a store straight after a fill leaves the
  // password alone.
  edits.back()->setText(user.Password.IsSet() ? kPasswordStandIn : QString());
}

void StorePersonal(const std::array<QLineEdit*, kPersonalCount>& edits, TUser& user) {
  const auto fields = TextFields(user);
  for (std::size_t i = 0; i < fields.size(); ++i) *fields[i] = From(edits[i]->text());
  QLineEdit* password = edits.back();
  if (!password->isModified()) return;
  // The password is passed on as UTF-8, whereas the other fields go through the wintext
  // conversion.
  user.Password.SetText(password->text().toStdString());
  // The typed password is now stored, so a second Apply without new typing does not set it again.
  password->setModified(false);
}

// Index 11 is the user name and 12 the password; the heading row goes in just before them.
constexpr int kFirstSecurityField = 11;

// The personal fields, then under "Security " the user name and the password.
std::array<QLineEdit*, kPersonalCount> AddPersonal(QFormLayout* form, const char* const* names,
                                                   bool admin) {
  // The edits are returned in table order, so back() is the password edit. The fill, store and
  // mirroring code all count on that.
  std::array<QLineEdit*, kPersonalCount> edits{};
  for (int i = 0; i < kPersonalCount; ++i) {
    if (i == kFirstSecurityField)
      form->addRow(NewNamed<QLabel>(admin ? "AdmSecurityLbl" : "UserSecurityLbl", "Security "));
    auto* edit = new QLineEdit;
    edit->setObjectName(names[i]);
    const char* label = kUserLabels[i];
    if (admin && i == 8) label = "&E-Mail:";
    if (admin && i == 10) label = "Own &URL:";
    form->addRow(label, edit);
    edits[i] = edit;
  }
  edits.back()->setEchoMode(QLineEdit::Password);
  // Typing stops at the length that TPassword allows, so the edit cannot take more letters than
  // that.
  edits.back()->setMaxLength(static_cast<int>(TPassword::kMaxLength));
  return edits;
}

// In the same order as the items of BuffSzBox, whose index is used directly as the index here.
constexpr int kBufferSizes[] = {4096, 8192, 16384, 32768};

}  // namespace

// Builds the widgets of the general pages and stores them in the form's members. The Fill
// functions copy settings into these widgets and the Upg functions copy them back, so this must
// run before either.
void TPrefForm::BuildGeneralPages() {
  // Program page: hidden view boxes.
  QVBoxLayout* program = PageLayout(0);
  // Each entry holds the address of a member pointer, so the loop below can set the member itself
  // as well as create the box.
  const std::pair<QCheckBox**, std::pair<const char*, const char*>> views[] = {
      {&ConsoleChk, {"ConsoleChk", "Show &Debug window"}},
      {&StatusChk, {"StatusChk", "Show &Status bar"}},
      {&ImgChk, {"ImgChk", "Show &Image preview area in the Project tree"}},
      {&XPChk, {"XPChk", "Use &XP-style look for toolbars"}},
      {&FileToolChk, {"FileToolChk", "Show &File Tools bar"}},
      {&EditToolChk, {"EditToolChk", "Show &Edit Tools bar"}},
      {&BrowsToolChk, {"BrowsToolChk", "Show &Browse Tools bar"}},
      {&ProjToolChk, {"ProjToolChk", "Show &Project Tools bar"}},
      {&ComponentChk, {"ComponentChk", "Show &Component Palette bar"}}};
  // The boxes are hidden but still in use: FillViewChecks loads the window settings into them and
  // UpgAppearanceData reads them back, so each must exist for its setting to survive Apply.
  for (const auto& [box, text] : views) {
    *box = AddCheck(program, text.first, text.second);
    (*box)->setVisible(false);
  }

  QVBoxLayout* onStart = PageLayout(1);
  onStart->addWidget(NewNamed<QLabel>("OnStartLbl", "When the program starts "));
  const char* starts[] = {"Display main editing screen",
                          "Display welcome screen",
                          "Create new project",
                          "Create new file",
                          "Open last project",
                          "Open last file",
                          "Display \"Open Project\" dialog",
                          "Display \"Open File\" dialog"};
  // The radio button's index is the number saved in DoOnStart. Reordering the captions would
  // change what already saved settings mean. Sharing one parent makes the buttons exclude each
  // other.
  for (int i = 0; i < 8; ++i) {
    StartRadios[i] = new QRadioButton(starts[i]);
    StartRadios[i]->setObjectName(QString("StartRb%1").arg(i));
    onStart->addWidget(StartRadios[i]);
  }
  onStart->addStretch();

  QVBoxLayout* onExit = PageLayout(2);
  onExit->addWidget(NewNamed<QLabel>("OnCloseLbl", "When the program exits "));
  AppUserSaveChk = AddCheck(onExit, "AppUserSaveChk", "Save a&dministrative settings");
  SysUserSaveChk = AddCheck(onExit, "SysUserSaveChk", "Save &local system settings");
  CUserSaveChk = AddCheck(onExit, "CUserSaveChk", "Save &current user settings");
  onExit->addStretch();

  QVBoxLayout* syntax = PageLayout(5);
  UseXHTMLChk = AddCheck(syntax, "UseXHTMLChk", "Use &XHTML syntax");
  LowercaseChk = AddCheck(syntax, "LowercaseChk", "Tags in &Lowercase");
  MostCSSChk = AddCheck(syntax, "MostCSSChk", "Use C&SS, when possible");
  CopyObjChk = AddCheck(syntax, "CopyObjChk", "Copy &objects to file location");
  InsDocTypeChk = AddCheck(syntax, "InsDocTypeChk", "Insert &DOCTYPE:");
  // Item i here belongs with item i of DTDBox, because DoctypeBoxCloseUp copies the index across.
  // For example, item 3, XHTML 1.0 Strict, goes with the xhtml1-strict address. A new item must be
  // added to both lists at the same place.
  DoctypeBox =
      AddCombo(syntax, "DoctypeBox",
               {"-//W3C//DTD HTML 4.01 Transitional//EN", "-//W3C//DTD HTML 4.01 Strict//EN",
                "-//W3C//DTD XHTML 1.0 Transitional//EN", "-//W3C//DTD XHTML 1.0 Strict//EN",
                "-//W3C//DTD XHTML 1.1 //EN"});
  InsDTDChk = AddCheck(syntax, "InsDTDChk", "Add DTD add&ress:");
  DTDBox =
      AddCombo(syntax, "DTDBox",
               {"http://www.w3.org/TR/html4/loose.dtd", "http://www.w3.org/TR/html4/strict.dtd",
                "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd",
                "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd",
                "http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd"});
  InsTitleChk = AddCheck(syntax, "InsTitleChk", "Insert document &title");
  InsKeyWordsChk = AddCheck(syntax, "InsKeyWordsChk", "Insert &Keywords");
  InsDescriptChk = AddCheck(syntax, "InsDescriptChk", "Insert Descri&ption");
  InsCharsetChk = AddCheck(syntax, "InsCharsetChk", "Insert &charset name:");
  CharsetNameBox =
      AddCombo(syntax, "CharsetNameBox",
               {"ISO-8859-1", "ISO-8859-2", "ISO-8859-4", "ISO-8859-5", "Windows-1250",
                "Windows-1251", "Windows-1252", "Windows-1257", "KOI8-R", "KOI8-U", "UTF-8"});
  LangBox = AddCombo(syntax, "LangBox", {});
  FillLanguageBox(LangBox);
  AdvHlChk = AddCheck(syntax, "AdvHlChk", "Enhanced highlighting for HT&ML");
  syntax->addStretch();
  // clicked fires only for the user, not for setChecked, so loading saved settings with XHTML on
  // does not force the other boxes on.
  connect(UseXHTMLChk, &QCheckBox::clicked, this, [this] { UseXHTMLChkClick(); });
  // editTextChanged fires for text set by code as well, so FFilling keeps the loading of settings
  // from counting as a change.
  connect(DoctypeBox, &QComboBox::editTextChanged, this, [this] {
    if (!FFilling) FDoctypeChanged = true;
  });
  // activated fires only when the user picks an item, and by then editTextChanged has already
  // recorded a new text.
  connect(DoctypeBox, &QComboBox::activated, this, [this] { DoctypeBoxCloseUp(); });

  QVBoxLayout* system = PageLayout(10);
  FastWebChk = AddCheck(system, "FastWebChk", "&Live web mode (upload before showing)");
  ReduceHTMLChk = AddCheck(system, "ReduceHTMLChk", "&Reduce HTML file size on upload");
  ESIChk = AddCheck(system, "ESIChk", "&Enable ESI preprocessor:");
  AlwaysESIChk = NewNamed<QRadioButton>("AlwaysESIChk", "Always &on");
  UploadESIChk = NewNamed<QRadioButton>("UploadESIChk", "Only &while upload");
  system->addWidget(AlwaysESIChk);
  system->addWidget(UploadESIChk);
  // toggled fires for setChecked too, so the two radio buttons follow the box both when clicked
  // and when loaded. It does not fire when the state stays the same, which is why FillSystemPage
  // also sets them itself.
  connect(ESIChk, &QCheckBox::toggled, this, [this](bool on) {
    AlwaysESIChk->setEnabled(on);
    UploadESIChk->setEnabled(on);
  });
  Style4041Chk = AddCheck(system, "Style4041Chk", "Use &version 4.0-4.1 compatible file format");
  BackupChk = AddCheck(system, "BackupChk", "Create &backup of project file before saving");
  auto* local = new QFormLayout;
  LocalURLEd = NewNamed<QLineEdit>("LocalURLEd", "http://localhost/");
  LocalDirEd = NewNamed<QLineEdit>("LocalDirEd");
  local->addRow("&URL:", LocalURLEd);
  local->addRow("&Path:", LocalDirEd);
  system->addLayout(local);
  BuffSzBox = NewNamed<QComboBox>("BuffSzBox");
  // The same sizes in the same order as kBufferSizes, so that an index means the same in both.
  BuffSzBox->addItems({"4096", "8192", "16384", "32768"});
  auto* buffSzLbl = NewCaption("BuffSzLbl", "FTP buffer size, bytes:", BuffSzBox);
  // The size box stays hidden, yet FillSystemPage and UpgSystemPage still use it to carry the
  // setting.
  for (QWidget* hidden : std::initializer_list<QWidget*>{buffSzLbl, BuffSzBox}) {
    hidden->setVisible(false);
    system->addWidget(hidden);
  }
  system->addStretch();

  auto* userForm = new QFormLayout;
  UserEds = AddPersonal(userForm, kUserNames, false);
  UserPrefFolderEd = NewNamed<QLineEdit>("UserPrefFolderEd");
  SpeedButton1 = NewNamed<QToolButton>("SpeedButton1");
  SpeedButton1->setText("...");
  userForm->addRow("Init folder:", WithButton(UserPrefFolderEd, SpeedButton1));
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  PageLayout(16)->addWidget(
      NewNamed<QLabel>("UserInfoLbl", "Current user's personal information "));
  PageLayout(16)->addLayout(userForm);
  PageLayout(16)->addStretch();

  PageLayout(17)->addWidget(NewNamed<QLabel>(
      "AdminInfoLbl", "These settings are for a user with administrator rights only"));
  AdminPanel = NewNamed<QWidget>("AdminPanel");
  auto* admForm = new QFormLayout(AdminPanel);
  admForm->addRow(NewNamed<QLabel>("AdminPersLbl", "Administrator personal information "));
  AdmEds = AddPersonal(admForm, kAdmNames, true);
  ConfFileNameEd = NewNamed<QLineEdit>("ConfFileNameEd");
  BrowsePathBtn = NewNamed<QToolButton>("BrowsePathBtn");
  BrowsePathBtn->setText("...");
  // A row of a layout gets no buddy of its own: the letter leads to the edit.
  admForm->addRow(NewCaption("ConfFileNameEdLbl", "Co&nfig file:", ConfFileNameEd),
                  WithButton(ConfFileNameEd, BrowsePathBtn));
  connect(BrowsePathBtn, &QToolButton::clicked, this, [this] { BrowsePathBtnClick(); });
  AdmSecureChk = NewNamed<QCheckBox>("AdmSecureChk", "Use pass&words");
  AdmHostChk = NewNamed<QCheckBox>("AdmHostChk", "Host &Machine");
  AdmAllProfChk = NewNamed<QCheckBox>("AdmAllProfChk", "In&divisible setup");
  for (QCheckBox* box : {AdmSecureChk, AdmHostChk, AdmAllProfChk}) admForm->addRow(box);
  PageLayout(17)->addWidget(AdminPanel);
  PageLayout(17)->addStretch();

  // The owner has one password, whichever of the two pages sets it.
  const auto mirror = [this](QLineEdit* to) {
    return [this, to](const QString& text) {
      if (!OwnerWorking()) return;
      to->setText(text);
      // setText has just cleared the flag, so it is set again afterwards; without it the store
      // functions would take the copied password as untouched. No loop arises, since textEdited is
      // sent for typing and not for setText.
      to->setModified(true);
    };
  };
  connect(UserEds.back(), &QLineEdit::textEdited, this, mirror(AdmEds.back()));
  connect(AdmEds.back(), &QLineEdit::textEdited, this, mirror(UserEds.back()));
}

// Checks both pointers first, so it can be called before a user or an owner is set, and then
// answers false.
bool TPrefForm::OwnerWorking() const { return FUser && FOwner && FUser->Administrator; }

// Fills in whichever of the two passwords is missing from the other. If the user has none, the
// owner's is copied; if only the owner has none, the user's is. When both are set, neither
// changes, even if they differ.
void TPrefForm::ShareOwnerPassword() {
  if (!OwnerWorking()) return;
  if (!FUser->Password.IsSet())
    FUser->Password = FOwner->Password;
  else if (!FOwner->Password.IsSet())
    FOwner->Password = FUser->Password;
}

// Loads the current user's syntax settings into the page. FUser must be set, as it is used without
// a check.
void TPrefForm::FillSyntaxData() {
  const TSyntaxOpt& o = FUser->SyntaxOpt;
  UseXHTMLChk->setChecked(o.UseXHTML);
  LowercaseChk->setChecked(o.Lowercase);
  // Set here because the XHTML box's click handler does not run for setChecked. While XHTML is on,
  // the lowercase box cannot be changed.
  LowercaseChk->setEnabled(!o.UseXHTML);
  MostCSSChk->setChecked(o.MostCSS);
  CopyObjChk->setChecked(o.CopyObj);
  InsDocTypeChk->setChecked(o.InsDocType);
  // Changing the text sends editTextChanged, so the caller has to hold FFilling during the fill,
  // or this would count as the user's change.
  DoctypeBox->setEditText(Qt1251(o.DoctypeStr));
  InsDTDChk->setChecked(o.InsDTD);
  DTDBox->setEditText(Qt1251(o.DTDStr));
  InsTitleChk->setChecked(o.InsTitle);
  InsKeyWordsChk->setChecked(o.InsKeyWords);
  InsDescriptChk->setChecked(o.InsDescript);
  InsCharsetChk->setChecked(o.InsCharset);
  CharsetNameBox->setEditText(Qt1251(o.CharsetName));
  SelectLanguage(LangBox, o.LangName);
}

// The reverse of FillSyntaxData: a setting added to one must be added to the other, or Apply will
// not keep it.
void TPrefForm::UpgSyntaxData() {
  TSyntaxOpt& o = FUser->SyntaxOpt;
  o.UseXHTML = UseXHTMLChk->isChecked();
  o.Lowercase = LowercaseChk->isChecked();
  o.MostCSS = MostCSSChk->isChecked();
  o.CopyObj = CopyObjChk->isChecked();
  o.InsDocType = InsDocTypeChk->isChecked();
  // For an editable box this is the text in its edit, so a doctype typed by hand is stored as well
  // as a listed one.
  o.DoctypeStr = From(DoctypeBox->currentText());
  o.InsDTD = InsDTDChk->isChecked();
  o.DTDStr = From(DTDBox->currentText());
  o.InsTitle = InsTitleChk->isChecked();
  o.InsKeyWords = InsKeyWordsChk->isChecked();
  o.InsDescript = InsDescriptChk->isChecked();
  o.InsCharset = InsCharsetChk->isChecked();
  o.CharsetName = From(CharsetNameBox->currentText());
  o.LangName = ChosenLanguage(LangBox);
}

// Turning XHTML on ticks the four boxes below and locks the lowercase one. Turning it off just
// unlocks that box; the ticks stay, and the earlier ones are not brought back.
void TPrefForm::UseXHTMLChkClick() {
  const bool on = UseXHTMLChk->isChecked();
  LowercaseChk->setEnabled(!on);
  if (!on) return;
  for (QCheckBox* box : {LowercaseChk, MostCSSChk, InsDTDChk, InsDocTypeChk}) box->setChecked(true);
}

// Moves the DTD address to the item that matches the picked doctype. Nothing happens before the
// doctype text has been changed, so an address that came with the settings is kept until then. An
// index of -1 means no list item is selected, so there is nothing to match.
void TPrefForm::DoctypeBoxCloseUp() {
  if (FDoctypeChanged && DoctypeBox->currentIndex() >= 0)
    DTDBox->setCurrentIndex(DoctypeBox->currentIndex());
}

// Takes the options as a parameter, so the boxes can show any set of window settings, while
// UpgAppearanceData always writes to the current user's.
void TPrefForm::FillViewChecks(const TMainWindowOpt& o) {
  ConsoleChk->setChecked(o.ShowDebugWindow);
  StatusChk->setChecked(o.ShowStatusBar);
  ImgChk->setChecked(o.ShowImagePreview);
  XPChk->setChecked(o.XPLook);
  FileToolChk->setChecked(o.ShowFileToolsBar);
  EditToolChk->setChecked(o.ShowEditToolsBar);
  BrowsToolChk->setChecked(o.ShowBrowseToolsBar);
  ProjToolChk->setChecked(o.ShowProjectToolsBar);
  ComponentChk->setChecked(o.ShowPaletteBar);
}

void TPrefForm::UpgAppearanceData() {
  TMainWindowOpt& o = FUser->MainWindowOpt;
  o.ShowDebugWindow = ConsoleChk->isChecked();
  o.ShowStatusBar = StatusChk->isChecked();
  o.ShowImagePreview = ImgChk->isChecked();
  o.XPLook = XPChk->isChecked();
  o.ShowFileToolsBar = FileToolChk->isChecked();
  o.ShowEditToolsBar = EditToolChk->isChecked();
  o.ShowBrowseToolsBar = BrowsToolChk->isChecked();
  o.ShowProjectToolsBar = ProjToolChk->isChecked();
  o.ShowPaletteBar = ComponentChk->isChecked();
  // If no button is checked, DoOnStart keeps its earlier value.
  for (std::size_t i = 0; i < StartRadios.size(); ++i)
    if (StartRadios[i]->isChecked()) FUser->DoOnStart = static_cast<int>(i);
  // The save choices of the On exit page go to separate places: the user's and the owner's here,
  // and the system's in UpgSystemPage.
  FUser->StoreSettings = CUserSaveChk->isChecked();
  FOwner->StoreSettings = AppUserSaveChk->isChecked();
}

// Loads the system settings, including the passive mode box that BuildFtpPage creates, so that
// page must be built before this runs.
void TPrefForm::FillSystemPage() {
  const TSysUser& s = *Program().SysUser;
  FastWebChk->setChecked(s.FastWeb);
  ReduceHTMLChk->setChecked(s.CompressHTML > 0);
  ESIChk->setChecked(s.PreProcess > 0);
  AlwaysESIChk->setEnabled(s.PreProcess > 0);
  UploadESIChk->setEnabled(s.PreProcess > 0);
  // PreProcess is 0 for off, 1 for upload only and 2 for always. Other positive values also show
  // as always. At 0 the always button is selected but disabled, so ticking the ESI box afterwards
  // starts from "always".
  if (s.PreProcess == 1)
    UploadESIChk->setChecked(true);
  else
    AlwaysESIChk->setChecked(true);
  Style4041Chk->setChecked(s.Style4041);
  BackupChk->setChecked(s.Backups);
  LocalURLEd->setText(Qt1251(s.LocalUrl));
  SetPathText(LocalDirEd, s.LocalBaseDir);
  // No selection stands for a size outside the list. With a stored 10000 no entry matches, the
  // index stays -1, and UpgSystemPage then leaves the 10000 as it is.
  BuffSzBox->setCurrentIndex(-1);
  for (int i = 0; i < 4; ++i)
    if (kBufferSizes[i] == s.BufSz) BuffSzBox->setCurrentIndex(i);
  FTPPassiveChk->setChecked(s.FTPpassive);
}

// Writes the page back to the shared system settings, straight into the program's object and not
// into a copy.
void TPrefForm::UpgSystemPage() {
  TSysUser& s = *Program().SysUser;
  s.StoreSettings = SysUserSaveChk->isChecked();
  s.FastWeb = FastWebChk->isChecked();
  // The setting is a number but the box knows only on and off, so any positive value that was
  // loaded is stored as 1.
  s.CompressHTML = ReduceHTMLChk->isChecked() ? 1 : 0;
  // Box off gives 0 whichever radio button is selected. Box on gives 2 with "Always on" and 1 with
  // "Only while upload", the same numbers that FillSystemPage reads.
  s.PreProcess = !ESIChk->isChecked() ? 0 : AlwaysESIChk->isChecked() ? 2 : 1;
  s.Style4041 = Style4041Chk->isChecked();
  s.Backups = BackupChk->isChecked();
  s.LocalUrl = From(LocalURLEd->text());
  s.LocalBaseDir = PathText(LocalDirEd);
  if (BuffSzBox->currentIndex() >= 0) s.BufSz = kBufferSizes[BuffSzBox->currentIndex()];
  s.FTPpassive = FTPPassiveChk->isChecked();
}

void TPrefForm::SpeedButton1Click() {
  const std::string chosen = BrowseForFolder(this, PathText(UserPrefFolderEd));
  // An empty result means that no folder was chosen, and the path in the edit stays.
  if (!chosen.empty()) SetPathText(UserPrefFolderEd, chosen);
}

// Opens the file dialog starting from the path in the edit. Only the first name returned is used,
// and an empty result leaves the edit alone. The choice takes effect when UpgAdminData reads the
// edit.
void TPrefForm::BrowsePathBtnClick() {
  desktop::FileDialog dialog;
  dialog.Filter = "Файлы настроек (*.ini)|*.ini|"_w;
  dialog.FileName = PathText(ConfFileNameEd);
  const std::vector<std::string> chosen = desktop::Get().OpenFiles(dialog, false);
  if (!chosen.empty()) SetPathText(ConfFileNameEd, chosen.front());
}

// FUser must be set here and in UpgUserData; both use it without a check.
void TPrefForm::FillUserData() {
  FillPersonal(UserEds, *FUser);
  SetPathText(UserPrefFolderEd, FUser->PrefFolder);
}

// Has to run before UpgAdminData, which takes a newly typed password from FUser and not from its
// own edit.
void TPrefForm::UpgUserData() {
  StorePersonal(UserEds, *FUser);
  FUser->PrefFolder = PathText(UserPrefFolderEd);
}

// Shows the owner's data whoever is working; the check for the administrator comes when it is
// stored.
void TPrefForm::FillAdminData() {
  FillPersonal(AdmEds, *FOwner);
  SetPathText(ConfFileNameEd, FOwner->ProfilesFile);
  AdmSecureChk->setChecked(FOwner->Secure);
  AdmHostChk->setChecked(FOwner->Host);
  AdmAllProfChk->setChecked(FOwner->AllProfiles);
}

// The administrator's alone: another person's Apply leaves the owner as it was. The password
// typed on either page is one (UpgUserData has stored it).
void TPrefForm::UpgAdminData() {
  if (!OwnerWorking()) return;
  // Typing on either page marks this edit, because the handlers mirror the text and the flag.
  // Taking the stored password and clearing the flag makes StorePersonal below skip the password,
  // so the owner gets the very one the user has.
  if (AdmEds.back()->isModified()) {
    FOwner->Password = FUser->Password;
    AdmEds.back()->setModified(false);
  }
  StorePersonal(AdmEds, *FOwner);
  std::string file = PathText(ConfFileNameEd);
  // Takes one quote off each end, so a path pasted as "C:\conf\a.ini" with its quotes becomes the
  // bare path. The second test for an empty string matters when the text was a single quote, since
  // back() needs at least one character.
  if (!file.empty() && file.front() == '"') file.erase(0, 1);
  if (!file.empty() && file.back() == '"') file.pop_back();
  // A file that is not there leaves the one in use, and the user is told.
  if (!file.empty() && !FileExists(file)) {
    desktop::MessageDlg("Файл профилей "_w + files::ShownPathText(file) +
                            " не найден: остаётся прежний "_w +
                            files::ShownPathText(FOwner->ProfilesFile) + ".",
                        desktop::Icon::Warning, desktop::mbOK);
    // Puts the path in use back into the edit, so the page shows what is in effect and the next
    // Apply does not give the same warning.
    SetPathText(ConfFileNameEd, FOwner->ProfilesFile);
  } else {
    // An empty path comes here too, as only a path that was given is checked for existence.
    FOwner->SetProfilesFile(file);
  }
  // These three are applied whether the profiles file was accepted or refused, so a wrong path
  // does not hold back the other settings.
  FOwner->SetSecure(AdmSecureChk->isChecked());
  FOwner->SetHost(AdmHostChk->isChecked());
  FOwner->SetAllProfiles(AdmAllProfChk->isChecked());
}
