/*
 * Runs text searches and replacements from one dialog in three scopes: the active page, all open
 * pages, or the files of the project. Both button handlers choose the scope from the current tab
 * and the radio buttons, then go through ReplaceInPage, FindInOpenPages or FindReplaceInFiles and
 * finish by recording the typed texts in the histories. FFound carries state from a find to the
 * next replace, so that the replace can act on the hit just selected. The launchers at the end
 * drive the same single dialog, with or without showing it, so its texts and options persist
 * between uses.
 */
#include "authoring/find/findform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "authoring/find/projectsearch.h"
#include "controls/dialoghelpers.h"
#include "editor/search/editsearch.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "shellapi/shellservices.h"

namespace {

// Clearing an editable box empties its edit field, and the first item added to an empty box
// becomes current. The typed text is therefore lost here, and callers have to set it again
// afterwards.
void FillBox(QComboBox* box, const std::vector<std::string>& entries) {
  box->clear();
  for (const std::string& entry : entries) box->addItem(wintext::ToQt(entry));
}

QComboBox* HistoryBox(const char* name) {
  auto* box = Named(new QComboBox, name);
  box->setEditable(true);
  // Enter in the edit field must not add an item on its own: the items mirror the history's
  // entries, which UpdateHistories maintains.
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setMinimumWidth(260);
  return box;
}

void NotFound() {
  desktop::MessageDlg("Искомый текст не найден."_w, desktop::Icon::Information, desktop::mbOK);
}

}  // namespace

TFindForm::TFindForm(QWidget* parent) : QDialog(parent) {
  setObjectName("FindForm");
  setWindowTitle("Find and replace");
  FindTextBox = HistoryBox("FindTextBox");
  ReplaceTextBox = HistoryBox("ReplaceTextBox");
  CaseLChk = Named(new QCheckBox("Match &case"), "CaseLChk");
  WholeWordLChk = Named(new QCheckBox("Match w&hole word only"), "WholeWordLChk");

  Pages = Named(new QTabWidget, "Pages");
  auto* local = new QWidget;
  // Radio buttons exclude each other within one parent widget. Keeping this pair in a group box of
  // its own separates it from the pair in WhereGrp.
  auto* directionGrp = Named(new QGroupBox("Direction"), "DirectionGrp");
  ForwardChk = Named(new QRadioButton("F&orward"), "ForwardChk");
  BackwardChk = Named(new QRadioButton("&Backward"), "BackwardChk");
  ForwardChk->setChecked(true);
  auto* dirLayout = new QVBoxLayout(directionGrp);
  dirLayout->addWidget(ForwardChk);
  dirLayout->addWidget(BackwardChk);
  auto* replaceGrp = Named(new QGroupBox("Replace"), "ReplaceGrp");
  ReplaceAllChk = Named(new QCheckBox("Replace &All"), "ReplaceAllChk");
  PromptChk = Named(new QCheckBox("&Prompt on replace"), "PromptChk");
  // Matches ReplaceAllChk, which starts unticked; the toggled handler below runs only on a change,
  // so it cannot set this starting state.
  PromptChk->setEnabled(false);
  auto* replLayout = new QVBoxLayout(replaceGrp);
  replLayout->addWidget(ReplaceAllChk);
  replLayout->addWidget(PromptChk);
  auto* localLayout = new QHBoxLayout(local);
  localLayout->addWidget(directionGrp);
  localLayout->addWidget(replaceGrp);
  local->setObjectName("LocalSheet");
  // This tab must stay first: both button handlers take page index 0 to mean the active page only.
  Pages->addTab(local, " &Local ");

  auto* files = new QWidget;
  WhereGrp = Named(new QGroupBox("Where"), "WhereGrp");
  AllOpenChk = Named(new QRadioButton("All &open files"), "AllOpenChk");
  AllProjChk = Named(new QRadioButton("All files in &project"), "AllProjChk");
  AllOpenChk->setChecked(true);
  auto* whereLayout = new QVBoxLayout(WhereGrp);
  whereLayout->addWidget(AllOpenChk);
  whereLayout->addWidget(AllProjChk);
  (new QVBoxLayout(files))->addWidget(WhereGrp);
  files->setObjectName("FilesSheet");
  Pages->addTab(files, " &In files ");

  FindBtn = Named(new QPushButton("&Find"), "FindBtn");
  FindBtn->setDefault(true);
  ReplaceBtn = Named(new QPushButton("&Replace"), "ReplaceBtn");
  auto* closeBtn = Named(new QPushButton("Close"), "CloseBtn");
  auto* helpBtn = Named(new QPushButton("Help"), "HelpBtn");

  auto* grid = new QGridLayout(this);
  auto* findLbl = Named(new QLabel("&Text to find:"), "FindLbl");
  findLbl->setBuddy(FindTextBox);
  auto* replLbl = Named(new QLabel("Replace &with:"), "ReplaceLbl");
  replLbl->setBuddy(ReplaceTextBox);
  grid->addWidget(findLbl, 0, 0);
  grid->addWidget(FindTextBox, 0, 1);
  grid->addWidget(replLbl, 1, 0);
  grid->addWidget(ReplaceTextBox, 1, 1);
  grid->addWidget(CaseLChk, 2, 1);
  grid->addWidget(WholeWordLChk, 3, 1);
  grid->addWidget(Pages, 4, 0, 1, 2);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {FindBtn, ReplaceBtn, closeBtn, helpBtn}) buttons->addWidget(button);
  buttons->addStretch();
  grid->addLayout(buttons, 0, 2, 5, 1);

  // Prompting is offered only together with Replace All. Unticking Replace All also clears the
  // prompt, since a disabled but ticked box would still be read by ReplaceBtnClick.
  connect(ReplaceAllChk, &QCheckBox::toggled, this, [this](bool on) {
    PromptChk->setEnabled(on);
    if (!on) PromptChk->setChecked(false);
  });
  connect(FindBtn, &QPushButton::clicked, this, [this] { FindBtnClick(); });
  connect(ReplaceBtn, &QPushButton::clicked, this, [this] { ReplaceBtnClick(); });
  connect(closeBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(helpBtn, &QPushButton::clicked, this, [] { desktop::Get().ShowHelp(400); });
  LoadHistories();
}

