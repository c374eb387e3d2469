/*
 * Asks for a folder name and closes as accepted only once the folder was made. OK runs
 * Button1Click, which checks the name and then leaves the server work to the MakeDir callback
 * given to the constructor. The captions are set in English and pass through the language file at
 * each showing.
 */
#include "site/browse/newftpdirform.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "site/common/projectfiles.h"

// makeDir must hold a callable: Button1Click calls it without a test.
TNewFTPDirForm::TNewFTPDirForm(std::function<bool(const std::string&)> makeDir, QWidget* parent)
    : QDialog(parent), MakeDir(std::move(makeDir)) {
  setObjectName("NewFTPDirForm");
  setWindowTitle("New Remote Directory");
  auto* layout = new QVBoxLayout(this);
  DirEd = new QLineEdit(this);
  DirEd->setObjectName("DirEd");
  layout->addWidget(DirEd);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
  ok->setObjectName("Button1");
  cancel->setObjectName("Button2");
  ok->setDefault(true);
  layout->addWidget(buttons);
  setMinimumWidth(300);
  // Not connected to accept(), so a refused name leaves the dialog open with the typed text.
  connect(ok, &QPushButton::clicked, this, &TNewFTPDirForm::Button1Click);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TNewFTPDirForm::showEvent(QShowEvent* event) {
  ApplyLanguageFile({this}, Program().LanguageIni);
  QDialog::showEvent(event);
}

void TNewFTPDirForm::Button1Click() {
  const std::string name = wintext::FromQt(DirEd->text());
  if (name.empty()) {
    desktop::MessageDlg("Невозможно создать папку без имени"_w, desktop::Icon::Error,
                        desktop::mbOK);
    return;
  }
  // The order matters: a name AcceptTypedName refuses, with its own message, never reaches
  // MakeDir. When MakeDir gives false nothing is shown here, so any message must come from the
  // callback.
  if (AcceptTypedName(name, true) && MakeDir(name)) accept();
}
