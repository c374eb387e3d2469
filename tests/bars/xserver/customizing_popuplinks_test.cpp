// Popup menus linked to controls of a form on a real X server, where Qt sends its context-menu
// event on the right-button press: the linked menu opens once, on the release, at the mouse;
// the keyboard opens it at the text caret.
#include <QLineEdit>

#include "bars/hints/popupmenulinks.h"
#include "bars/menu/popupmenu.h"
#include "tests/bars/menu_watcher.h"
#include "tests/bars/menus_form.h"
#include "tests/bars/xserver/server_events.h"
#include "tests/support/test_env.h"

namespace barstest {
namespace {

// Each test starts with one menu linked to the form's editor. The watcher counts opened bar menus
// and Qt menus separately, so a test can tell the linked menu from the widget's own.
class BarCustomizingPopupLinks : public MenusForm {
 protected:
  void SetUp() override {
    // Checked before anything is built: on another platform plugin the order of context-menu
    // events could differ, and the results would say nothing about the X server.
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    MenusForm::SetUp();
    menu = new TbxBarPopupMenu(form.get(), manager);
    AddButton(menu->ItemLinks(), "&Копировать");
    link = &manager->PopupMenuLinks().Add();
    link->SetControl(editor);
    link->SetPopupMenu(menu);
  }
  // Events go to the form's native window in form coordinates, so Qt itself finds the widget and
  // creates the context-menu event. Server events are taken after the press and again after the
  // release, which separates what each of them caused.
  void RightClick(QWidget& widget, QPoint at) {
    const QPoint inForm = widget.mapTo(form.get(), at);
    QTest::mousePress(form->windowHandle(), Qt::RightButton, {}, inForm);
    TakeServerEvents();
    // The watcher's counts are never reset, so this is the total so far and not the menus of this
    // press alone. It reads 0 only for the first click of a test.
    pressOpened = watcher.barMenus + watcher.qtMenus;
    QTest::mouseRelease(form->windowHandle(), Qt::RightButton, {}, inForm);
    TakeServerEvents();
  }

  TbxBarPopupMenu* menu = nullptr;
  TbxBarPopupMenuLink* link = nullptr;
  MenuWatcher watcher;
  int pressOpened = 0;
};

TEST_F(BarCustomizingPopupLinks, ARightClickOpensTheLinkedMenuOnceOnTheReleaseAtTheMouse) {
  RightClick(*editor->viewport(), {30, 20});
  EXPECT_EQ(pressOpened, 0) << "nothing opens on the press";
  EXPECT_EQ(watcher.barMenus, 1);
  EXPECT_EQ(watcher.qtMenus, 0) << "the editor's own menu stays closed";
  EXPECT_EQ(watcher.lastPos, editor->viewport()->mapToGlobal(QPoint(30, 20)));
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

TEST_F(BarCustomizingPopupLinks, TheKeyboardOpensItAtTheCaret) {
  QTextCursor cursor = editor->textCursor();
  // At the end of the text the caret is away from where the text begins, so a menu opened at the
  // editor's corner would not match.
  cursor.movePosition(QTextCursor::End);
  editor->setTextCursor(cursor);
  const QPoint caret =
      editor->mapToGlobal(editor->inputMethodQuery(Qt::ImCursorRectangle).toRect().topLeft());
  Tap(Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_EQ(watcher.barMenus, 1) << "Shift+F10";
  EXPECT_EQ(watcher.lastPos, caret);
  Tap(Qt::Key_F10);
  EXPECT_EQ(watcher.barMenus, 1) << "F10 alone opens nothing";
  Tap(Qt::Key_Menu);
  // The context-menu key is waited for, since its menu may come only after further events; the
  // count goes from 1 to 2.
  EXPECT_TRUE(testenv::WaitFor([&] { return watcher.barMenus == 2; })) << "the context-menu key";
  TakeServerEvents();
  EXPECT_EQ(watcher.qtMenus, 0);
}

TEST_F(BarCustomizingPopupLinks, AnActionHandlerMayKeepTheMenuClosedOrMoveIt) {
  int actions = 0;
  bool allow = false;
  // The coordinates are references, so the handler can move the menu, and allowPopup decides
  // whether it opens at all.
  link->OnAction = [&](TbxBarPopupMenuLink&, int& x, int& y, bool byMouse, bool& allowPopup) {
    ++actions;
    EXPECT_TRUE(byMouse);
    allowPopup = allow;
    x += 5;
    y += 7;
  };
  // The click is given in the viewport's coordinates but the link belongs to the editor, so the
  // point is converted first. With a viewport at (1, 1), (30, 20) becomes (31, 21), and the
  // handler's shift puts the menu at (36, 28).
  const QPoint at = editor->viewport()->mapTo(editor, QPoint(30, 20));
  RightClick(*editor->viewport(), {30, 20});
  EXPECT_EQ(actions, 1);
  // A refused menu must not let the editor's own one open in its place, so both counts stay at 0.
  EXPECT_EQ(watcher.barMenus + watcher.qtMenus, 0);
  allow = true;
  RightClick(*editor->viewport(), {30, 20});
  EXPECT_EQ(watcher.barMenus, 1);
  EXPECT_EQ(watcher.lastPos, editor->mapToGlobal(at + QPoint(5, 7)));
}

TEST_F(BarCustomizingPopupLinks, APanelsLinkServesItsChildrenWithProcessChildren) {
  auto* panel = new QWidget(form.get());
  panel->setGeometry(0, 100, 300, 40);
  auto* child = new QLineEdit(panel);
  child->setGeometry(10, 5, 200, 24);
  panel->show();
  // Moves the link from the editor to the panel; the click below lands on the panel's child.
  link->SetControl(panel);
  RightClick(*child, {10, 10});
  EXPECT_EQ(watcher.barMenus, 1);
  EXPECT_EQ(watcher.qtMenus, 0);
  link->ProcessChildren = false;
  RightClick(*child, {10, 10});
  // Counts add up over both clicks, so an unchanged 1 means that the second click opened no linked
  // menu.
  EXPECT_EQ(watcher.barMenus, 1) << "without ProcessChildren only the panel itself";
  EXPECT_EQ(watcher.qtMenus, 1) << "the line edit shows its own menu";
}

TEST_F(BarCustomizingPopupLinks, AControlOfAnotherFormIsNotTaken) {
  // A separate top-level widget, not a child of the manager's form, so the link ends up with no
  // control.
  QWidget other;
  link->SetControl(&other);
  EXPECT_EQ(link->Control(), nullptr);
}

TEST_F(BarCustomizingPopupLinks, TheLinkedMenuTakesShortCutsWhileTheControlHasTheFocus) {
  // The shortcut is set on the item inside the linked menu, which is never opened here; the key
  // alone must reach it.
  menu->ItemLinks().Items(0)->Item()->SetShortCut(ShortCut('K', ssCtrl));
  Tap(Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(clicks["&Копировать"], 1);
}

}  // namespace
}  // namespace barstest
