// The menu window on a stepped clock: sub-menus opening as the pointer rests, recent-first
// menus expanding, scrolling, and the editor keeping the keyboard focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>

#include "bars/controls/subitemcontrol.h"
#include "bars/hints/barhints.h"
#include "bars/hints/hintwindow.h"
#include "bars/menu/menuanimator.h"
#include "bars/menu/popupmenu.h"
#include "bars/model/strings.h"
#include "bars/shadow/barshadow.h"
#include "barsext/customize/barstringslanguage.h"
#include "look/resstrings.h"
#include "platform/settings/inifile.h"
#include "project/tags/languagefile.h"
#include "tests/bars/menus_fixture.h"
#include "tests/support/stepped_timers.h"

namespace barstest {
namespace {

// Drives menu windows with a clock that moves only when a test advances it, so delays can be
// checked to the millisecond. A test opens a menu, moves the pointer or sends keys, advances the
// timers and then reads the window's state: its child sub-menu, visible links, top index or
// selection. Many checks stop one millisecond short of a delay and then take the last step. The
// active chain and the expanded state of menus are shared by all forms, so the fixtures reset them
// instead of relying on the previous test.
struct SteppedMenuForm : MenuForm {
  SteppedTimers timers;
  using MenuForm::MenuForm;
  ~SteppedMenuForm() {
    // Runs before the timers and the MenuForm base are destroyed, so a chain that a test leaves
    // open, or abandons at a failed ASSERT, closes while the form it belongs to still exists.
    if (ActiveBarControl()) ActiveBarControl()->HideAll();
  }
};

TEST(BarMenusWindow, OfTheSubItemsCrossedOnlyTheLastOpensOnceThePointerRests) {
  SteppedMenuForm m;
  TbxBarSubItem* subs[3] = {m.f.Make<TbxBarSubItem>("A", std::string("Файл")),
                            m.f.Make<TbxBarSubItem>("B", std::string("Правка")),
                            m.f.Make<TbxBarSubItem>("C", std::string("Вид"))};
  TbxBarPopupMenu popup(m.f.form.get(), m.f.manager);
  for (TbxBarSubItem* sub : subs) {
    m.Fill(sub->ItemLinks(), {"Первый", "Второй"});
    popup.ItemLinks().AddItem(sub);
  }
  TbxBarSubMenuControl* menu = m.Open(popup.ItemLinks());
  for (int i = 0; i < 3; ++i) {
    MenuForm::Point(MenuForm::Centre(*menu, *popup.ItemLinks().Items(i)));
    // The pointer reaches the items at 0, 100 and 200 ms, and the loop ends at 300. The 299 ms
    // that follow lead to 599, when the third item has had 399 ms. The first two would have opened
    // at 400 and 500 if leaving them had not cancelled their wait.
    m.timers.Advance(100);
  }
  m.timers.Advance(299);
  EXPECT_EQ(menu->MenuMode().ChildSubMenu(), nullptr);
  m.timers.Advance(1);
  ASSERT_NE(menu->MenuMode().ChildSubMenu(), nullptr);
  EXPECT_EQ(menu->MenuMode().ChildSubMenu()->ItemLinks(), &subs[2]->ItemLinks());
  EXPECT_TRUE(menu->MenuMode().ChildSubMenu()->isVisible());
  EXPECT_EQ(MenuForm::MenuOf(subs[0]->ItemLinks()), nullptr);
  EXPECT_EQ(MenuForm::MenuOf(subs[1]->ItemLinks()), nullptr);
  // Beside its item, in the active chain after the menu that opened it.
  EXPECT_EQ(ActiveBarControl(), menu->MenuMode().ChildSubMenu());
  const TRect item = menu->ControlRect(*popup.ItemLinks().Items(2)->Control());
  // The sub-menu starts at the item's right edge and is raised by the top offset: an item top of
  // 43 and an offset of 3 give y = 40 in the menu.
  EXPECT_EQ(menu->MenuMode().ChildSubMenu()->pos(),
            menu->mapToGlobal(QPoint(item.Right, item.Top - menu->MenuTopOffset())));
}

// A menu of eight links of which the two used ones show until it expands.
struct RecentMenu : SteppedMenuForm {
  TbxBarSubItem* sub = f.Make<TbxBarSubItem>("Sub", std::string("Сервис"));
  TbxBarSubMenuControl* menu = nullptr;

