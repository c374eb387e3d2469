// A floating bar's shadow in the server's stacking order: it stays with its bar as the bar comes
// up.
#include <gtest/gtest.h>

#include "bars/shadow/barshadow.h"
#include "tests/bars/toolbar_fixture.h"
#include "tests/bars/xserver/screen_mouse.h"
#include "tests/bars/xserver/stack_places.h"

namespace barstest {
namespace {

class BarWindowShadowStacking : public ToolbarForm {
 protected:
  TbxBarControl& FloatAt(TbxBar& bar, QPoint screen) {
    bar.SetDockingStyle(dsNone);
    bar.FloatLeft = screen.x();
    bar.FloatTop = screen.y();
    bar.SetVisible(true);
    TbxBarControl& window = WindowOf(bar);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    return window;
  }
};

// The bar shown last lies over the first one's shadow; pressing the first brings it up and its
// shadow with it, directly below it.
TEST_F(BarWindowShadowStacking, APressedFloatingBarBringsItsShadowUpWithIt) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  manager->Look().SetStyle(bmsFlat);
  TbxBarControl& lower = FloatAt(MakeBar({"Один"}, {}), form->mapToGlobal(QPoint(100, 60)));
  TbxBarControl& upper =
      FloatAt(MakeBar({"Два"}, {}), lower.geometry().topRight() + QPoint(-20, 10));
  const auto& shadows = lower.Shadow().Windows();
  ASSERT_FALSE(shadows.empty());
  ASSERT_LT(StackPlaces().Of(*lower.windowHandle()), StackPlaces().Of(*upper.windowHandle()));

  const TRect item = ItemRect(lower, ControlOf(*manager->Bars().Items(0), 0));
  const QPoint press = lower.mapToGlobal(QPoint(item.Left + 2, item.Top + 2));
  ScreenMouse mouse(form.get());
  mouse.Press(press);
  mouse.Release(press);

  const StackPlaces places;
  const long bar = places.Of(*lower.windowHandle());
  EXPECT_GT(bar, places.Of(*upper.windowHandle()));
  for (const auto& shadow : shadows) {
    EXPECT_LT(places.Of(*shadow), bar);
    EXPECT_GT(places.Of(*shadow), places.Of(*upper.windowHandle()));
  }
}

}  // namespace
}  // namespace barstest
