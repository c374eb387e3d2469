/*
 * Searches or replaces a text in the files of the open project, narrowed by root, file type and
 * folder. The constructor fills the lists from the project and the find box from the active
 * editor's selection, and FormShow then ticks the root and type of the page in front.
 * RunFindReplace checks the choices, packs them into a TProjectSearch and reports the count.
 * Mirror roots are not listed, so FRootOfEntry maps each entry of the root list to its index in
 * the project. RunAdvFindForm keeps the needed order: construct, FormShow, then the modal run.
 */
#include "authoring/find/advfindform.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "authoring/find/projectsearch.h"
#include "controls/dialoghelpers.h"
#include "editor/control/codeedit.h"
#include "editor/search/pattern.h"
#include "flatcombo/combobox.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/tags/languagefile.h"
#include "shellapi/shellservices.h"

namespace {

// Also the number of real types: they take rows 0 to 10, and a row there equals the unit's TypeId.
constexpr int kAllTypes = 11;  // the "(Все)" entry

// Made without a parent; the dialog takes ownership when the editor is added to its grid.
TCodeEdit* SmallEditor(const char* name) {
  auto* edit = Named(new TCodeEdit, name);
  edit->Gutter().SetVisible(false);
  // A click past a line's end puts the caret at that end: typing there adds no blanks to the text.
  edit->SetOptions(edit->Options() & ~eoScrollPastEol);
  edit->setMinimumHeight(60);
  return edit;
}

// The editor's text without one final line break.
std::string EditorText(const TCodeEdit& edit) {
  // Only one break goes, so a search for text that ends in a line break is still possible: "abc"
  // followed by two breaks keeps the first.
  std::string text = edit.GetText();
  if (text.ends_with("\r\n"))
    text.resize(text.size() - 2);
  else if (text.ends_with("\n"))
    text.pop_back();
  return text;
}

// Always returns false, so a failed check can show its message and leave RunFindReplace in one
// statement.
bool Stop(const std::string& message) {
  desktop::MessageDlg(message, desktop::Icon::Error, desktop::mbOK);
  return false;
}

}  // namespace

