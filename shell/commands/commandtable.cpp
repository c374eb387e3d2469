/*
 * Builds the main window's actions, menus, toolbars and popup menus from static tables, and greys
 * the actions out as pages and projects come and go. The constructor makes one QAction per command
 * row; menus, bars and popups then refer to that action by the command's id, so a change of its
 * state shows in all places at once. Triggering an action runs the row's handler with the window
 * as argument. Ids, menu paths and bar names are the keys that join the tables, and many look-ups
 * throw when a key is missing.
 */
#include "shell/commands/commandtable.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidgetAction>
#include <algorithm>

#include "platform/wintext.h"
#include "shell/commands/barshowing.h"
#include "shell/guard.h"
#include "shell/mainform.h"
#include "shell/pictures.h"
#include "shell/textcmds/textcommandrows.h"
#include "shellapi/shellservices.h"

namespace {

using R = TEnableRule;
using F = TMainForm;

// A command whose handler is a member of the main window.
std::function<void(TMainForm&)> M(void (TMainForm::*handler)()) {
  // The window is passed in at the click, so the static rows can be built before a window exists
  // and hold no pointer to one.
  return [handler](TMainForm& form) { (form.*handler)(); };
}

// The name is a bar's object name from BarTable, not its caption: "File Bar", not "File". Only the
// pointer is captured, which is enough for the string literals the table passes.
std::function<void(TMainForm&)> Toggle(const char* bar) {
  return [bar](TMainForm& form) { form.ToolbarToggleClick(bar); };
}

// Lets an entry of the Project menu stand in for a command of the tree popup by handing over that
// command's id: Createnewfolder1 passes "NewDirM", NewProjectUnit1 passes "AddUnit1" and
// Removefile1 passes "RemoveUnit1".
std::function<void(TMainForm&)> TreeCommand(const char* id) {
  return [id](TMainForm& form) { form.ProjectMenuTreeCommand(id); };
}

// Unlike Launch, which passes an empty TLaunchPlace, this leaves the opening to the window. The
// rows that act at a node of the project tree, such as AddUnit1 and NewUnit1, use it.
std::function<void(TMainForm&)> TreeLauncher(const char* launcher) {
  return [launcher](TMainForm& form) { form.RunTreeLauncher(launcher); };
}

// A command that only opens another subsystem's window.
std::function<void(TMainForm&)> Launch(const char* launcher) {
  return [launcher](TMainForm&) {
    // The name is looked up at the click and not when the table is built, so a launcher registered
    // in between is found. An unknown name does nothing.
    auto it = Launchers().find(launcher);
    if (it != Launchers().end()) it->second(TLaunchPlace{});
  };
}

// A window that starts a new project: an open project is closed first, after asking.
std::function<void(TMainForm&)> LaunchForNewProject(const char* launcher) {
  return [launcher](TMainForm& form) {
    // When CloseProjectForAnother returns false, the new window is not opened.
    if (form.CloseProjectForAnother()) Launch(launcher)(form);
  };
}

// Used by the rows for roots and mirrors in the tree popup; as with TreeLauncher, the window
// itself gets the launcher's name.
std::function<void(TMainForm&)> RootLauncher(const char* launcher) {
  return [launcher](TMainForm& form) { form.RunRootLauncher(launcher); };
}

// The numbers follow the rows of the Editor Mode menu: -1 for plain text, 0 for HTML, 1 for CSS
// and so on up to 9 for Pascal.
std::function<void(TMainForm&)> EditorMode(int language) {
  return [language](TMainForm& form) { form.EditorModeClick(language); };
}

// Rows without a short cut pass {} instead, which gives an empty key sequence.
QKeySequence K(const char* text) { return QKeySequence(QString::fromLatin1(text)); }

}  // namespace

