// The items that act on a page but stand outside the command registry (the tag palette's
// commands, the "Browse with" and "Run with" programs, the editor-mode box) are disabled while
// there is nothing for them to act on, as the registry's page commands are.
#include <QTimer>
#include <QTreeWidgetItem>

#include "bars/window/barchain.h"
#include "bars/window/barcontrol.h"
#include "barsext/items/imagecombo.h"
#include "project/programstate.h"
#include "shell/projtree.h"
#include "shellapi/runwith.h"
#include "shellapi/samplepreview.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

class DisabledWithoutPageTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    form = StartWithoutPages();
    RunWithHooks().Browsers = {{"Viewer", "/usr/bin/viewer", "", ""}};
    RunWithHooks().Apps = {{"Editor", "/usr/bin/editor", "", ""}};
    RunWithHooks().ListsChanged();
  }
  void TearDown() override {
    DropPages(*form);
    Close(form);
    RunWithHooks() = TRunWithHooks();
    ShellTest::TearDown();
  }

  // The tag commands of every package's sub-menu of "&Tags".
  std::vector<TbxBarItem*> TagCommands() const {
    std::vector<TbxBarItem*> items;
    TbxBarItemLinks& packages = form->MenuOf("Tags")->ItemLinks();
    for (int i = 0; i < packages.Count(); ++i) {
      auto* package = dynamic_cast<TCustombxBarSubItem*>(packages.Items(i)->Item());
      if (!package) continue;
      for (int j = 0; j < package->ItemLinks().Count(); ++j)
        items.push_back(package->ItemLinks().Items(j)->Item());
    }
    return items;
  }
  std::vector<TbxBarItem*> Programs() const {
    std::vector<TbxBarItem*> items;
    for (const char* menu : {"Tools/&Browse with", "Tools/&Run with"}) {
      TbxBarItemLinks& links = form->MenuOf(menu)->ItemLinks();
      for (int i = 0; i < links.Count(); ++i) items.push_back(links.Items(i)->Item());
    }
    return items;
  }
  // Each item's name with its state.
  static std::vector<std::string> Disabled(const std::vector<TbxBarItem*>& items) {
    std::vector<std::string> names;
    for (TbxBarItem* item : items)
      if (!item->Enabled()) names.push_back(item->objectName().toStdString());
    return names;
  }
  void ExpectAll(bool enabled, const std::vector<TbxBarItem*>& items) {
    const std::vector<std::string> disabled = Disabled(items);
    if (enabled)
      EXPECT_TRUE(disabled.empty()) << disabled.front() << " of " << items.size();
    else
      EXPECT_EQ(disabled.size(), items.size());
  }

  std::unique_ptr<TMainForm> form;
};

TEST_F(DisabledWithoutPageTest, PaletteProgramsAndModeBoxFollowThePages) {
  const std::vector<TbxBarItem*> tags = TagCommands();
  ASSERT_GT(tags.size(), 20u);
  ASSERT_EQ(Programs().size(), 2u);
  std::vector<TbxBarItem*> all = tags;
  for (TbxBarItem* item : Programs()) all.push_back(item);
  all.push_back(form->Bars().EditorModeBox());
  struct Step {
    const char* command;
    bool pageOpen;
  };
  for (const Step& step : {Step{"", false}, Step{"NewBlankFM", true}, Step{"CloseFileM", false},
                           Step{"NewBlankFM", true}}) {
    SCOPED_TRACE(step.command);
    if (*step.command) form->Action(step.command)->DirectClick();
    ASSERT_EQ(form->PageCount() > 0, step.pageOpen);
    EXPECT_EQ(form->Action("SaveFileM")->Enabled(), step.pageOpen);
    ExpectAll(step.pageOpen, all);
  }
  // Lists read again make new items, in the state of the window.
  form->Action("CloseFileM")->DirectClick();
  RunWithHooks().ListsChanged();
  ExpectAll(false, Programs());
}

// Without a page a program still opens the file the tree's menu was opened on, or a wizard's
// sample page.
TEST_F(DisabledWithoutPageTest, ProgramsServeTheTreeMenuAndTheSamplePage) {
  const FixtureSite site = MakeFixtureSite("disabled-programs");
  form->OpenDocument(site.project);
  ASSERT_NE(Program().CurrentProject, nullptr);
  ASSERT_EQ(form->PageCount(), 0);
  form->UpdateMenuStates();
  ExpectAll(false, Programs());
  form->Tree()->MenuOpen = true;
  form->UpdateMenuStates();
  ExpectAll(true, Programs());
  form->Tree()->MenuOpen = false;
  form->Session().CloseProjectTree();
  form->UpdateMenuStates();
  ExpectAll(false, Programs());

  std::vector<std::string> disabledInPopup{"not shown"};
  QTimer::singleShot(50, [&] {
    form->UpdateMenuStates();  // as the sub-menu does when it opens
    disabledInPopup = Disabled(Programs());
    if (TCustombxBarControl* menu = ActiveBarControl()) menu->HideAll();
  });
  BrowseWithSamplePopup()(10, 10, [] {});
  EXPECT_TRUE(disabledInPopup.empty()) << disabledInPopup.front();
  ExpectAll(false, Programs());
}

}  // namespace
}  // namespace shelltest
