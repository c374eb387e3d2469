/*
 * Checks how the main menu of an MDI parent takes in the menu of its active child. The fixture
 * builds a parent form with a manager, a main menu and an MDI area; AddChild adds a child form
 * with its own manager and menu. Tests then change a child's window state or the active child and
 * compare the captions of the parent's links, which show what was merged and in what order. By
 * default the merge waits for a maximized child; an option makes it follow activation, and an
 * event handler can supply the links.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <memory>
#include <string>
#include <vector>

#include "bars/items/button.h"
#include "bars/mdi/mdimenus.h"
#include "bars/mdi/systemmenuitem.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "platform/text/wintext.h"

namespace {

TbxBar& AddMainMenu(TbxBarManager& manager, QWidget& form, const char* caption) {
  TbxBar& bar = *manager.Bars().Add();
  bar.SetIsMainMenu(true);
  bar.SetVisible(true);
  auto* item = new TbxBarButton(&form);
  item->SetCaption(caption);
  bar.ItemLinks().AddItem(item);
  return bar;
}

// An MDI parent form with a main menu of one entry ("Window"), and children that each have a main
// menu of one entry.
struct MDIForm {
  std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
  TbxBarManager* manager = new TbxBarManager(form.get());
  TbxBar& mainMenu = AddMainMenu(*manager, *form, "Window");
  QMdiArea* area = new QMdiArea(form.get());
  struct Child {
    QMdiSubWindow* window;
    TbxBar* menu;
  };

  MDIForm() {
    form->resize(600, 400);
    area->setGeometry(0, 30, 600, 370);
    form->show();
    QApplication::processEvents();
  }
  ~MDIForm() { form.reset(); }

  Child AddChild(const char* caption) {
    auto* childForm = new QWidget;
    auto* childManager = new TbxBarManager(childForm);
    TbxBar& menu = AddMainMenu(*childManager, *childForm, caption);
    QMdiSubWindow* window = area->addSubWindow(childForm);
    // The child starts restored and active, so with default options nothing is merged until a test
    // maximizes it.
    window->showNormal();
    area->setActiveSubWindow(window);
    return {window, &menu};
  }
  // The captions of the main menu's links; the system-menu item shows as "[system]".
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (int i = 0; i < mainMenu.ItemLinks().Count(); ++i) {
      TbxBarItem* item = mainMenu.ItemLinks().Items(i)->Item();
      captions.push_back(qobject_cast<TSystemMenuSubItem*>(item) ? "[system]" : item->Caption());
    }
    return captions;
  }
};

using Captions = std::vector<std::string>;

TEST(BarCustomizingMDI, MaximizingTheActiveChildPutsItsSystemItemFirstAndMergesItsMenu) {
  MDIForm f;
  ASSERT_TRUE(TbxMDIMenus::Follow(*f.manager));
  const auto child = f.AddChild("File");
  EXPECT_EQ(f.Captions(), Captions({"Window"}));
  child.window->showMaximized();
  EXPECT_EQ(f.Captions(), Captions({"[system]", "Window", "File"}));
  EXPECT_FALSE(child.menu->Visible()) << "the child's own menu bar hides";
  child.window->showNormal();
  EXPECT_EQ(f.Captions(), Captions({"Window"}));
  EXPECT_TRUE(child.menu->Visible());
}

TEST(BarCustomizingMDI, TheSystemItemRebuildsTheChildsSystemMenu) {
  MDIForm f;
  const auto child = f.AddChild("File");
  child.window->showMaximized();
  auto* item = qobject_cast<TSystemMenuSubItem*>(f.mainMenu.ItemLinks().Items(0)->Item());
  ASSERT_TRUE(item);
  const QList<QAction*> actions = child.window->systemMenu()->actions();
  int shown = 0;
  for (QAction* action : actions)
    if (!action->isSeparator() && action->isVisible()) ++shown;
  ASSERT_EQ(item->ItemLinks().Count(), shown);
  // i counts the item's entries and a the child's actions, which may also hold separators and
  // hidden ones. With an entry, a separator and an entry, a goes 0, then 1, and is moved on to 2
  // while i is 1. The inner loop cannot pass the end, because shown was counted by the same test.
  for (int i = 0, a = 0; i < shown; ++i, ++a) {
    while (actions[a]->isSeparator() || !actions[a]->isVisible()) ++a;
    TbxBarItem* entry = item->ItemLinks().Items(i)->Item();
    // QAction text may carry its shortcut after a tab; the entry's caption is the part before it.
    EXPECT_EQ(entry->Caption(), wintext::FromQt(actions[a]->text().section('\t', 0, 0)));
    EXPECT_EQ(entry->Enabled(), actions[a]->isEnabled()) << entry->Caption();
  }
}

TEST(BarCustomizingMDI, WithAlwaysMergeTheMergeFollowsActivation) {
  MDIForm f;
  f.manager->Options.AlwaysMerge = true;
  const auto first = f.AddChild("File");
  EXPECT_EQ(f.Captions(), Captions({"Window", "File"}));
  // Adding a child also activates it, so File is replaced by Edit although neither window is
  // maximized.
  f.AddChild("Edit");
  EXPECT_EQ(f.Captions(), Captions({"Window", "Edit"}));
  EXPECT_FALSE(first.menu->Visible()) << "merged menus stay hidden";
  f.area->setActiveSubWindow(first.window);
  EXPECT_EQ(f.Captions(), Captions({"Window", "File"}));
  first.window->showMaximized();
  EXPECT_EQ(f.Captions(), Captions({"[system]", "Window", "File"})) << "maximizing adds only it";
}

TEST(BarCustomizingMDI, SwitchingBetweenMaximizedChildrenSwapsTheMergedLinks) {
  MDIForm f;
  const auto first = f.AddChild("File");
  const auto second = f.AddChild("Edit");
  second.window->showMaximized();
  EXPECT_EQ(f.Captions(), Captions({"[system]", "Window", "Edit"}));
  f.area->setActiveSubWindow(first.window);
  ASSERT_TRUE(first.window->isMaximized()) << "the area keeps the active child maximized";
  EXPECT_EQ(f.Captions(), Captions({"[system]", "Window", "File"}));
  // The system item at the front must now serve the newly active child, or its commands would
  // reach the wrong window.
  EXPECT_EQ(qobject_cast<TSystemMenuSubItem*>(f.mainMenu.ItemLinks().Items(0)->Item())->Child(),
            first.window);
}

TEST(BarCustomizingMDI, WithOnMenuMergeTheUnmergeStillRemovesTheChildsLinks) {
  MDIForm f;
  std::vector<std::pair<bool, int>> calls;  // AddItems, main menu links at the call
  f.manager->Events.OnMenuMerge = [&](TbxBarManager& sender, TbxBarManager& child, bool addItems) {
    calls.emplace_back(addItems, sender.MainMenuBar()->ItemLinks().Count());
    // The handler adds the link itself when asked to merge and does nothing on the unmerge, so the
    // link's removal further down is not its work.
    if (addItems)
      sender.MainMenuBar()->ItemLinks().AddItem(child.MainMenuBar()->ItemLinks().Items(0)->Item());
  };
  const auto child = f.AddChild("File");
  EXPECT_EQ(f.Captions(), Captions({"Window"})) << "a restored child merges nothing";
  // Drops calls made while the child was being added, leaving the maximize and the restore to be
  // counted.
  calls.clear();
  child.window->showMaximized();
  EXPECT_EQ(f.Captions(), Captions({"[system]", "Window", "File"}));
  child.window->showNormal();
  EXPECT_EQ(f.Captions(), Captions({"Window"}));
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[0].first);
  EXPECT_FALSE(calls[1].first);
  // One link means that Window alone was left: the system item had gone by then too.
  EXPECT_EQ(calls[1].second, 1) << "the child's links went before the event";
}

TEST(BarCustomizingMDI, AChildThatGoesLeavesTheMergeAndItsSystemItem) {
  MDIForm f;
  const auto child = f.AddChild("File");
  child.window->showMaximized();
  // Deleting the window also deletes the child form inside it, with the menu item that the merged
  // link refers to; the link has to go with it.
  delete child.window;
  QApplication::processEvents();
  EXPECT_EQ(f.Captions(), Captions({"Window"}));
}

}  // namespace
