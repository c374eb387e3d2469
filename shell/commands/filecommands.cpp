/*
 * Binds the File menu's commands and carries out those that need more than one call: opening,
 * saving and printing pages, and closing everything down to the project. Handlers take the active
 * editor or the open project afresh on each click and keep no state of their own. Cancelling a
 * question or a dialog ends a command at that point, and what was done before it stays done.
 */
#include "shell/commands/filecommands.h"

#include "shell/commands/commandregistry.h"

#include <QPrinter>

#include "editor/print/codeeditprint.h"
#include "editor/print/pageprint.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "shell/pages/editorpages.h"
#include "shell/session/projectsession.h"
#include "shell/views/mainviews.h"
#include "shellapi/shellservices.h"

// NewProjectFileM must already be in the registry when this runs: its launcher name is read here
// and copied into the handler.
void TFileCommands::Register() {
  Bind({{"NewBlankFM", [this] { NewBlankFMClick(); }},
        {"OpenFileM", [this] { OpenFileMClick(); }},
        {"OpenProjectFileM", [this] { OpenProjectFileMClick(); }},
        {"SaveFileM", [this] { SaveFileMClick(); }},
        {"SaveAsFileM", [this] { c_.Shell.SaveEditorAs(); }},
        {"SaveAllFileM", [this] { c_.Shell.SaveAllPages(false); }},
        {"CloseFileM", [this] { CloseFileMClick(); }},
        {"CloseFile2CM", [this] { CloseFileMClick(); }},
        {"CloseAllFileM", [this] { CloseAllFileMClick(); }},
        {"PrintFileM", [this] { PrintFileMClick(); }},
        {"ExitFileM", [this] { c_.Views.CloseWindow(); }}});
  BindDialogs({"NewFileM", "Propertyes1", "OpenFromWebFM"});
  // A new project closes the open one first, after asking.
  c_.Commands.Bind("NewProjectFileM",
                   [this, launcher = c_.Commands.Find("NewProjectFileM")->Launcher] {
                     if (c_.Session.CloseProjectForAnother()) RunLauncher(launcher);
                   });
}

void TFileCommands::NewBlankFMClick() {
  c_.Pages.NewPage();
  c_.Views.UpdateMenuStates();
}

void TFileCommands::OpenFileMClick() {
  desktop::FileDialog dialog;
  dialog.InitialDir = c_.Pages.OpenFolder();
  dialog.Filter = OpenDialogFilter();
  const std::vector<std::string> chosen = desktop::Get().OpenFiles(dialog, true);
  // The next dialog starts in the folder of the last chosen file; a cancelled dialog leaves the
  // folder as it was.
  if (!chosen.empty()) c_.Pages.OpenFolder() = ExtractFilePath(chosen.back());
  std::string missing;
  for (const std::string& name : chosen) {
    // A missing name does not stop the others from opening; such names are gathered into one
    // message shown after the loop.
    if (FileExists(name))
      c_.Shell.OpenDocument(name);
    else
      missing += "\n" + files::ShownPathText(name);
  }
  if (!missing.empty())
    desktop::MessageDlg("Не найдены файлы:"_w + missing, desktop::Icon::Error, desktop::mbOK);
}

void TFileCommands::OpenProjectFileMClick() {
  // The open project goes before the file dialog appears, so a refusal here ends the command
  // without a dialog.
  if (!c_.Session.CloseProjectForAnother()) return;
  desktop::FileDialog dialog;
  dialog.Filter = "Проекты BPX 3.0/4.0|*.bpj|"_w;
  dialog.DefaultExt = "bpj";
  const std::vector<std::string> chosen = desktop::Get().OpenFiles(dialog, false);
  if (!chosen.empty()) c_.Shell.OpenDocument(chosen.front());
}

void TFileCommands::CloseFileMClick() {
  c_.Shell.ClosePage(c_.Shell.ActiveEditor(), true, false);
  c_.Views.UpdateMenuStates();
}

void TFileCommands::CloseAllFileMClick() {
  // The loop below takes page 0 each time, since a closed page leaves the list and the next one
  // moves up. The first page that stays open ends the whole command, with the project untouched.
  c_.Pages.ShowFirstPage();
  // A page left open was cancelled or said why it could not be saved.
  while (c_.Shell.PageCount() > 0)
    if (!c_.Shell.ClosePage(c_.Shell.PageEditor(0), true, false)) return;
  TProject* project = Program().CurrentProject;
  // Asked only once no page is left. Cancel keeps the project, yes drops it after a successful
  // save, and any other answer drops it unsaved.
  if (project && !project->IsSaved()) {
    const int answer = AskSaveProjectChanges(c_.Pages.Pages());
    if (answer == desktop::mrCancel) return;
    // A project that could not be saved stays open with its changes.
    if (answer == desktop::mrYes && !SaveProjectFile(project->FileName)) return;
  }
  c_.Session.DropProject();
}

void TFileCommands::SaveFileMClick() {
  TMyEdit* editor = c_.Shell.ActiveEditor();
  if (!editor) return;
  // A page without a file name has nowhere to be saved to, so it goes through Save As.
  if (editor->FileName().empty()) {
    c_.Shell.SaveEditorAs();
  } else {
    c_.Shell.SaveEditor(editor, false);
  }
}

void TFileCommands::PrintFileMClick() {
  TMyEdit* editor = c_.Shell.ActiveEditor();
  if (!editor) return;
  QPrinter printer;
  // The setup dialog works on the same printer object that is handed to the print job below;
  // refusing it prints nothing.
  if (!desktop::Get().PrintSetup(printer)) return;
  TCodeEditPrint print;
  print.SetPrinter(&printer);
  if (!PrintEditorPage(print, *editor, editor->FileName()))
    desktop::MessageDlg(PrintFailureText(print, printer), desktop::Icon::Error, desktop::mbOK);
}
