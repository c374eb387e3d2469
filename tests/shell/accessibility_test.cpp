// The main window's bars through Qt's accessibility interfaces, as an assistive technology walks
// them: the menu bar, its menus and their items, a toolbar's buttons, the press action and the
// events the menus send.
#include <QAccessible>
#include <QTest>
#include <vector>

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include "bars/controls/itemcontrol.h"
#include "bars/keys/barshortcuts.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/access_find.h"
#include "tests/support/posted_events.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

// Qt's update handler is a plain function without user data, so what it records is kept in statics
// shared by all tests of the fixture.
std::vector<QAccessible::Event>& SeenEvents() {
  static std::vector<QAccessible::Event> events;
  return events;
}
std::vector<QObject*>& SeenObjects() {
  static std::vector<QObject*> objects;
  return objects;
}

// As an assistive technology listening makes it.
void SetAccessibilityActive(bool on) {
  QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(on);
}

// The objects whose collapsed state changed.
std::vector<QObject*>& SeenCollapsing() {
  // The pointers may outlive their objects, so they are compared and not dereferenced.
  static std::vector<QObject*> objects;
  return objects;
}

// Qt sends StateChanged as a QAccessibleStateChangeEvent, which makes the cast valid once the type
// is checked. Its changedStates tells which flags changed and not their new values, so opening and
// closing a menu both count as a collapsed change.
void RecordEvent(QAccessibleEvent* event) {
  SeenEvents().push_back(event->type());
  SeenObjects().push_back(event->object());
  if (event->type() == QAccessible::StateChanged &&
      static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().collapsed)
    SeenCollapsing().push_back(event->object());
}

QAccessibleInterface* FindByRole(QAccessibleInterface* root, QAccessible::Role role) {
  return FindAccessible(root, [role](QAccessibleInterface* i) { return i->role() == role; });
}

// Searches direct children only and takes the first match. A null parent gives null, so the result
// of a failed search can be passed straight in.
QAccessibleInterface* ChildNamed(QAccessibleInterface* parent, const QString& name) {
  for (int i = 0; parent && i < parent->childCount(); ++i)
    if (QAccessibleInterface* child = parent->child(i);
        child && child->text(QAccessible::Name) == name)
      return child;
  return nullptr;
}

// Works through the item's accessibility action, not the mouse. A failed ASSERT leaves only this
// helper, so callers must still deal with a null item themselves.
void Press(QAccessibleInterface* item) {
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->actionInterface(), nullptr);
  item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Each test gets a main window without pages and watches it through the update handler. The
// interface pointers belong to Qt and are not deleted here; they are usable only as long as the
// objects behind them exist.
class MainWindowAccessibility : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    form = StartWithoutPages();
    previousHandler = QAccessible::installUpdateHandler(RecordEvent);
    SetAccessibilityActive(true);
    // Emptied after the window has started and accessibility is on, so that events from the start
    // do not count as the test's own.
    SeenEvents().clear();
    SeenObjects().clear();
    window = QAccessible::queryAccessibleInterface(form.get());
    menuBar = FindByRole(window, QAccessible::MenuBar);
  }
  void TearDown() override {
    // Accessibility is switched off and the former handler put back before the pages and window
    // go, so their closing is not recorded. The check of form covers a setup that stopped early.
    SetAccessibilityActive(false);
    QAccessible::installUpdateHandler(previousHandler);
    if (form) {
      DropPages(*form);
      Close(form);
    }
    ShellTest::TearDown();
  }
  bool Seen(QAccessible::Event type) const {
    return std::find(SeenEvents().begin(), SeenEvents().end(), type) != SeenEvents().end();
  }
  // Opens the main menu's menu of that name through its press action; its window's interface.
  QAccessibleInterface* OpenMenu(const QString& name) {
    // A menu bar item has a child only while its menu is open, so a child count of 1 is the sign
    // that the menu window is there. The opener is checked again because Press cannot stop this
    // method.
    QAccessibleInterface* opener = ChildNamed(menuBar, name);
    Press(opener);
    if (!opener || !testenv::WaitFor([opener] { return opener->childCount() == 1; }))
      return nullptr;
    testenv::DeliverPosted();  // what the opening posted, such as the first item's focus
    return opener->child(0);
  }
  void CloseMenus() {
    // The focus is looked up anew for each Escape, since the first may move it; the main window
    // takes the key when nothing has the focus. Waiting for the menus to go lets a caller open the
    // next one at once.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(),
                    Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(),
                    Qt::Key_Escape);
    EXPECT_TRUE(testenv::WaitFor([this] { return !AMenuIsOpen(); }));
    testenv::DeliverPosted();
  }
  bool AMenuIsOpen() const {
    // Reads the same sign as OpenMenu: a bar item with a child has its menu open.
    for (int i = 0; i < menuBar->childCount(); ++i)
      if (menuBar->child(i)->childCount() > 0) return true;
    return false;
  }

  std::unique_ptr<TMainForm> form;
  QAccessible::UpdateHandler previousHandler = nullptr;
  QAccessibleInterface* window = nullptr;
  QAccessibleInterface* menuBar = nullptr;
};

