// Menu windows made for links are kept once closed and shown again for the next menu of the
// manager: the window taken up again behaves as a new one.
#include <gtest/gtest.h>

#include <QPointer>

#include "bars/menu/popupmenu.h"
#include "tests/bars/menus_fixture.h"

namespace barstest {
namespace {

TbxBarSubMenuControl* OpenMade(TbxBarItemLinks& links) {
  auto* menu = static_cast<TbxBarSubMenuControl*>(links.CreateBarControl());
  menu->SetRequestedPos({100, 100});
  menu->ShowMenuWindow();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
  return menu;
}

void CloseAndSettle(TbxBarSubMenuControl& menu) {
  menu.CloseAndFree();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(BarMenusReuse, AClosedWindowShowsTheNextMenuAsANewOne) {
  MenuForm m;
  TbxBarPopupMenu first(m.f.form.get(), m.f.manager);
  TbxBarPopupMenu second(m.f.form.get(), m.f.manager);
  m.Fill(first.ItemLinks(), {"Один", "Два", "Три"});
  m.Fill(second.ItemLinks(), {"Четыре", "Пять"});
  int popups = 0, closeUps = 0;
  first.OnPopup = [&](TbxBarPopupMenu&) { ++popups; };
  first.OnCloseUp = [&](TbxBarPopupMenu&) { ++closeUps; };

  TbxBarSubMenuControl* menu = OpenMade(first.ItemLinks());
  QTest::keyClick(menu, Qt::Key_Down);
  ASSERT_NE(menu->SelectedControl(), nullptr);
  CloseAndSettle(*menu);
  EXPECT_FALSE(IsBarControlAlive(menu));
  EXPECT_EQ(first.ItemLinks().BarControl(), nullptr);

  // The other popup's links take up the same window, with nothing of the first menu left.
  TbxBarSubMenuControl* again = OpenMade(second.ItemLinks());
  ASSERT_EQ(again, menu);
  EXPECT_TRUE(IsBarControlAlive(again));
  EXPECT_FALSE(again->IsClosing());
  EXPECT_EQ(again->ItemLinks(), &second.ItemLinks());
  EXPECT_EQ(MenuForm::MenuOf(second.ItemLinks()), again);
  EXPECT_EQ(again->SelectedControl(), nullptr);
  EXPECT_TRUE(again->Active());
  EXPECT_EQ(ActiveBarControl(), again);
  QTest::keyClick(again, Qt::Key_Down);
  EXPECT_EQ(again->SelectedControl(), second.ItemLinks().Items(0)->Control());
  // The first popup no longer hears of the window.
  CloseAndSettle(*again);
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(closeUps, 1);

  // Opened for the first popup again, it tells that popup once per opening.
  CloseAndSettle(*OpenMade(first.ItemLinks()));
  EXPECT_EQ(popups, 2);
  EXPECT_EQ(closeUps, 2);
}

TEST(BarMenusReuse, TheKeptWindowsGoWithTheManager) {
  auto m = std::make_unique<MenuForm>();
  // The manager frees its popup menus.
  auto* popup = new TbxBarPopupMenu(m->f.form.get(), m->f.manager);
  m->Fill(popup->ItemLinks(), {"Один", "Два"});
  const QPointer<TbxBarSubMenuControl> menu = OpenMade(popup->ItemLinks());
  CloseAndSettle(*menu);
  ASSERT_TRUE(menu);
  delete m->f.manager;
  EXPECT_FALSE(menu);
}

}  // namespace
}  // namespace barstest