// The rows pass through WithTextCommands before they are kept, and its result is the table the
// rest of the code walks. The table is built at the first call and then stays in place until the
// program ends; the constructor relies on that, since its click handlers hold references to the
// rows. Within a menu the commands appear in the order of their rows.
const std::vector<TCommand>& CommandTable() {
  // A row gives id, menu path, caption, hint, short cut, picture number (-1 for none), handler,
  // enable rule, launcher name and whether it can be checked; values at the end may be left out.
  // An empty menu path keeps a command out of the menu bar. A launcher's name often stands twice:
  // in the handler, which opens it, and near the row's end, where UpdateStates reads it to grey
  // out a command whose launcher is not registered. Use a short cut in one row only: with two
  // enabled actions Qt finds the key ambiguous and triggers neither.
  static const std::vector<TCommand> table = WithTextCommands({
      // File
      {"NewFileM", "File", "&File Wizard...", "New file from a template", K("Ctrl+N"), 0,
       Launch("FileWizard"), R::Always, "FileWizard"},
      {"NewBlankFM", "File", "&Blank File", "New blank page", {}, 0, M(&F::NewBlankFMClick)},
      {"NewProjectFileM",
       "File",
       "&Project Wizard...",
       "New project",
       {},
       6,
       LaunchForNewProject("ProjectWizard"),
       R::Always,
       "ProjectWizard"},
      {"OpenFileM", "File", "&Open...", "Open files", K("Ctrl+O"), 1, M(&F::OpenFileMClick)},
      {"OpenProjectFileM",
       "File",
       "Open Projec&t...",
       "Open a project",
       {},
       6,
       M(&F::OpenProjectFileMClick)},
      {"SaveFileM", "File", "&Save", "Save the page", K("Ctrl+S"), 2, M(&F::SaveFileMClick),
       R::Page},
      {"SaveAsFileM", "File", "Save &As...", "Save the page under another name", K("Shift+Ctrl+S"),
       -1, M(&F::SaveAsFileMClick), R::Page},
      {"SaveAllFileM",
       "File",
       "Sa&ve All",
       "Save every page",
       {},
       3,
       M(&F::SaveAllFileMClick),
       R::Page},
      {"CloseFileM", "File", "&Close", "Close the page", K("Ctrl+F4"), 4, M(&F::CloseFileMClick),
       R::Page},
      {"CloseAllFileM",
       "File",
       "C&lose All",
       "Close every page",
       {},
       -1,
       M(&F::CloseAllFileMClick),
       R::Page},
      {"PrintFileM", "File", "&Print...", "Print the page", {}, 5, M(&F::PrintFileMClick), R::Page},
      {"Propertyes1",
       "File",
       "&Rename/Properties...",
       "Rename the page's file or show its properties",
       {},
       -1,
       Launch("PageProperties"),
       R::Page,
       "PageProperties"},
      {"Sendfile1", "File", "Publish F&ile", "Publish the page to its server", K("F5"), -1,
       M(&F::Sendfile1Click), R::PageAndProject},
      {"OpenFromWebFM",
       "File",
       "Open from &Web...",
       "Open file from Web",
       {},
       -1,
       Launch("OpenFromWeb"),
       R::Always,
       "OpenFromWeb"},
      {"ExitFileM", "File", "E&xit", "Leave the program", K("Alt+F4"), -1, M(&F::ExitFileMClick)},
      // Edit
      {"UndoEditM", "Edit", "&Undo", "Undo the last change", K("Ctrl+Z"), -1,
       M(&F::UndoEditMClick)},
      {"RedoEditM", "Edit", "&Redo", "Redo the change undone", K("Shift+Ctrl+Z"), -1,
       M(&F::RedoEditMClick)},
      {"CopyEditM", "Edit", "&Copy", "Copy to the clipboard", K("Ctrl+C"), -1,
       M(&F::CopyEditMClick)},
      {"PasteEditM", "Edit", "&Paste", "Paste from the clipboard", K("Ctrl+V"), -1,
       M(&F::PasteEditMClick)},
      {"CutEditM", "Edit", "Cu&t", "Cut to the clipboard", K("Ctrl+X"), -1, M(&F::CutEditMClick)},
      {"DeleteEditM", "Edit", "&Delete", "Delete", K("Del"), -1, M(&F::DeleteEditMClick)},
      {"SelectAllEditM",
       "Edit",
       "Select &All",
       "Select the whole page",
       {},
       -1,
       M(&F::SelectAllEditMClick),
       R::Page},
      {"WWBtn",
       "Edit",
       "&Word Wrap",
       "Soft word wrap of the page",
       {},
       12,
       M(&F::WWBtnClick),
       R::Page,
       "",
       true},
      {"AddIndentBtn",
       "Edit",
       "&Indent",
       "Indent the line",
       {},
       10,
       M(&F::AddIndentBtnClick),
       R::Page},
      {"UnIndentBtn",
       "Edit",
       "&Unindent",
       "Unindent the line",
       {},
       11,
       M(&F::UnIndentBtnClick),
       R::Page},
      // View
      {"ShowDebugTBM",
       "View",
       "&Debug Window",
       "Show the console and the messages",
       {},
       -1,
       M(&F::ShowDebugTBMClick),
       R::Always,
       "",
       true},
      {"ShowStatusM",
       "View",
       "&Status Bar",
       "Show the status bar",
       {},
       -1,
       M(&F::ShowStatusMClick),
       R::Always,
       "",
       true},
      {"ShowClipsTBM",
       "View",
       "&Text Clips Window",
       "Show the text clips window",
       {},
       -1,
       M(&F::ShowClipsTBMClick),
       R::Always,
       "TextClips",
       true},
      {"ShowProjTreeImgTBM",
       "View",
       "&Image Preview",
       "Preview pictures of the project tree",
       {},
       -1,
       M(&F::ShowProjTreeImgTBMClick),
       R::Always,
       "",
       true},
      {"ShowGutterBtn",
       "View",
       "Show &Gutter",
       "Show the gutter",
       {},
       15,
       M(&F::ShowGutterBtnClick),
       R::Always,
       "",
       true},
      {"ShowLineNumbersBtn",
       "View",
       "Show Line &Numbers",
       "Show line numbers",
       {},
       16,
       M(&F::ShowLineNumbersBtnClick),
       R::Always,
       "",
       true},
      {"ShowHiddenCharBtn",
       "View",
       "Show &Hidden Characters",
       "Show blanks and line ends",
       {},
       17,
       M(&F::ShowHiddenCharBtnClick),
       R::Always,
       "",
       true},
      {"NextPage1", "View", "&Next page", "Next page", K("Ctrl+Tab"), -1, M(&F::NextPage1Click),
       R::TwoPages},
      {"Prevpage1", "View", "Pre&vious page", "Previous page", K("Shift+Ctrl+Tab"), -1,
       M(&F::Prevpage1Click), R::TwoPages},
      {"SwapTabPosBtn", "View", "Toggle &Filename Tabs", "File-name tabs on top", K("Shift+F12"),
       -1, M(&F::SwapTabPosBtnClick), R::Always, "", true},
      {"XPTBM",
       "View/Toolbars",
       "&XP-style look",
       "Flat toolbars",
       {},
       -1,
       M(&F::XPTBMClick),
       R::Always,
       "",
       true},
      {"ShowFileTBM",
       "View/Toolbars",
       "&File",
       "",
       {},
       -1,
       Toggle("File Bar"),
       R::Always,
       "",
       true},
      {"ShowEditTBM",
       "View/Toolbars",
       "&Edit",
       "",
       {},
       -1,
       Toggle("Edit Bar"),
       R::Always,
       "",
       true},
      {"ViewTBM", "View/Toolbars", "&View", "", {}, -1, Toggle("View"), R::Always, "", true},
      {"ShowProjectTBM",
       "View/Toolbars",
       "&Project",
       "",
       {},
       -1,
       Toggle("Project Bar"),
       R::Always,
       "",
       true},
      {"ShowCopmsTBM",
       "View/Toolbars",
       "&Tags",
       "",
       {},
       -1,
       Toggle("Tags Bar"),
       R::Always,
       "",
       true},
      {"CodeCompletionBtn",
       "View",
       "&Code Assistant",
       "Completion list after a trigger character",
       {},
       -1,
       M(&F::CodeCompletionBtnClick),
       R::Always,
       "",
       true},
      {"TagCompletionBtn",
       "View",
       "&Tag Completion",
       "Close tags as they are typed",
       {},
       -1,
       M(&F::TagCompletionBtnClick),
       R::Always,
       "",
       true},
      {"AutoTextBtn",
       "View",
       "&AutoText",
       "Expand templates with Shift+Space",
       {},
       -1,
       M(&F::AutoTextBtnClick),
       R::Always,
       "",
       true},
      {"ShowFormatTBM",
       "View/Toolbars",
       "Format",
       "",
       {},
       -1,
       Toggle("Format"),
       R::Always,
       "",
       true},
      {"ShowToolsTBM", "View/Toolbars", "Tools", "", {}, -1, Toggle("Tools"), R::Always, "", true},
      {"ShowHelpTBM", "View/Toolbars", "Help", "", {}, -1, Toggle("Help"), R::Always, "", true},
      {"ShowRunTBM",
       "View/Toolbars",
       "&Browsers",
       "",
       {},
       -1,
       Toggle("Browse Bar"),
       R::Always,
       "",
       true},
      {"ShowRunTBM2", "View/Toolbars", "&Run", "", {}, -1, Toggle("Run Bar"), R::Always, "", true},
      {"ShowChannelTBM",
       "View/Toolbars",
       "&Channel",
       "",
       {},
       -1,
       Toggle("Channel"),
       R::Always,
       "",
       true},
      {"ShowTBPrefsM",
       "View/Toolbars",
       "&Customize...",
       "Customize the toolbars",
       {},
       -1,
       Launch("CustomizeBars"),
       R::Always,
       "CustomizeBars"},
      // Project
      {"Createnewfolder1",
       "Project/&New",
       "Project &Folder...",
       "New project folder",
       {},
       -1,
       TreeCommand("NewDirM"),
       R::Project,
       "NewFolder"},
      {"CreateRootM",
       "Project/&New",
       "Project &Root...",
       "New project root",
       {},
       -1,
       Launch("CreateRoot"),
       R::Project,
       "CreateRoot"},
      {"NewProjectUnit1",
       "Project/&Add to Project",
       "&Files...",
       "Add files to the project",
       {},
       9,
       TreeCommand("AddUnit1"),
       R::Project,
       "AddFiles"},
      {"Importdirectory1",
       "Project/&Add to Project",
       "Fol&ders...",
       "Add folders here",
       {},
       -1,
       TreeLauncher("DirImport"),
       R::Project,
       "DirImport"},
      {"Removefile1",
       "Project",
       "&Remove from Project...",
       "Remove the file from the project",
       {},
       -1,
       TreeCommand("RemoveUnit1"),
       R::Project},
      {"SaveProjM",
       "Project",
       "&Save Project",
       "Save the project and its pages",
       {},
       7,
       M(&F::SaveProjMClick),
       R::Project},
      {"SaveProjectAsFileM",
       "Project",
       "Sav&e Project As...",
       "Save the project file as",
       {},
       -1,
       M(&F::SaveProjectAsFileMClick),
       R::Project},
      {"CloseProjM",
       "Project",
       "&Close Project",
       "Close the project",
       {},
       8,
       M(&F::CloseProjMClick),
       R::Project},
      {"SiteMapProjM",
       "Project",
       "Build Site Map...",
       "Site map of the project",
       {},
       -1,
       Launch("SiteMap"),
       R::Project,
       "SiteMap"},
      {"Send1",
       "Project",
       "Publish P&roject...",
       "Publish the project",
       {},
       -1,
       Launch("PublishProject"),
       R::Project,
       "PublishProject"},
      {"Doctor1",
       "Project",
       "&Maintenance...",
       "Check the project's files against the disk",
       {},
       -1,
       Launch("Maintenance"),
       R::Project,
       "Maintenance"},
      {"Properties1",
       "Project",
       "Pro&ject Properties...",
       "Properties of the project",
       {},
       -1,
       Launch("ProjectProperties"),
       R::Project,
       "ProjectProperties"},
      {"Statistics1",
       "",
       "&Statistics...",
       "Figures of the project",
       {},
       -1,
       Launch("Statistics"),
       R::Project,
       "Statistics"},
      {"PropRootProjectM",
       "",
       "&Properties...",
       "Properties of the root of the page or node",
       {},
       -1,
       M(&F::PropRootProjectMClick),
       R::Project,
       "RootProperties"},
      {"RemoveRootM",
       "",
       "&Remove...",
       "Remove the root selected in the project tree",
       {},
       -1,
       M(&F::RemoveRootMClick),
       R::Project,
       "RemoveRoot"},
      // Tools
      {"OptionsToolsM", "Tools", "&Options...", "Program options", K("F10"), 14, Launch("Options"),
       R::Always, "Options"},
      {"SpellToolsM", "Tools", "&Spell Check...", "Check the spelling of the page", K("F7"), -1,
       Launch("SpellCheck"), R::Page, "SpellCheck"},
      // Help
      {"ContentsHelpM", "Help", "&Contents...", "Help contents", K("F1"), 13,
       M(&F::ContentsHelpMClick)},
      {"HelpcontextM", "Help", "Show &Help at Cursor Position", "Help on the word at the caret",
       K("Ctrl+F1"), 13, M(&F::HelpcontextClick), R::Page},
      {"TipsHelpM",
       "Help",
       "Show &Tips",
       "Tip of the day",
       {},
       -1,
       Launch("Tips"),
       R::Always,
       "Tips"},
      {"WebHelpM",
       "Help",
       "Quorvane &Web Site",
       "The maker's web site",
       {},
       -1,
       M(&F::WebHelpMClick)},
      {"AboutHelpM",
       "Help",
       "About Brindlepress...",
       "About the program",
       {},
       -1,
       Launch("About"),
       R::Always,
       "About"},
      // Popups only
      {"CloseFile2CM", "", "&Close page", "Close the page", {}, 4, M(&F::CloseFileMClick), R::Page},
      {"AddUnit1",
       "",
       "&Files...",
       "Add files here",
       {},
       9,
       TreeLauncher("AddFiles"),
       R::Project,
       "AddFiles"},
      {"NewUnit1",
       "",
       "&File Wizard...",
       "New file here",
       {},
       0,
       TreeLauncher("FileWizard"),
       R::Project,
       "FileWizard"},
      {"RemoveUnit1",
       "",
       "&Remove File...",
       "Remove the file",
       {},
       -1,
       M(&F::RemoveUnit1Click),
       R::Project},
      {"NewDirM",
       "",
       "New &Folder...",
       "New folder here",
       {},
       -1,
       TreeLauncher("NewFolder"),
       R::Project,
       "NewFolder"},
      {"Removefolder1",
       "",
       "&Remove Folder...",
       "Remove the folder with its files",
       {},
       -1,
       M(&F::Removefolder1Click),
       R::Project},
      {"UnitInfo1",
       "",
       "File &Properties...",
       "Properties of the file",
       {},
       -1,
       TreeLauncher("FileProperties"),
       R::Project,
       "FileProperties"},
      {"Sortnode1",
       "",
       "Sor&t by Name",
       "Sort the node's children",
       {},
       -1,
       M(&F::Sortnode1Click),
       R::Project},
      {"ValidateM", "Tools", "Validate &HTML", "Validate the page", K("F6"), -1,
       M(&F::ValidateMClick), R::Page},
      {"FindReplaceEditM", "Edit", "&Replace...", "Find and replace", K("Ctrl+F"), -1,
       Launch("FindReplace"), R::Page, "FindReplace"},
      {"FindNextEditM", "Edit", "Find &Next", "Find the next hit", K("F3"), -1, Launch("FindNext"),
       R::Page, "FindNext"},
      {"ExFindReplaceEditM",
       "Edit",
       "Po&wer Replace...",
       "Find and replace in the project",
       {},
       -1,
       Launch("PowerReplace"),
       R::PageAndProject,
       "PowerReplace"},
      {"FTPConnect",
       "",
       "&Connect...",
       "Browse the root's server",
       {},
       -1,
       M(&F::FTPConnectClick),
       R::Project,
       "BrowseFtp"},
      // Format: the page's editor mode
      {"none1", "Format/&Editor Mode", "&Text", "", {}, -1, EditorMode(-1), R::Page},
      {"HTML1", "Format/&Editor Mode", "&HTML", "", {}, -1, EditorMode(0), R::Page},
      {"CSS1", "Format/&Editor Mode", "C&SS", "", {}, -1, EditorMode(1), R::Page},
      {"JavaScript1", "Format/&Editor Mode", "&JavaScript", "", {}, -1, EditorMode(2), R::Page},
      {"VBScript1", "Format/&Editor Mode", "&VB Script", "", {}, -1, EditorMode(3), R::Page},
      {"PHP1", "Format/&Editor Mode", "&PHP", "", {}, -1, EditorMode(4), R::Page},
      {"Perl1", "Format/&Editor Mode", "P&erl", "", {}, -1, EditorMode(5), R::Page},
      {"Java1", "Format/&Editor Mode", "J&ava", "", {}, -1, EditorMode(6), R::Page},
      {"SQL1", "Format/&Editor Mode", "S&QL", "", {}, -1, EditorMode(7), R::Page},
      {"C1", "Format/&Editor Mode", "&C++", "", {}, -1, EditorMode(8), R::Page},
      {"Pascal1", "Format/&Editor Mode", "Pasca&l", "", {}, -1, EditorMode(9), R::Page},
      // Insert
      {"InstTextFFM",
       "Insert",
       "&Text from File...",
       "Insert the text of a file",
       {},
       -1,
       M(&F::InstTextFFMClick),
       R::Page},
      {"InsClipImgM",
       "Insert",
       "&Image from Clipboard...",
       "Insert the clipboard's picture",
       {},
       -1,
       M(&F::InsClipImgMClick),
       R::Page,
       "PictureDialog"},
      {"CapDesktopM",
       "Insert",
       "Capture &Desktop...",
       "Capture the desktop",
       {},
       -1,
       M(&F::CapDesktopMClick),
       R::Page,
       "PictureDialog"},
      {"CapWinM",
       "Insert",
       "Capture &Window...",
       "Capture Active Window",
       {},
       -1,
       M(&F::CapWinMClick),
       R::Page,
       "PictureDialog"},
      {"CapAreaM",
       "Insert",
       "Capture &Selected Area...",
       "Capture an area of the screen",
       {},
       -1,
       M(&F::CapAreaMClick),
       R::Page,
       "PictureDialog"},
      {"ScanImgM",
       "Insert",
       "&Acquire...",
       "Acquire image",
       {},
       -1,
       M(&F::ScanImgMClick),
       R::Page,
       "PictureDialog"},
      // Project tree: insert at the node, and the root and mirror commands
      {"InsertURL1",
       "",
       "&URL",
       "Insert the node's address",
       {},
       -1,
       M(&F::InsertURL1Click),
       R::Page},
      {"InsFullURLTM",
       "",
       "&Full URL",
       "Insert the node's web address",
       {},
       -1,
       M(&F::InsFullURLTMClick),
       R::Page},
      {"Createlink1",
       "",
       "&Link",
       "Insert a link to the node",
       {},
       -1,
       M(&F::Createlink1Click),
       R::Page},
      {"Insertimage1",
       "",
       "&Picture",
       "Insert the picture",
       {},
       -1,
       M(&F::Insertimage1Click),
       R::Page},
      {"InsertStyle1",
       "",
       "&Style Sheet",
       "Insert a link to the style sheet",
       {},
       -1,
       M(&F::InsertStyle1Click),
       R::Page},
      {"AddMirrorM",
       "",
       "Create &Mirror...",
       "Mirror the root",
       {},
       -1,
       RootLauncher("CreateMirror"),
       R::Project,
       "CreateMirror"},
      {"RemoveRoot1",
       "",
       "&Remove Root...",
       "Remove the root",
       {},
       -1,
       RootLauncher("RemoveRoot"),
       R::Project,
       "RemoveRoot"},
      {"DelMirrorM",
       "",
       "&Remove Mirror...",
       "Remove the mirror",
       {},
       -1,
       RootLauncher("RemoveMirror"),
       R::Project,
       "RemoveMirror"},
      {"RootPropM",
       "",
       "&Root Properties...",
       "Properties of the root",
       {},
       -1,
       RootLauncher("RootProperties"),
       R::Project,
       "RootProperties"},
      {"ModMirrorM",
       "",
       "Mirror &Properties...",
       "Properties of the mirror",
       {},
       -1,
       RootLauncher("MirrorProperties"),
       R::Project,
       "MirrorProperties"},
      {"SwapSrcPrevBtn", "View", "Toggle Source/&Preview", "Source or preview", K("F12"), -1,
       M(&F::SwapSrcPrevBtnClick)},
      {"IntBrowseToolM", "Tools", "Built-in &Preview", "Preview in internal browser", K("Alt+1"),
       -1, M(&F::IntBrowseToolMClick), R::Page},
      {"LocalModeTM",
       "Tools",
       "Redirect to &Local HTTP",
       "Show pages by the local web server",
       {},
       -1,
       M(&F::LocalModeTMClick),
       R::Always,
       "",
       true},
      {"TemplateToolsM",
       "Tools",
       "&Template Editor...",
       "Start the template editor",
       {},
       -1,
       M(&F::TemplateToolsMClick)},
      {"TagsToolsM",
       "Tools",
       "Tags &Designer...",
       "Start the tag-package editor",
       {},
       -1,
       M(&F::TagsToolsMClick)},
      {"FTPToolsM",
       "Tools",
       "Stand-alone &FTP...",
       "Start the FTP client",
       {},
       -1,
       M(&F::FTPToolsMClick)},
      {"SaveAsTemplFileM",
       "File",
       "Save As &Template...",
       "Open the page in the template editor",
       {},
       -1,
       M(&F::SaveAsTemplFileMClick),
       R::Page},
      {"SentEmailDX",
       "File/Send &To",
       "Mail Recipient",
       "Mail the page's text",
       {},
       -1,
       M(&F::SentEmailDXClick),
       R::Page},
      {"SendDiskADX",
       "File/Send &To",
       "Mail Recipient (As Attachment)",
       "Mail the page's file",
       {},
       -1,
       M(&F::SendDiskADXClick),
       R::Page},
  });
  return table;
}

