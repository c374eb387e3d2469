// An item drag over a sub item on the X server: the menu that opens under the drag is a popup,
// to which Qt hands the mouse, and the drag goes on inside it.
#include <gtest/gtest.h>

#include "bars/window/barchain.h"
#include "tests/bars/customizing_fixture.h"
#include "tests/bars/xserver/screen_mouse.h"

namespace barstest {
namespace {

using Names = std::vector<std::string>;

// The simulated mouse is made only after the form is exposed, because it works on a window the
// server already shows. TearDown goes the other way: the mouse goes first, then a menu still open
// is hidden, and the form last.
class BarCustomizingDragIntoMenusOnTheServer : public CustomizingForm {
 protected:
  void SetUp() override {
    CustomizingForm::SetUp();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    mouse = std::make_unique<ScreenMouse>(form.get());
  }
  void TearDown() override {
    mouse.reset();
    if (TCustombxBarControl* head = ActiveBarControl()) head->HideAll();
    CustomizingForm::TearDown();
  }
  // Moves the cursor and sends the mouse event to the same point, so code that reads
  // QCursor::pos() and code that reads the event agree.
  void MoveTo(QPoint screen) {
    QCursor::setPos(screen);
    mouse->Move(screen);
  }

  std::unique_ptr<ScreenMouse> mouse;
};

TEST_F(BarCustomizingDragIntoMenusOnTheServer, TheDragGoesOnInsideTheMenuItOpened) {
  TbxBar& from = DockedBar({"A", "B"}, 0);
  TbxBar& to = DockedBar({"X"}, 1);
  TbxBarSubItem* subItem = &AddMenu(to, {"M1"});
  for (TbxBarButton* button : buttons) button->setObjectName(wintext::ToQt(button->Caption()));
  Customize();

  const QPoint start = CentreOf(from, 1);
  QCursor::setPos(start);
  mouse->Press(start);
  // Two pixels beyond kStart, enough for the press to turn into a drag.
  MoveTo(start + QPoint(kStart + 2, 0));
  ASSERT_TRUE(TbxItemDrag::Running());
  MoveTo(CentreOf(to, 1));
  // The cast gives null if the links have no bar control, so the assert below also proves that the
  // hover opened the menu.
  auto* menu = dynamic_cast<TCustombxBarControl*>(subItem->ItemLinks().BarControl());
  ASSERT_TRUE(menu);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  ASSERT_EQ(QApplication::activePopupWidget(), menu);
  const QRect m1 = menu->ControlRect(*subItem->ItemLinks().Items(0)->Control()).ToQRect();
  // Near the lower edge of M1, so the drop goes after it; the dragged item is then expected at
  // index 1.
  const QPoint target = menu->mapToGlobal(QPoint(m1.center().x(), m1.bottom() - 2));
  MoveTo(target);
  EXPECT_EQ(TbxItemDrag::Running()->Target(), menu);
  EXPECT_TRUE(TbxItemDrag::Running()->MarkShown());
  mouse->Release(target);
  EXPECT_FALSE(TbxItemDrag::Running());
  ASSERT_EQ(subItem->ItemLinks().Count(), 2);
  // The link in the menu must refer to the same item object, so the drag moves the link and does
  // not copy the item.
  EXPECT_EQ(subItem->ItemLinks().Items(1)->Item(), buttons[1]);
  EXPECT_EQ(Captions(from), Names{"A"});
}

}  // namespace
}  // namespace barstest
