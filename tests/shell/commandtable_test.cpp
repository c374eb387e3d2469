// The main window's commands as the user meets them: each reachable from a menu, a bar or a
// popup and bound to a handler, short cuts that do not clash, the shipped language file's texts
// on the commands it names, menu keys kept in it, and the enable rules with the dialogs the
// commands wait for.
#include <QKeySequence>
#include <QRegularExpression>
#include <map>
#include <set>

#include "bars/items/itemnames.h"
#include "barsext/customize/customizedialoghost.h"
#include "barsext/items/imagecombo.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/companionpaths.h"
#include "shell/commands/commandlayout.h"
#include "shell/commands/commandregistry.h"
#include "shell/commands/commandtable.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

// Commands in no menu, bar or popup: bar customization offers them.
const std::set<std::string> kBarCustomizationOnly = {"Statistics1", "PropRootProjectM",
                                                     "RemoveRootM", "FTPToolsM"};

void AddReachable(const TbxBarItemLinks& links, std::set<const TbxBarItem*>& reachable) {
  for (int i = 0; i < links.Count(); ++i) {
    const TbxBarItem* item = links.Items(i)->Item();
    if (!reachable.insert(item).second) continue;
    if (auto* menu = dynamic_cast<const TCustombxBarSubItem*>(item))
      AddReachable(menu->ItemLinks(), reachable);
  }
}

// Every item a user can reach from the main menu, the toolbars and the popups.
std::set<const TbxBarItem*> ReachableItems(TMainForm& form) {
  std::set<const TbxBarItem*> reachable;
  const TbxBars& bars = form.BarManager().Bars();
  for (int i = 0; i < bars.Count(); ++i) AddReachable(bars.Items(i)->ItemLinks(), reachable);
  for (TbxBarPopupMenu* popup : {form.Bars().Popup(kPagesPopup), form.Bars().Popup(kTreePopup),
                                 form.Bars().Popup(kEditPopup)})
    AddReachable(popup->ItemLinks(), reachable);
  return reachable;
}

bool HasLink(const TbxBarItemLinks& links, const TbxBarItem* item) {
  for (int i = 0; i < links.Count(); ++i)
    if (links.Items(i)->Item() == item) return true;
  return false;
}

class CommandTableTest : public ShellTest {};

TEST_F(CommandTableTest, EveryCommandIsReachableAndBound) {
  auto form = Start();
  const std::set<const TbxBarItem*> reachable = ReachableItems(*form);
  ASSERT_GT(form->Commands().Commands().size(), 100u);
  for (const TCommand& command : form->Commands().Commands()) {
    SCOPED_TRACE(command.Id);
    TbxBarButton* action = form->Action(command.Id);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->objectName().toStdString(), command.Id);
    EXPECT_TRUE(command.Handler != nullptr);
    EXPECT_EQ(reachable.count(action) > 0, !kBarCustomizationOnly.count(command.Id));
    if (!command.Menu.empty()) {
      ASSERT_NE(form->MenuOf(command.Menu), nullptr);
      EXPECT_TRUE(HasLink(form->MenuOf(command.Menu)->ItemLinks(), action));
    }
  }
  // The main menu's order, the bars by name, and the "Editor Mode:" box.
  std::vector<std::string> menus;
  const TbxBarItemLinks& mainMenu = form->Bar("Main Menu")->ItemLinks();
  for (int i = 0; i < mainMenu.Count(); ++i)
    menus.push_back(mainMenu.Items(i)->Item()->objectName().toStdString());
  EXPECT_EQ(form->BarManager().Bars().Items(0), form->Bar("Main Menu"));
  EXPECT_TRUE(form->Bar("Main Menu")->IsMainMenu());
  EXPECT_EQ(menus,
            (std::vector<std::string>{"FileMPM", "EditMPM", "ViewMPM", "ProjectMPM", "CommandMPM2",
                                      "InsertMPM", "FormatMPM", "ToolsMPM", "HelpMPM"}));
  int index = 1;
  for (const char* bar : {"Tags Bar", "File Bar", "Edit Bar", "Project Bar", "Browse Bar",
                          "Run Bar", "Channel", "Format", "Tools", "Help", "View"})
    EXPECT_EQ(form->BarManager().Bars().Items(index++), form->Bar(bar)) << bar;
  EXPECT_EQ(form->Bar("Tags Bar")->Caption(), std::string("Палитра тегов"));
  // The bars' lists name every bar in Russian.
  for (int i = 0; i < form->BarManager().Bars().Count(); ++i) {
    const QString caption = wintext::ToQt(form->BarManager().Bars().Items(i)->Caption());
    EXPECT_TRUE(caption.contains(QRegularExpression("[А-Яа-яЁё]"))) << caption.toStdString();
  }
  // F10 belongs to the options, the menu bar takes none.
  EXPECT_FALSE(form->BarManager().Options.UseF10ForMenu);
  EXPECT_EQ(form->BarManager().Categories().Count(), 13);
  // The customizing form lists them in the language.
  EXPECT_EQ(form->BarManager().Categories().Strings(0), "Файл"_w);
  EXPECT_EQ(form->BarManager().Categories().Strings(12), "Вставка"_w);
  auto* box = dynamic_cast<TbxBarImageCombo*>(form->findChild<QObject*>("HLComboDX"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Items().size(), 11u);
  EXPECT_EQ(box->Items()[4], "VB Script");
  Close(form);
}