// A parent must stand before its sub-menus, because BuildMenus finds it by the path up to the last
// slash. The path is a key as well as a place: command rows name it exactly, ampersands included,
// and UpdateStates looks up both "File/Open &Recent" menus by it. Changing a path here means
// changing it there too, while the caption can change alone.
const std::vector<TMenuDef>& MenuTable() {
  static const std::vector<TMenuDef> menus = {
      {"File", "&File", "FileMPM"},
      {"File/Open &Recent Projects", "Open &Recent Projects", "RescentProjectList"},
      {"File/Open &Recent Files", "Open &Recent Files", "RescentFileList"},
      {"File/Send &To", "Send &To", "SendToSM"},
      {"Edit", "&Edit", "EditMPM"},
      {"View", "&View", "ViewMPM"},
      {"View/Toolbars", "&Toolbars", "ToolbarsSM"},
      {"Project", "&Project", "ProjectMPM"},
      {"Project/&New", "&New", "ProjNewSM"},
      {"Project/&Add to Project", "&Add to Project", "ProjAddSM"},
      {"Tags", "&Tags", "CommandMPM2"},
      {"Insert", "&Insert", "InsertMPM"},
      {"Format", "F&ormat", "FormatMPM"},
      {"Format/&Text Conversion", "&Text Conversion", "TextConvSM"},
      {"Format/&Charset Conversion", "&Charset Conversion", "CharsetSM"},
      {"Format/&Editor Mode", "&Editor Mode", "EditorModeSM"},
      {"Format/Editor &Style", "Editor &Style", "EditorStylesFSM"},
      {"Tools", "&Tools", "ToolsMPM"},
      {"Tools/&Browse with", "&Browse with", "RunToolsSM"},
      {"Tools/&Run with", "&Run with", "RunToolsSM2"},
      {"Help", "&Help", "HelpMPM"},
  };
  return menus;
}

