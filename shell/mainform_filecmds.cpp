// The File and Project menus' commands, Save As, the editor view commands, the toolbar toggles
// and help.
#include <QApplication>
#include <QPrinter>
#include <QTabWidget>

#include "bars/items/button.h"
#include "bars/model/bar.h"
#include "bars/model/manager.h"
#include "editor/print/codeeditprint.h"
#include "editor/print/pageprint.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/wintext.h"
#include "project/model/projecthelpers.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/settings/currentuser.h"
#include "project/settings/sysuser.h"
#include "shell/commands/commandregistry.h"
#include "shell/mainform.h"
#include "shell/messages.h"
#include "shell/preview/previewsheet.h"
#include "shell/views/bartoggles.h"
#include "shellapi/pagedocument.h"
#include "site/publishfile.h"

namespace {

void ShowError(const std::string& text) {
  desktop::MessageDlg(text, desktop::Icon::Error, desktop::mbOK);
}

}  // namespace

std::string TMainForm::OpenDialogFilter() const {
  return AllFileTypesFilter("", "") + "Проект"_w + " (bpj)|*.bpj|" + "All|*.*";
}

std::string TMainForm::SaveDialogFilter() const {
  return AllFileTypesFilter("", "") + "Templates|*.ini|" + "All|*.*";
}

void TMainForm::NewBlankFMClick() {
  if (NewEditorPage()) EditPagesChange();
  UpdateMenuStates();
}

void TMainForm::OpenFileMClick() {
  desktop::FileDialog dialog;
  dialog.InitialDir = FOpenDlgFolder;
  dialog.Filter = OpenDialogFilter();
  const std::vector<std::string> chosen = desktop::Get().OpenFiles(dialog, true);
  // The folder of the last chosen file becomes the starting folder next time; a cancelled dialog
  // returns no names and leaves the folder as it was.
  if (!chosen.empty()) FOpenDlgFolder = ExtractFilePath(chosen.back());
  for (const std::string& name : chosen) OpenDocument(name);
}

void TMainForm::OpenProjectFileMClick() {
  // The open project is closed before the file dialog appears, so cancelling that dialog leaves
  // the window with no project.
  if (!CloseProjectForAnother()) return;
  desktop::FileDialog dialog;
  dialog.Filter = "BPX 3.0/4.0 Projects|*.bpj|";
  dialog.DefaultExt = "bpj";
  const std::vector<std::string> chosen = desktop::Get().OpenFiles(dialog, false);
  if (!chosen.empty()) OpenDocument(chosen.front());
}

bool TMainForm::CloseProjectForAnother() {
  if (!Program().CurrentProject) return true;
  const int answer =
      desktop::MessageDlg("Невозможно загрузить более одного проекта одновременно."_w + "\n" +
                              "Закрыть текущий проект и открыть новый?"_w,
                          desktop::Icon::Question, desktop::mbYes | desktop::mbNo);
  if (answer != desktop::mrYes) return false;
  CloseProjMClick();
  // CloseProjMClick returns nothing and the user can still cancel in its save question, so success
  // is judged by whether a project remains.
  return !Program().CurrentProject;
}

void TMainForm::OpenRescent(const std::string& fileName) { OpenDocument(fileName); }

void TMainForm::CloseFileMClick() {
  ClosePage(ActiveEditor(), true, false);
  UpdateMenuStates();
}

// Closes the pages first and the project after them. A page that refuses to close stops the whole
// command with the project still open.
void TMainForm::CloseAllFileMClick() {
  if (PageCount() > 0) EditPages_->setCurrentIndex(0);
  // Takes page 0 each time, since the pages behind it move up. The loop ends only because a
  // successful ClosePage removes its page from the count.
  while (PageCount() > 0) {
    if (!ClosePage(PageEditor(0), true, false)) {
      ShowError("Ошибка при закрытии файла "_w);
      return;
    }
  }
  TProject* project = Program().CurrentProject;
  if (project && !project->IsSaved()) {
    const int answer = desktop::MessageDlg("Сохранить изменения?"_w, desktop::Icon::Question,
                                           desktop::mbYes | desktop::mbNo | desktop::mbCancel);
    // Cancel keeps the project open, but the pages have already been closed by then.
    if (answer == desktop::mrCancel) return;
    if (answer == desktop::mrYes) SaveProjectFile(project->FileName);
  }
  CloseProjectTree();
  AfterProjectChange();
}

void TMainForm::SaveFileMClick() {
  TMyEdit* editor = ActiveEditor();
  if (!editor) return;
  if (editor->FileName().empty()) {
    SaveEditorAs();
  } else {
    SaveEditor(editor, false);
  }
}

void TMainForm::SaveAllFileMClick() { SaveAllPages(false); }

