// The menu window on a stepped clock: sub-menus opening as the pointer rests, recent-first
// menus expanding, scrolling, and the editor keeping the keyboard focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include "bars/controls/subitemcontrol.h"
#include "tests/bars/menus_fixture.h"
#include "tests/support/stepped_timers.h"

namespace barstest {
namespace {

struct SteppedMenuForm : MenuForm {
  SteppedTimers timers;
  using MenuForm::MenuForm;
  ~SteppedMenuForm() {
    if (ActiveBarControl()) ActiveBarControl()->HideAll();
  }
};

TEST(BarMenusWindow, OfTheSubItemsCrossedOnlyTheLastOpensOnceThePointerRests) {
  SteppedMenuForm m;
  TbxBarSubItem* subs[3] = {m.f.Make<TbxBarSubItem>("A", wintext::FromUtf8("Файл")),
                            m.f.Make<TbxBarSubItem>("B", wintext::FromUtf8("Правка")),
                            m.f.Make<TbxBarSubItem>("C", wintext::FromUtf8("Вид"))};
  TbxBarPopupMenu popup(m.f.form.get(), m.f.manager);
  for (TbxBarSubItem* sub : subs) {
    m.Fill(sub->ItemLinks(), {"Первый", "Второй"});
    popup.ItemLinks().AddItem(sub);
  }
  TbxBarSubMenuControl* menu = m.Open(popup.ItemLinks());
  for (int i = 0; i < 3; ++i) {
    MenuForm::Point(MenuForm::Centre(*menu, *popup.ItemLinks().Items(i)));
    m.timers.Advance(100);
  }
  m.timers.Advance(299);
  EXPECT_EQ(menu->ChildSubMenu(), nullptr);
  m.timers.Advance(1);
  ASSERT_NE(menu->ChildSubMenu(), nullptr);
  EXPECT_EQ(menu->ChildSubMenu()->ItemLinks(), &subs[2]->ItemLinks());
  EXPECT_TRUE(menu->ChildSubMenu()->isVisible());
  EXPECT_EQ(MenuForm::MenuOf(subs[0]->ItemLinks()), nullptr);
  EXPECT_EQ(MenuForm::MenuOf(subs[1]->ItemLinks()), nullptr);
  // Beside its item, in the active chain after the menu that opened it.
  EXPECT_EQ(ActiveBarControl(), menu->ChildSubMenu());
  const TRect item = menu->ControlRect(*popup.ItemLinks().Items(2)->Control());
  EXPECT_EQ(menu->ChildSubMenu()->pos(),
            menu->mapToGlobal(QPoint(item.Right, item.Top - menu->MenuTopOffset())));
}

// A menu of eight links of which the two used ones show until it expands.
struct RecentMenu : SteppedMenuForm {
  TbxBarSubItem* sub = f.Make<TbxBarSubItem>("Sub", wintext::FromUtf8("Сервис"));
  TbxBarSubMenuControl* menu = nullptr;