// Rows give name, caption and items, then the Left and WholeRow flags, which stay false when left
// out. Items must be command ids, apart from "HLComboDX", or BuildBars throws. The order of the
// rows is the order in which ArrangeTopRows fills the top dock. The names are also what the Toggle
// rows of the View/Toolbars menu pass on, so a renamed bar needs its Toggle row changed as well.
const std::vector<TBarDef>& BarTable() {
  static const std::vector<TBarDef> bars = {
      {"Tags Bar", "Tags Palette", {}, false, true},
      {"File Bar",
       "File",
       {"NewBlankFM", "OpenFileM", "SaveFileM", "SaveAllFileM", "CloseFileM", "PrintFileM"}},
      {"Edit Bar", "Edit", {"AddIndentBtn", "UnIndentBtn", "WWBtn", "HLComboDX"}},
      {"Project Bar",
       "Project",
       {"OpenProjectFileM", "SaveProjM", "CloseProjM", "NewProjectUnit1", "Sendfile1"}},
      {"Browse Bar", "Browse", {}},
      {"Run Bar", "Run", {}},
      {"Channel", "Channel", {"HelpcontextM"}, true},
      {"Format", "Format", {}},
      {"Tools", "Tools", {"OptionsToolsM", "ValidateM"}},
      {"Help", "Help", {"ContentsHelpM", "HelpcontextM"}},
      {"View", "View", {"ShowGutterBtn", "ShowLineNumbersBtn", "ShowHiddenCharBtn"}},
  };
  return bars;
}