TEST_F(MainWindowAccessibility, TheMenuBarsMenusShowTheirItemsByNameWithStates) {
  ASSERT_NE(menuBar, nullptr);
  EXPECT_EQ(menuBar->text(QAccessible::Name), "Главное меню");
  QAccessibleInterface* file = ChildNamed(menuBar, "Файл");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->role(), QAccessible::MenuItem);
  EXPECT_TRUE(file->state().hasPopup);
  EXPECT_TRUE(file->state().collapsed);
  // While the menu is closed its items are not reachable at all, so a test has to open it before
  // looking for them.
  EXPECT_EQ(file->childCount(), 0);
  const QString press = QAccessibleActionInterface::pressAction();
  EXPECT_EQ(file->actionInterface()->keyBindingsForAction(press), QStringList{"Alt+Ф"});

  QAccessibleInterface* menu = OpenMenu("Файл");
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(file->state().expanded);
  EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
  EXPECT_EQ(menu->text(QAccessible::Name), "Файл");
  // The links must agree in both directions: the bar item holds the menu window as its child, and
  // the menu names that item as its parent.
  EXPECT_EQ(menu->parent(), file);
  QAccessibleInterface* save = ChildNamed(menu, "Сохранить");
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->role(), QAccessible::MenuItem);
  EXPECT_EQ(save->text(QAccessible::Accelerator), "Ctrl+S");
  // A disabled item's accelerator letter chooses nothing.
  EXPECT_EQ(save->actionInterface()->keyBindingsForAction(press), QStringList{"Ctrl+S"});
  EXPECT_EQ(save->parent(), menu);
  // Nothing to save without a page: disabled, with no action.
  EXPECT_TRUE(save->state().disabled);
  EXPECT_TRUE(save->actionInterface()->actionNames().isEmpty());
  QAccessibleInterface* open = ChildNamed(menu, "Открыть...");
  ASSERT_NE(open, nullptr);
  EXPECT_FALSE(open->state().disabled);
  EXPECT_FALSE(open->state().invisible);
  EXPECT_EQ(open->actionInterface()->keyBindingsForAction(press).value(0), "Alt+О");
  EXPECT_TRUE(menu->rect().contains(open->rect()));
  // Opened by the keyboard's way: the first item has the focus.
  EXPECT_TRUE(menu->child(0)->state().focused);
  EXPECT_TRUE(Seen(QAccessible::MenuStart));
  EXPECT_TRUE(Seen(QAccessible::PopupMenuStart));
  EXPECT_TRUE(Seen(QAccessible::Focus));

  // Opening has already changed the collapsed state and filled both lists, so they are emptied to
  // make the checks below prove what closing alone sends.
  SeenEvents().clear();
  SeenCollapsing().clear();
  CloseMenus();
  EXPECT_TRUE(Seen(QAccessible::PopupMenuEnd));
  EXPECT_TRUE(Seen(QAccessible::MenuEnd));
  EXPECT_EQ(file->childCount(), 0);
  EXPECT_TRUE(file->state().collapsed);
  EXPECT_NE(std::find(SeenCollapsing().begin(), SeenCollapsing().end(), file->object()),
            SeenCollapsing().end());
}

TEST_F(MainWindowAccessibility, EveryMenuOfTheMenuBarOpensWithNamedItems) {
  ASSERT_NE(menuBar, nullptr);
  // Guards the loop, which would pass without checking a thing if the bar had no items.
  ASSERT_GT(menuBar->childCount(), 5);
  for (int i = 0; i < menuBar->childCount(); ++i) {
    // The name is also the key by which OpenMenu finds the item, so it is read before the menu
    // opens.
    const QString name = menuBar->child(i)->text(QAccessible::Name);
    SCOPED_TRACE(name.toStdString());
    // An ampersand marks the accelerator letter in a caption and must not reach the spoken name.
    EXPECT_FALSE(name.contains('&'));
    QAccessibleInterface* menu = OpenMenu(name);
    ASSERT_NE(menu, nullptr);
    EXPECT_GT(menu->childCount(), 0);
    for (int c = 0; c < menu->childCount(); ++c) {
      QAccessibleInterface* item = menu->child(c);
      // Separators carry no name, so they are left out of the name checks.
      if (item->role() == QAccessible::Separator) continue;
      EXPECT_FALSE(item->text(QAccessible::Name).isEmpty()) << c;
      EXPECT_FALSE(item->text(QAccessible::Name).contains('&')) << c;
    }
    CloseMenus();
  }
}

