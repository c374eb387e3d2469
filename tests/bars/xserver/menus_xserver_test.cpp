// Menu windows on a real X server, where Qt grabs the input for popups: a press outside the menu
// reaches the widget below once, and the editor keeps the keyboard focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "bars/menu/popupmenu.h"
#include "tests/bars/menus_fixture.h"
#include "tests/bars/xserver/server_events.h"

namespace barstest {
namespace {

TEST(BarMenusXServer, AnOutsidePressClosesTheMenuReachesTheWidgetBelowOnceAndKeepsTheFocus) {
  MenuForm m;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m.f.form.get()));
  QLineEdit editor(m.f.form.get());
  editor.setGeometry(10, 10, 200, 24);
  editor.show();
  m.f.form->activateWindow();
  editor.setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor.hasFocus(); }, 5000));
  PressTarget target(m.f.form.get());
  target.setGeometry(400, 300, 100, 50);
  target.show();
  TbxBarPopupMenu popup(m.f.form.get(), m.f.manager);
  m.Fill(popup.ItemLinks(), {"Вырезать", "Копировать"});
  QWidget* focusWhileOpen = nullptr;
  QTimer::singleShot(0, m.f.form.get(), [&] {
    TbxBarSubMenuControl* menu = MenuForm::MenuOf(popup.ItemLinks());
    ASSERT_TRUE(menu);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    focusWhileOpen = QApplication::focusWidget();
    MenuForm::Click(*menu, target.mapToGlobal(QPoint(50, 25)));
  });
  popup.Popup(m.f.form->mapToGlobal(QPoint(100, 100)));
  EXPECT_EQ(MenuForm::MenuOf(popup.ItemLinks()), nullptr);
  EXPECT_EQ(focusWhileOpen, &editor);
  EXPECT_TRUE(QTest::qWaitFor([&] { return target.presses > 0; }, 5000));
  TakeServerEvents();
  EXPECT_EQ(target.presses, 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return editor.hasFocus(); }, 5000));
}

}  // namespace
}  // namespace barstest
