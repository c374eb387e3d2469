/*
 * Holds pieces used by wizard dialogs: path and overwrite helpers, the group of charset controls
 * and the row of navigation buttons. The charset group turns its controls into decoration fields
 * through StoreInto, while the button row wires up only Cancel and leaves the other buttons to the
 * dialog.
 */
#include "site/newproject/wizardparts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "project/model/projectmodel.h"
#include "project/text/textroutines.h"
#include "site/common/languagebox.h"
#include "site/common/projectfiles.h"

bool IsFullPath(const std::string& path) {
  // A leading backslash counts as full, so C:\a.html, \\server\share\a.html and \a.html pass,
  // while pages\a.html is relative.
  return !ExtractFileDrive(path).empty() || path.starts_with('\\');
}

bool AskOverwrite() {
  return desktop::MessageDlg("Файл с указанным именем уже существует."_w + "\n" + "Перезаписать?"_w,
                             desktop::Icon::Warning,
                             desktop::mbYes | desktop::mbNo) == desktop::mrYes;
}

bool CopyIntoRoot(const std::string& source, const std::string& target, bool overwrite) {
  // An existing target counts as success here, so callers can ask for a file to be present without
  // replacing it.
  if (!overwrite && FileExists(target)) return true;
  if (CopyFile(source, target, false)) return true;
  // The failure is reported here, so callers can simply return false without a second message.
  desktop::MessageDlg(CannotWriteText(target, files::LastWriteError()), desktop::Icon::Error,
                      desktop::mbOK);
  return false;
}

TCharsetControls::TCharsetControls(const char* onFtpCaption)
    : LangBox(NewNamed<QComboBox>("LangBox")),
      CharsetBox(NewNamed<QComboBox>("CharsetBox")),
      ConvertChk(NewNamed<QCheckBox>("ConvertChk", "Convert on FTP to &server, if required")),
      AddCharsetChk(NewNamed<QCheckBox>("AddCharsetChk", "&Add charset information to HEAD")),
      OnCreateRadio(NewNamed<QRadioButton>("OnCreateRadio", "&on file creation")),
      OnFtpRadio(NewNamed<QRadioButton>("OnFtpRadio", onFtpCaption)) {
  FillLanguageBox(LangBox);
  for (const char* charset : kCharsets) CharsetBox->addItem(charset);
  AddCharsetChk->setChecked(true);
  OnCreateRadio->setChecked(true);
  // The handler keeps this pointer, so the object must stay at the same address for as long as the
  // check box can emit the signal.
  QObject::connect(AddCharsetChk, &QCheckBox::toggled, OnCreateRadio, [this](bool on) {
    OnCreateRadio->setEnabled(on);
    OnFtpRadio->setEnabled(on);
  });
}

int TCharsetControls::AddCharset() const {
  // 0 means the box is off, 1 on file creation and 2 on FTP. An unchecked box wins over whichever
  // radio button is still set.
  if (!AddCharsetChk->isChecked()) return 0;
  return OnFtpRadio->isChecked() ? 2 : 1;
}

void TCharsetControls::StoreInto(TDecoration& d) const {
  d.CodePageName = wintext::FromQt(CharsetBox->currentText());
  // Derived from the name just stored, so that name and code page agree.
  d.CodePage = CharsetToCodePage(d.CodePageName);
  d.AddCharset = AddCharset();
  d.ConvertOnFtp = ConvertChk->isChecked();
}

void SelectCharset(QComboBox* box, const std::string& name) {
  // MatchFixedString ignores case, so "utf-8" finds "UTF-8". A name not in the list leaves the
  // current selection unchanged.
  const int index = box->findText(wintext::ToQt(name), Qt::MatchFixedString);
  if (index >= 0) box->setCurrentIndex(index);
}

// Row is created without a parent, so the dialog has to add it to its own layout.
TWizardButtons::TWizardButtons(QDialog& dialog)
    : Row(new QHBoxLayout),
      BackBtn(NewNamed<QPushButton>("BackBtn", "< &Back")),
      NextBtn(NewNamed<QPushButton>("NextBtn", wintext::ToQt(kNextCaption))),
      CancelBtn(NewNamed<QPushButton>("CancelBtn", "Cancel")),
      HelpBtn(NewNamed<QPushButton>("HelpBtn", "&Help")) {
  NextBtn->setDefault(true);
  // A wizard opens on its first page, where there is nothing to go back to.
  BackBtn->setEnabled(false);
  Row->addStretch();
  for (QPushButton* b : {BackBtn, NextBtn, CancelBtn, HelpBtn}) Row->addWidget(b);
  QObject::connect(CancelBtn, &QPushButton::clicked, &dialog, &QDialog::reject);
}