TFindForm::~TFindForm() {
  FFindHistory.Save();
  FReplaceHistory.Save();
}

void TFindForm::LoadHistories() {
  // Emptied before loading, so that after a switch of profile no entry of the previous user's
  // lists stays behind.
  FFindHistory.Entries.clear();
  FReplaceHistory.Entries.clear();
  FFindHistory.Load();
  FReplaceHistory.Load();
  FillBox(FindTextBox, FFindHistory.Entries);
  FillBox(ReplaceTextBox, FReplaceHistory.Entries);
  // FillBox leaves the newest current item in the edit field; both fields are to start empty,
  // which is also what makes "FindNext" open the dialog when nothing has been typed yet.
  FindTextBox->setCurrentText({});
  ReplaceTextBox->setCurrentText({});
}

// Compares the text with each item exactly, case included: with "Foo" in the box, "foo" is new. An
// empty box makes every text new.
bool TFindForm::IsNewHistoryText(const std::string& text, const QComboBox& box) {
  const QString item = wintext::ToQt(text);
  for (int i = 0; i < box.count(); ++i)
    if (box.itemText(i) == item) return false;
  return true;
}

void TFindForm::UpdateHistories() {
  for (auto [box, history] :
       {std::pair{FindTextBox, &FFindHistory}, std::pair{ReplaceTextBox, &FReplaceHistory}}) {
    const std::string text = Text(box);
    // An empty text never enters a history, and when Add reports false the box is not refilled and
    // nothing is saved.
    if (text.empty() || !history->Add(text)) continue;
    // Taken before FillBox, which overwrites the edit field, and put back after it.
    const QString current = box->currentText();
    FillBox(box, history->Entries);
    box->setCurrentText(current);
    history->Save();
  }
}

void TFindForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TFindForm::FormShow() {
  ApplyLanguageFile({this}, Program().LanguageIni);
  const bool project = Program().CurrentProject != nullptr;
  WhereGrp->setEnabled(project);
  // With the group disabled the user could not leave "All files in project", so the choice is
  // moved to the scope that works without a project.
  if (!project) AllOpenChk->setChecked(true);
  FindTextBox->setFocus();
  // A find made before the dialog was last closed no longer counts: the selection may have changed
  // since, and a replace must not treat it as a hit.
  FFound = false;
}

std::string TFindForm::FindText() const { return Text(FindTextBox); }
std::string TFindForm::ReplaceText() const { return Text(ReplaceTextBox); }

int TFindForm::BaseOptions() const {
  int options = 0;
  if (CaseLChk->isChecked()) options |= sfMatchCase;
  if (WholeWordLChk->isChecked()) options |= sfWholeWord;
  return options;
}

// Serves finding as well as replacing: without sfReplace in options the page only searches. The
// result is the count reported by SearchAndReplace, 0 meaning no hit.
int TFindForm::ReplaceInPage(TMyEdit& page, int options) {
  TCodeEditSearch engine;
  // The engine lives on this function's stack, so the page may hold its address only during the
  // call; it is detached again before returning.
  page.SetSearchEngine(&engine);
  const int count =
      page.SearchAndReplace(FindText(), ReplaceText(), static_cast<TCodeEditSearchFlags>(options));
  page.SetSearchEngine(nullptr);
  // The replacement entered the page: letters its file cannot hold are named.
  if (count > 0 && (options & sfReplace)) page.NameLackingLetters(ReplaceText());
  return count;
}

void TFindForm::FindBtnClick() {
  IShellServices* shell = Shell();
  if (Pages->currentIndex() == 0) {
    TMyEdit* page = shell ? shell->ActiveEditor() : nullptr;
    if (page) {
      int options = BaseOptions();
      if (BackwardChk->isChecked()) options |= sfBackwards;
      // Remembered for ReplaceBtnClick, which then replaces the hit selected here instead of
      // searching for the next one.
      FFound = ReplaceInPage(*page, options) > 0;
      if (!FFound) NotFound();
    }
  } else if (AllOpenChk->isChecked() || !Program().CurrentProject) {
    FindInOpenPages();
  } else {
    FindReplaceInFiles(false);
  }
  UpdateHistories();
}

void TFindForm::FindInOpenPages() {
  IShellServices* shell = Shell();
  if (!shell) return;
  // The last value turns expressions off: this dialog searches for plain text only.
  TSearchQuery query{FindText(), CaseLChk->isChecked(), WholeWordLChk->isChecked(), false};
  int total = 0;
  for (int i = 0; i < shell->PageCount(); ++i) {
    TMyEdit* page = shell->PageEditor(i);
    const std::string message =
        "Finding \"" + query.Find + "\" in \"" + ExtractFileName(page->FileName()) + "\"";
    // Searches what the page shows, unsaved edits included. An empty find text yields no hits and
    // so ends in the "not found" message.
    for (const TTextHit& hit : FindInLines(page->GetText(), query)) {
      // The two -1 stand where the project search passes the unit's index and its root: an open
      // page is listed by its file name alone.
      shell->AddMessage(message, page->FileName(), hit.Column, hit.Line, -1, -1);
      ++total;
    }
  }
  if (total == 0)
    NotFound();
  else
    shell->ShowMessageList();
}