  RecentMenu() : SteppedMenuForm(bmsEnhanced) {
    Fill(sub->ItemLinks(), {"Один", "Два", "Три", "Четыре", "Пять", "Шесть", "Семь", "Восемь"});
    // Only these two links get a use count, so the other six start hidden. Link 2 is raised last
    // and so ends up above link 5 in the recent list.
    for (int i : {5, 2}) {
      sub->ItemLinks().Items(i)->UseCount = 100;
      sub->ItemLinks().Items(i)->BringToTopInRecentList(false);
    }
    // The flag outlives a single menu, and an earlier case may have left it set; it has to be
    // cleared before Open, or all eight links would show at once.
    SetMenusExpanded(false);
    menu = Open(sub->ItemLinks());
  }
  bool Expanded() const {
    // Asks for all three signs together, so a menu that shows its links without updating the
    // shared flag, or the reverse, does not count as expanded.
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

TEST(BarMenusWindow, ARecentFirstMenuExpandsAfterItsDelayOrAtOnceByKey) {
  struct Case {
    const char* name;
    std::function<void(RecentMenu&)> act;
    // Counted from the end of act, not from the opening; 0 means the menu must have expanded
    // before act returns.
    int delayMs;
    int selectedAfter = -1;  // the link selected once expanded
  };
  const Case cases[] = {
      {"untouched", [](RecentMenu&) {}, 4000},
      {"pointer on the expand button",
       [](RecentMenu& m) {
         // With 2000 ms already gone, the 1000 ms delay ends at 3000, well before the 4000 of an
         // untouched menu. That tells the button's own delay from the general one.
         m.timers.Advance(2000);
         const QPoint centre = m.menu->GetExpandButtonRect().ToQRect().center();
         // The button's rectangle is in client coordinates, so the client origin is added before
         // mapping to the screen.
         MenuForm::Point(m.menu->mapToGlobal(m.menu->ClientOrigin() + centre));
       },
       1000},
      {"Ctrl+Down",
       [](RecentMenu& m) { QTest::keyClick(m.menu, Qt::Key_Down, Qt::ControlModifier); }, 0},
      {"Down on the last shown link",
       [](RecentMenu& m) {
         // The first two presses select links 2 and 5, the only ones shown. The third finds
         // nothing below, expands the menu and goes on to link 6, the next one in the full list.
         for (int i = 0; i < 3; ++i) QTest::keyClick(m.menu, Qt::Key_Down);
       },
       0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new form for each case closes the last menu and clears the expanded flag.
    RecentMenu m;
    c.act(m);
    if (c.delayMs > 0) {
      m.timers.Advance(c.delayMs - 1);
      EXPECT_FALSE(m.Expanded());
      m.timers.Advance(1);
    }
    EXPECT_TRUE(m.Expanded());
    if (c.selectedAfter >= 0) {
      EXPECT_EQ(m.menu->SelectedControl(), m.sub->ItemLinks().Items(c.selectedAfter)->Control());
    }
    // The used links keep their places among all; the others are marked rarely used.
    EXPECT_FALSE(m.sub->ItemLinks().Items(2)->Control()->NonRecent);
    EXPECT_TRUE(m.sub->ItemLinks().Items(3)->Control()->NonRecent);
    EXPECT_FALSE(m.menu->GetItemRect(m.sub->ItemLinks().Items(7)->Control()).IsEmpty());
  }
}

TEST(BarMenusWindow, WithoutTheExpandDelayTheExpandButtonHintsItsKeyInRussian) {
  const auto language = OpenLanguageFile("Russian.ini");
  ASSERT_TRUE(language);
  InstallBarStringsTranslation(*language);
  // The translation is global and would leak into later tests. Declared before the form, the guard
  // runs after the form and its menu are gone.
  const auto untranslate = qScopeGuard([] { SetResStringTranslation({}, {}); });
  RecentMenu m;
  m.f.manager->Options.ShowFullMenusAfterDelay = false;
  m.menu->CloseAndFree();  // opened again without the delay
  m.menu = m.Open(m.sub->ItemLinks());
  // An empty string stands for no hint on screen, so one comparison covers both text and
  // visibility.
  auto hint = [] { return barhints::HintShown() ? barhints::HintWindow()->Text() : ""; };
  const QPoint button = m.menu->GetExpandButtonRect().ToQRect().center() + m.menu->ClientOrigin();
  // Starts on a link, so that the next move enters the button from elsewhere.
  MenuForm::Point(MenuForm::Centre(*m.menu, *m.sub->ItemLinks().Items(2)));
  MenuForm::Point(m.menu->mapToGlobal(button));
  m.timers.Advance(1000);
  EXPECT_EQ(hint(), std::string("Развернуть (Ctrl+Вниз)"));
  // Makes 6000 ms in all, past both the 1000 ms of the button and the 4000 ms of an untouched
  // menu.
  m.timers.Advance(5000);
  EXPECT_FALSE(m.Expanded()) << "resting on the button expands nothing";
  MenuForm::Point(MenuForm::Centre(*m.menu, *m.sub->ItemLinks().Items(2)));
  EXPECT_EQ(hint(), "");
}

TEST(BarMenusWindow, AMenuTallerThanTheScreenScrollsWhileThePointerRestsOnAScrollButton) {
  SteppedMenuForm m;
  TbxBarPopupMenu popup(m.f.form.get(), m.f.manager);
  for (int i = 0; i < 80; ++i) {
    auto* button = m.f.Make<TbxBarButton>("B", std::string("Команда " + std::to_string(i)));
    popup.ItemLinks().AddItem(button);
  }
  TbxBarSubMenuControl* menu = m.Open(popup.ItemLinks(), {100, 0});
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE(menu->frameGeometry().bottom(), screen.bottom());
  ASSERT_TRUE(menu->CanScrollDown());
  EXPECT_FALSE(menu->CanScrollUp());
  const QPoint down = menu->GetScrollButtonRect(false).ToQRect().center() + menu->ClientOrigin();
  MenuForm::Point(menu->mapToGlobal(down));
  // One row scrolls every 80 ms, so 240 ms bring the top index to 3.
  m.timers.Advance(80 * 3);
  EXPECT_EQ(menu->TopIndex(), 3);
  EXPECT_TRUE(menu->CanScrollUp());
  // Leaving the button stops it.
  MenuForm::Point(menu->mapToGlobal(QPoint(menu->width() / 2, menu->height() / 2)));
  // Long enough for ten more rows if the scrolling had not stopped.
  m.timers.Advance(800);
  EXPECT_EQ(menu->TopIndex(), 3);
}

TEST(BarMenusWindow, SelectingALinkBelowTheScrollButtonScrollsJustEnoughToShowIt) {
  SteppedMenuForm m;
  TbxBarPopupMenu popup(m.f.form.get(), m.f.manager);
  const int count = 150;
  for (int i = 0; i < count; ++i) {
    auto* button = m.f.Make<TbxBarButton>("B", std::string("Команда " + std::to_string(i)));
    // Links 3, 10, 17 and so on begin a group, so the number of links that fit may change with the
    // top index and cannot be taken as constant.
    popup.ItemLinks().AddItem(button)->SetBeginGroup(i % 7 == 3);
  }
  TbxBarSubMenuControl* menu = m.Open(popup.ItemLinks(), {100, 0});
  ASSERT_TRUE(menu->CanScrollDown());
  auto hiddenBelow = [menu](int index) {
    // While the menu can scroll down, the last place counted as visible is treated as hidden. With
    // a top index of 0 and a count of 30, link 28 shows and link 29 does not. At the end of the
    // list nothing is hidden below.
    return menu->CanScrollDown() && index >= menu->TopIndex() + menu->GetVisibleCount() - 1;
  };
  // The top index scrolled a row at a time until the link shows.
  auto stepwiseTop = [&](int from, int index) {
    // Scrolls the real menu and leaves it there, so a caller that wants to measure something else
    // has to set the top index again.
    menu->SetTopIndex(from);
    while (hiddenBelow(index)) menu->SetTopIndex(menu->TopIndex() + 1);
    return menu->TopIndex();
  };
  const int shown = menu->GetVisibleCount();
  // The first pair is the smallest step: link shown - 1 is the first that hiddenBelow rejects from
  // the top. The others cover longer jumps, the end of the list and starts that are already
  // scrolled.
  for (const auto& [from, index] : std::vector<std::pair<int, int>>{
           {0, shown - 1}, {0, shown + 5}, {0, count - 1}, {20, 40 + shown}, {30, count - 2}}) {
    SCOPED_TRACE(testing::Message() << "from " << from << " to " << index);
    const int expected = stepwiseTop(from, index);
    menu->SetTopIndex(from);
    menu->SetSelectedControl(popup.ItemLinks().Items(index)->Control());
    EXPECT_EQ(menu->TopIndex(), expected);
    EXPECT_FALSE(hiddenBelow(index));
  }
  menu->SetTopIndex(0);
  QTest::keyClick(menu, Qt::Key_End);
  EXPECT_EQ(menu->SelectedControl(), popup.ItemLinks().Items(count - 1)->Control());
  EXPECT_FALSE(menu->CanScrollDown());
  EXPECT_EQ(menu->TopIndex(), stepwiseTop(0, count - 1));
}

TEST(BarMenusWindow, TheEditorKeepsTheKeyboardFocusWhileAMenuIsOpenAndAfterwards) {
  SteppedMenuForm m;
  QLineEdit editor(m.f.form.get());
  editor.show();
  // QApplication::focusWidget() names the editor only while its window is the active one.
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

TEST(BarMenusWindow, AMenuOpenedByTheMouseSlidesOpenAndInputShowsItFinished) {
  for (const bool byMouse : {true, false}) {
    SCOPED_TRACE(byMouse ? "by the mouse" : "by the keyboard");
    SteppedMenuForm m;
    m.f.manager->Options.MenuAnimations = maSlide;
    TbxBarPopupMenu popup(m.f.form.get(), m.f.manager);
    m.Fill(popup.ItemLinks(), {"Один", "Два", "Три", "Четыре", "Пять", "Шесть", "Семь", "Восемь"});
    // Built by hand instead of through Open, because the animation has to be chosen before the
    // window is shown.
    auto* menu = new TbxBarSubMenuControl(*m.f.manager, popup.ItemLinks());
    menu->SetRequestedPos({100, 100});
    menu->SetAnimate(byMouse);
    menu->ShowMenuWindow();
    // The bottom of the last link inside the window. A sliding menu is still shorter than this,
    // while a finished one is taller, as it also holds its border.
    const int fullHeight = menu->ControlRect(*popup.ItemLinks().Items(7)->Control()).Bottom;
    if (byMouse) {
      EXPECT_EQ(TbxMenuAnimator::Instance().AnimatingMenu(), menu);
      EXPECT_LT(menu->height(), fullHeight);
      // The shadow waits for the finished menu.
      EXPECT_FALSE(menu->Shadow().Visible());
      m.timers.Advance(15);
      EXPECT_LT(menu->height(), fullHeight);
    }
    // A key shows the menu finished and is then handled.
    QTest::keyClick(menu, Qt::Key_Down);
    // Without the mouse no animation was started, so from here on both cases must look the same.
    EXPECT_EQ(TbxMenuAnimator::Instance().AnimatingMenu(), nullptr);
    EXPECT_GT(menu->height(), fullHeight);
    EXPECT_EQ(menu->pos(), QPoint(100, 100));
    EXPECT_TRUE(menu->Shadow().Visible());
    EXPECT_EQ(menu->SelectedControl(), popup.ItemLinks().Items(0)->Control());
  }
}

TEST(BarMenusWindow, ARightClickRunsALinkOnlyInAMenuOpenedAtAPoint) {
  // Opened at a point, and dropped from an item 20 pixels high.
  for (const int flipHeight : {0, 20}) {
    SCOPED_TRACE(flipHeight);
    SteppedMenuForm m;
    TbxBarPopupMenu popup(m.f.form.get(), m.f.manager);
    auto* sub = m.f.Make<TbxBarSubItem>("Sub", std::string("Вид"));
    popup.ItemLinks().AddItem(sub);
    const auto outer = m.Fill(popup.ItemLinks(), {"Обновить"});
    const auto inner = m.Fill(sub->ItemLinks(), {"Линейка"});
    int clicks = 0;
    outer[0]->OnClick = inner[0]->OnClick = [&](TbxBarItem&) { ++clicks; };
    auto* menu = new TbxBarSubMenuControl(*m.f.manager, popup.ItemLinks());
    menu->SetRequestedPos({100, 100});
    menu->SetFlipSize(0, flipHeight);
    menu->ShowMenuWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // A flip height of 0 means there is no owner item to open around, and that is what marks the
    // chain as a popup one.
    EXPECT_EQ(menu->IsPopupChain(), flipHeight == 0);
    // Its sub-menus follow it.
    MenuForm::Point(MenuForm::Centre(*menu, *popup.ItemLinks().Items(0)));
    // The full delay of a resting pointer, after which the sub-menu opens.
    m.timers.Advance(400);
    ASSERT_NE(menu->MenuMode().ChildSubMenu(), nullptr);
    EXPECT_EQ(menu->MenuMode().ChildSubMenu()->IsPopupChain(), flipHeight == 0);
    const QPoint refresh = MenuForm::Centre(*menu, *popup.ItemLinks().Items(1));
    MenuForm::Point(refresh);
    // Centre gives a screen position, while mouseClick wants one within the menu. Only the outer
    // link is clicked, so the shared counter ends at 1 or 0.
    QTest::mouseClick(menu, Qt::RightButton, {}, menu->mapFromGlobal(refresh));
    EXPECT_EQ(clicks, flipHeight == 0 ? 1 : 0);
  }
}

TEST(BarMenusWindow, AMenuWhoseClosingFailsIsStillGoneAndOutOfTheChain) {
  SteppedMenuForm m;
  TbxBarPopupMenu popup(m.f.form.get(), m.f.manager);
  auto* sub = m.f.Make<TbxBarSubItem>("Sub", std::string("Вид"));
  m.Fill(sub->ItemLinks(), {"Линейка"});
  popup.ItemLinks().AddItem(sub);
  // Closing the outer menu closes this sub-menu too, and the exception comes from there. The
  // handler stays set, but the last opening does not open the sub-menu, so the fixture's HideAll
  // does not meet it in a destructor.
  sub->OnCloseUp = [](TbxBarItem&) { throw std::runtime_error("closing failed"); };
  TbxBarSubMenuControl* menu = m.Open(popup.ItemLinks());
  MenuForm::Point(MenuForm::Centre(*menu, *popup.ItemLinks().Items(0)));
  m.timers.Advance(400);
  ASSERT_NE(menu->MenuMode().ChildSubMenu(), nullptr);
  EXPECT_THROW(menu->CloseAndFree(), std::runtime_error);
  EXPECT_EQ(MenuForm::MenuOf(popup.ItemLinks()), nullptr);
  EXPECT_EQ(MenuForm::MenuOf(sub->ItemLinks()), nullptr);
  // The pointer is only looked up here, not followed, as the window may be gone.
  EXPECT_FALSE(IsBarControlAlive(menu));
  EXPECT_EQ(ActiveBarControl(), nullptr);
  // The menu opens again.
  EXPECT_TRUE(m.Open(popup.ItemLinks())->isVisible());
}

}  // namespace
}  // namespace barstest