void TMainForm::SaveAsFileMClick() { SaveEditorAs(); }

void TMainForm::PrintFileMClick() {
  TMyEdit* editor = ActiveEditor();
  if (!editor) return;
  QPrinter printer;
  if (!desktop::Get().PrintSetup(printer)) return;
  // Declared after the printer it points to, so it is destroyed first and its pointer stays valid
  // throughout.
  TCodeEditPrint print;
  print.SetPrinter(&printer);
  PrintEditorPage(print, *editor, editor->FileName());
}

void TMainForm::WWBtnClick() {
  if (TMyEdit* editor = ActiveEditor()) editor->SetWordWrap(Action("WWBtn")->Down());
}

void TMainForm::Sendfile1Click() { PublishFile(ActiveEditor()); }

// Returns false when there is no page or the dialog was cancelled. True means the user chose a
// name, not that the file was written: failed writes also return true, after the error has been
// shown.
bool TMainForm::SaveEditorAs() {
  TMyEdit* editor = ActiveEditor();
  if (!editor) return false;
  const TFilesOpt& types = FAppOnwer->FilesOpt;
  desktop::FileDialog dialog;
  TPageDocument& document = editor->Document();
  int type = editor->FLangIndex;
  if (!document.FileName().empty()) {
    dialog.InitialDir = ExtractFilePath(document.FileName());
    // For a page with a file name, the extension decides the type and overrides the editor's
    // language; an untitled page goes by its language index.
    type = types.GetExtId(ExtractFileExt(document.FileName()));
  }
  // An unknown extension or a plain text page gives a negative type. It falls back to txt and to
  // type 10, which selects filter 11 below.
  if (type < 0) {
    dialog.DefaultExt = "txt";
    type = 10;
  } else {
    types.GetDefExt(type, dialog.DefaultExt);
  }
  dialog.Filter = SaveDialogFilter();
  // Filter positions count from 1 and types from 0, so type 0 selects the first entry. This relies
  // on SaveDialogFilter putting the file types ahead of its Templates and All entries.
  dialog.FilterIndex = type + 1;
  if (!desktop::Get().SaveFile(dialog)) return false;
  const std::string chosen = AddDefaultExt(dialog.FileName, dialog.DefaultExt);
  // Copied before the document is renamed, because it is needed both to undo the rename and to
  // find the old backup.
  const std::string old = document.FileName();
  TProject* project = Program().CurrentProject;
  if (project && editor->IsProjectFile() &&
      project->GetUnit(editor->FRootIndex, editor->FUnitIndex)) {
    // A copy under the new name: the page stays on its project file, modified as it was.
    if (!document.WriteCopy(chosen)) {
      ShowError(SaveErrorText(chosen, files::LastWriteFailure()));
      return true;
    }
  } else {
    // The document takes the new name before saving, and a failed save puts the old one back, so
    // the page does not end up bound to a file that was not written.
    document.SetFileName(chosen);
    if (!SaveEditor(editor, false)) {  // which said why
      document.SetFileName(old);
      return true;
    }
    EditPages_->setTabText(EditPages_->indexOf(editor), wintext::ToQt(ExtractFileName(chosen)));
    // The old backup goes only after a successful save under a different name. Names differing
    // just in case count as the same, which keeps the backup when page.htm is saved as PAGE.HTM.
    if (!old.empty() && !wintext::SameText(old, chosen)) TPageDocument::DeleteBackupOf(old);
    UpdateStatus(editor);
  }
  FSysUser->AddRecentFile(chosen);  // only a file that was written
  return true;
}

void TMainForm::ExitFileMClick() { close(); }

void TMainForm::SaveProjMClick() { SaveAllPages(true); }

void TMainForm::SaveProjectAsFileMClick() {
  if (!Program().CurrentProject) {
    desktop::MessageDlg(NoProjectText(), desktop::Icon::Information, desktop::mbOK);
    return;
  }
  desktop::FileDialog dialog;
  dialog.Filter = "BPX 4.0 Projects|*.bpj|";
  dialog.DefaultExt = "bpj";
  if (!desktop::Get().SaveFile(dialog)) return;
  // Override cursors form a stack in Qt, so this call needs the matching restore below; a return
  // added between them would leave the wait cursor on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SaveProjectFile(AddDefaultExt(dialog.FileName, "bpj"));
  QApplication::restoreOverrideCursor();
}

// A saved project closes without a question. On Cancel neither test below matches and the project
// stays open, which CloseProjectForAnother detects.
void TMainForm::CloseProjMClick() {
  TProject* project = Program().CurrentProject;
  if (!project) return;
  if (project->IsSaved()) {
    CloseProject(false);
    return;
  }
  const int answer = desktop::MessageDlg("Сохранить изменения?"_w, desktop::Icon::Question,
                                         desktop::mbYes | desktop::mbNo | desktop::mbCancel);
  if (answer == desktop::mrYes) CloseProject(true);
  if (answer == desktop::mrNo) CloseProject(false);
}

