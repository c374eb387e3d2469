/*
 * Shows the properties of a file on disk and renames it by saving the active page under another
 * name. The constructor fills the fields from the path it is given. OkBtnClick builds the new path
 * in the same folder, points the page's document to it and has the shell save it. If the save
 * succeeds, the tab, the recent files and FSavedPath follow; if not, the document gets its former
 * file back.
 */
#include "site/fileprop/filepropform2.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/shown/shownformats.h"
#include "platform/text/wintext.h"
#include "project/model/projecthelpers.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/settings/sysuser.h"
#include "project/tags/languagefile.h"
#include "shellapi/shellservices.h"
#include "site/common/dialogparts.h"
#include "site/common/projectfiles.h"
#include "site/common/projectplace.h"
#include "site/fileprop/filesize.h"

namespace {

// The page's tab shows the file's name.
void ShowTabName(QWidget* page, const std::string& fileName) {
  // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is two parents above
  // a page. The climb goes on until some ancestor is itself a page of a tab widget, which lets the
  // given widget sit deeper inside. The loop condition guarantees the first parent, and
  // qobject_cast accepts a null second one.
  for (QWidget* w = page; w && w->parentWidget(); w = w->parentWidget())
    if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
      if (const int index = tabs->indexOf(w); index >= 0) {
        tabs->setTabText(index, wintext::ToQt(ExtractFileName(fileName)));
        return;
      }
}

}  // namespace

TFilePropForm2::TFilePropForm2(const std::string& fileName, QWidget* parent)
    : QDialog(parent), FFileName(fileName) {
  setObjectName("FilePropForm2");
  setWindowTitle("File properties");
  auto* layout = new QVBoxLayout(this);
  HeadLbl = NewHeaderLabel(this);
  layout->addWidget(HeadLbl);
  auto* form = new QFormLayout;
  NameEd = NewNamed<QLineEdit>("NameEd");
  ExtBox = NewNamed<QComboBox>("ExtBox");
  ExtBox->setEditable(true);
  SizeLbl = NewNamed<QLabel>("SizeLbl");
  ModifiedLbl = NewNamed<QLabel>("ModifiedLbl");
  PathLbl = NewNamed<QLabel>("PathLbl");
  form->addRow(NewCaption("NameCap", "&Name:", NameEd), NameEd);
  form->addRow(NewCaption("ExtCap", "&Extension:", ExtBox), ExtBox);
  form->addRow(NewNamed<QLabel>("SizeCap", "File size:"), SizeLbl);
  form->addRow(NewNamed<QLabel>("ModifiedCap", "Modified:"), ModifiedLbl);
  form->addRow(NewNamed<QLabel>("PathCap", "Path:"), PathLbl);
  layout->addLayout(form);
  const TDialogButtons buttons = AddDialogButtons(this, layout);
  connect(buttons.Ok, &QPushButton::clicked, this, &TFilePropForm2::OkBtnClick);
  connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);

  // A negative size is shown as 0.
  SizeLbl->setText(wintext::ToQt(SizeText(double(std::max(0LL, FileSizeOf(fileName))))));
  const std::string name = ExtractFileName(fileName);
  const std::string ext = ExtractFileExt(name);
  NameEd->setText(wintext::ToQt(name.substr(0, name.size() - ext.size())));
  // Offers the extensions of the kind that the file's own extension belongs to. With an unknown
  // extension the list stays empty, but the box can still be typed in.
  if (const TAppOnwer* owner = Program().AppOnwer)
    if (const int type = owner->FilesOpt.GetExtId(ext); type >= 0)
      for (const TFileExtOpt& known : owner->FilesOpt.Kinds[type].Exts)
        ExtBox->addItem(wintext::ToQt(known.Ext));
  // Set after the items, because Qt puts the first item added to an empty box into its text.
  ExtBox->setCurrentText(wintext::ToQt(ext.empty() ? ext : ext.substr(1)));
  HeadLbl->setText(wintext::ToQt(name));
  TDateTime fileTime = 0;
  // The label stays empty when the file's time cannot be read.
  if (FileAgeOf(fileName, fileTime)) ModifiedLbl->setText(wintext::ToQt(ShownDateTime(fileTime)));
  PathLbl->setText(files::ShownPath(ExtractFilePath(fileName)));
}

void TFilePropForm2::showEvent(QShowEvent* event) {
  ApplyLanguageFile({this}, Program().LanguageIni);
  QDialog::showEvent(event);
}

// The early returns leave the dialog open with its fields as typed. It closes once a save has been
// tried, whether or not that worked, so a caller learns the outcome from SavedPath and not from
// the modal result.
void TFilePropForm2::OkBtnClick() {
  TMyEdit* page = Shell() ? Shell()->ActiveEditor() : nullptr;
  if (!page) return;
  const std::string newName = AddDefaultExt(wintext::FromQt(NameEd->text()), Text(ExtBox));
  if (!AcceptTypedName(newName)) return;
  // The folder comes from the path the dialog was opened with: for "C:\site\a.htm" and the name
  // "b.htm" the page goes to "C:\site\b.htm".
  const std::string newPath = IncludeTrailingBackslash(ExtractFilePath(FFileName)) + newName;
  // Names are exact: one in another letter case is a new name.
  if (newPath == page->FileName()) return;
  // Another file of the folder is replaced only when the user says so; the page's own file,
  // found by a name in another case, is no other file.
  if (FileExists(newPath) && !files::SameEntry(newPath, page->FileName()) &&
      !ConfirmOverwrite(newPath))
    return;
  // The document must have its new name before the save, since SaveEditor is given no path. The
  // former file state is kept to be put back if the save fails; otherwise the page would stay tied
  // to a file that was not written.
  TPageDocument::TFileSeen before = page->Document().SetFileName(newPath);
  if (Shell()->SaveEditor(page, false)) {
    ShowTabName(page, newPath);
    if (Program().SysUser) Program().SysUser->AddRecentFile(newPath);
    FSavedPath = newPath;
  } else {
    page->Document().PutBackFile(std::move(before));  // the save has shown its error
  }
  accept();
}

// OkBtnClick asks the shell for the active page, so fileName has to be the path of that page.
int RunFilePropForm2(const std::string& fileName) {
  TFilePropForm2 form(fileName);
  return desktop::Get().RunModal(form);
}
