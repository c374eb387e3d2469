/*
 * Connects the Project menu to the shell, the session and the project tree. Saving all pages and
 * closing are passed straight on, while saving under a new name asks for a file first. The
 * commands listed in the table below first make the right tree node the menu node and then run the
 * tree's own command by its id, so the tree code does the actual work.
 */
#include "shell/commands/projectcommands.h"

#include <QApplication>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projecthelpers.h"
#include "project/programstate.h"
#include "shell/commands/commandregistry.h"
#include "shell/commands/treecommands.h"
#include "shell/messages.h"
#include "shell/projtree.h"
#include "shell/session/projectsession.h"
#include "shellapi/shellservices.h"

namespace {

// Project menu commands that run the tree menu's command.
const std::pair<const char*, const char*> kTreeMenuCommands[] = {{"Createnewfolder1", "NewDirM"},
                                                                 {"NewProjectUnit1", "AddUnit1"},
                                                                 {"Removefile1", "RemoveUnit1"}};

}  // namespace

void TProjectCommands::Register() {
  Bind({{"SaveProjM", [this] { c_.Shell.SaveAllPages(true); }},
        {"SaveProjectAsFileM", [this] { SaveProjectAsFileMClick(); }},
        {"CloseProjM", [this] { c_.Session.CloseProjectAsking(); }}});
  BindDialogs({"CreateRootM", "SiteMapProjM", "Send1", "Doctor1", "Properties1", "Statistics1"});
  for (const auto& [id, treeCommand] : kTreeMenuCommands)
    c_.Commands.Bind(id,
                     [this, treeCommand = treeCommand] { ProjectMenuTreeCommand(treeCommand); });
}

void TProjectCommands::SaveProjectAsFileMClick() {
  if (!Program().CurrentProject) {
    ShowInfo(NoProjectText());
    return;
  }
  desktop::FileDialog dialog;
  dialog.Filter = "Проекты BPX 4.0|*.bpj|"_w;
  dialog.DefaultExt = "bpj";
  if (!desktop::Get().SaveFile(dialog)) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The extension is added to a name typed without one, so the saved file matches the dialog's
  // filter.
  SaveProjectFile(AddDefaultExt(dialog.FileName, "bpj"));
  QApplication::restoreOverrideCursor();
}

void TProjectCommands::ProjectMenuTreeCommand(const std::string& commandId) {
  if (!Program().CurrentProject) {
    // Removing a file without a project is silently ignored; the other commands say that no
    // project is open.
    if (commandId != "RemoveUnit1") ShowInfo(NoProjectText());
    return;
  }
  QWidget* focus = QApplication::focusWidget();
  // With no focused widget the cast gives null, and the code ends at the request to choose
  // something.
  if (auto* page = dynamic_cast<TMyEdit*>(focus)) {
    if (!page->IsProjectFile()) {
      ShowInfo("Указанный файл не входит в проект!"_w);
      return;
    }
    if (!SelectMenuNode(c_.Tree, c_.Tree.FindUnitNode(page->FUnitIndex, page->FRootIndex))) return;
  } else if (focus != &c_.Tree) {
    desktop::ShowMessage("Сначала выберите один из вариантов"_w);
    return;
  }
  c_.Commands.Run(commandId);
}