// Closes the project's pages (saved with save, else dropped unwritten) and then the project;
// pages outside the project stay.
bool TMainForm::CloseProject(bool save) {
  if (PageCount() > 0) EditPages_->setCurrentIndex(0);
  // Pages are closed while the list is being walked, so Pages() has to return a list of its own
  // and not a live view of the tabs.
  for (TMyEdit* page : Pages()) {
    if (!page->IsProjectFile()) continue;
    if (!ClosePage(page, false, !save)) {
      ShowError("Ошибка при закрытии файла "_w);
      return false;
    }
  }
  TProject* project = Program().CurrentProject;
  // Pages come before the project, and a failed project save returns here, so the tree is not torn
  // down while its changes are unwritten. By then the project's pages are closed.
  if (save && project && !project->IsSaved() && !SaveProjectFile(project->FileName)) return false;
  CloseProjectTree();
  AfterProjectChange();
  return true;
}

// Together with ShowLineNumbersBtnClick this keeps one rule: line numbers are on only if the
// gutter is. Hiding the gutter switches the numbers off, while showing it again does not bring
// them back.
void TMainForm::ShowGutterBtnClick() {
  TEditorOpt& options = FCurrentUser->EditorOpt;
  options.ShowGutter = Action("ShowGutterBtn")->Down();
  if (!options.ShowGutter) {
    Commands().SetChecked("ShowLineNumbersBtn", false);
    options.ShowGutterNum = false;
  }
  for (TMyEdit* page : Pages()) ApplyEditorView(page);
}

void TMainForm::ShowLineNumbersBtnClick() {
  TEditorOpt& options = FCurrentUser->EditorOpt;
  options.ShowGutterNum = Action("ShowLineNumbersBtn")->Down();
  // The other half of the rule: numbers need a gutter, so switching them on shows it. Switching
  // them off leaves the gutter as it is.
  if (options.ShowGutterNum) {
    Commands().SetChecked("ShowGutterBtn", true);
    options.ShowGutter = true;
  }
  for (TMyEdit* page : Pages()) ApplyEditorView(page);
}

void TMainForm::ShowHiddenCharBtnClick() {
  FCurrentUser->EditorOpt.ShowNonPrint = Action("ShowHiddenCharBtn")->Down();
  for (TMyEdit* page : Pages()) ApplyEditorView(page);
}

// Item i of the box is language i - 1.
void TMainForm::HLComboDXChange(int item) {
  TMyEdit* editor = ActiveEditor();
  if (!editor || item < 0) return;
  // Item 0 gives -1, plain text, and item 1 gives 0, HTML: the same numbering that BindCommands
  // uses for the editor mode commands.
  SetEditorLanguage(editor, item - 1);
  LoadCompletion(editor);
  SetupAutoText(editor);
}

void TMainForm::SwapTabPosBtnClick() {
  const bool on = Action("SwapTabPosBtn")->Down();
  FCurrentUser->MainWindowOpt.SwapFileTabs = on;
  // The two tab rows are kept on opposite sides: with the swap on, the outer tabs go to the bottom
  // and the file tabs to the top.
  ParentPages_->setTabPosition(on ? QTabWidget::South : QTabWidget::North);
  EditPages_->setTabPosition(on ? QTabWidget::North : QTabWidget::South);
  FPreview->FreeBrowser();
}

void TMainForm::ToolbarToggleClick(const std::string& barName) {
  // One handler serves the whole table. Value is a pointer to a member of the window options, so
  // the matching entry says which option to store as well as which bar to show or hide.
  for (const TBarToggle& toggle : BarToggles()) {
    if (barName != toggle.Bar) continue;
    const bool shown = Action(toggle.Command)->Down();
    FCurrentUser->MainWindowOpt.*toggle.Value = shown;
    Bar(toggle.Bar)->SetVisible(shown);
  }
}

void TMainForm::ShowTBPrefsMClick() { FBarManager->SetCustomizing(true); }

void TMainForm::ContentsHelpMClick() { desktop::Get().ShowHelp(11); }

void TMainForm::HelpcontextClick() {
  TMyEdit* editor = ActiveEditor();
  if (!editor) return;
  // The selection is the help keyword if there is one, otherwise the word under the caret.
  const std::string keyword =
      editor->SelAvail() ? editor->GetSelText() : editor->GetWordAtBufferPos(editor->CaretXY());
  desktop::Get().ShowHelpKeyword(keyword, FHelpFile);
}

// The maker's web site is the help's contents page.
void TMainForm::WebHelpMClick() { desktop::Get().OpenDocument(FHelpFile, "", ""); }
