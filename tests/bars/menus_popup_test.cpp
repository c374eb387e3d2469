// A popup menu's Popup waits for its menu to close while every event goes on being dispatched.
#include <gtest/gtest.h>

#include <QTimer>

#include "bars/menu/popupmenu.h"
#include "tests/bars/menus_fixture.h"

namespace barstest {
namespace {

// Checks that Popup holds its caller until the menu closes while a nested event loop keeps serving
// input, timers and quit requests. A test has to queue its actions before calling Popup, since
// nothing after that call runs while the menu is open. The queued code then picks a command,
// clicks outside, quits or destroys the form, and the lines after Popup check what is left.
struct PopupForm : MenuForm {
  TbxBarPopupMenu popup{f.form.get(), f.manager};
  // Fill needs the popup's links, so popup has to stay declared before this field.
  std::vector<TbxBarButton*> buttons = Fill(popup.ItemLinks(), {"Открыть", "Сохранить"});

  TbxBarSubMenuControl* Menu() const { return MenuOf(popup.ItemLinks()); }
  // Runs `during` once the menu shows, then pops it up and waits.
  void PopupWhile(std::function<void()> during) {
    QTimer::singleShot(0, f.form.get(), std::move(during));
    popup.Popup({100, 100});
  }
};

TEST(BarMenusPopup, ReturnsAfterTheChosenCommandRanAndAtOnceWhenAlreadyOpen) {
  PopupForm p;
  std::vector<std::string> log;
  p.buttons[1]->OnClick = [&](TbxBarItem&) { log.push_back("click"); };
  p.PopupWhile([&] {
    ASSERT_TRUE(p.Menu());
    EXPECT_TRUE(p.Menu()->isVisible());
    // This nested call has to return at once: if it waited for the menu, its log entry could not
    // come before the click.
    p.popup.Popup({300, 300});
    log.push_back("second popup returned");
    const QPoint save = MenuForm::Centre(*p.Menu(), *p.popup.ItemLinks().Items(1));
    MenuForm::Point(save);
    MenuForm::Click(*p.Menu(), save);
  });
  log.push_back("popup returned");
  EXPECT_EQ(log, (std::vector<std::string>{"second popup returned", "click", "popup returned"}));
  EXPECT_EQ(p.Menu(), nullptr);
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

TEST(BarMenusPopup, AnOutsideLeftClickClosesTheMenuAndReachesTheWidgetBelowOnce) {
  PopupForm p;
  PressTarget target(p.f.form.get());
  target.setGeometry(400, 300, 100, 50);
  target.show();
  int clicks = 0;
  for (TbxBarButton* button : p.buttons) button->OnClick = [&](TbxBarItem&) { ++clicks; };
  p.PopupWhile([&] {
    ASSERT_TRUE(p.Menu());
    MenuForm::Click(*p.Menu(), target.mapToGlobal(QPoint(50, 25)));
  });
  EXPECT_EQ(p.Menu(), nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return target.presses > 0; }, 5000));
  // Gives a second press the chance to arrive, so that the count of 1 really means once.
  QCoreApplication::processEvents();
  EXPECT_EQ(target.presses, 1);
  EXPECT_EQ(clicks, 0);
}

TEST(BarMenusPopup, ATimersCommandRunsWhileTheMenuIsOpen) {
  PopupForm p;
  bool ranWhileOpen = false;
  // Menu() is null once the menu has closed, so a command run too late leaves the flag false.
  p.buttons[0]->OnClick = [&](TbxBarItem&) { ranWhileOpen = p.Menu() && p.Menu()->isVisible(); };
  p.PopupWhile([&] {
    QTimer::singleShot(10, p.f.form.get(), [&] {
      p.buttons[0]->Click();
      QTest::keyClick(p.Menu(), Qt::Key_Escape);
    });
  });
  EXPECT_TRUE(ranWhileOpen);
  EXPECT_EQ(p.Menu(), nullptr);
}

TEST(BarMenusPopup, AQuitRequestEndsTheMenuAndStaysForTheOuterLoop) {
  PopupForm p;
  bool returned = false;
  QTimer::singleShot(0, p.f.form.get(), [&] {
    // Queued before Popup blocks, so the quit arrives inside the menu's loop, itself nested in
    // exec(). exec() then returns 0, against 1 from the fallback timer.
    QTimer::singleShot(0, p.f.form.get(), [] { QCoreApplication::quit(); });
    p.popup.Popup({100, 100});
    returned = true;
  });
  // Without the quit reaching the outer loop this one ends it, failing the test.
  QTimer::singleShot(10000, p.f.form.get(), [] { QCoreApplication::exit(1); });
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_TRUE(returned);
  EXPECT_EQ(p.Menu(), nullptr);
}

TEST(BarMenusPopup, ReturnsWhenTheFormGoesWithTheOpenMenu) {
  MenuForm m;
  auto* popup = new TbxBarPopupMenu(m.f.form.get(), m.f.manager);
  m.Fill(popup->ItemLinks(), {"Открыть"});
  // The context is qApp because the callback destroys the form itself.
  QTimer::singleShot(0, qApp, [&] { m.f.form.reset(); });
  popup->Popup({100, 100});
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

}  // namespace
}  // namespace barstest
