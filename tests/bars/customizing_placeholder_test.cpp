// A container item without its widget keeps its place on the toolbar: a framed hatch.
#include "barsext/container/controlcontaineritem.h"
#include "barsext/items/startup.h"
#include "platform/style/color.h"
#include "tests/bars/toolbar_fixture.h"

namespace {

class BarCustomizingPlaceholder : public barstest::ToolbarForm {
 protected:
  TbxBarExtItems extItems;
};

TEST_F(BarCustomizingPlaceholder, AContainerWithoutItsWidgetShowsAFramedHatch) {
  TbxBar& bar = MakeBar({"Один"}, {});
  auto* container = new TbxBarControlContainerItem(form.get());
  container->setObjectName("BarContainer");
  bar.ItemLinks().AddItem(container);
  bar.SetDockingStyle(dsTop);
  bar.SetVisible(true);
  QApplication::processEvents();
  TbxBarControl& window = WindowOf(bar);
  const TRect r = ItemRect(window, ControlOf(bar, 1));
  ASSERT_FALSE(r.IsEmpty());
  const QImage image = Grab(window);
  const QRgb shadow = ColorToQColor(clBtnShadow).rgb();
  for (int x = r.Left; x < r.Right; ++x) {
    EXPECT_EQ(image.pixel(x, r.Top), shadow) << x;
    EXPECT_EQ(image.pixel(x, r.Bottom - 1), shadow) << x;
  }
  for (int y = r.Top; y < r.Bottom; ++y) {
    EXPECT_EQ(image.pixel(r.Left, y), shadow) << y;
    EXPECT_EQ(image.pixel(r.Right - 1, y), shadow) << y;
  }
  // The hatch: one shadow pixel in every eight of the first inner row, moving one left per row.
  int hatched = 0;
  for (int x = r.Left + 1; x < r.Right - 1; ++x) hatched += image.pixel(x, r.Top + 1) == shadow;
  EXPECT_NEAR(hatched, (r.Width() - 2) / 8, 1);
}

}  // namespace