// The page popup uses CloseFile2CM, a second close command with its own caption and the same
// handler as CloseFileM, so it can be worded for a single tab without touching the File menu.
const std::vector<std::string>& PagesPopupItems() {
  static const std::vector<std::string> items = {
      "CloseFile2CM", "SaveFileM", "SaveAsFileM",  "PrintFileM", "-",
      "Propertyes1",  "-",         "SwapTabPosBtn"};
  return items;
}

// Here the browse and run entries are popup sub-menus of their own, BrowseWithSM and RunWithSM,
// and not the menus of the Tools menu. Like ProjPopAddSM and ProjPopInsertSM they are no command
// ids, so BuildPopup looks for them in PopupSubmenus.
const std::vector<std::string>& TreePopupItems() {
  static const std::vector<std::string> items = {
      "NewUnit1",        "NewDirM",     "RemoveUnit1", "Removefolder1",
      "AddMirrorM",      "RemoveRoot1", "DelMirrorM",  "ProjPopAddSM",
      "ProjPopInsertSM", "-",           "UnitInfo1",   "-",
      "RootPropM",       "-",           "ModMirrorM",  "-",
      "BrowseWithSM",    "RunWithSM",   "FTPConnect",  "-",
      "Sortnode1"};
  return items;
}

const std::vector<std::string>& EditPopupItems() {
  static const std::vector<std::string> items = {
      "CopyEditM", "PasteEditM", "CutEditM",  "DeleteEditM", "SelectAllEditM",  "-", "CloseFile2CM",
      "-",         "NextPage1",  "Prevpage1", "-",           "FindReplaceEditM"};
  return items;
}

