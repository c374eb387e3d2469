// Menus and floating toolbars on a real X server, where windows take the activation and popup
// menus grab the pointer: leaving the form closes its menus and hides its floating bars, and a
// press in the text that closes a menu leaves the caret.
#include "tests/bars/menus_form.h"
#include "tests/bars/xserver/server_events.h"

namespace barstest {
namespace {

class BarMenusOnX11 : public MenusForm {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    MenusForm::SetUp();
    TbxBar& menu = AddBar("Главное меню", true);
    AddButton(AddSubItem(menu.ItemLinks(), "&Файл").ItemLinks(), "&Сохранить");
    Show(menu);
    TbxBar& bar = AddBar("Плавающая", false, dsNone);
    bar.FloatLeft = 300;
    bar.FloatTop = 20;
    AddButton(bar.ItemLinks(), "Кнопка");
    floating = &Show(bar);
    Activate(*form);
  }
  static void Activate(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  TbxBarControl* floating = nullptr;
};

TEST_F(BarMenusOnX11, AnotherActiveFormHidesTheFloatingBarsWhenTheManagerSaysSo) {
  ASSERT_TRUE(floating->isVisible());
  for (bool hide : {true, false}) {
    manager->SetHideFloatingBarsWhenInactive(hide);
    QWidget other;
    other.setGeometry(400, 300, 200, 100);
    Activate(other);
    EXPECT_EQ(floating->isVisible(), !hide) << hide;
    Activate(*form);
    EXPECT_TRUE(floating->isVisible()) << hide;
  }
}

TEST_F(BarMenusOnX11, LeavingTheFormClosesItsMenus) {
  Tap(Qt::Key_Alt);
  Tap(Qt::Key_Down);
  ASSERT_TRUE(ActiveBarControl() && ActiveBarControl()->IsMenuWindow());
  QWidget other;
  other.setGeometry(400, 300, 200, 100);
  Activate(other);
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

// As with Qt's own menus, the press only closes the menu: the editor keeps the focus and its
// caret.
TEST_F(BarMenusOnX11, APressInTheTextThatClosesAMenuLeavesTheCaret) {
  editor->moveCursor(QTextCursor::End);
  const int end = editor->textCursor().position();
  Tap(Qt::Key_Alt);
  Tap(Qt::Key_Down);
  ASSERT_TRUE(ActiveBarControl() && ActiveBarControl()->IsMenuWindow());
  ButtonEvents events(*editor->viewport());
  const QPoint inForm = editor->viewport()->mapTo(form.get(), QPoint(4, 4));
  QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, inForm);
  TakeServerEvents();
  QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, inForm);
  EXPECT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }, 5000));
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_EQ(events.presses, 0);
  EXPECT_EQ(editor->textCursor().position(), end);
}

}  // namespace
}  // namespace barstest
