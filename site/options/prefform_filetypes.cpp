// The Options dialog's file types page, on the working copy of the owner's file-type table.
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/fileassoc.h"
#include "site/options/prefform.h"

namespace {

// The table file's separators and blanks cannot stand in an extension.
bool IsValidExtension(const std::string& ext) {
  // An empty string fails, and so does any text holding one of the listed characters: "htm"
  // passes, while "tar.gz" fails on its dot.
  return !ext.empty() && ext.find_first_of(";+.| \t") == std::string::npos;
}

}  // namespace

// Creates the page's widgets and wires them into a chain: selecting a file type loads its
// extensions into FVisibleExts, and selecting an extension loads its values into the edits and
// checks. The edits and checks have no handlers here, so typing in them changes nothing until
// Update reads them.
void TPrefForm::BuildFileTypesPage() {
  FileTypesList = NewNamed<QListWidget>("FileTypesList");
  FileExtList = NewNamed<QListWidget>("FileExtList");
  ExtEd = NewNamed<QLineEdit>("ExtEd");
  ExtContentEd = NewNamed<QLineEdit>("ExtContentEd");
  DefExtChk =
      NewNamed<QCheckBox>("DefExtChk", "&Default extension for this file type in Brindlepress");
  DefAppChk = NewNamed<QCheckBox>("DefAppChk", "&Open from Windows Explorer as default");
  AddMenuChk =
      NewNamed<QCheckBox>("AddMenuChk", "Add \"Open &with...\" to Explorer's context menu");
  ExtModBtn = NewNamed<QPushButton>("ExtModBtn", "Update");
  AddExtBtn = NewNamed<QPushButton>("AddExtBtn", "Add");
  DelExtBtn = NewNamed<QPushButton>("DelExtBtn", "&Remove");
  QHBoxLayout* lists = CaptionedColumns({{"FileTypesLabel", "&File types:", FileTypesList},
                                         {"FileExtLabel", "&Extensions:", FileExtList}});
  auto* box = NewNamed<QGroupBox>("ExtGroup", "Selected extension options ");
  auto* form = new QFormLayout(box);
  auto* ext = new QHBoxLayout;
  ext->addWidget(new QLabel("*."));
  ext->addWidget(ExtEd);
  form->addRow(NewCaption("ExtLabel", "E&xtension:", ExtEd), ext);
  form->addRow(NewCaption("ExtContentLabel", "&Content-type:", ExtContentEd), ExtContentEd);
  for (QCheckBox* check : {DefExtChk, DefAppChk, AddMenuChk}) form->addRow(check);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {ExtModBtn, AddExtBtn, DelExtBtn}) buttons->addWidget(button);
  buttons->addStretch();
  form->addRow(buttons);
  QVBoxLayout* page = PageLayout(11);
  page->addLayout(lists, 1);
  page->addWidget(box);
  // currentRowChanged fires for row changes made in code as well as by the user, so the functions
  // that refill either list block its signals and then call the handler once themselves.
  connect(FileTypesList, &QListWidget::currentRowChanged, this, [this] { FileTypesListClick(); });
  connect(FileExtList, &QListWidget::currentRowChanged, this, [this] { FileExtListClick(); });
  connect(ExtModBtn, &QPushButton::clicked, this, [this] { ExtModBtnClick(); });
  connect(AddExtBtn, &QPushButton::clicked, this, [this] { AddExtBtnClick(); });
  connect(DelExtBtn, &QPushButton::clicked, this, [this] { DelExtBtnClick(); });
}

void TPrefForm::FillFileTypesPage() {
  // Clearing and filling would otherwise run FileTypesListClick in the middle of the refill, with
  // a row that does not yet match the table.
  const QSignalBlocker blocker(FileTypesList);
  FileTypesList->clear();
  for (const TFileKind& kind : FOwner->FilesOpt.Kinds)
    FileTypesList->addItem(wintext::ToQt(kind.Name));
  // With no file types the current row stays -1, and FileTypesListClick then shows an empty
  // extension list.
  FileTypesList->setCurrentRow(0);
  FileTypesListClick();
}

// FVisibleExts is a copy of the selected type's extensions. Changes to it reach the table only
// through StoreVisibleExts, so selecting another type drops whatever was not stored.
void TPrefForm::FileTypesListClick() {
  const int kind = FileTypesList->currentRow();
  FVisibleExts =
      kind >= 0 ? FOwner->FilesOpt.Kinds[static_cast<size_t>(kind)].Exts : TFileExtOpts();
  ShowExtList(0);
}