TEST_F(MainWindowAccessibility, PressingAnItemRunsItsCommand) {
  QAccessibleInterface* menu = OpenMenu("Файл");
  ASSERT_NE(menu, nullptr);
  // There must be no editor beforehand, or the one found after the press would not prove that the
  // command ran.
  ASSERT_EQ(form->ActiveEditor(), nullptr);
  Press(ChildNamed(menu, "Пустой файл"));
  EXPECT_TRUE(testenv::WaitFor([this] { return form->ActiveEditor() != nullptr; }));
  // The menu closed as after a click.
  testenv::WaitFor([this] { return !AMenuIsOpen(); });
  EXPECT_EQ(ChildNamed(menuBar, "Файл")->childCount(), 0);
  // With a page, saving is possible.
  menu = OpenMenu("Файл");
  ASSERT_NE(menu, nullptr);
  // The menu was opened anew, so the item is looked up in the new window and not through the
  // interface of the closed one. Here it is enabled, whereas without a page it was disabled.
  EXPECT_FALSE(ChildNamed(menu, "Сохранить")->state().disabled);
  CloseMenus();
}

TEST_F(MainWindowAccessibility, ToolbarsShowTheirButtonsByName) {
  // Both role and name are needed, because the menu bar has an item of the same name.
  QAccessibleInterface* toolbar = FindAccessible(window, [](QAccessibleInterface* i) {
    return i->role() == QAccessible::ToolBar && i->text(QAccessible::Name) == "Файл";
  });
  ASSERT_NE(toolbar, nullptr);
  QAccessibleInterface* open = ChildNamed(toolbar, "Открыть...");
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->role(), QAccessible::Button);
  EXPECT_EQ(open->parent(), toolbar);
  // Index and child lookup must be inverse to each other, and a hit test at the button's centre
  // must lead to the same interface as the search by name.
  EXPECT_EQ(toolbar->child(toolbar->indexOfChild(open)), open);
  EXPECT_TRUE(toolbar->rect().contains(open->rect()));
  EXPECT_EQ(toolbar->childAt(open->rect().center().x(), open->rect().center().y()), open);
}

// A toolbar item of that name, wherever its bar lies.
QAccessibleInterface* ToolbarItem(QAccessibleInterface* window, const QString& name) {
  // The parent's role keeps out menu items, which can bear the same name as a toolbar button.
  return FindAccessible(window, [&name](QAccessibleInterface* i) {
    return i->text(QAccessible::Name) == name && i->parent() &&
           i->parent()->role() == QAccessible::ToolBar;
  });
}

TEST_F(MainWindowAccessibility, CheckableToolbarButtonsReadAsCheckBoxesWithTheirState) {
  QAccessibleInterface* gutter = ToolbarItem(window, "Показать поле");
  ASSERT_NE(gutter, nullptr);
  EXPECT_EQ(gutter->role(), QAccessible::CheckBox);
  EXPECT_TRUE(gutter->state().checkable);
  // The casts are unchecked and rely on the interface's object being the bar's item control and
  // its item a button; the ASSERT catches only null.
  const auto* button = static_cast<TbxBarItemControl*>(gutter->object());
  ASSERT_NE(button, nullptr);
  // Compared with the button's own Down rather than a fixed value, so the test holds whichever
  // state the button starts in.
  EXPECT_EQ(gutter->state().checked, static_cast<const TbxBarButton*>(button->Item())->Down());
  // A plain button stays a push button.
  QAccessibleInterface* open = ToolbarItem(window, "Открыть...");
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->role(), QAccessible::Button);
  EXPECT_FALSE(open->state().checkable);
}

// Alt and a letter reach the main menu first: a toolbar item whose letter a menu takes neither
// reports nor underlines it.
TEST_F(MainWindowAccessibility, AToolbarItemReportsNoLetterThatAMenuTakes) {
  const QString press = QAccessibleActionInterface::pressAction();
  // These two menus hold the letters Р and С, with which the names of the two toolbar items below
  // begin.
  EXPECT_EQ(ChildNamed(menuBar, "Проект")->actionInterface()->keyBindingsForAction(press),
            QStringList{"Alt+Р"});
  EXPECT_EQ(ChildNamed(menuBar, "Вставка")->actionInterface()->keyBindingsForAction(press),
            QStringList{"Alt+С"});
  for (const char* name : {"Режим редактора", "Стиль редактора"}) {
    SCOPED_TRACE(name);
    QAccessibleInterface* item = ToolbarItem(window, QString::fromUtf8(name));
    ASSERT_NE(item, nullptr);
    // An empty list alone could also come from an item that is disabled or has no letter, so the
    // link is asked as well whether its accelerator gets through.
    EXPECT_TRUE(item->actionInterface()->keyBindingsForAction(press).isEmpty());
    const auto* control = static_cast<TbxBarItemControl*>(item->object());
    EXPECT_FALSE(AcceleratorReachesLink(control->Link()));
  }
}

}  // namespace
}  // namespace shelltest
