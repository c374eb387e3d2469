// Escape in a menu opened from the menu bar: the bar stays selected but no longer opens menus
// as the arrows move across it.
#include <functional>

#include "tests/bars/menus_form.h"

namespace barstest {
namespace {

class BarMenusEscape : public MenusForm {
 protected:
  void SetUp() override {
    MenusForm::SetUp();
    TbxBar& menu = AddBar("Главное меню", true);
    AddButton(AddSubItem(menu.ItemLinks(), "&Файл").ItemLinks(), "&Сохранить");
    AddButton(AddSubItem(menu.ItemLinks(), "&Правка").ItemLinks(), "&Копировать");
    menuBar = &Show(menu);
  }
  static bool MenuOpen() { return ActiveBarControl() && ActiveBarControl()->IsMenuWindow(); }

  TbxBarControl* menuBar = nullptr;
};

TEST_F(BarMenusEscape, AfterEscapeInAMenuRightOnlyMovesToTheNextMenu) {
  const auto openByKey = [this] {
    Tap(Qt::Key_Alt);
    Tap(Qt::Key_Down);
  };
  const auto openByClick = [this] {
    const TRect rect = menuBar->ControlRect(*ControlOf(menuBar->Bar(), 0));
    QTest::mouseClick(menuBar, Qt::LeftButton, {}, rect.ToQRect().center());
  };
  for (const auto& open : {std::function<void()>(openByKey), std::function<void()>(openByClick)}) {
    open();
    ASSERT_TRUE(MenuOpen());
    Tap(Qt::Key_Escape);
    EXPECT_EQ(Selected(), "&Файл");
    EXPECT_FALSE(MenuOpen());
    Tap(Qt::Key_Right);
    EXPECT_EQ(Selected(), "&Правка");
    EXPECT_FALSE(MenuOpen());
    Tap(Qt::Key_Escape);
    ASSERT_EQ(ActiveBarControl(), nullptr);
  }
}

}  // namespace
}  // namespace barstest