// The items follow the same rules as a popup's, since BuildPopup calls itself for them; a sub-menu
// must therefore not list itself, directly or through another. BrowseWithSM and RunWithSM have no
// items and come out as empty menus that can be reached through Menu by their ids.
const std::vector<TPopupSubmenu>& PopupSubmenus() {
  static const std::vector<TPopupSubmenu> submenus = {
      {"ProjPopAddSM", "&Add to Project", {"AddUnit1", "Importdirectory1"}},
      {"ProjPopInsertSM",
       "&Insert",
       {"InsertURL1", "InsFullURLTM", "Createlink1", "Insertimage1", "InsertStyle1"}},
      {"BrowseWithSM", "&Browse with", {}},
      {"RunWithSM", "&Run with", {}},
  };
  return submenus;
}

// The position of an entry is what HLComboDXChange receives. It is one more than the number the
// menu rows pass to EditorMode, because text comes first here and has -1 there: PHP is entry 5 and
// language 4. Insert a mode at the matching place in both.
const std::vector<std::string>& EditorModeItems() {
  static const std::vector<std::string> items = {"Text",      "HTML", "CSS",   "JavaScript",
                                                 "VB Script", "PHP",  "Perl",  "Java",
                                                 "SQL",       "C++",  "Pascal"};
  return items;
}

