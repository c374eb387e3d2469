/*
 * Asks for the remote folder of an upload, typed or picked in the remote browser. A pick is kept
 * twice: as text in the box and as the TServerFolder the browser gave. ServerFolder returns the
 * second only while the box still shows the picked text, so a caller needs Folder for a typed
 * path. FInfo must be set before PathBtnClick, which hands it to the browser.
 */
#include "site/browse/savewebform.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "site/browse/browseftpform.h"
#include "site/common/dialogparts.h"

TSaveWebFrm::TSaveWebFrm(QWidget* parent) : QDialog(parent) {
  setObjectName("SaveWebFrm");
  setWindowTitle("Upload file");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NamedLabel(this, "Label1", "Save to Web"));
  layout->addWidget(NamedLabel(this, "Label2", "Please specify remote directory "));
  layout->addWidget(NamedLabel(this, "GroupLbl", "File location in the Web "));
  URLEd = new QLineEdit(this);
  URLEd->setObjectName("URLEd");
  QToolButton* browse = AddBrowseRow(this, layout, "URLLbl", "&FTP path:", URLEd);
  const TDialogButtons buttons = AddDialogButtons(this, layout);
  setMinimumWidth(400);
  connect(browse, &QToolButton::clicked, this, &TSaveWebFrm::PathBtnClick);
  connect(buttons.Ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(buttons.Help, &QPushButton::clicked, this, [] { desktop::Get().ShowHelp(480); });
}

void TSaveWebFrm::showEvent(QShowEvent* event) {
  ApplyLanguageFile({this}, Program().LanguageIni);
  QDialog::showEvent(event);
}

void TSaveWebFrm::SetFolder(const std::string& folder) { URLEd->setText(wintext::ToQt(folder)); }

std::string TSaveWebFrm::Folder() const { return wintext::FromQt(URLEd->text()); }

// Texts are compared, edits are not tracked: typing something else drops the pick, and restoring
// the exact text brings it back.
std::optional<TServerFolder> TSaveWebFrm::ServerFolder() const {
  if (!FHasPicked || URLEd->text() != FPickedText) return std::nullopt;
  return FPicked;
}

void TSaveWebFrm::PathBtnClick() {
  TBrowseFTPFrm browser(this);
  browser.FInfo = FInfo;
  // A cancelled browser leaves the text and an earlier pick as they were.
  if (desktop::Get().RunModal(browser) != QDialog::Accepted) return;
  SetFolder(browser.ResultPath());
  FPicked = browser.ResultFolder();
  // Must come after SetFolder: read sooner, it would hold the previous text, and ServerFolder
  // would take the fresh pick for a typed folder.
  FPickedText = URLEd->text();
  FHasPicked = true;
}
