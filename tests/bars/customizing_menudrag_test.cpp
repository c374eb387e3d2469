// Item drags over sub items: the sub item's menu opens under the drag so that the link can go
// into it; leaving the sub item for another control closes it again.
#include "tests/bars/customizing_fixture.h"

namespace {

using Names = std::vector<std::string>;

class BarCustomizingDragIntoMenus : public barstest::CustomizingForm {
 protected:
  // A bar of a button and a sub item with these entries.
  TbxBar& BarWithMenu(int row, std::initializer_list<const char*> entries) {
    TbxBar& bar = DockedBar({"X"}, row);
    subItem = &AddMenu(bar, entries);
    return bar;
  }
  TCustombxBarControl* Menu() const {
    return dynamic_cast<TCustombxBarControl*>(subItem->ItemLinks().BarControl());
  }
  // The lower half of a menu entry, in screen coordinates.
  QPoint LowerHalfOf(int index) const {
    TCustombxBarControl& menu = *Menu();
    const QRect rect = menu.ControlRect(*subItem->ItemLinks().Items(index)->Control()).ToQRect();
    return menu.mapToGlobal(QPoint(rect.center().x(), rect.bottom() - 2));
  }
  Names Entries() const {
    Names names;
    for (int i = 0; i < subItem->ItemLinks().Count(); ++i)
      names.push_back(subItem->ItemLinks().Items(i)->Caption());
    return names;
  }
  TbxBarSubItem* subItem = nullptr;
};

TEST_F(BarCustomizingDragIntoMenus, ALinkDraggedOverASubItemIsDroppedIntoItsMenu) {
  TbxBar& from = DockedBar({"A", "B"}, 0);
  TbxBar& to = BarWithMenu(1, {"M1", "M2"});
  // Links copied into menus find their items by name.
  for (TbxBarButton* button : buttons) button->setObjectName(wintext::ToQt(button->Caption()));
  Customize();
  StartDrag(from, CentreOf(from, 1));
  MoveTo(CentreOf(to, 1));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Menu() && Menu()->isVisible(); }, 5000));
  const QPoint target = LowerHalfOf(0);
  MoveTo(target);
  EXPECT_EQ(TbxItemDrag::Running()->Target(), Menu());
  EXPECT_TRUE(TbxItemDrag::Running()->MarkShown());
  Release(target);
  EXPECT_FALSE(TbxItemDrag::Running());
  EXPECT_EQ(Entries(), (Names{"M1", "B", "M2"}));
  EXPECT_EQ(subItem->ItemLinks().Items(1)->Item(), buttons[1]);
  EXPECT_EQ(Captions(from), Names{"A"});
}

TEST_F(BarCustomizingDragIntoMenus, LeavingTheSubItemForAnotherControlClosesItsMenu) {
  TbxBar& from = DockedBar({"A"}, 0);
  TbxBar& to = BarWithMenu(1, {"M1"});
  Customize();
  StartDrag(from, CentreOf(from, 0));
  MoveTo(CentreOf(to, 1));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Menu() != nullptr; }, 5000));
  MoveTo(CentreOf(to, 0));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Menu() == nullptr; }, 5000));
  EXPECT_EQ(WindowOf(to).SelectedControl(), ControlOf(to, 0));
  QTest::keyPress(form.get(), Qt::Key_Escape);
  EXPECT_EQ(Captions(to), (Names{"X", "Menu"}));
}

// A sub item never opens under its own drag: its menu would hold itself.
TEST_F(BarCustomizingDragIntoMenus, ASubItemDraggedOverItselfDoesNotOpen) {
  TbxBar& bar = BarWithMenu(0, {"M1"});
  DockedBar({"Z"}, 1);
  Customize();
  StartDrag(bar, CentreOf(bar, 1));
  MoveTo(CentreOf(bar, 1) + QPoint(1, 1));
  QApplication::processEvents();
  EXPECT_EQ(Menu(), nullptr);
  QTest::keyPress(form.get(), Qt::Key_Escape);
}

}  // namespace
