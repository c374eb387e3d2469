// The main window under a real window manager (openbox): a floating bar's shadow lies directly
// below its bar, over the main window, also after a dialog of the main window came and went (the
// window manager raises the main window with its bars as the dialog opens). Skipped off X.
#include <QCursor>
#include <QTest>
#include <algorithm>

#include "bars/customize/customizingservice.h"
#include "bars/shadow/barshadow.h"
#include "bars/window/toolbarcontrol.h"
#include "bars/window/toolbarwindowhost.h"
#include "barsext/customize/customizedialoghost.h"
#include "tests/bars/xserver/stack_places.h"
#include "tests/bars/xserver/xtest_pointer.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

constexpr int kDeadlineMs = 5000;

class LastHandShadowX : public ShellTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    if (!pointer.Available()) GTEST_SKIP() << "no XTest on this server";
    ShellTest::SetUp();
    saved = QCursor::pos();
    form = StartWithoutPages();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void TearDown() override {
    if (!form) return;  // skipped
    pointer.MoveTo(saved);
    Close(form);
    ShellTest::TearDown();
  }

  barstest::XTestPointer pointer;
  QPoint saved;
  const TbxCustomizingFormHost formHost;
  std::unique_ptr<TMainForm> form;
};

TEST_F(LastHandShadowX, AFloatingBarsShadowStaysUnderItOverTheMainWindowAfterTheCustomizeDialog) {
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->BarManager().Look().SetStyle(bmsFlat);
  TbxBar* bar = form->Bar("View");
  ASSERT_NE(bar, nullptr);
  bar->SetDockingStyle(dsNone);
  bar->FloatLeft = form->x() + 200;
  bar->FloatTop = form->y() + 200;
  bar->SetVisible(true);
  TbxBarControl* window = form->Bars().Windows().WindowOf(*bar);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  const auto& shadows = window->Shadow().Windows();
  ASSERT_FALSE(shadows.empty());
  const auto underBarOverOwner = [&] {
    const barstest::StackPlaces places;
    const long above = places.Of(*window->windowHandle());
    const long below = places.Of(*form->windowHandle());
    return std::all_of(shadows.begin(), shadows.end(), [&](const auto& shadow) {
      return places.Of(*shadow) < above && places.Of(*shadow) > below;
    });
  };
  ASSERT_TRUE(QTest::qWaitFor(underBarOverOwner, kDeadlineMs));

  // A click in the main window, as on its menu to reach Customize: the window manager raises the
  // window with its bars over the shadows.
  pointer.Tap(form->mapToGlobal(QPoint(form->width() / 2, form->height() - 40)));
  form->Action("ShowTBPrefsM")->DirectClick();
  ASSERT_TRUE(QTest::qWaitFor([] { return GetCustomizingFormWindow() != nullptr; }, kDeadlineMs));
  QWidget* dialog = GetCustomizingFormWindow();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return QGuiApplication::focusWindow() == dialog->windowHandle(); }, kDeadlineMs));
  form->BarManager().SetCustomizing(false);
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  EXPECT_TRUE(QTest::qWaitFor(underBarOverOwner, kDeadlineMs));
  bar->SetDockingStyle(dsTop);
}

}  // namespace
}  // namespace shelltest