// Actions come first because the menus, bars and popups made afterwards look them up in actions_.
// The window is the Qt parent of what is built, so it deletes the actions and menus; the maps only
// point to them.
TCommandTable::TCommandTable(TMainForm& form) {
  for (const TCommand& command : CommandTable()) {
    auto* action = new QAction(wintext::ToQt(command.Caption), &form);
    action->setObjectName(QString::fromStdString(command.Id));
    action->setToolTip(wintext::ToQt(command.Hint));
    action->setStatusTip(wintext::ToQt(command.Hint));
    // Qt heeds an action's short cut only once the action sits on a widget of the window.
    // BuildMenus sees to that through the row's menu path, so a row with a short cut should name a
    // menu.
    action->setShortcut(command.Shortcut);
    action->setCheckable(command.Checkable);
    // Picture 0 is a real picture, so the test is for negative numbers and not for zero.
    if (command.Image >= 0) action->setIcon(CommandPicture(command.Image));
    // The signal is triggered and not toggled: setting a check mark from code does not emit it, so
    // bringing a mark up to date does not run the command. The row is captured by reference, which
    // holds because the table is static. Exceptions must not pass through Qt's signal dispatch,
    // hence RunGuarded around the handler.
    QObject::connect(action, &QAction::triggered, &form,
                     [&form, &command] { RunGuarded([&] { command.Handler(form); }); });
    actions_[command.Id] = action;
  }
  // These calls need the finished actions_ map: BuildMenus and BuildBars throw for a missing id,
  // while BuildPopup would quietly drop the entry.
  BuildMenus(form);
  BuildBars(form);
  pagesPopup_ = BuildPopup(form, PagesPopupItems());
  treePopup_ = BuildPopup(form, TreePopupItems());
  editPopup_ = BuildPopup(form, EditPopupItems());
}

// Works in two passes: first the menus from MenuTable, then the commands from CommandTable.
// Sub-menus are thus in place before a command is added and stand above the commands of their
// parent.
void TCommandTable::BuildMenus(TMainForm& form) {
  for (const TMenuDef& def : MenuTable()) {
    // The last slash divides parent and child: "File/Send &To" gives the parent "File", while a
    // path without a slash is a menu of the menu bar itself. With rfind a deeper path would work
    // too, its parent being the part before the last slash.
    const size_t slash = def.Path.rfind('/');
    QMenu* menu = nullptr;
    if (slash == std::string::npos) {
      menu = form.menuBar()->addMenu(wintext::ToQt(def.Caption));
    } else {
      // A parent that is missing or stands later in the table makes at throw std::out_of_range, so
      // a wrong order shows as soon as the window is built.
      menu = menus_.at(def.Path.substr(0, slash))->addMenu(wintext::ToQt(def.Caption));
    }
    menu->setObjectName(QString::fromStdString(def.Id));
    // Keyed by the path, while the object name above is the id; Menu finds a menu-bar menu by its
    // path only.
    menus_[def.Path] = menu;
    // The states are brought up to date just before the menu appears, so the entries need not be
    // current while it is closed.
    QObject::connect(menu, &QMenu::aboutToShow, &form, [&form] { form.UpdateMenuStates(); });
  }
  // Rows with an empty menu path are left to the popups. A path that no menu has throws here.
  for (const TCommand& command : CommandTable())
    if (!command.Menu.empty()) menus_.at(command.Menu)->addAction(actions_.at(command.Id));
}

// Makes a QToolBar per row of BarTable and docks it left or on top. Rows are not packed here;
// ArrangeTopRows does that for a given width. Bars without items, such as Browse Bar, are still
// made, so that Bar finds them by name.
void TCommandTable::BuildBars(TMainForm& form) {
  for (const TBarDef& def : BarTable()) {
    auto* bar = new QToolBar(wintext::ToQt(def.Caption), &form);
    bar->setObjectName(QString::fromStdString(def.Name));
    for (const std::string& item : def.Items) {
      if (item != "HLComboDX") {
        // An item that is neither a command id nor the mode box throws std::out_of_range, unlike a
        // popup's unknown item, which is left out.
        bar->addAction(actions_.at(item));
        continue;
      }
      // There is one modeBox_ pointer, so "HLComboDX" may stand in one bar only; a second box
      // would take the first one's place in it.
      modeBox_ = new QComboBox(bar);
      modeBox_->setObjectName("HLComboDX");
      for (const std::string& mode : EditorModeItems()) modeBox_->addItem(wintext::ToQt(mode));
      // Adding the first entry to an empty combo box selects it. Index -1 clears that, so the box
      // names no mode until one is set.
      modeBox_->setCurrentIndex(-1);
      bar->addWidget(new QLabel(QStringLiteral("Editor Mode:"), bar));
      bar->addWidget(modeBox_);
      // The activated signal comes from the user's choice and not from setCurrentIndex, so code
      // can show a page's mode in the box without calling HLComboDXChange.
      QObject::connect(modeBox_, &QComboBox::activated, &form,
                       [&form](int item) { RunGuarded([&] { form.HLComboDXChange(item); }); });
    }
    form.addToolBar(def.Left ? Qt::LeftToolBarArea : Qt::TopToolBarArea, bar);
    new TBarShowing(bar);
    // The key is the object name, the same string the Toggle rows pass.
    bars_[def.Name] = bar;
  }
}

