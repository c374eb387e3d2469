// The command table against the commands the main window must offer: each in its menu (or
// popup) with its caption and short-cut, enabled by its rule, or waiting for its dialog.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <set>

#include "platform/inifile.h"
#include "platform/wintext.h"
#include "project/programstate.h"
#include "project/settings/companionpaths.h"
#include "shell/commands/commandtable.h"
#include "shell/commands/commandlayout.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

struct Expected {
  const char* id;
  const char* menu;  // "" popup only
  const char* caption;
  const char* shortcut;
};

const Expected kCommands[] = {
    {"NewFileM", "File", "&File Wizard...", "Ctrl+N"},
    {"NewBlankFM", "File", "&Blank File", ""},
    {"NewProjectFileM", "File", "&Project Wizard...", ""},
    {"OpenFileM", "File", "&Open...", "Ctrl+O"},
    {"OpenProjectFileM", "File", "Open Projec&t...", ""},
    {"CloseFileM", "File", "&Close", "Ctrl+F4"},
    {"CloseFile2CM", "", "&Close page", ""},
    {"CloseAllFileM", "File", "C&lose All", ""},
    {"SaveFileM", "File", "&Save", "Ctrl+S"},
    {"SaveAllFileM", "File", "Sa&ve All", ""},
    {"SaveAsFileM", "File", "Save &As...", "Shift+Ctrl+S"},
    {"PrintFileM", "File", "&Print...", ""},
    {"Propertyes1", "File", "&Rename/Properties...", ""},
    {"Sendfile1", "File", "Publish F&ile", "F5"},
    {"OpenFromWebFM", "File", "Open from &Web...", ""},
    {"Send1", "Project", "Publish P&roject...", ""},
    {"Doctor1", "Project", "&Maintenance...", ""},
    {"Properties1", "Project", "Pro&ject Properties...", ""},
    {"Statistics1", "", "&Statistics...", ""},
    {"PropRootProjectM", "", "&Properties...", ""},
    {"RemoveRootM", "", "&Remove...", ""},
    {"FTPConnect", "", "&Connect...", ""},
    {"ExitFileM", "File", "E&xit", "Alt+F4"},
    {"SaveProjM", "Project", "&Save Project", ""},
    {"SaveProjectAsFileM", "Project", "Sav&e Project As...", ""},
    {"CloseProjM", "Project", "&Close Project", ""},
    {"SiteMapProjM", "Project", "Build Site Map...", ""},
    {"NewProjectUnit1", "Project/&Add to Project", "&Files...", ""},
    {"Importdirectory1", "Project/&Add to Project", "Fol&ders...", ""},
    {"Createnewfolder1", "Project/&New", "Project &Folder...", ""},
    {"CreateRootM", "Project/&New", "Project &Root...", ""},
    {"Removefile1", "Project", "&Remove from Project...", ""},
    {"AddUnit1", "", "&Files...", ""},
    {"NewUnit1", "", "&File Wizard...", ""},
    {"NewDirM", "", "New &Folder...", ""},
    {"RemoveUnit1", "", "&Remove File...", ""},
    {"Removefolder1", "", "&Remove Folder...", ""},
    {"UnitInfo1", "", "File &Properties...", ""},
    {"Sortnode1", "", "Sor&t by Name", ""},
    {"ShowGutterBtn", "View", "Show &Gutter", ""},
    {"ShowLineNumbersBtn", "View", "Show Line &Numbers", ""},
    {"ShowHiddenCharBtn", "View", "Show &Hidden Characters", ""},
    {"SwapTabPosBtn", "View", "Toggle &Filename Tabs", "Shift+F12"},
    {"XPTBM", "View/Toolbars", "&XP-style look", ""},
    {"ShowFileTBM", "View/Toolbars", "&File", ""},
    {"ShowEditTBM", "View/Toolbars", "&Edit", ""},
    {"ViewTBM", "View/Toolbars", "&View", ""},
    {"ShowProjectTBM", "View/Toolbars", "&Project", ""},
    {"ShowCopmsTBM", "View/Toolbars", "&Tags", ""},
    {"CodeCompletionBtn", "View", "&Code Assistant", ""},
    {"TagCompletionBtn", "View", "&Tag Completion", ""},
    {"AutoTextBtn", "View", "&AutoText", ""},
    {"ShowFormatTBM", "View/Toolbars", "Format", ""},
    {"ShowToolsTBM", "View/Toolbars", "Tools", ""},
    {"ShowHelpTBM", "View/Toolbars", "Help", ""},
    {"ShowRunTBM", "View/Toolbars", "&Browsers", ""},
    {"ShowRunTBM2", "View/Toolbars", "&Run", ""},
    {"ShowChannelTBM", "View/Toolbars", "&Channel", ""},
    {"ShowTBPrefsM", "View/Toolbars", "&Customize...", ""},
    {"ShowDebugTBM", "View", "&Debug Window", ""},
    {"ShowStatusM", "View", "&Status Bar", ""},
    {"ShowClipsTBM", "View", "&Text Clips Window", ""},
    {"ShowProjTreeImgTBM", "View", "&Image Preview", ""},
    {"NextPage1", "View", "&Next page", "Ctrl+Tab"},
    {"Prevpage1", "View", "Pre&vious page", "Shift+Ctrl+Tab"},
    {"SpellToolsM", "Tools", "&Spell Check...", "F7"},
    {"none1", "Format/&Editor Mode", "&Text", ""},
    {"HTML1", "Format/&Editor Mode", "&HTML", ""},
    {"CSS1", "Format/&Editor Mode", "C&SS", ""},
    {"JavaScript1", "Format/&Editor Mode", "&JavaScript", ""},
    {"VBScript1", "Format/&Editor Mode", "&VB Script", ""},
    {"PHP1", "Format/&Editor Mode", "&PHP", ""},
    {"Perl1", "Format/&Editor Mode", "P&erl", ""},
    {"Java1", "Format/&Editor Mode", "J&ava", ""},
    {"SQL1", "Format/&Editor Mode", "S&QL", ""},
    {"C1", "Format/&Editor Mode", "&C++", ""},
    {"Pascal1", "Format/&Editor Mode", "Pasca&l", ""},
    {"InstTextFFM", "Insert", "&Text from File...", ""},
    {"InsClipImgM", "Insert", "&Image from Clipboard...", ""},
    {"CapDesktopM", "Insert", "Capture &Desktop...", ""},
    {"CapWinM", "Insert", "Capture &Window...", ""},
    {"CapAreaM", "Insert", "Capture &Selected Area...", ""},
    {"ScanImgM", "Insert", "&Acquire...", ""},
    {"InsertURL1", "", "&URL", ""},
    {"InsFullURLTM", "", "&Full URL", ""},
    {"Createlink1", "", "&Link", ""},
    {"Insertimage1", "", "&Picture", ""},
    {"InsertStyle1", "", "&Style Sheet", ""},
    {"AddMirrorM", "", "Create &Mirror...", ""},
    {"RemoveRoot1", "", "&Remove Root...", ""},
    {"DelMirrorM", "", "&Remove Mirror...", ""},
    {"RootPropM", "", "&Root Properties...", ""},
    {"ModMirrorM", "", "Mirror &Properties...", ""},
    {"AddIndentBtn", "Edit", "&Indent", ""},
    {"UnIndentBtn", "Edit", "&Unindent", ""},
    {"WWBtn", "Edit", "&Word Wrap", ""},
    {"OptionsToolsM", "Tools", "&Options...", "F10"},
    {"ContentsHelpM", "Help", "&Contents...", "F1"},
    {"HelpcontextM", "Help", "Show &Help at Cursor Position", "Ctrl+F1"},
    {"TipsHelpM", "Help", "Show &Tips", ""},
    {"WebHelpM", "Help", "Quorvane &Web Site", ""},
    {"AboutHelpM", "Help", "About Brindlepress...", ""},
    {"ValidateM", "Tools", "Validate &HTML", "F6"},
    {"UndoEditM", "Edit", "&Undo", "Ctrl+Z"},
    {"RedoEditM", "Edit", "&Redo", "Shift+Ctrl+Z"},
    {"CopyEditM", "Edit", "&Copy", "Ctrl+C"},
    {"PasteEditM", "Edit", "&Paste", "Ctrl+V"},
    {"CutEditM", "Edit", "Cu&t", "Ctrl+X"},
    {"DeleteEditM", "Edit", "&Delete", "Del"},
    {"SelectAllEditM", "Edit", "Select &All", ""},
    {"SwapSrcPrevBtn", "View", "Toggle Source/&Preview", "F12"},
    {"IntBrowseToolM", "Tools", "Built-in &Preview", "Alt+1"},
    {"LocalModeTM", "Tools", "Redirect to &Local HTTP", ""},
    {"TemplateToolsM", "Tools", "&Template Editor...", ""},
    {"TagsToolsM", "Tools", "Tags &Designer...", ""},
    {"FTPToolsM", "Tools", "Stand-alone &FTP...", ""},
    {"SaveAsTemplFileM", "File", "Save As &Template...", ""},
    {"SentEmailDX", "File/Send &To", "Mail Recipient", ""},
    {"SendDiskADX", "File/Send &To", "Mail Recipient (As Attachment)", ""},
    {"FindReplaceEditM", "Edit", "&Replace...", "Ctrl+F"},
    {"FindNextEditM", "Edit", "Find &Next", "F3"},
    {"ExFindReplaceEditM", "Edit", "Po&wer Replace...", ""},
    {"UpperEditM", "Format/&Text Conversion", "Convert to &Uppercase", ""},
    {"LowerEditM", "Format/&Text Conversion", "Convert to &Lowercase", ""},
    {"CapitalizeEditM", "Format/&Text Conversion", "&Capitalize", ""},
    {"SCapitalizeEditM", "Format/&Text Conversion", "Strict Capitali&ze", ""},
    {"RemoveTagsEditM", "Format/&Text Conversion", "Remove HTML &Tags", ""},
    {"RemoveSpEditM", "Format/&Text Conversion", "Remove Extra &Spaces", ""},
    {"RemoveLinesEditM", "Format/&Text Conversion", "Remove &Empty Lines", ""},
    {"ChCaseEditM", "Format/&Text Conversion", "C&hange Case", ""},
    {"HTMLUpEditM", "Format/&Text Conversion", "&HTML to Uppercase", ""},
    {"HTMLLoEditM", "Format/&Text Conversion", "HTML to Lo&wercase", ""},
    {"ToSymbosEditM", "Format/&Text Conversion", "&Ampersands to Symbols", ""},
    {"FromSymbosEditM", "Format/&Text Conversion", "S&ymbols to Ampersands", ""},
    {"WinKoiM", "Format/&Charset Conversion", "Win-1251 to Koi8-R", ""},
    {"KoiWinM", "Format/&Charset Conversion", "Koi-8R to Win-1251", ""},
    {"WinKoiUM", "Format/&Charset Conversion", "Win-1251 to Koi8-U", ""},
    {"KoiWinUM", "Format/&Charset Conversion", "Koi8-U to Win-1251", ""},
    {"WinAltM", "Format/&Charset Conversion", "Win-1251 to Alt-866", ""},
    {"AltWinM", "Format/&Charset Conversion", "Alt-866 to Win-1251", ""},
    {"WinIsoM", "Format/&Charset Conversion", "Win-1251 to ISO-8859-5", ""},
    {"IsoWinM", "Format/&Charset Conversion", "ISO-8859-5 to Win-1251", ""},
    {"WinMacM", "Format/&Charset Conversion", "Win-1251 to Mac-Cyr", ""},
    {"MacWinM", "Format/&Charset Conversion", "Mac-Cyr to Win-1251", ""},
};