TEST_F(CommandTableTest, ShortCutsAreWellFormedAndUnique) {
  auto form = Start();
  std::map<TShortCut, std::string> owners;
  for (const TCommand& command : form->Commands().Commands()) {
    if (command.Shortcut.empty()) continue;
    const TShortCut keys = form->Action(command.Id)->ShortCut();
    // The 16-bit value reads back as the table's text.
    EXPECT_EQ(QKeySequence(QString::fromStdString(ShortCutToText(keys))),
              QKeySequence(QString::fromStdString(command.Shortcut)))
        << command.Id;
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
  int categoryTexts = 0;
  for (const std::string& key : language->ReadSection("MainForm")) {
    SCOPED_TRACE(key);
    const size_t dot = key.rfind('.');
    const std::string component = key.substr(9, dot - 9);  // after "MainForm."
    const std::string property = key.substr(dot + 1);
    const std::string text = language->ReadString("MainForm", key, "");
    // The bar manager's items are its command categories, in order.
    if (component == "BarManager" && property.starts_with("items[")) {
      const int index = std::stoi(property.substr(6));
      ASSERT_LT(index, form->BarManager().Categories().Count());
      EXPECT_EQ(form->BarManager().Categories().Strings(index), text);
      ++categoryTexts;
      continue;
    }
    ASSERT_TRUE(property == "Caption" || property == "Hint");
    if (const TCommand* command = form->Commands().Find(component)) {
      ++commandTexts;
      TbxBarButton* action = form->Action(component);
      EXPECT_EQ(property == "Caption" ? command->Caption : command->Hint, text);
      EXPECT_EQ(property == "Caption" ? action->Caption() : action->Hint(), text);
    } else {
      EXPECT_NE(form->findChild<QObject*>(QString::fromStdString(component)), nullptr);
    }
  }
  EXPECT_GT(commandTexts, 80);
  // Every category the customizing form lists is in the language.
  EXPECT_EQ(categoryTexts, form->BarManager().Categories().Count());
  EXPECT_EQ(form->MenuOf("File")->Caption(), "&Файл"_w);
  Close(form);
}

// The designed (English) captions of the menus' entries, by component name.
std::map<std::string, std::string> DesignedCaptions() {
  std::map<std::string, std::string> captions;
  for (const TCommandDef& command : CommandTable()) captions[command.Id] = command.Caption;
  for (const TMenuDef& menu : MenuTable()) captions[menu.Id] = menu.Caption;
  for (const TPopupSubmenu& menu : PopupSubmenus()) captions[menu.Id] = menu.Caption;
  return captions;
}

// Each entry whose designed caption marks a key marks one in its language too. Entries not
// designed (the package menus) show data.
void ExpectAcceleratorsKept(const TbxBarItemLinks& links, const std::string& menu,
                            const std::map<std::string, std::string>& designed) {
  for (int i = 0; i < links.Count(); ++i) {
    const TbxBarItem* item = links.Items(i)->Item();
    const auto english = designed.find(item->objectName().toStdString());
    if (english == designed.end()) continue;
    if (auto* sub = dynamic_cast<const TCustombxBarSubItem*>(item))
      ExpectAcceleratorsKept(sub->ItemLinks(), english->first, designed);
    if (AcceleratorChar(english->second) != 0) {
      EXPECT_NE(AcceleratorChar(item->Caption()), 0)
          << menu << ": " << english->first << " \"" << std::string(item->Caption())
          << "\" has no key as \"" << english->second << "\" has";
    }
  }
}

TEST_F(CommandTableTest, MenusKeepTheirKeysInTheLanguageFile) {
  auto form = Start();
  const std::map<std::string, std::string> designed = DesignedCaptions();
  ExpectAcceleratorsKept(form->Bar("Main Menu")->ItemLinks(), "Main Menu", designed);
  for (TbxBarPopupMenu* popup : {form->Bars().Popup(kPagesPopup), form->Bars().Popup(kTreePopup),
                                 form->Bars().Popup(kEditPopup)})
    ExpectAcceleratorsKept(popup->ItemLinks(), popup->objectName().toStdString(), designed);
  Close(form);
}

TEST_F(CommandTableTest, CommandsFollowTheirRulesOrWaitForTheirDialogs) {
  auto form = StartWithoutPages();
  const auto enabled = [&](const std::string& id) { return form->Action(id)->Enabled(); };
  const std::vector<TCommand>& commands = form->Commands().Commands();

  // Nothing open, no dialogs registered.
  form->UpdateMenuStates();
  EXPECT_TRUE(enabled("NewBlankFM"));
  EXPECT_TRUE(enabled("OpenFileM"));
  EXPECT_FALSE(enabled("SaveFileM"));
  EXPECT_FALSE(enabled("CloseProjM"));
  EXPECT_FALSE(enabled("HelpcontextM"));
  EXPECT_FALSE(enabled("Sendfile1"));
  EXPECT_TRUE(enabled("ShowTBPrefsM"));  // the bars' own dialog
  for (const TCommand& command : commands) {
    if (!command.Launcher.empty()) {
      EXPECT_FALSE(enabled(command.Id)) << command.Id;
    }
  }
  EXPECT_FALSE(form->MenuOf("File/Open &Recent Files")->Enabled());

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
  EXPECT_TRUE(form->MenuOf("File/Open &Recent Files")->Enabled());
  CompanionPaths() = TCompanionPaths();
  DropPages(*form);
  Close(form);
}

TEST_F(CommandTableTest, CustomizeOpensTheBarsDialogAndItsCloseEndsTheMode) {
  const TbxCustomizingFormHost formHost;
  auto form = StartWithoutPages();
  form->Action("ShowTBPrefsM")->DirectClick();
  ASSERT_TRUE(formHost.Form());
  EXPECT_TRUE(form->BarManager().IsCustomizing());
  EXPECT_TRUE(formHost.Form()->isVisible());
  formHost.Form()->close();
  EXPECT_TRUE(testenv::WaitFor([&] { return !form->BarManager().IsCustomizing(); }));
  EXPECT_TRUE(Close(form));
}

}  // namespace
}  // namespace shelltest
