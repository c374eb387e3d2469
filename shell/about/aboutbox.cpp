/*
 * Builds the about box and the two strings derived from the program's version, its label and its
 * mail link. The constructor reads the version resource, sets a banner above three tabs and
 * connects the buttons to the click methods, which pass the request on to the desktop service. The
 * mail subject comes from the label on show, not from the resource again. RegisterAboutBox enters
 * the box among the launchers, so it can be opened by name.
 */
#include "shell/about/aboutbox.h"
#include "shell/about/abouttexts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "controls/versioninfo.h"
#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "shellapi/shellservices.h"

namespace {

// Shared by the Web site and Help buttons, so both open the same page.
constexpr int kContentsHelp = 11;

// The box is made without a parent; adding it as a tab gives it one, and with it an owner. The
// text must be UTF-8.
QTextBrowser* RichText(const char* name, const char* html) {
  auto* box = new QTextBrowser;
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setHtml(QString::fromUtf8(html));
  return box;
}

}  // namespace

std::string AboutVersionLabel(const TVersionInfoResource& info) {
  const TVersionNumberInformation& v = info.FileVersion();
  return info.ProductName() + " " + std::to_string(v.GetVersionPart(0)) + "." +
         std::to_string(v.GetVersionPart(1)) + "." + std::to_string(v.GetVersionPart(3));
}

// A label "Name 4.3.512" becomes "mailto:?Subject=Name%204.3.512", since a URL may not hold a raw
// blank.
std::string AboutMailUrl(const std::string& versionLabel) {
  std::string subject;
  for (char c : versionLabel) subject += c == ' ' ? std::string("%20") : std::string(1, c);
  return "mailto:?Subject=" + subject;
}

TdlgAbout::TdlgAbout(const TVersionInfoResource& info, QWidget* parent) : QDialog(parent) {
  setObjectName("dlgAbout");
  setWindowTitle(QStringLiteral("About Loomery"));
  resize(446, 353);
  auto* banner = new QLabel(QString::fromStdString(info.ProductName()));
  banner->setObjectName("imgBanner");
  banner->setFixedHeight(64);
  banner->setAlignment(Qt::AlignCenter);
  banner->setStyleSheet("font-size: 20pt; font-weight: bold; background: #1d3f6e; color: white;");

  auto* general = new QWidget;
  general->setObjectName("tsGeneral");
  auto* icon = new QLabel;
  icon->setObjectName("imgIcon");
  icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
  VerLabel_ = new QLabel(wintext::ToQt(AboutVersionLabel(info)));
  VerLabel_->setObjectName("VerLabel");
  auto* descr = new QLabel("Brindlepress allows you to quickly create and manage web sites.");
  descr->setObjectName("lblDescr");
  descr->setWordWrap(true);
  auto* infoLabel = new QLabel(wintext::ToQt("For the latest information on " + info.ProductName() +
                                             ", visit our Web site at: the help contents."));
  infoLabel->setObjectName("lblInfo");
  infoLabel->setWordWrap(true);
  auto* web = new QPushButton("&Web site");
  web->setObjectName("btnWebSite");
  auto* mail = new QPushButton("&E-mail");
  mail->setObjectName("btnEMail");
  auto* generalLayout = new QVBoxLayout(general);
  // The casts give the list a single element type, without which the loop could not deduce one.
  // Adding a widget to the layout also makes the page its parent.
  for (QWidget* w :
       {static_cast<QWidget*>(icon), static_cast<QWidget*>(VerLabel_), static_cast<QWidget*>(descr),
        static_cast<QWidget*>(infoLabel), static_cast<QWidget*>(web), static_cast<QWidget*>(mail)})
    generalLayout->addWidget(w);
  generalLayout->addStretch();

  pgAbout_ = new QTabWidget;
  pgAbout_->setObjectName("pgAbout");
  reNotes_ = RichText("reNotes", ReleaseNotesHtml());
  reLicense_ = RichText("reLicense", LicenseHtml());
  pgAbout_->addTab(general, "General");
  pgAbout_->addTab(reNotes_, "Release Notes");
  pgAbout_->addTab(reLicense_, "License");

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Help);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("btnOK");
  buttons->button(QDialogButtonBox::Help)->setObjectName("btnHelp");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 6);
  layout->addWidget(banner);
  // Stretch 1 gives the tabs the extra height when the dialog grows.
  layout->addWidget(pgAbout_, 1);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { btnHelpClick(); });
  connect(web, &QPushButton::clicked, this, [this] { btnWebSiteClick(); });
  connect(mail, &QPushButton::clicked, this, [this] { btnEMailClick(); });
  // Runs last, when the widgets exist and carry their object names.
  ApplyLanguageFile({this}, Program().LanguageIni);
}

// The maker's web site is the program's help contents page.
void TdlgAbout::btnWebSiteClick() { desktop::Get().ShowHelp(kContentsHelp); }

void TdlgAbout::btnEMailClick() {
  desktop::Get().OpenDocument(AboutMailUrl(wintext::FromQt(VerLabel_->text())), "", "");
}

void TdlgAbout::btnHelpClick() { desktop::Get().ShowHelp(kContentsHelp); }

void RegisterAboutBox() {
  Launchers()["About"] = [](const TLaunchPlace&) {
    // The braces keep this a variable; with parentheses it would declare a function. Each launch
    // makes a new box, which lives on the stack until RunModal returns.
    TdlgAbout box{TVersionInfoResource()};
    return desktop::Get().RunModal(box);
  };
}