// Commands in no menu: bar customization offers them.
const std::set<std::string> kBarCustomizationOnly = {"Statistics1", "PropRootProjectM",
                                                     "RemoveRootM"};

bool InPopups(const std::string& id) {
  for (const auto* items : {&PagesPopupItems(), &TreePopupItems(), &EditPopupItems()})
    for (const std::string& item : *items)
      if (item == id) return true;
  for (const TPopupSubmenu& submenu : PopupSubmenus())
    for (const std::string& item : submenu.Items)
      if (item == id) return true;
  return false;
}

class CommandTableTest : public ShellTest {};

// The caption the language file gives a component, else its own.
std::string Caption(const std::string& id, const std::string& english) {
  const TMemIniFile* language = Program().LanguageIni;
  return language ? language->ReadString("MainForm", "MainForm." + id + ".Caption", english)
                  : english;
}

TEST_F(CommandTableTest, EveryCommandIsInItsMenuWithCaptionAndShortcut) {
  auto form = Start();
  for (const Expected& e : kCommands) {
    SCOPED_TRACE(e.id);
    QAction* action = form->Action(e.id);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->objectName().toStdString(), e.id);
    EXPECT_EQ(wintext::FromQt(action->text()), Caption(e.id, e.caption));
    EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(e.shortcut)));
    if (*e.menu) {
      ASSERT_NE(form->MenuOf(e.menu), nullptr);
      EXPECT_TRUE(form->MenuOf(e.menu)->actions().contains(action));
    } else if (!kBarCustomizationOnly.count(e.id)) {
      EXPECT_TRUE(InPopups(e.id));
    }
  }
  EXPECT_EQ(CommandTable().size(), std::size(kCommands));
  // The main menu's order, the bars by name, and the "Editor Mode:" box.
  std::vector<std::string> menus;
  for (QAction* menu : form->menuBar()->actions())
    menus.push_back(menu->menu()->objectName().toStdString());
  EXPECT_EQ(menus, (std::vector<std::string>{"FileMPM", "EditMPM", "ViewMPM", "ProjectMPM",
                                             "CommandMPM2", "InsertMPM", "FormatMPM", "ToolsMPM",
                                             "HelpMPM"}));
  EXPECT_EQ(wintext::FromQt(form->MenuOf("File")->title()), Caption("FileMPM", "&File"));
  EXPECT_EQ(form->MenuOf("Tags")->objectName(), "CommandMPM2");
  for (const char* bar : {"Tags Bar", "File Bar", "Edit Bar", "Project Bar", "Browse Bar",
                          "Run Bar", "Channel", "Format", "Tools", "Help", "View"})
    EXPECT_NE(form->Bar(bar), nullptr) << bar;
  EXPECT_EQ(form->Bar("Tags Bar")->windowTitle(), QString::fromUtf8("Палитра тегов"));
  auto* box = form->findChild<QComboBox*>("HLComboDX");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->count(), 11);
  EXPECT_EQ(box->itemText(4).toStdString(), "VB Script");
  Close(form);
}