void TFindForm::ReplaceBtnClick() {
  IShellServices* shell = Shell();
  int options = sfReplace | BaseOptions();
  if (BackwardChk->isChecked()) options |= sfBackwards;
  if (Pages->currentIndex() == 0) {
    TMyEdit* page = shell ? shell->ActiveEditor() : nullptr;
    if (page) {
      // Replace all covers the whole page, hits before the caret included.
      if (ReplaceAllChk->isChecked()) options |= sfReplaceAll | sfEntireScope;
      if (PromptChk->isChecked()) options |= sfPrompt;
      if (!ReplaceAllChk->isChecked() && !PromptChk->isChecked() && FFound)
        options |= sfEntireScope | sfSelectedOnly;
      // One find allows one replacement of its hit. A second click without a new find searches
      // onwards from the caret.
      FFound = false;
      // While prompting the dialog steps out of sight; hiding it would end its modal run.
      const bool prompt = PromptChk->isChecked();
      if (prompt) setWindowOpacity(0);
      const int count = ReplaceInPage(*page, options);
      // Restored whether or not the dialog was hidden, so no path leaves it invisible.
      setWindowOpacity(1);
      if (count == 0)
        NotFound();
      else if (ReplaceAllChk->isChecked() && !PromptChk->isChecked())
        ShowSearchCount(true, count);
    }
  } else if (AllOpenChk->isChecked() || !Program().CurrentProject) {
    int total = 0;
    // Each page is replaced from end to end whatever the Direction and Replace All settings on the
    // other tab say: the backward flag is masked out and the whole scope forced. Hits of 2, 0 and
    // 3 in three pages are reported as 5.
    for (int i = 0; shell && i < shell->PageCount(); ++i)
      total += ReplaceInPage(*shell->PageEditor(i),
                             (options | sfReplaceAll | sfEntireScope) & ~sfBackwards);
    ShowSearchCount(true, total);
  } else {
    FindReplaceInFiles(true);
  }
  UpdateHistories();
}

void TFindForm::FindReplaceInFiles(bool replace) {
  TProject* project = Program().CurrentProject;
  if (!project) return;
  const std::string find = FindText();
  if (find.empty()) {
    desktop::MessageDlg("Не указан текст для поиска"_w, desktop::Icon::Error, desktop::mbOK);
    return;
  }
  if (!replace && !SaveOpenPagesFirst(false)) return;  // a replace asks once it counted
  TProjectSearch search;
  search.Query = {find, CaseLChk->isChecked(), WholeWordLChk->isChecked(), false};
  search.Replace = replace;
  search.Replacement = ReplaceText();
  // Captures find by reference, which holds because search.Run is called while find is still in
  // scope.
  search.HitMessage = [&find](const TUnit& unit) {
    return "Finding \"" + find + "\" in \"" + files::ShownPathText(unit.FullPath) + "\"";
  };
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int count = search.Run(*project);
  QApplication::restoreOverrideCursor();
  // A negative count means the user answered no to a question inside Run, so no total is shown; a
  // count of 0 is still reported.
  if (count < 0) return;  // declined
  ShowSearchCount(replace, count);
  if (count > 0 && !replace && Shell()) Shell()->ShowMessageList();
}

namespace {
TFindForm* TheFindForm = nullptr;
}

TFindForm& FindForm() {
  // Created on first use and kept, so a launcher can search with the texts and options left from
  // the last time.
  if (!TheFindForm) TheFindForm = new TFindForm;
  return *TheFindForm;
}

void RegisterFindLaunchers() {
  Launchers()["FindReplace"] = [](const TLaunchPlace&) {
    TFindForm& form = FindForm();
    if (TMyEdit* page = Shell() ? Shell()->ActiveEditor() : nullptr; page && page->SelAvail()) {
      // A selection becomes the find text only when it is shorter than the caret's line. With a
      // line of 10 bytes, a selected word of 3 is taken, while the whole line, 10 against 10,
      // leaves the earlier find text in place.
      const std::string selected = page->GetSelText();
      if (selected.size() < page->GetCaretLineText().size())
        form.FindTextBox->setCurrentText(wintext::ToQt(selected));
    }
    return desktop::Get().RunModal(form);
  };
  Launchers()["FindNext"] = [](const TLaunchPlace& place) {
    // Without a find text there is nothing to repeat, so the dialog opens instead. Otherwise the
    // search runs unseen with the tab and options last set.
    if (FindForm().FindTextBox->currentText().isEmpty()) return Launchers()["FindReplace"](place);
    FindForm().FindBtnClick();
    return 0;
  };
  // Another profile was loaded: the lists of its folder.
  Launchers()["FindHistories"] = [](const TLaunchPlace&) {
    // A dialog not made yet needs nothing, since its constructor loads the lists.
    if (TheFindForm) TheFindForm->LoadHistories();
    return 0;
  };
  Launchers()["FindText"] = [](const TLaunchPlace& place) {
    FindForm().FindTextBox->setCurrentText(wintext::ToQt(place.Text));
    FindForm().FindBtnClick();
    return 0;
  };
}
