#include "site/browse/savewebform.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/desktop.h"
#include "platform/wintext.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "site/browse/browseftpform.h"

namespace {

QLabel* NamedLabel(QWidget* parent, const char* name, const char* text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

TSaveWebFrm::TSaveWebFrm(QWidget* parent) : QDialog(parent) {
  setObjectName("SaveWebFrm");
  setWindowTitle("Upload file");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NamedLabel(this, "Label1", "Save to Web"));
  layout->addWidget(NamedLabel(this, "Label2", "Please specify remote directory "));
  layout->addWidget(NamedLabel(this, "GroupLbl", "File location in the Web "));
  auto* row = new QHBoxLayout;
  QLabel* caption = NamedLabel(this, "URLLbl", "&FTP path:");
  URLEd = new QLineEdit(this);
  URLEd->setObjectName("URLEd");
  caption->setBuddy(URLEd);
  auto* browse = new QToolButton(this);
  browse->setObjectName("PathBtn");
  browse->setText("...");
  row->addWidget(caption);
  row->addWidget(URLEd, 1);
  row->addWidget(browse);
  layout->addLayout(row);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
  QPushButton* help = buttons->addButton("&Help", QDialogButtonBox::HelpRole);
  ok->setObjectName("OkBtn");
  cancel->setObjectName("CloseBtn");
  help->setObjectName("HelpBtn");
  ok->setDefault(true);
  layout->addWidget(buttons);
  setMinimumWidth(400);
  connect(browse, &QToolButton::clicked, this, &TSaveWebFrm::PathBtnClick);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [] { desktop::Get().ShowHelp(480); });
}

void TSaveWebFrm::showEvent(QShowEvent* event) {
  ApplyLanguageFile({this}, Program().LanguageIni);
  QDialog::showEvent(event);
}

void TSaveWebFrm::SetFolder(const std::string& folder) { URLEd->setText(wintext::ToQt(folder)); }

std::string TSaveWebFrm::Folder() const { return wintext::FromQt(URLEd->text()); }

void TSaveWebFrm::PathBtnClick() {
  TBrowseFTPFrm browser(this);
  browser.FInfo = FInfo;
  if (desktop::Get().RunModal(browser) == QDialog::Accepted) SetFolder(browser.ResultPath());
}
