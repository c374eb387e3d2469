// The command registry without a main window: commands run by id, the enable rules, state and
// texts reaching the bar items of the command design built on a plain window, and the language
// file's texts reaching a command by its name.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <stdexcept>

#include "bars/controls/framework.h"
#include "bars/items/button.h"
#include "bars/items/edititems.h"
#include "bars/items/subitem.h"
#include "bars/menu/popupmenu.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/manager.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "shell/commands/commanddesign.h"
#include "shell/commands/commanditems.h"
#include "shell/commands/commandregistry.h"
#include "shell/commands/commandtable.h"
#include "shell/commands/commandtranslation.h"
#include "shell/commands/enablerules.h"
#include "shellapi/shellservices.h"

namespace {

// A plain window whose bar manager holds the command design.
struct DesignWindow {
  // The order matters: the framework is built before the window and its manager and destroyed
  // after the window. The manager is a plain pointer that this struct does not delete.
  TbxBarFramework framework;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  TbxBarManager* manager = TbxBarManager::CreateFromDesign(window.get(), BuildCommandDesign);
};

// Compares item addresses and looks at direct links only. An item inside a submenu is not found
// unless that submenu's links are passed.
bool HasLink(const TbxBarItemLinks& links, const TbxBarItem* item) {
  for (int i = 0; i < links.Count(); ++i)
    if (links.Items(i)->Item() == item) return true;
  return false;
}

// A plain command, a checkable one and one that waits for its dialog.
void AddFixtureCommands(TCommandRegistry& commands) {
  // The values are id, menu, caption, hint, short cut, picture number and enable rule, then
  // optionally the launcher the command waits for and whether it can be checked.
  commands.Add({"SaveFileM", "File", "&Save", "Save the page", "Ctrl+S", 2, TEnableRule::Page});
  // The empty launcher is there to reach the last value, which makes the command checkable.
  commands.Add({"WWBtn", "Edit", "&Word Wrap", "", "", 12, TEnableRule::Page, "", true});
  commands.Add({"SpellToolsM", "Tools", "&Spell Check...", "", "F7", -1, TEnableRule::Always,
                "CommandRegistryTestDialog"});
}

// Asking about an unknown id is harmless and gives false or null, while binding or changing one
// throws. A misspelt id in set-up code is thus caught at once.
TEST(CommandRegistry, RunsACommandByIdAndRefusesUnknownOnes) {
  TCommandRegistry commands;
  AddFixtureCommands(commands);
  int saves = 0;
  commands.Bind("SaveFileM", [&] { ++saves; });
  EXPECT_TRUE(commands.Run("SaveFileM"));
  EXPECT_EQ(saves, 1);
  // The command exists but the answer is the same as for an unknown id, so a caller cannot tell
  // the two apart from the result.
  EXPECT_FALSE(commands.Run("WWBtn"));  // no handler bound
  EXPECT_FALSE(commands.Run("NoSuchM"));
  EXPECT_EQ(commands.Find("NoSuchM"), nullptr);
  EXPECT_THROW(commands.Bind("NoSuchM", [] {}), std::out_of_range);
  EXPECT_THROW(commands.SetEnabled("NoSuchM", false), std::out_of_range);
  // A second command with the same id is refused and leaves no trace: the count below stays at 3
  // and the first caption is kept.
  EXPECT_THROW(commands.Add({"SaveFileM", "", "Again", "", "", -1}), std::invalid_argument);
  ASSERT_EQ(commands.Commands().size(), 3u);
  EXPECT_EQ(commands.Commands()[1].Id, "WWBtn");
  EXPECT_EQ(commands.Find("SaveFileM")->Caption, "&Save");
}

TEST(CommandRegistry, EnableRulesFollowPagesProjectAndDialogs) {
  TCommandRegistry commands;
  using R = TEnableRule;
  // Each command is named after its rule, so the lists of enabled ids below read as lists of
  // satisfied rules. They follow the order of adding, which the registry keeps.
  for (const auto& [id, rule] : {std::pair{"Always", R::Always},
                                 {"Page", R::Page},
                                 {"Project", R::Project},
                                 {"PageAndProject", R::PageAndProject},
                                 {"TwoPages", R::TwoPages}})
    commands.Add({id, "", id, "", "", -1, rule});
  // Its rule would always allow it, so the state of this command depends on the launcher alone.
  commands.Add({"Dialog", "", "Dialog", "", "", -1, R::Always, "CommandRegistryTestDialog"});
  struct Case {
    int pages;
    bool project;
    bool dialog;
    std::vector<std::string> enabled;
  };
  // One page with a project meets every rule but TwoPages, and the command with the dialog stays
  // off because none is registered in that row. The last row meets them all.
  const Case cases[] = {
      {0, false, false, {"Always"}},
      {1, false, true, {"Always", "Page", "Dialog"}},
      {0, true, false, {"Always", "Project"}},
      {1, true, false, {"Always", "Page", "Project", "PageAndProject"}},
      {2, true, true, {"Always", "Page", "Project", "PageAndProject", "TwoPages", "Dialog"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pages << " pages, project " << c.project);
    // The launcher is needed only while the rules are applied. The outcome is stored in each
    // command, so erasing the launcher right after does not alter it and keeps it from the next
    // row.
    if (c.dialog) Launchers()["CommandRegistryTestDialog"] = [](const TLaunchPlace&) { return 0; };
    ApplyEnableRules(commands, c.pages, c.project);
    Launchers().erase("CommandRegistryTestDialog");
    std::vector<std::string> enabled;
    for (const TCommand& command : commands.Commands())
      if (command.Enabled) enabled.push_back(command.Id);
    EXPECT_EQ(enabled, c.enabled);
  }
}

// The program's own table: the commands that work on a page wait for one; the others do not.
TEST(CommandRegistry, TableCommandsFollowAnOpenPage) {
  TCommandRegistry commands;
  for (const TCommandDef& definition : CommandTable()) commands.Add(definition);
  struct Case {
    const char* id;
    bool noPage, pageOpen;
  };
  // NextPage1 stays off in both columns, because one page leaves nowhere to step to and this test
  // opens no more than one.
  const Case cases[] = {
      {"UndoEditM", false, true},      {"RedoEditM", false, true},
      {"CopyEditM", false, true},      {"PasteEditM", false, true},
      {"CutEditM", false, true},       {"DeleteEditM", false, true},
      {"SwapSrcPrevBtn", false, true}, {"SelectAllEditM", false, true},
      {"SaveFileM", false, true},      {"NextPage1", false, false},
      {"OpenFileM", true, true},       {"NewBlankFM", true, true},
      {"SwapTabPosBtn", true, true},   {"ShowStatusM", true, true},
  };
  // The cases have no column for the project: the listed commands must give the same answer with
  // and without one.
  for (bool project : {false, true}) {
    for (int pages : {0, 1}) {
      ApplyEnableRules(commands, pages, project);
      for (const Case& c : cases)
        EXPECT_EQ(commands.Find(c.id)->Enabled, pages > 0 ? c.pageOpen : c.noPage)
            << c.id << ", " << pages << " pages, project " << project;
    }
  }
}

TEST(CommandRegistry, StateAndTextsReachTheItemsAndTogglesComeBack) {
  TCommandRegistry commands;
  AddFixtureCommands(commands);
  DesignWindow design;
  // Connects the two sides: the design's buttons take the registry's texts and states, later
  // changes follow, and clicks come back as commands.
  TCommandItems items(commands, *design.manager);
  TbxBarButton* save = items.Item("SaveFileM");
  TbxBarButton* wrap = items.Item("WWBtn");
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(items.Item("OpenFileM"), nullptr);  // not a command of this registry
  EXPECT_EQ(save->objectName(), "SaveFileM");
  EXPECT_EQ(save->Caption(), "&Save");
  // The table's text "Ctrl+S" has become a key code with a modifier bit.
  EXPECT_EQ(save->ShortCut(), scCtrl | 'S');
  EXPECT_EQ(wrap->ButtonStyle(), bsChecked);
  EXPECT_TRUE(items.Holds(*save));
  EXPECT_FALSE(items.Holds(*design.window));

  int heard = 0;
  // Added after the items are set up, so the count starts at 0 and covers just the changes made
  // from here on.
  commands.AddListener([&](const TCommand&) { ++heard; });
  commands.SetEnabled("SaveFileM", false);
  commands.SetEnabled("SaveFileM", false);  // no change, no word
  // Two identical calls count once. The number is checked here because the setters below would
  // raise it further.
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(save->Enabled());
  commands.SetVisible("SaveFileM", false);
  // The registry knows visible or not, while a bar item has its own scale of visibility; hidden
  // becomes ivNever.
  EXPECT_EQ(save->Visible(), ivNever);
  commands.SetCaption("SaveFileM", "&Keep");
  commands.SetHint("SaveFileM", "Keep the page");
  EXPECT_EQ(save->Caption(), "&Keep");
  EXPECT_EQ(save->Hint(), "Keep the page");
  commands.SetChecked("WWBtn", true);
  EXPECT_TRUE(wrap->Down());

  // A click toggles the button; the handler finds the registry toggled already.
  bool checkedInHandler = true;
  // The flag starts as true, so a handler that never ran would fail the check after the click.
  commands.Bind("WWBtn", [&] { checkedInHandler = commands.Find("WWBtn")->Checked; });
  // The command was checked a few steps above, so this click turns it off. The registry has to be
  // updated before the handler runs, since handlers read the new state from it.
  wrap->DirectClick();
  EXPECT_FALSE(checkedInHandler);
  EXPECT_FALSE(commands.Find("WWBtn")->Checked);
  // An error escaping a handler stops at the item.
  commands.Bind("SaveFileM", [] { throw std::runtime_error("disk full"); });
  // The command was disabled earlier in this test. It must be enabled again, or the click might
  // never reach the throwing handler and the next check would prove nothing.
  commands.SetEnabled("SaveFileM", true);
  EXPECT_NO_THROW(save->DirectClick());
}

// The whole table on a window that is not the main window: the menus, bars and popups hold the
// registry's items, follow its state and run its commands.
TEST(CommandRegistry, TableBuildsMenusBarsAndPopupsOnAPlainWindow) {
  // Uses the program's full table instead of the three fixture commands, so the design is filled
  // as it would be for the real window.
  TCommandRegistry commands;
  for (const TCommandDef& definition : CommandTable()) commands.Add(definition);
  DesignWindow design;
  TCommandItems items(commands, *design.manager);
  TbxBarManager& manager = *design.manager;

  TbxBarButton* save = items.Item("SaveFileM");
  // The lookup gives a general item; the cast confirms that this one is a submenu with links of
  // its own. A wrong name or type ends the test at the next line.
  auto* file = dynamic_cast<TCustombxBarSubItem*>(manager.ItemByName("FileMPM"));
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(HasLink(file->ItemLinks(), save));
  EXPECT_TRUE(HasLink(manager.MainMenuBar()->ItemLinks(), file));
  EXPECT_TRUE(HasLink(manager.BarByName("File Bar")->ItemLinks(), save));
  auto* pages = design.window->findChild<TbxBarPopupMenu*>(kPagesPopup);
  ASSERT_NE(pages, nullptr);
  // The same button object is linked from the File menu, the File bar and this popup, so one state
  // change reaches all three places.
  EXPECT_TRUE(HasLink(pages->ItemLinks(), save));
  auto* insert = dynamic_cast<TCustombxBarSubItem*>(manager.ItemByName("ProjPopInsertSM"));
  ASSERT_NE(insert, nullptr);
  EXPECT_TRUE(HasLink(insert->ItemLinks(), items.Item("Createlink1")));

  // The rules write to the registry alone; the button changes because it follows its command.
  ApplyEnableRules(commands, 0, false);
  EXPECT_FALSE(save->Enabled());
  ApplyEnableRules(commands, 1, false);
  EXPECT_TRUE(save->Enabled());
  int saves = 0;
  commands.Bind("SaveFileM", [&] { ++saves; });
  save->DirectClick();
  EXPECT_EQ(saves, 1);
  // The first start shows the main menu and the bars with buttons.
  for (int i = 0; i < manager.Bars().Count(); ++i) {
    const TbxBar* bar = manager.Bars().Items(i);
    // A bar without links is expected to be hidden, since it would be an empty strip; the main
    // menu is shown in any case.
    EXPECT_EQ(bar->Visible(), bar->IsMainMenu() || bar->ItemLinks().Count() > 0) << bar->Name();
  }
  ASSERT_NE(manager.ItemByName(kEditorModeBox), nullptr);
  // Compares the characters of the class name. The box must be the image combo, not a plain item
  // that happens to have the name.
  EXPECT_STREQ(manager.ItemByName(kEditorModeBox)->ClassName(), "TbxBarImageCombo");
}

TEST(CommandRegistry, TranslationByNameReachesACommand) {
  TCommandRegistry commands;
  AddFixtureCommands(commands);
  DesignWindow design;
  TCommandItems items(commands, *design.manager);
  TMemIniFile language;
  language.SetText(  // the language file is stored in Windows-1251
      wintext::ToCp1251("[MainForm]\r\n"
                        "MainForm.SaveFileM.Caption=&Сохранить\r\n"
                        "MainForm.SaveFileM.Hint=\" Сохранить страницу \"\r\n"
                        "MainForm.FileMPM.Caption=&Файл\r\n"
                        "[OtherForm]\r\n"
                        "OtherForm.WWBtn.Caption=Перенос\r\n")
          .TakeBytes());
  // Takes the texts for one form. The FileMPM line names a menu that is no command of this
  // registry, and it is passed over without an error.
  TranslateCommands(commands, language, "MainForm");
  EXPECT_EQ(commands.Find("SaveFileM")->Caption, std::string("&Сохранить"));
  // The quotes around the value in the file are dropped, but the spaces they protect at both ends
  // are kept.
  EXPECT_EQ(commands.Find("SaveFileM")->Hint, std::string(" Сохранить страницу "));
  EXPECT_EQ(commands.Find("WWBtn")->Caption, "&Word Wrap");  // another form's key
  // The translation was given the registry and not the items, so the button's new text shows that
  // the change was passed on.
  EXPECT_EQ(items.Item("SaveFileM")->Caption(), std::string("&Сохранить"));
  EXPECT_EQ(items.Item("SaveFileM")->Hint(), std::string(" Сохранить страницу "));
}

}  // namespace
