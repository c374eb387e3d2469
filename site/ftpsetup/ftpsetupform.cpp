/*
 * Builds a two-page dialog for one server's settings and moves them between a settings record and
 * the controls. Data goes from FInfo to the controls when the dialog is shown, and back to FInfo
 * when OK is accepted. A loaded site file goes to the controls alone, so Cancel drops it with the
 * other edits. The caller sets FInfo between construction and the modal run, as EditFtpSettings
 * does. Beside the visible fields the form carries the code page found earlier, together with the
 * site it was found for.
 */
#include "site/ftpsetup/ftpsetupform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "site/ftpsetup/ftpsitereading.h"

namespace {

using wintext::FromQt;
using wintext::ToQt;

// Made without a parent, as the other fields are: the layout takes each into the Tab order where
// it is drawn.
QSpinBox* PortBox(const char* name) {
  auto* box = Named(new QSpinBox, name);
  box->setRange(0, kMaxFtpPort);
  return box;
}

void AddRow(QFormLayout* form, const char* labelName, const char* caption, QWidget* field) {
  auto* label = Named(new QLabel(caption), labelName);
  label->setBuddy(field);
  form->addRow(label, field);
}

}  // namespace

TFtpSetupForm::TFtpSetupForm(QWidget* parent) : QDialog(parent) {
  setObjectName("FtpSetupForm");
  setWindowTitle("FTP settings");
  auto* layout = new QVBoxLayout(this);
  TitleLbl = Named(new QLabel(this), "TitleLbl");
  HeadLbl = Named(new QLabel(this), "HeadLbl");
  layout->addWidget(TitleLbl);
  layout->addWidget(HeadLbl);
  Pages = Named(new QTabWidget(this), "Pages");
  layout->addWidget(Pages);

  auto* mainPage = Named(new QWidget, "MainSheet");
  auto* main = new QFormLayout(mainPage);
  main->addRow(Named(new QLabel("Site properties "), "SiteGroupLbl"));
  HostEd = Named(new QLineEdit, "HostEd");
  PortSpn = PortBox("PortSpn");
  LoginEd = Named(new QLineEdit, "LoginEd");
  PassEd = Named(new QLineEdit, "PassEd");
  PassEd->setEchoMode(QLineEdit::Password);
  DirEd = Named(new QLineEdit, "DirEd");
  SavePassChk = Named(new QCheckBox("&Store Password"), "SavePassChk");
  BinaryChk = Named(new QCheckBox("&Binary mode by default"), "BinaryChk");
  NamesCodePageBox = Named(new QComboBox, "NamesCodePageBox");
  NamesCodePageBox->addItems({"Automatic", "UTF-8", "Windows-1251"});  // as TFTPInfo::FTPCodePage
  AddRow(main, "HostLbl", "H&ost:", HostEd);
  AddRow(main, "PortLbl", "Po&rt:", PortSpn);
  AddRow(main, "LoginLbl", "&Login:", LoginEd);
  AddRow(main, "PassLbl", "&Password:", PassEd);
  AddRow(main, "DirLbl", "&Directory:", DirEd);
  AddRow(main, "NamesCodePageLbl", "Server &names:", NamesCodePageBox);
  main->addRow(SavePassChk);
  main->addRow(BinaryChk);
  Pages->addTab(mainPage, " &Main ");

  auto* proxyPage = Named(new QWidget, "ProxySheet");
  auto* proxy = new QFormLayout(proxyPage);
  proxy->addRow(Named(new QLabel("Major proxy settings "), "ProxyGroupLbl"));
  UseProxyChk = Named(new QCheckBox("&Use proxy server"), "UseProxyChk");
  ProxyEd = Named(new QLineEdit, "ProxyEd");
  SocksTypeBox = Named(new QComboBox, "SocksTypeBox");
  // The list position is what SocksType stores, so reordering the entries would change the meaning
  // of saved settings: 4 stands for "UserPass". ReadFtpSiteFile accepts 0 to 4 to match the five
  // entries, and its -1 leaves the box without a selection.
  SocksTypeBox->addItems({"None", "UserSite", "Site (with logon)", "Open", "UserPass"});
  SPortSpn = PortBox("SPortSpn");
  PLoginEd = Named(new QLineEdit, "PLoginEd");
  PPassEd = Named(new QLineEdit, "PPassEd");
  PPassEd->setEchoMode(QLineEdit::Password);
  PSavePassChk = Named(new QCheckBox("&Store Password"), "PSavePassChk");
  PLoginChk = Named(new QCheckBox("Us&e socks login"), "PLoginChk");
  proxy->addRow(UseProxyChk);
  AddRow(proxy, "ProxyLbl", "H&ost:", ProxyEd);
  AddRow(proxy, "SocksTypeLbl", "Proxy &type:", SocksTypeBox);
  AddRow(proxy, "SPortLbl", "Po&rt:", SPortSpn);
  AddRow(proxy, "PLoginLbl", "&Login:", PLoginEd);
  AddRow(proxy, "PPassLbl", "&Password:", PPassEd);
  proxy->addRow(PSavePassChk);
  proxy->addRow(PLoginChk);
  Pages->addTab(proxyPage, " Pro&xy ");

  auto* buttons = new QDialogButtonBox(this);
  auto* load = Named(buttons->addButton("Load...", QDialogButtonBox::ActionRole), "LoadBtn");
  auto* ok = Named(buttons->addButton("OK", QDialogButtonBox::AcceptRole), "OkBtn");
  auto* cancel = Named(buttons->addButton("Cancel", QDialogButtonBox::RejectRole), "CloseBtn");
  auto* help = Named(buttons->addButton("&Help", QDialogButtonBox::HelpRole), "HelpBtn");
  ok->setDefault(true);
  layout->addWidget(buttons);
  disconnect(buttons, nullptr, this, nullptr);
  // OK goes through OkBtnClick instead of straight to accept, which lets the form stay open on an
  // empty host and stores the controls before the dialog closes.
  connect(ok, &QPushButton::clicked, this, &TFtpSetupForm::OkBtnClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(load, &QPushButton::clicked, this, &TFtpSetupForm::LoadBtnClick);
  connect(help, &QPushButton::clicked, this, [] { desktop::Get().ShowHelp(720); });
  // Connected after the tabs exist, so the change of page that adding the first tab causes does
  // not reach PagesChange; showEvent makes the first call itself.
  connect(Pages, &QTabWidget::currentChanged, this, &TFtpSetupForm::PagesChange);
  FillFromInfo();
}

void TFtpSetupForm::showEvent(QShowEvent* event) {
  ApplyLanguageFile({this}, Program().LanguageIni);
  // A caller that fills the controls before showing, for instance with LoadFtpFile, has to clear
  // this flag, or the values of FInfo replace them here.
  if (FFillFromInfo) FillFromInfo();
  Pages->setCurrentIndex(0);
  // Called by hand because setting index 0 sends no signal when the first page is already current.
  // It comes after the language file, so the two heading labels end up with the texts chosen
  // there.
  PagesChange();
  QDialog::showEvent(event);
}

void TFtpSetupForm::PagesChange() {
  const bool main = Pages->currentIndex() == 0;
  HeadLbl->setText(ToQt(main ? "Укажите настройки для публикации "_w
                             : "Укажите параметры прокси-сервера, если необходимо "_w));
  TitleLbl->setText(main ? "FTP" : "Proxy");
}

void TFtpSetupForm::FillFromInfo() { FillControls(FInfo); }

namespace {

// Joins the three parts into one key for comparing sites. The line breaks keep the parts apart:
// without them host "h1" with port 21 and host "h" with port 121 would both begin with "h121".
std::string SiteOf(const std::string& server, int port, const std::string& folder) {
  return server + '\n' + std::to_string(port) + '\n' + folder;
}

}  // namespace

void TFtpSetupForm::FillControls(const TFTPInfo& info) {
  // Both values come from the record passed in and not from FInfo, so after loading a site file
  // the found code page and its site belong to the loaded settings.
  FCodePageFound = info.FTPCodePageFound;
  FFilledSite = SiteOf(info.FTPServer, info.FTPport, info.FTPDir);
  HostEd->setText(ToQt(info.FTPServer));
  PortSpn->setValue(info.FTPport);
  LoginEd->setText(ToQt(info.FTPuser));
  PassEd->setText(ToQt(info.FTPpass));
  DirEd->setText(ToQt(info.FTPDir));
  SavePassChk->setChecked(info.FTPsavepass);
  BinaryChk->setChecked(info.FTPbinary);
  NamesCodePageBox->setCurrentIndex(info.FTPCodePage);
  UseProxyChk->setChecked(info.FTPuseproxy);
  ProxyEd->setText(ToQt(info.ProxyServer));
  SocksTypeBox->setCurrentIndex(info.SocksType);
  SPortSpn->setValue(info.SocksPort);
  PLoginEd->setText(ToQt(info.ProxyUser));
  PPassEd->setText(ToQt(info.ProxyPass));
  PSavePassChk->setChecked(info.SavePPass);
  PLoginChk->setChecked(info.UsePLogin);
}

void TFtpSetupForm::StoreToInfo() {
  FInfo.FTPServer = FromQt(HostEd->text());
  FInfo.FTPport = PortSpn->value();
  FInfo.FTPuser = FromQt(LoginEd->text());
  FInfo.FTPpass = FromQt(PassEd->text());
  FInfo.FTPDir = FromQt(DirEd->text());
  FInfo.FTPsavepass = SavePassChk->isChecked();
  FInfo.FTPbinary = BinaryChk->isChecked();
  FInfo.FTPCodePage = NamesCodePageBox->currentIndex();
  // Needs the new server, port and folder, so it follows their assignments above. With a site
  // filled as port 21, a new login keeps the found code page, while port 2121 makes the keys
  // differ and resets it to 0.
  FInfo.FTPCodePageFound =
      SiteOf(FInfo.FTPServer, FInfo.FTPport, FInfo.FTPDir) == FFilledSite ? FCodePageFound : 0;
  FInfo.FTPuseproxy = UseProxyChk->isChecked();
  FInfo.ProxyServer = FromQt(ProxyEd->text());
  FInfo.SocksType = SocksTypeBox->currentIndex();
  FInfo.SocksPort = SPortSpn->value();
  FInfo.ProxyUser = FromQt(PLoginEd->text());
  FInfo.ProxyPass = FromQt(PPassEd->text());
  FInfo.SavePPass = PSavePassChk->isChecked();
  FInfo.UsePLogin = PLoginChk->isChecked();
}

bool TFtpSetupForm::LoadFtpFile(const std::string& fileName) {
  TFTPInfo info;
  if (ReadFtpSiteFile(fileName, info)) FillControls(info);
  return true;
}

void TFtpSetupForm::OkBtnClick() {
  // The question comes up just for an empty host, and answering No returns with the dialog open
  // and FInfo unchanged. With another answer the settings are stored with the host left empty.
  if (HostEd->text().isEmpty() &&
      desktop::MessageDlg("Хост не определен. Продолжить?"_w, desktop::Icon::Warning,
                          desktop::mbYes | desktop::mbNo) == desktop::mrNo)
    return;
  StoreToInfo();
  accept();
}

void TFtpSetupForm::LoadBtnClick() {
  desktop::FileDialog dialog;
  dialog.InitialDir = Program().FtpFolder;
  dialog.Filter = "Файлы FTP (*.ftp)|*.ftp|"_w;
  const auto files = desktop::Get().OpenFiles(dialog, false);
  if (!files.empty()) LoadFtpFile(files.front());
}

bool EditFtpSettings(TFTPInfo& info) {
  TFtpSetupForm form;
  form.FInfo = info;
  if (desktop::Get().RunModal(form) != desktop::mrOk) return false;
  info = form.FInfo;
  return true;
}