TAdvFindForm::TAdvFindForm(QWidget* parent) : QDialog(parent) {
  setObjectName("AdvFindForm");
  setWindowTitle("Advanced Find & Replace dialog");
  FindEd = SmallEditor("FindEd");
  ReplEd = SmallEditor("ReplEd");
  RootBox = Named(new TbxfComboBox, "RootBox");
  RootBox->SetStyle(dcsDropDownList);
  RootBox->SetShowCheckBoxes(true);
  FoldersChk = Named(new QCheckBox("Include &subfolders"), "FoldersChk");
  FoldersChk->setChecked(true);
  TypeList = Named(new QListWidget, "TypeList");
  TypeList->setFlow(QListView::TopToBottom);
  TypeList->setWrapping(true);
  TypeList->setResizeMode(QListView::Adjust);
  WholeWordLChk = Named(new QCheckBox("Match &whole word only"), "WholeWordLChk");
  CaseLChk = Named(new QCheckBox("Match &case"), "CaseLChk");
  RegularChk = Named(new QCheckBox("Regular e&xpression"), "RegularChk");

  std::vector<std::string> types;
  if (Program().AppOnwer) types = Program().AppOnwer->FilesOpt.AssignTextTypes();
  // Pads or cuts the list to exactly eleven names so that the next entry lands on row kAllTypes.
  // Without this the rows would no longer match the type ids.
  types.resize(kAllTypes);
  types.push_back("(Все)"_w);
  for (const std::string& name : types) {
    auto* item = new QListWidgetItem(wintext::ToQt(name), TypeList);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  connect(TypeList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // Ticking the last entry ticks all the others, but unticking it changes nothing. The ticks set
    // below raise this signal again for rows 0 to 10, and this test ends those calls at once.
    if (TypeList->row(item) != kAllTypes || item->checkState() != Qt::Checked) return;
    for (int i = 0; i < kAllTypes; ++i) TypeList->item(i)->setCheckState(Qt::Checked);
  });
  // Disabling leaves the ticks in place, so they are there again when regular expressions are
  // switched off.
  connect(RegularChk, &QCheckBox::toggled, this, [this](bool on) {
    CaseLChk->setEnabled(!on);
    WholeWordLChk->setEnabled(!on);
  });

  if (TProject* project = Program().CurrentProject) {
    for (int r = 0; r < project->NumRoots(); ++r) {
      const TProjectRoot& root = *project->Roots[r];
      if (root.IsMirror) continue;
      RootBox->Items().Add(root.RootAlias, PackItemValue(0, false));
      // Must grow in step with the list items. With roots 0, 1 and 2 where 1 is a mirror, the
      // entries 0 and 1 map to roots 0 and 2.
      FRootOfEntry.push_back(r);
    }
  }
  if (IShellServices* shell = Shell(); shell && shell->ActiveEditor())
    FindEd->SetText(shell->ActiveEditor()->GetSelText());

  auto* findBtn = Named(new QPushButton("&Find"), "FindBtn");
  auto* replaceBtn = Named(new QPushButton("&Replace"), "ReplaceBtn");
  auto* closeBtn = Named(new QPushButton("Close"), "CloseBtn");
  auto* helpBtn = Named(new QPushButton("Help"), "HelpBtn");
  auto* header = Named(
      new QLabel("<b>          Power replace</b><br>Please specify find and replace conditions "),
      "HeaderLbl");
  auto* grid = new QGridLayout(this);
  grid->addWidget(header, 0, 0, 1, 3);
  grid->addWidget(Named(new QLabel("Text to find:"), "FindLbl"), 1, 0);
  grid->addWidget(FindEd, 2, 0, 1, 2);
  grid->addWidget(Named(new QLabel("Replace with:"), "ReplaceLbl"), 3, 0);
  grid->addWidget(ReplEd, 4, 0, 1, 2);
  auto* rootLbl = Named(new QLabel("Search &in roots:"), "RootLbl");
  rootLbl->setBuddy(RootBox);
  grid->addWidget(rootLbl, 5, 0);
  grid->addWidget(RootBox, 5, 1);
  grid->addWidget(FoldersChk, 6, 1);
  grid->addWidget(Named(new QLabel("File types:"), "TypeLbl"), 7, 0);
  grid->addWidget(TypeList, 8, 0, 1, 2);
  grid->addWidget(WholeWordLChk, 9, 0);
  grid->addWidget(CaseLChk, 9, 1);
  grid->addWidget(RegularChk, 10, 0);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {findBtn, replaceBtn, closeBtn, helpBtn}) buttons->addWidget(button);
  buttons->addStretch();
  grid->addLayout(buttons, 1, 2, 10, 1);
  resize(560, 520);

  // The result is ignored, so the dialog stays open after a search and the user can change the
  // conditions and run again.
  connect(findBtn, &QPushButton::clicked, this, [this] { RunFindReplace(false); });
  connect(replaceBtn, &QPushButton::clicked, this, [this] { RunFindReplace(true); });
  connect(closeBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(helpBtn, &QPushButton::clicked, this, [] { desktop::Get().ShowHelp(780); });
}

// Takes a position in the list, whereas RootChecked takes the root's index in the project; the two
// differ once a mirror root has been skipped.
void TAdvFindForm::SetRootChecked(int entry, bool on) { RootBox->SetItemChecked(entry, on); }

bool TAdvFindForm::RootChecked(int rootIndex) const {
  for (std::size_t i = 0; i < FRootOfEntry.size(); ++i)
    if (FRootOfEntry[i] == rootIndex) return RootBox->GetItemChecked(static_cast<int>(i));
  // A root without an entry, such as a mirror, counts as unchecked.
  return false;
}

// An id outside 0 to 10 is never taken, even with the last entry ticked. The range test also keeps
// item() from returning null.
bool TAdvFindForm::TypeChecked(int typeId) const {
  return typeId >= 0 && typeId < kAllTypes && TypeList->item(typeId)->checkState() == Qt::Checked;
}

