// The main window's commands: the registry filled from the command table, each command bound
// here to the window's handler, and the bar buttons of the commands following the registry.
#include <iterator>
#include <utility>

#include "shell/commands/commanditems.h"
#include "shell/commands/commandregistry.h"
#include "shell/commands/commandtable.h"
#include "shell/mainform.h"
#include "shell/textcmds/texttransforms.h"
#include "shell/views/bartoggles.h"

namespace {

using THandler = void (TMainForm::*)();

// Commands whose handler is a member of the window.
const std::pair<const char*, THandler> kMemberHandlers[] = {
    {"NewBlankFM", &TMainForm::NewBlankFMClick},
    {"OpenFileM", &TMainForm::OpenFileMClick},
    {"OpenProjectFileM", &TMainForm::OpenProjectFileMClick},
    {"SaveFileM", &TMainForm::SaveFileMClick},
    {"SaveAsFileM", &TMainForm::SaveAsFileMClick},
    {"SaveAllFileM", &TMainForm::SaveAllFileMClick},
    {"CloseFileM", &TMainForm::CloseFileMClick},
    {"CloseAllFileM", &TMainForm::CloseAllFileMClick},
    {"PrintFileM", &TMainForm::PrintFileMClick},
    {"Sendfile1", &TMainForm::Sendfile1Click},
    {"ExitFileM", &TMainForm::ExitFileMClick},
    {"UndoEditM", &TMainForm::UndoEditMClick},
    {"RedoEditM", &TMainForm::RedoEditMClick},
    {"CopyEditM", &TMainForm::CopyEditMClick},
    {"PasteEditM", &TMainForm::PasteEditMClick},
    {"CutEditM", &TMainForm::CutEditMClick},
    {"DeleteEditM", &TMainForm::DeleteEditMClick},
    {"SelectAllEditM", &TMainForm::SelectAllEditMClick},
    {"WWBtn", &TMainForm::WWBtnClick},
    {"AddIndentBtn", &TMainForm::AddIndentBtnClick},
    {"UnIndentBtn", &TMainForm::UnIndentBtnClick},
    {"ShowDebugTBM", &TMainForm::ShowDebugTBMClick},
    {"ShowStatusM", &TMainForm::ShowStatusMClick},
    {"ShowClipsTBM", &TMainForm::ShowClipsTBMClick},
    {"ShowProjTreeImgTBM", &TMainForm::ShowProjTreeImgTBMClick},
    {"ShowGutterBtn", &TMainForm::ShowGutterBtnClick},
    {"ShowLineNumbersBtn", &TMainForm::ShowLineNumbersBtnClick},
    {"ShowHiddenCharBtn", &TMainForm::ShowHiddenCharBtnClick},
    {"NextPage1", &TMainForm::NextPage1Click},
    {"Prevpage1", &TMainForm::Prevpage1Click},
    {"SwapTabPosBtn", &TMainForm::SwapTabPosBtnClick},
    {"XPTBM", &TMainForm::XPTBMClick},
    {"CodeCompletionBtn", &TMainForm::CodeCompletionBtnClick},
    {"TagCompletionBtn", &TMainForm::TagCompletionBtnClick},
    {"AutoTextBtn", &TMainForm::AutoTextBtnClick},
    {"SaveProjM", &TMainForm::SaveProjMClick},
    {"SaveProjectAsFileM", &TMainForm::SaveProjectAsFileMClick},
    {"CloseProjM", &TMainForm::CloseProjMClick},
    {"PropRootProjectM", &TMainForm::PropRootProjectMClick},
    {"RemoveRootM", &TMainForm::RemoveRootMClick},
    {"ContentsHelpM", &TMainForm::ContentsHelpMClick},
    {"HelpcontextM", &TMainForm::HelpcontextClick},
    {"WebHelpM", &TMainForm::WebHelpMClick},
    {"CloseFile2CM", &TMainForm::CloseFileMClick},
    {"RemoveUnit1", &TMainForm::RemoveUnit1Click},
    {"Removefolder1", &TMainForm::Removefolder1Click},
    {"Sortnode1", &TMainForm::Sortnode1Click},
    {"ValidateM", &TMainForm::ValidateMClick},
    {"FTPConnect", &TMainForm::FTPConnectClick},
    {"InstTextFFM", &TMainForm::InstTextFFMClick},
    {"InsClipImgM", &TMainForm::InsClipImgMClick},
    {"CapDesktopM", &TMainForm::CapDesktopMClick},
    {"CapWinM", &TMainForm::CapWinMClick},
    {"CapAreaM", &TMainForm::CapAreaMClick},
    {"ScanImgM", &TMainForm::ScanImgMClick},
    {"InsertURL1", &TMainForm::InsertURL1Click},
    {"InsFullURLTM", &TMainForm::InsFullURLTMClick},
    {"Createlink1", &TMainForm::Createlink1Click},
    {"Insertimage1", &TMainForm::Insertimage1Click},
    {"InsertStyle1", &TMainForm::InsertStyle1Click},
    {"SwapSrcPrevBtn", &TMainForm::SwapSrcPrevBtnClick},
    {"IntBrowseToolM", &TMainForm::IntBrowseToolMClick},
    {"LocalModeTM", &TMainForm::LocalModeTMClick},
    {"TemplateToolsM", &TMainForm::TemplateToolsMClick},
    {"TagsToolsM", &TMainForm::TagsToolsMClick},
    {"FTPToolsM", &TMainForm::FTPToolsMClick},
    {"SaveAsTemplFileM", &TMainForm::SaveAsTemplFileMClick},
    {"SentEmailDX", &TMainForm::SentEmailDXClick},
    {"SendDiskADX", &TMainForm::SendDiskADXClick},
    {"ShowTBPrefsM", &TMainForm::ShowTBPrefsMClick},
};

// Commands that only open their dialog.
const char* const kDialogCommands[] = {"NewFileM",          "Propertyes1",      "OpenFromWebFM",
                                       "CreateRootM",       "SiteMapProjM",     "Send1",
                                       "Doctor1",           "Properties1",      "Statistics1",
                                       "OptionsToolsM",     "SpellToolsM",      "TipsHelpM",
                                       "AboutHelpM",        "FindReplaceEditM", "FindNextEditM",
                                       "ExFindReplaceEditM"};
// Commands that open their dialog for the project tree's node, and for its root.
const char* const kTreeDialogCommands[] = {"AddUnit1", "NewUnit1", "NewDirM", "Importdirectory1",
                                           "UnitInfo1"};
// Ids here are bound through RunRootLauncher and those in the array above through RunTreeLauncher,
// so moving an id from one array to the other changes which node its dialog works on.
const char* const kRootDialogCommands[] = {"AddMirrorM", "RemoveRoot1", "DelMirrorM", "RootPropM",
                                           "ModMirrorM"};
// Project menu commands that run the tree menu's command.
const std::pair<const char*, const char*> kTreeMenuCommands[] = {{"Createnewfolder1", "NewDirM"},
                                                                 {"NewProjectUnit1", "AddUnit1"},
                                                                 {"Removefile1", "RemoveUnit1"}};
// The editor modes: plain text, then the languages from 0.
const char* const kEditorModeCommands[] = {"none1",     "HTML1", "CSS1",   "JavaScript1",
                                           "VBScript1", "PHP1",  "Perl1",  "Java1",
                                           "SQL1",      "C1",    "Pascal1"};

}  // namespace

