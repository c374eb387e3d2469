// The tag palette and the script console of the main window.
#include <QApplication>
#include <QTabWidget>
#include <QVBoxLayout>

#include "bars/items/button.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/tags/tagcommands.h"
#include "shell/console/consolepanel.h"
#include "shell/console/consolerun.h"
#include "shell/mainform.h"
#include "shell/palette/tagpalette.h"

// Ties the tag palette to the script console. A tag button puts its command's script into
// FConsole, and RunConsole hands the lines to RunConsoleLines with hooks that reach back into the
// window for saving, closing, printing and searching. The launcher RunScript enters the same way
// with the text of a file. CreateConsoleAndPalette must run before BuildTagPalette, which fills
// FTagPalette from the command list that FAllCmd owns and Program() borrows.
void TMainForm::CreateConsoleAndPalette() {
  auto* sheet = findChild<QWidget*>("ConsoleSheet");
  FConsole = new TConsolePanel([this] { RunConsole(); }, sheet);
  auto* layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FConsole);
  FTagPalette = std::make_unique<TTagPalette>(*FBarManager, *Bar("Tags Bar"), *MenuOf("Tags"),
                                              [this](int id) { TagButtonClick(id); });
  // A template's script: the file (place.Text) is loaded into the console and run.
  Launchers()["RunScript"] = [this](const TLaunchPlace& place) {
    std::string text;
    if (!ReadFileBytes(place.Text, text)) return 0;
    FConsole->SetText(text);
    // Lets the window handle waiting events, such as painting the new text, before the script
    // starts.
    QApplication::processEvents();
    RunConsole();
    return 1;
  };
}

void TMainForm::BuildTagPalette() {
  FAllCmd = std::make_unique<TAllCmd>();
  Program().AllCmd = FAllCmd.get();
  FTagPalette->BuildTagPalette(*FAllCmd);
}

void TMainForm::FreeTagPalette() {
  // The palette goes first, while the commands it was built from still exist.
  FTagPalette->FreeTagPalette();
  Program().AllCmd = nullptr;
  FAllCmd.reset();
}

void TMainForm::TagButtonClick(int commandId) {
  // Button ids start at 1 and the list at 0, so id 1 runs Items(0).
  FConsole->SetText(FAllCmd->Items(commandId - 1).Script);
  RunConsole();
}

void TMainForm::RunConsole() {
  TConsoleHooks hooks;
  hooks.SaveAll = [this] { SaveAllPages(false); };
  hooks.CloseAll = [this] { Action("CloseAllFileM")->DirectClick(); };
  hooks.PrintFile = [this] { Action("PrintFileM")->DirectClick(); };
  hooks.Exit = [this] { close(); };
  hooks.FindText = [](const std::string& text) {
    TLaunchPlace place;
    place.Text = text;
    RunLauncher("FindText", place);
  };
  // The Edit and Format menus' text commands are reached by their launcher "SelText:" + word.
  hooks.SelText = [](const std::string& word) {
    if (auto it = Launchers().find("SelText:" + word); it != Launchers().end())
      it->second(TLaunchPlace{});
  };
  hooks.ProjectPath = [] {
    TProject* project = Program().CurrentProject;
    return project ? project->GetRootDir() : std::string();
  };
  hooks.RootPath = [this] {
    TProject* project = Program().CurrentProject;
    TMyEdit* page = ActiveEditor();
    std::string path;
    // Without a project, or for a page outside it, the path stays empty.
    if (project && page && page->IsProjectFile()) project->GetRootPath(page->FRootIndex, path);
    return path;
  };
  RunConsoleLines(*this, hooks, FConsole->Lines());
}
