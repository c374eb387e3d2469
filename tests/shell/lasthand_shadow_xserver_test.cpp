// The main window under a real window manager (openbox): a floating bar's shadow lies directly
// below its bar, over the main window, also after a click raised the main window with its bars
// and after a dialog of the main window came and went. Skipped off X.
#include <QTest>
#include <algorithm>

#include "bars/customize/customizingservice.h"
#include "bars/shadow/barshadow.h"
#include "bars/window/toolbarcontrol.h"
#include "bars/window/toolbarwindowhost.h"
#include "barsext/customize/customizedialoghost.h"
#include "platform/windows/stackingwatch.h"
#include "tests/bars/xserver/stack_places.h"
#include "tests/shell/xserver_pointer_fixture.h"

namespace shelltest {
namespace {

constexpr int kDeadlineMs = 5000;

// The "View" bar floated over the main window, its shadow's windows, and whether they all lie
// directly below the bar and over the main window.
class LastHandShadowXFloating : public XPointerMainWindowTest {
 protected:
  void SetUp() override {
    XPointerMainWindowTest::SetUp();
    if (!form) return;
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->BarManager().Look().SetStyle(bmsFlat);
    bar = form->Bar("View");
    ASSERT_NE(bar, nullptr);
    bar->SetDockingStyle(dsNone);
    bar->FloatLeft = form->x() + 200;
    bar->FloatTop = form->y() + 200;
    bar->SetVisible(true);
    window = form->Bars().Windows().WindowOf(*bar);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_FALSE(window->Shadow().Windows().empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return UnderBarOverOwner(); }, kDeadlineMs));
  }
  void TearDown() override {
    if (bar) bar->SetDockingStyle(dsTop);
    XPointerMainWindowTest::TearDown();
  }
  bool UnderBarOverOwner() const {
    const barstest::StackPlaces places;
    const long above = places.Of(*window->windowHandle());
    const long below = places.Of(*form->windowHandle());
    const auto& shadows = window->Shadow().Windows();
    return std::all_of(shadows.begin(), shadows.end(), [&](const auto& shadow) {
      return places.Of(*shadow) < above && places.Of(*shadow) > below;
    });
  }
  // A click in the main window: the window manager raises it with its bars over the shadows.
  // Returns once the manager announced the new order.
  void ClickInTheMainWindow() {
    int restacked = 0;
    const TStackingWatch watch([&] { ++restacked; });
    pointer.Tap(form->mapToGlobal(QPoint(form->width() / 2, form->height() - 40)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return restacked > 0; }, kDeadlineMs));
  }

  const TbxCustomizingFormHost formHost;
  TbxBar* bar = nullptr;
  TbxBarControl* window = nullptr;
};

TEST_F(LastHandShadowXFloating, TheShadowComesBackOverTheMainWindowAfterAClickInIt) {
  ASSERT_NO_FATAL_FAILURE(ClickInTheMainWindow());
  EXPECT_TRUE(QTest::qWaitFor([&] { return UnderBarOverOwner(); }, kDeadlineMs));
}

// The click on the menu that reaches Customize, then the dialog comes and goes.
TEST_F(LastHandShadowXFloating, TheShadowComesBackOverTheMainWindowAfterTheCustomizeDialog) {
  ASSERT_NO_FATAL_FAILURE(ClickInTheMainWindow());
  form->Action("ShowTBPrefsM")->DirectClick();
  ASSERT_TRUE(QTest::qWaitFor([] { return GetCustomizingFormWindow() != nullptr; }, kDeadlineMs));
  QWidget* dialog = GetCustomizingFormWindow();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return QGuiApplication::focusWindow() == dialog->windowHandle(); }, kDeadlineMs));
  form->BarManager().SetCustomizing(false);
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  EXPECT_TRUE(QTest::qWaitFor([&] { return UnderBarOverOwner(); }, kDeadlineMs));
}

}  // namespace
}  // namespace shelltest
