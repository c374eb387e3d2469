/*
 * Joins the script console, the tag palette and the "RunScript" launcher to the same runner. The
 * run button and a loaded template go through RunConsoleText, which takes the origin from the
 * panel's mark, while a palette button's script goes straight to RunConsoleLines as a package's.
 * BuildTagPalette has to come before a button click, since the scripts live in allCmd_.
 */
#include "shell/console/paletteconsole.h"

#include <QApplication>
#include <QVBoxLayout>

#include "platform/files/files.h"
#include "project/programstate.h"
#include "project/tags/tagcommands.h"
#include "project/text/pageencoding.h"
#include "shell/console/consolepanel.h"
#include "shell/console/consolerun.h"
#include "shell/palette/tagpalette.h"
#include "shell/views/mainbars.h"
#include "shellapi/shellservices.h"

namespace {

// The console's lines: typed there, or a template's script loaded into it, which stays one.
void RunConsoleText(IShellServices& shell, const TConsoleHooks& hooks, TConsolePanel& console) {
  RunConsoleLines(shell, hooks, console.Lines(),
                  console.HoldsForeign() ? TScriptOrigin::Package : TScriptOrigin::Console);
}

}  // namespace

TPaletteConsole::TPaletteConsole(QWidget& sheet, TMainBars& bars, IShellServices& shell,
                                 std::function<TConsoleHooks()> hooks)
    : shell_(shell), hooks_(std::move(hooks)) {
  // The sheet owns the panel as its Qt parent, so console_ is not deleted here.
  console_ = new TConsolePanel([this] { RunConsole(); }, &sheet);
  auto* layout = new QVBoxLayout(&sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(console_);
  palette_ =
      std::make_unique<TTagPalette>(bars.Manager(), *bars.Bar("Tags Bar"), *bars.MenuOf("Tags"),
                                    [this](int id) { TagButtonClick(id); });
  // A template's script: the file (place.Text) is loaded into the console and run.
  Launchers()["RunScript"] = [this](const TLaunchPlace& place) {
    std::string bytes;
    if (!ReadFileBytes(place.Text, bytes)) return 0;
    console_->LoadForeign(TextOfAnyFile(bytes));
    // Lets pending events, such as the repaint with the loaded script, be handled before the run
    // starts.
    QApplication::processEvents();
    RunConsoleText(shell_, hooks_(), *console_);
    return 1;
  };
}

TPaletteConsole::~TPaletteConsole() {
  // The launcher holds this, so it has to go before the object does.
  Launchers().erase("RunScript");
  Program().AllCmd = nullptr;
}

void TPaletteConsole::BuildTagPalette() {
  allCmd_ = std::make_unique<TAllCmd>();
  Program().AllCmd = allCmd_.get();
  palette_->BuildTagPalette(*allCmd_);
}

void TPaletteConsole::FreeTagPalette() {
  // The commands are freed last, after the palette and the shared pointer have let go of them.
  palette_->FreeTagPalette();
  Program().AllCmd = nullptr;
  allCmd_.reset();
}

// The button's script runs as a package's; what is typed in the console stays.
void TPaletteConsole::TagButtonClick(int commandId) {
  // Command ids start at 1 and items at 0: id 1 runs Items(0).
  RunConsoleLines(shell_, hooks_(), ScriptLines(allCmd_->Items(commandId - 1).Script),
                  TScriptOrigin::Package);
}

void TPaletteConsole::RunConsole() { RunConsoleText(shell_, hooks_(), *console_); }
