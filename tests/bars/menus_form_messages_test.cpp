// Floating toolbars follow their form: minimized or hidden they hide, restored they show; they
// stay on the screen's work area. (Activation needs a real window system: xserver/.)
#include "bars/keys/floatingbars.h"
#include "platform/style/sysmetrics.h"
#include "tests/bars/menus_form.h"

namespace barstest {
namespace {

// Puts one floating toolbar at 300, 300 over the shown form and checks its window: minimizing or
// hiding the form hides it, and KeepFloatingBarsOnScreen brings it back once a test has moved it
// off the work area. The base SetUp has to run first, as it makes the manager and the window host
// that AddBar and Show use.
class BarMenusFormMessages : public MenusForm {
 protected:
  void SetUp() override {
    MenusForm::SetUp();
    TbxBar& bar = AddBar("Плавающая", false, dsNone);
    bar.FloatLeft = 300;
    bar.FloatTop = 300;
    AddButton(bar.ItemLinks(), "Кнопка");
    floating = &Show(bar);
    ASSERT_TRUE(floating->isVisible());
  }
  TbxBarControl* floating = nullptr;
};

TEST_F(BarMenusFormMessages, MinimizingOrHidingTheFormHidesItsFloatingBars) {
  form->showMinimized();
  EXPECT_FALSE(floating->isVisible()) << "minimized";
  form->showNormal();
  EXPECT_TRUE(floating->isVisible()) << "restored";
  form->hide();
  EXPECT_FALSE(floating->isVisible()) << "hidden";
  EXPECT_TRUE(floating->Bar().Visible()) << "the bar itself stays shown";
}

TEST_F(BarMenusFormMessages, FloatingBarsOffTheWorkAreaComeBackInside) {
  const QRect work = sysmetrics::MonitorWorkArea(form->frameGeometry().center());
  const QSize size = floating->size();
  const struct {
    QPoint at;
    QPoint expected;
  } cases[] = {
      {work.bottomRight() + QPoint(50, 50),
       work.bottomRight() - QPoint(size.width() - 1, size.height() - 1)},
      {work.topLeft() - QPoint(50, 50), work.topLeft()},
      {work.topLeft() + QPoint(10, 20), work.topLeft() + QPoint(10, 20)},
  };
  // QRect's bottomRight is the last pixel inside, hence the minus one in the expected place: with
  // a right edge of 799 a window 100 wide goes to 700.
  for (const auto& c : cases) {
    floating->move(c.at);
    KeepFloatingBarsOnScreen(*manager);
    EXPECT_EQ(floating->pos(), c.expected) << c.at.x() << "," << c.at.y();
  }
}

}  // namespace
}  // namespace barstest