TEST_F(CommandTableTest, CommandsFollowTheirRulesOrWaitForTheirDialogs) {
  auto form = StartWithoutPages();
  const auto enabled = [&](const char* id) { return form->Action(id)->isEnabled(); };

  // Nothing open, no dialogs registered.
  form->UpdateMenuStates();
  EXPECT_TRUE(enabled("NewBlankFM"));
  EXPECT_TRUE(enabled("OpenFileM"));
  EXPECT_FALSE(enabled("SaveFileM"));
  EXPECT_FALSE(enabled("CloseProjM"));
  EXPECT_FALSE(enabled("HelpcontextM"));
  EXPECT_FALSE(enabled("Sendfile1"));
  for (const TCommandDef& command : CommandTable()) {
    if (!command.Launcher.empty()) {
      EXPECT_FALSE(enabled(command.Id.c_str())) << command.Id;
    }
  }
  EXPECT_FALSE(form->MenuOf("File/Open &Recent Files")->isEnabled());

  // Every dialog registered, a page and a project open.
  for (const TCommandDef& command : CommandTable()) {
    if (!command.Launcher.empty())
      Launchers()[command.Launcher] = [](const TLaunchPlace&) { return 0; };
  }
  CompanionPaths() = {"/opt/tags", "/opt/templ", "/opt/ftp", "", ""};
  const FixtureSite site = MakeFixtureSite("commandtable");
  form->OpenDocument(site.project);
  form->OpenDocument(site.page);
  form->OpenDocument(site.index);
  form->UpdateMenuStates();
  for (const TCommandDef& command : CommandTable())
    EXPECT_TRUE(enabled(command.Id.c_str())) << command.Id;
  EXPECT_TRUE(form->MenuOf("File/Open &Recent Files")->isEnabled());
  CompanionPaths() = TCompanionPaths();
  DropPages(*form);
  Close(form);
}

}  // namespace
}  // namespace shelltest