// Lays the top bars out in table order, starting a new row when the next bar no longer fits the
// width. Say the layout's spacing is 6, so 10 is added to a bar's width, and 1000 pixels are to be
// filled. After the whole-row Tags Bar, bars 300, 400 and 350 wide need 310, 410 and 360: the
// first two bring the row to 720, the third would make 1080, so it opens a new row with 360 used.
void TCommandTable::ArrangeTopRows(TMainForm& form, int width) const {
  // A layout's spacing can be negative when it has no single value; it then counts as 0 and the
  // fixed 4 remains.
  const int spacing = std::max(form.layout()->spacing(), 0) + 4;
  int used = 0;
  bool rowTaken = false;  // by a whole-row bar
  for (const TBarDef& def : BarTable()) {
    // Left-docked bars take no part, and adding them below would move them to the top.
    if (def.Left) continue;
    QToolBar* bar = bars_.at(def.Name);
    // A hidden bar counts as zero wide but still gets its place in the order. The test is isHidden
    // and not isVisible, because the latter is false for child widgets as long as the window
    // itself is not shown.
    const int need = bar->isHidden() ? 0 : bar->sizeHint().width() + spacing;
    // A break is due after a whole-row bar, before one if the row is in use, and when the width
    // would be exceeded. The check that used is above 0 keeps a bar wider than the window from
    // leaving an empty row in front of it.
    if (rowTaken || (used > 0 && (def.WholeRow || used + need > width))) {
      form.addToolBarBreak(Qt::TopToolBarArea);
      used = 0;
    }
    // For a bar the window already manages, addToolBar moves it to the end of the area, behind the
    // break just added. Calling it for the bars in turn puts them in table order.
    form.addToolBar(Qt::TopToolBarArea, bar);
    used += need;
    // Follows the bar just placed, so the first ordinary bar after a whole-row bar gets a break
    // and clears the flag.
    rowTaken = def.WholeRow;
  }
}

// Items are command ids, "-" for a separator or sub-menu ids; commands not in the table (those
// of windows still to come) are left out.
QMenu* TCommandTable::BuildPopup(TMainForm& form, const std::vector<std::string>& items) {
  // The popup belongs to no menu, so the window is its parent and deletes it.
  auto* popup = new QMenu(&form);
  for (const std::string& item : items) {
    if (item == "-") {
      popup->addSeparator();
    } else if (QAction* action = Action(item)) {
      // Command ids are tried before sub-menu ids, so a sub-menu sharing a command's id would not
      // be reached.
      popup->addAction(action);
    } else {
      // When no sub-menu has the id either, the loop ends without adding an entry.
      for (const TPopupSubmenu& submenu : PopupSubmenus()) {
        if (submenu.Id != item) continue;
        // The inner call returns a menu without title or name, connected to the window's state
        // update like the outer one; title and name are set on it afterwards.
        QMenu* sub = BuildPopup(form, submenu.Items);
        sub->setTitle(wintext::ToQt(submenu.Caption));
        sub->setObjectName(QString::fromStdString(submenu.Id));
        // The action that addMenu returns shows the sub-menu in the popup, but ownership stays
        // with the window.
        popup->addMenu(sub);
        // Popup sub-menus share the map with the menu-bar menus, by id instead of path, which is
        // how Menu("BrowseWithSM") finds an empty one to be filled.
        menus_[submenu.Id] = sub;
      }
    }
  }
  // Popups refresh the states on opening as the menu-bar menus do, since both show the same
  // actions.
  QObject::connect(popup, &QMenu::aboutToShow, &form, [&form] { form.UpdateMenuStates(); });
  return popup;
}

// Returns nullptr for an unknown id instead of throwing; BuildPopup relies on that to tell
// commands from sub-menus.
QAction* TCommandTable::Action(const std::string& id) const {
  auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

// Takes a full path with its ampersands, "File/Send &To", or the id of a popup sub-menu; a
// menu-bar menu's id such as "SendToSM" is not a key and gives nullptr.
QMenu* TCommandTable::Menu(const std::string& path) const {
  auto it = menus_.find(path);
  return it == menus_.end() ? nullptr : it->second;
}

// Looks up the object name from BarTable, "Project Bar" and not the caption "Project"; nullptr for
// none.
QToolBar* TCommandTable::Bar(const std::string& name) const {
  auto it = bars_.find(name);
  return it == bars_.end() ? nullptr : it->second;
}

// An empty result means that nothing is in the way: the row names no launcher, or the one it names
// is registered. Otherwise the missing launcher's name comes back. The registered launchers are
// asked at each call, so one added later counts from the next update on.
std::string TCommandTable::MissingLauncher(const TCommand& command) {
  if (command.Launcher.empty() || Launchers().count(command.Launcher)) return "";
  return command.Launcher;
}

// Sets the enabled state of the actions from the number of open pages and whether a project is
// open; check marks are not touched. Disabling an action also silences its short cut, so a command
// cannot be started by key while its rule is not met.
void TCommandTable::UpdateStates(int pages, bool projectOpen, bool recentProjects,
                                 bool recentFiles) {
  const bool pageOpen = pages > 0;
  for (const TCommand& command : CommandTable()) {
    bool enabled = true;
    switch (command.Rule) {
      case R::Always:
        break;
      case R::Page:
        enabled = pageOpen;
        break;
      case R::Project:
        enabled = projectOpen;
        break;
      case R::PageAndProject:
        enabled = pageOpen && projectOpen;
        break;
      // Stepping between pages needs a second one: with one page NextPage1 and Prevpage1 are grey,
      // with two they are enabled.
      case R::TwoPages:
        enabled = pages > 1;
        break;
    }
    // Both conditions must hold: with a project open, Send1 stays grey as long as no
    // "PublishProject" launcher is registered.
    actions_.at(command.Id)->setEnabled(enabled && MissingLauncher(command).empty());
  }
  // These are menus and not commands, so they have no rule in the table, and the caller says
  // whether there is something to list. The paths must match MenuTable to the letter, or at
  // throws.
  menus_.at("File/Open &Recent Projects")->setEnabled(recentProjects);
  menus_.at("File/Open &Recent Files")->setEnabled(recentFiles);
}