void TAdvFindForm::FormShow() {
  ApplyLanguageFile({this}, Program().LanguageIni);
  TMyEdit* page = Shell() ? Shell()->ActiveEditor() : nullptr;
  TProject* project = Program().CurrentProject;
  if (!project) return;
  // Without a project page in front the search is of the whole project.
  if (!page || !page->IsProjectFile() || page->FRootIndex >= project->NumRoots()) {
    for (std::size_t i = 0; i < FRootOfEntry.size(); ++i) SetRootChecked(static_cast<int>(i), true);
    return;
  }
  for (std::size_t i = 0; i < FRootOfEntry.size(); ++i)
    if (FRootOfEntry[i] == page->FRootIndex) SetRootChecked(static_cast<int>(i), true);
  const TProjectRoot& root = *project->Roots[page->FRootIndex];
  // The unit index can lie past the end of the root's list; the type is then left unticked while
  // the root stays ticked.
  if (page->FUnitIndex < root.NumUnits()) {
    const int type = root.Units[page->FUnitIndex]->UnitType.TypeId;
    if (type >= 0 && type < kAllTypes) TypeList->item(type)->setCheckState(Qt::Checked);
  }
}

// False means that a condition was missing and the user was told which. A declined save, a bad
// pattern and a search without hits all return true.
bool TAdvFindForm::RunFindReplace(bool replace) {
  TProject* project = Program().CurrentProject;
  const std::string find = EditorText(*FindEd);
  if (find.empty()) return Stop("Не указан текст для поиска"_w);
  bool anyRoot = false;
  for (int i = 0; i < RootBox->Items().Count(); ++i)
    anyRoot = anyRoot || RootBox->GetItemChecked(i);
  if (!anyRoot || !project) return Stop("Ни один из корней не выбран"_w);
  bool anyType = false;
  // The bound includes kAllTypes, because the last entry is itself a row of the list.
  for (int i = 0; i <= kAllTypes; ++i)
    anyType = anyType || TypeList->item(i)->checkState() == Qt::Checked;
  if (!anyType) return Stop("Требуется выбрать хотя бы один тип файла!"_w);
  if (!replace && !SaveOpenPagesFirst(false)) return true;  // a replace asks once it counted

  TProjectSearch search;
  search.Query = {find, CaseLChk->isChecked(), WholeWordLChk->isChecked(), RegularChk->isChecked()};
  search.Replace = replace;
  search.Replacement = EditorText(*ReplEd);
  search.WholeText = true;
  const bool subfolders = FoldersChk->isChecked();
  // Tested for each unit while the search runs. With subfolders off only units with an empty
  // Folder pass.
  search.Takes = [this, subfolders](int rootIndex, const TProjectRoot& root, const TUnit& unit) {
    return !root.IsMirror && RootChecked(rootIndex) && TypeChecked(unit.UnitType.TypeId) &&
           (subfolders || unit.Folder.empty());
  };
  search.HitMessage = [](const TUnit& unit) {
    return "Найдено в \""_w + files::ShownPathText(unit.FullPath) + "\"";
  };
  QApplication::setOverrideCursor(Qt::WaitCursor);
  int count = 0;
  // A bad pattern arrives as an exception. Qt stacks override cursors, so both ways out must
  // restore the cursor once, and here that comes before the message box so it does not show the
  // wait cursor.
  try {
    count = search.Run(*project);
  } catch (const EPattern& error) {
    QApplication::restoreOverrideCursor();
    desktop::MessageDlg(error.what(), desktop::Icon::Error, desktop::mbOK);
    return true;
  }
  QApplication::restoreOverrideCursor();
  if (count < 0) return true;  // declined
  // Zero hits are reported too. The message list is opened only for a plain search that found
  // something.
  ShowSearchCount(replace, count);
  if (count > 0 && !replace && Shell()) Shell()->ShowMessageList();
  return true;
}

// Without a project there is nothing to search, so the form is not even built and the caller gets
// the same answer as for a cancelled dialog.
int RunAdvFindForm() {
  if (!Program().CurrentProject) {
    desktop::ShowMessage("В настоящий момент вы работаете не с проектом!"_w);
    return desktop::mrCancel;
  }
  TAdvFindForm form;
  form.FormShow();
  return desktop::Get().RunModal(form);
}