// Steps depend on this order: BindCommands looks up definitions in the registry by id, so the
// command table must have been added before it runs, and the bar items are built from the registry
// once the handlers are in place.
void TMainForm::CreateCommands() {
  FCommandRegistry = std::make_unique<TCommandRegistry>();
  for (const TCommandDef& definition : CommandTable()) FCommandRegistry->Add(definition);
  BindCommands(*FCommandRegistry);
  // FBarManager is dereferenced here, so the bar manager must exist before CreateCommands is
  // called.
  FCommandItems = std::make_unique<TCommandItems>(*FCommandRegistry, *FBarManager);
}

void TMainForm::BindCommands(TCommandRegistry& commands) {
  // Each closure copies the member pointer and calls it on this window, so the registry needs no
  // knowledge of TMainForm. Two ids may share one handler: CloseFileM and CloseFile2CM both end in
  // CloseFileMClick. An id need not match its handler's name either, as HelpcontextM shows.
  for (const auto& [id, handler] : kMemberHandlers)
    commands.Bind(id, [this, handler = handler] { (this->*handler)(); });
  // Reads a command's launcher out of its definition at binding time. The result of Find is
  // dereferenced directly, so an id listed in the dialog arrays must also be in the command table.
  // The closures below keep the value read now, and a launcher replaced in the registry later
  // would not reach them.
  const auto launcherOf = [&commands](const char* id) { return commands.Find(id)->Launcher; };
  for (const char* id : kDialogCommands)
    commands.Bind(id, [launcher = launcherOf(id)] { RunLauncher(launcher); });
  // A new project closes the open one first, after asking.
  commands.Bind("NewProjectFileM", [this, launcher = launcherOf("NewProjectFileM")] {
    // CloseProjectForAnother returns true at once when no project is open. If the user declines to
    // close the current one, or it is still open afterwards, the dialog is not started.
    if (CloseProjectForAnother()) RunLauncher(launcher);
  });
  // These go through a method of the window instead of plain RunLauncher, because the dialog
  // concerns the tree's node and the closure therefore needs the window as well as the launcher.
  for (const char* id : kTreeDialogCommands)
    commands.Bind(id, [this, launcher = launcherOf(id)] { RunTreeLauncher(launcher); });
  for (const char* id : kRootDialogCommands)
    commands.Bind(id, [this, launcher = launcherOf(id)] { RunRootLauncher(launcher); });
  // What is captured is the id of the tree menu's command, not a launcher, so Removefile1 ends up
  // running whatever RemoveUnit1 does. The id points to a string literal, which lives as long as
  // the program, so keeping the bare pointer in the closure is enough.
  for (const auto& [id, treeCommand] : kTreeMenuCommands)
    commands.Bind(id, [this, treeCommand = treeCommand] { ProjectMenuTreeCommand(treeCommand); });
  // Hands over the bar's name, and ToolbarToggleClick searches BarToggles() for it again. A new
  // entry in that table therefore gets both its binding and its handling without a change in this
  // file.
  for (const TBarToggle& toggle : BarToggles())
    commands.Bind(toggle.Command, [this, bar = toggle.Bar] { ToolbarToggleClick(bar); });
  // A command's place in the array decides its language number: none1 at index 0 gives -1, HTML1
  // at 1 gives 0, PHP1 at 5 gives 4 and Pascal1 at 10 gives 9. A new mode inserted in the middle
  // would shift the language of those after it.
  for (int mode = 0; mode < static_cast<int>(std::size(kEditorModeCommands)); ++mode)
    commands.Bind(kEditorModeCommands[mode], [this, mode] { EditorModeClick(mode - 1); });
  // Selection transforms and keyboard layout fixes differ just in their tables, so one loop walks
  // both through pointers. The transform is copied into the closure and TransformSelection applies
  // it when the command runs.
  for (const auto* transforms : {&SelectionTransforms(), &KeyboardLayoutFixes()})
    for (const TTextCommand& command : *transforms)
      commands.Bind(command.Id,
                    [this, transform = command.Transform] { TransformSelection(transform); });
  // Code page conversions have the same TTextCommand shape as the transforms above but take
  // another route, ConvertPageCodePage, so a conversion added to one of the transform tables would
  // be run by the wrong method.
  for (const TTextCommand& command : CodePageConversions())
    commands.Bind(command.Id,
                  [this, convert = command.Transform] { ConvertPageCodePage(convert); });
}