  RecentMenu() : SteppedMenuForm(bmsEnhanced) {
    Fill(sub->ItemLinks(), {"Один", "Два", "Три", "Четыре", "Пять", "Шесть", "Семь", "Восемь"});
    for (int i : {5, 2}) {
      sub->ItemLinks().Items(i)->UseCount = 100;
      sub->ItemLinks().Items(i)->BringToTopInRecentList(false);
    }
    SetMenusExpanded(false);
    menu = Open(sub->ItemLinks());
  }
  bool Expanded() const {
    return menu->ItemLinks()->VisibleItemCount() == 8 && MenusExpanded() && !menu->HasHiddenItems();
  }
};

TEST(BarMenusWindow, ARecentFirstMenuShowsItsUsedLinksAndTheExpandButton) {
  RecentMenu m;
  ASSERT_EQ(m.menu->ItemLinks()->VisibleItemCount(), 2);
  EXPECT_EQ(m.menu->ItemLinks()->VisibleItems(0), m.sub->ItemLinks().Items(2));
  EXPECT_EQ(m.menu->ItemLinks()->VisibleItems(1), m.sub->ItemLinks().Items(5));
  EXPECT_TRUE(m.menu->HasHiddenItems());
  const TRect button = m.menu->GetExpandButtonRect();
  EXPECT_FALSE(button.IsEmpty());
  const TRect last = m.menu->GetItemRect(m.menu->ItemLinks()->VisibleItems(1)->Control());
  EXPECT_GE(button.Top, last.Bottom);
}

TEST(BarMenusWindow, ARecentFirstMenuExpandsAfterItsDelayOrAtOnceOnCtrlDown) {
  struct Case {
    const char* name;
    std::function<void(RecentMenu&)> act;
    int delayMs;
  };
  const Case cases[] = {
      {"untouched", [](RecentMenu&) {}, 4000},
      {"pointer on the expand button",
       [](RecentMenu& m) {
         m.timers.Advance(2000);
         const QPoint centre = m.menu->GetExpandButtonRect().ToQRect().center();
         MenuForm::Point(m.menu->mapToGlobal(m.menu->ClientOrigin() + centre));
       },
       1000},
      {"Ctrl+Down",
       [](RecentMenu& m) { QTest::keyClick(m.menu, Qt::Key_Down, Qt::ControlModifier); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecentMenu m;
    c.act(m);
    if (c.delayMs > 0) {
      m.timers.Advance(c.delayMs - 1);
      EXPECT_FALSE(m.Expanded());
      m.timers.Advance(1);
    }
    EXPECT_TRUE(m.Expanded());
    // The used links keep their places among all; the others are marked rarely used.
    EXPECT_FALSE(m.sub->ItemLinks().Items(2)->Control()->NonRecent);
    EXPECT_TRUE(m.sub->ItemLinks().Items(3)->Control()->NonRecent);
    EXPECT_FALSE(m.menu->GetItemRect(m.sub->ItemLinks().Items(7)->Control()).IsEmpty());
  }
}

TEST(BarMenusWindow, AMenuTallerThanTheScreenScrollsWhileThePointerRestsOnAScrollButton) {
  SteppedMenuForm m;
  TbxBarPopupMenu popup(m.f.form.get(), m.f.manager);
  for (int i = 0; i < 80; ++i) {
    auto* button = m.f.Make<TbxBarButton>("B", wintext::FromUtf8("Команда " + std::to_string(i)));
    popup.ItemLinks().AddItem(button);
  }
  TbxBarSubMenuControl* menu = m.Open(popup.ItemLinks(), {100, 0});
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE(menu->frameGeometry().bottom(), screen.bottom());
  ASSERT_TRUE(menu->CanScrollDown());
  EXPECT_FALSE(menu->CanScrollUp());
  const QPoint down = menu->GetScrollButtonRect(false).ToQRect().center() + menu->ClientOrigin();
  MenuForm::Point(menu->mapToGlobal(down));
  m.timers.Advance(80 * 3);
  EXPECT_EQ(menu->TopIndex(), 3);
  EXPECT_TRUE(menu->CanScrollUp());
  // Leaving the button stops it.
  MenuForm::Point(menu->mapToGlobal(QPoint(menu->width() / 2, menu->height() / 2)));
  m.timers.Advance(800);
  EXPECT_EQ(menu->TopIndex(), 3);
}

TEST(BarMenusWindow, TheEditorKeepsTheKeyboardFocusWhileAMenuIsOpenAndAfterwards) {
  SteppedMenuForm m;
  QLineEdit editor(m.f.form.get());
  editor.show();
  QApplication::setActiveWindow(m.f.form.get());
  editor.setFocus();
  ASSERT_EQ(QApplication::focusWidget(), &editor);
  TbxBarPopupMenu popup(m.f.form.get(), m.f.manager);
  m.Fill(popup.ItemLinks(), {"Вырезать", "Копировать"});
  TbxBarSubMenuControl* menu = m.Open(popup.ItemLinks());
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), &editor);
  QTest::keyClick(menu, Qt::Key_Down);
  EXPECT_EQ(menu->SelectedControl(), popup.ItemLinks().Items(0)->Control());
  EXPECT_EQ(editor.text(), QString());
  QTest::keyClick(menu, Qt::Key_Escape);
  EXPECT_EQ(MenuForm::MenuOf(popup.ItemLinks()), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), &editor);
  EXPECT_TRUE(editor.hasFocus());
}

}  // namespace
}  // namespace barstest
