// The main window's popup menus through the window system's mouse: Qt sends its context-menu
// event on the right-button press; the editor's and the page tabs' menus open once, on the
// release, the project tree's once, on the press.
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "bars/hints/popupmenulinks.h"
#include "shell/projtree.h"
#include "tests/bars/menu_watcher.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/posted_events.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

class BarCustomizingMainWindowPopups : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    site = MakeFixtureSite("mainwindow_popups");
    form = StartWithoutPages();
    form->OpenDocument(site.notes);
    ASSERT_NE(form->ActiveEditor(), nullptr);
  }
  void TearDown() override {
    DropPages(*form);
    Close(form);
    ShellTest::TearDown();
  }
  // A right press, then a release, at a point of the widget; the menus shown after the press.
  // Returns once the release has shown a menu, or after the deadline.
  int RightClick(QWidget& widget, QPoint at) {
    const QPoint inForm = widget.mapTo(form.get(), at);
    QTest::mousePress(form->windowHandle(), Qt::RightButton, {}, inForm);
    testenv::DeliverPosted();
    const int onPress = watcher.barMenus + watcher.qtMenus;
    QTest::mouseRelease(form->windowHandle(), Qt::RightButton, {}, inForm);
    testenv::WaitFor([&] { return watcher.barMenus + watcher.qtMenus > onPress; });
    testenv::DeliverPosted();  // a second menu would be shown by now
    return onPress;
  }

  FixtureSite site;
  std::unique_ptr<TMainForm> form;
  barstest::MenuWatcher watcher;
};

TEST_F(BarCustomizingMainWindowPopups, TheEditorsMenuOpensOnceOnTheRelease) {
  EXPECT_EQ(RightClick(*form->ActiveEditor()->viewport(), {40, 10}), 0);
  EXPECT_EQ(watcher.barMenus, 1);
  EXPECT_EQ(watcher.qtMenus, 0);
  EXPECT_EQ(watcher.links, &form->Bars().Popup(kEditPopup)->ItemLinks());
}

TEST_F(BarCustomizingMainWindowPopups, TheTabStripsMenuOpensOnceOnTheRelease) {
  QTabBar* tabs = form->findChild<QTabWidget*>("EditPages")->tabBar();
  EXPECT_EQ(RightClick(*tabs, tabs->tabRect(0).center()), 0);
  EXPECT_EQ(watcher.barMenus, 1);
  EXPECT_EQ(watcher.links, &form->Bars().Popup(kPagesPopup)->ItemLinks());
}

TEST_F(BarCustomizingMainWindowPopups, AClosedPageTakesItsMenuLinkWithIt) {
  const int links = form->BarManager().PopupMenuLinks().Count();
  form->OpenDocument(site.style);
  EXPECT_EQ(form->BarManager().PopupMenuLinks().Count(), links + 1);
  DropPages(*form);
  testenv::WaitFor([&] { return form->BarManager().PopupMenuLinks().Count() == links - 1; });
  EXPECT_EQ(form->BarManager().PopupMenuLinks().Count(), links - 1);
}

class BarCustomizingMainWindowPopupsOfTheTree : public SiteTest {
 protected:
  barstest::MenuWatcher watcher;
};

TEST_F(BarCustomizingMainWindowPopupsOfTheTree, TheTreesMenuOpensOnceOnThePress) {
  QTreeWidget& tree = *form->Tree();
  QTreeWidgetItem* node = tree.topLevelItem(0);
  ASSERT_NE(node, nullptr);
  const QPoint at = tree.viewport()->mapTo(form.get(), tree.visualItemRect(node).center());
  QTest::mousePress(form->windowHandle(), Qt::RightButton, {}, at);
  testenv::WaitFor([&] { return watcher.barMenus > 0; });
  testenv::DeliverPosted();
  EXPECT_EQ(watcher.barMenus, 1);
  EXPECT_EQ(watcher.links, &form->Bars().Popup(kTreePopup)->ItemLinks());
  EXPECT_EQ(tree.currentItem(), node);
  QTest::mouseRelease(form->windowHandle(), Qt::RightButton, {}, at);
  testenv::DeliverPosted();
  EXPECT_EQ(watcher.barMenus, 1);
  EXPECT_EQ(watcher.qtMenus, 0);
}

}  // namespace
}  // namespace shelltest
