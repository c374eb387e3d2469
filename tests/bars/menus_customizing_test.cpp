// Entries of a menu that does not customize while the manager does (as the customizing popup's
// menus): they highlight under the pointer like any menu's.
#include <gtest/gtest.h>

#include "bars/menu/popupmenu.h"
#include "tests/bars/menus_fixture.h"

namespace barstest {
namespace {

// A menu window that never counts as customizing.
class NonCustomizingMenu : public TbxBarSubMenuControl {
 public:
  using TbxBarSubMenuControl::TbxBarSubMenuControl;
  bool IsCustomizing() const override { return false; }
};

TEST(BarMenusCustomizing, AMenuThatDoesNotCustomizeHighlightsTheEntryUnderThePointer) {
  MenuForm m(bmsEnhanced);
  TbxBarPopupMenu popup(m.f.form.get(), m.f.manager);
  m.Fill(popup.ItemLinks(), {"Сбросить", "Удалить"});
  m.f.manager->SetCustomizing(true);
  auto* menu = new NonCustomizingMenu(*m.f.manager, popup.ItemLinks());
  menu->SetRequestedPos({100, 100});
  menu->ShowMenuWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  TbxBarItemLink& link = *popup.ItemLinks().Items(1);
  MenuForm::Point(MenuForm::Centre(*menu, link));
  EXPECT_TRUE(QTest::qWaitFor([&] { return link.Control()->IsSelected(); }, 5000));
  EXPECT_TRUE(link.Control()->IsHighlighted());
  menu->HideAll();
  m.f.manager->SetCustomizing(false);
}

}  // namespace
}  // namespace barstest
