// The main window's commands as the user meets them: each reachable from a menu, a bar or a
// popup and bound to a handler, short cuts that do not clash, the shipped language file's texts
// on the commands it names, and the enable rules with the dialogs the commands wait for.
#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <map>
#include <set>

#include "platform/inifile.h"
#include "platform/wintext.h"
#include "project/programstate.h"
#include "project/settings/companionpaths.h"
#include "shell/commands/commandregistry.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

// Commands in no menu, bar or popup: bar customization offers them.
const std::set<std::string> kBarCustomizationOnly = {"Statistics1", "PropRootProjectM",
                                                     "RemoveRootM", "FTPToolsM"};

void AddReachable(const QList<QAction*>& actions, std::set<const QAction*>& reachable) {
  for (QAction* action : actions) {
    reachable.insert(action);
    if (QMenu* menu = action->menu()) AddReachable(menu->actions(), reachable);
  }
}

// Every action a user can reach from the menu bar, the toolbars and the popups.
std::set<const QAction*> ReachableActions(TMainForm& form) {
  std::set<const QAction*> reachable;
  AddReachable(form.menuBar()->actions(), reachable);
  for (QToolBar* bar : form.findChildren<QToolBar*>()) AddReachable(bar->actions(), reachable);
  for (QMenu* popup : {form.PagesPopup(), form.TreePopup(), form.EditPopup()})
    AddReachable(popup->actions(), reachable);
  return reachable;
}

class CommandTableTest : public ShellTest {};

TEST_F(CommandTableTest, EveryCommandIsReachableAndBound) {
  auto form = Start();
  const std::set<const QAction*> reachable = ReachableActions(*form);
  ASSERT_GT(form->Commands().Commands().size(), 100u);
  for (const TCommand& command : form->Commands().Commands()) {
    SCOPED_TRACE(command.Id);
    QAction* action = form->Action(command.Id);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->objectName().toStdString(), command.Id);
    EXPECT_TRUE(command.Handler != nullptr);
    EXPECT_EQ(reachable.count(action) > 0, !kBarCustomizationOnly.count(command.Id));
    if (!command.Menu.empty()) {
      ASSERT_NE(form->MenuOf(command.Menu), nullptr);
      EXPECT_TRUE(form->MenuOf(command.Menu)->actions().contains(action));
    }
  }
  // The main menu's order, the bars by name, and the "Editor Mode:" box.
  std::vector<std::string> menus;
  for (QAction* menu : form->menuBar()->actions())
    menus.push_back(menu->menu()->objectName().toStdString());
  EXPECT_EQ(menus,
            (std::vector<std::string>{"FileMPM", "EditMPM", "ViewMPM", "ProjectMPM", "CommandMPM2",
                                      "InsertMPM", "FormatMPM", "ToolsMPM", "HelpMPM"}));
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

TEST_F(CommandTableTest, ShortCutsAreWellFormedAndUnique) {
  auto form = Start();
  std::map<QKeySequence, std::string> owners;
  for (const TCommand& command : form->Commands().Commands()) {
    if (command.Shortcut.empty()) continue;
    const QKeySequence keys = form->Action(command.Id)->shortcut();
    EXPECT_EQ(keys.count(), 1) << command.Id << " " << command.Shortcut;
    const auto [it, fresh] = owners.emplace(keys, command.Id);
    EXPECT_TRUE(fresh) << command.Shortcut << ": " << it->second << " and " << command.Id;
  }
  EXPECT_GT(owners.size(), 20u);
  Close(form);
}

// The shipped file's main-window keys: a command's text reaches its action, through the
// registry; every other key names a control of the window.
TEST_F(CommandTableTest, ShippedLanguageFileReachesEveryComponentItNames) {
  auto form = Start();
  const TMemIniFile* language = Program().LanguageIni;
  ASSERT_NE(language, nullptr);
  int commandTexts = 0;
  for (const std::string& key : language->ReadSection("MainForm")) {
    SCOPED_TRACE(key);
    const size_t dot = key.rfind('.');
    const std::string component = key.substr(9, dot - 9);  // after "MainForm."
    const std::string property = key.substr(dot + 1);
    ASSERT_TRUE(property == "Caption" || property == "Hint");
    const std::string text = language->ReadString("MainForm", key, "");
    if (const TCommand* command = form->Commands().Find(component)) {
      ++commandTexts;
      QAction* action = form->Action(component);
      EXPECT_EQ(property == "Caption" ? command->Caption : command->Hint, text);
      EXPECT_EQ(wintext::FromQt(property == "Caption" ? action->text() : action->toolTip()), text);
    } else {
      EXPECT_NE(form->findChild<QObject*>(QString::fromStdString(component)), nullptr);
    }
  }
  EXPECT_GT(commandTexts, 80);
  EXPECT_EQ(wintext::FromQt(form->MenuOf("File")->title()), "&Файл"_w);
  Close(form);
}

TEST_F(CommandTableTest, CommandsFollowTheirRulesOrWaitForTheirDialogs) {
  auto form = StartWithoutPages();
  const auto enabled = [&](const std::string& id) { return form->Action(id)->isEnabled(); };
  const std::vector<TCommand>& commands = form->Commands().Commands();

  // Nothing open, no dialogs registered.
  form->UpdateMenuStates();
  EXPECT_TRUE(enabled("NewBlankFM"));
  EXPECT_TRUE(enabled("OpenFileM"));
  EXPECT_FALSE(enabled("SaveFileM"));
  EXPECT_FALSE(enabled("CloseProjM"));
  EXPECT_FALSE(enabled("HelpcontextM"));
  EXPECT_FALSE(enabled("Sendfile1"));
  for (const TCommand& command : commands) {
    if (!command.Launcher.empty()) {
      EXPECT_FALSE(enabled(command.Id)) << command.Id;
    }
  }
  EXPECT_FALSE(form->MenuOf("File/Open &Recent Files")->isEnabled());

  // Every dialog registered, a page and a project open.
  for (const TCommand& command : commands) {
    if (!command.Launcher.empty())
      Launchers()[command.Launcher] = [](const TLaunchPlace&) { return 0; };
  }
  CompanionPaths() = {"/opt/tags", "/opt/templ", "/opt/ftp", "", ""};
  const FixtureSite site = MakeFixtureSite("commandtable");
  form->OpenDocument(site.project);
  form->OpenDocument(site.page);
  form->OpenDocument(site.index);
  form->UpdateMenuStates();
  for (const TCommand& command : commands) EXPECT_TRUE(enabled(command.Id)) << command.Id;
  EXPECT_TRUE(form->MenuOf("File/Open &Recent Files")->isEnabled());
  CompanionPaths() = TCompanionPaths();
  DropPages(*form);
  Close(form);
}

}  // namespace
}  // namespace shelltest