// Rebuilds the list from FVisibleExts so that list row i is always element i, which the other
// handlers rely on when they index by row. A non-empty list needs a valid index in selected; an
// empty one ignores it.
void TPrefForm::ShowExtList(int selected) {
  {
    const QSignalBlocker blocker(FileExtList);
    FileExtList->clear();
    for (const TFileExtOpt& ext : FVisibleExts) FileExtList->addItem(wintext::ToQt(ext.Ext));
    if (!FVisibleExts.empty()) FileExtList->setCurrentRow(selected);
  }
  // Called outright because the blocked signals did not run it, and needed even when the row
  // number is unchanged, since the entry behind it may be another one.
  FileExtListClick();
}

void TPrefForm::FileExtListClick() {
  const int row = FileExtList->currentRow();
  // Without a selected row a default entry is shown, which replaces the values left from the
  // previous extension.
  const TFileExtOpt shown = row >= 0 ? FVisibleExts[static_cast<size_t>(row)] : TFileExtOpt();
  ExtEd->setText(wintext::ToQt(shown.Ext));
  ExtContentEd->setText(wintext::ToQt(shown.Mime));
  DefExtChk->setChecked(shown.Default);
  DefAppChk->setChecked(shown.Open);
  AddMenuChk->setChecked(shown.Menu);
}

// Writes the whole visible list back over the selected type's extensions and marks the table as
// changed. With no type selected, neither happens.
void TPrefForm::StoreVisibleExts() {
  const int kind = FileTypesList->currentRow();
  if (kind < 0) return;
  FOwner->FilesOpt.Kinds[static_cast<size_t>(kind)].Exts = FVisibleExts;
  Program().FileTypesChanged = true;
}

void TPrefForm::ExtModBtnClick() {
  const int row = FileExtList->currentRow();
  if (row < 0) return;
  // The values are given by position: extension, default, open, menu, content type. The three
  // flags are all booleans, so changing their order in the struct would still compile and would
  // swap their meanings.
  TFileExtOpt ext{wintext::FromQt(ExtEd->text()), DefExtChk->isChecked(), DefAppChk->isChecked(),
                  AddMenuChk->isChecked(), wintext::FromQt(ExtContentEd->text())};
  // Checked before anything is changed, so a refused extension leaves FVisibleExts as it was and
  // the typed text in place for correction.
  if (!IsValidExtension(ext.Ext)) {
    desktop::MessageDlg(std::string("Недопустимое расширение: оно не может быть пустым "
                                          "и содержать пробелы или символы ; + . |"),
                        desktop::Icon::Warning, desktop::mbOK);
    ExtEd->setFocus();
    return;
  }
  // At most one extension of a type is made the default here. If "htm" holds the mark and "html"
  // is updated with the check on, "htm" loses it first and the new entry then brings it to "html".
  if (ext.Default)
    for (TFileExtOpt& other : FVisibleExts) other.Default = false;
  FVisibleExts[static_cast<size_t>(row)] = std::move(ext);
  StoreVisibleExts();
  ShowExtList(row);
}

// Appends a blank entry and selects it, so with three extensions the new one is row 3. The table
// is not written here; that waits for a store, which Update makes once the typed extension is
// valid.
void TPrefForm::AddExtBtnClick() {
  FVisibleExts.push_back(TFileExtOpt());
  ShowExtList(static_cast<int>(FVisibleExts.size()) - 1);
  ExtEd->setFocus();
}

void TPrefForm::DelExtBtnClick() {
  const int row = FileExtList->currentRow();
  if (row < 0) return;
  // The extension leaves this program's associations at once: the live table without it.
  TFilesOpt associations = Program().AppOnwer->FilesOpt;
  const std::string removed = wintext::FromQt(ExtEd->text());
  // Each file type in the copy is searched, not just the selected one, so the associations are
  // written without this extension under any type.
  for (TFileKind& kind : associations.Kinds)
    std::erase_if(kind.Exts,
                  [&](const TFileExtOpt& ext) { return wintext::SameText(ext.Ext, removed); });
  // Only the local copy has lost the extension; the program's own table is not altered here. The
  // dialog's working table is changed separately, below.
  fileassoc::WriteAssociations(associations);
  FVisibleExts.erase(FVisibleExts.begin() + row);
  StoreVisibleExts();
  // The removed row may have been the last, so selection goes back to the first. If nothing is
  // left, the edits are cleared.
  ShowExtList(0);
}
