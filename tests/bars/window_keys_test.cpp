/*
 * Feeds key codes straight into a bar window's KeyDown and checks which link is then selected,
 * whether menu mode is still on and what the key has become. KeyDown may rewrite the key, so Press
 * hands back the changed code, while Selected and Walk turn the window's selection into an index
 * that can be compared. A bar reacts to keys once SetActive or EnterMenuMode has put it in menu
 * mode, so the tests do that before pressing anything, except the one that checks the inactive
 * case. Active state also shows through ActiveBarControl(), which belongs to no form, so tests end
 * it before they finish.
 */
#include <gtest/gtest.h>

#include "bars/window/barchain.h"
#include "tests/bars/window_fixture.h"

namespace {

using barstest::BarWindowForm;
using barstest::ControlOf;
using barstest::RowBarWindow;

constexpr TKeyCode kF10 = VK_F1 + 9;

// The index of the selected control among the shown links; -1 for none.
int Selected(RowBarWindow& window) {
  // The index counts visible links, including those that cannot be selected, so an expected index
  // may jump, as from 1 to 3. Without visible links the loop does not run and the result is -1.
  for (int i = 0; i < window.ItemLinks()->VisibleItemCount(); ++i)
    if (window.SelectedControl() == window.ItemLinks()->VisibleItems(i)->Control()) return i;
  return -1;
}

// Returns the key as KeyDown left it: 0 when it was consumed, another code when it was turned, the
// same code when it was passed on.
TKeyCode Press(RowBarWindow& window, TKeyCode key, TShiftState shift = 0) {
  window.KeyDown(key, shift);
  return key;
}

struct TStep {
  TKeyCode key;
  TShiftState shift;
  int selected;
};

// Steps build on each other: each key starts from the selection the previous one left. A failed
// step does not stop the walk, so the first reported step number, counted from 0, is the one to
// look at.
void Walk(RowBarWindow& window, std::initializer_list<TStep> steps) {
  int n = 0;
  for (const TStep& step : steps) {
    Press(window, step.key, step.shift);
    EXPECT_EQ(Selected(window), step.selected) << "step " << n;
    ++n;
  }
}

TEST(BarWindowKeys, ArrowsHomeEndAndTabWalkTheSelectableLinksWrapping) {
  BarWindowForm f;
  auto* window = f.AddBar({"a", "b", "c", "d"});
  // "c" stays visible and keeps index 2, so Right goes from 1 to 3.
  ControlOf(*window, 2).selectable = false;
  window->SetActive(true);
  Walk(*window, {{VK_RIGHT, 0, 0},
                 {VK_RIGHT, 0, 1},
                 {VK_RIGHT, 0, 3},
                 {VK_RIGHT, 0, 0},
                 {VK_LEFT, 0, 3},
                 {VK_HOME, 0, 0},
                 {VK_END, 0, 3},
                 {VK_TAB, 0, 0},
                 {VK_TAB, ssShift, 3}});
  // A link cut off by the window's edge is not reached.
  window->resize(window->width() - RowBarWindow::kItemWidth / 2, window->height());
  // With "d" cut off and "c" not selectable, "b" is the last stop: End gives 1 and Right wraps
  // from there to 0.
  Walk(*window, {{VK_HOME, 0, 0}, {VK_END, 0, 1}, {VK_RIGHT, 0, 0}, {VK_LEFT, 0, 1}});
  window->SetActive(false);
}

TEST(BarWindowKeys, VerticalToolbarsTurnTheArrowsAndMenusLeaveLeftAndRight) {
  BarWindowForm f;
  auto* bar = f.AddBar({"a", "b", "c"});
  bar->SetDockingStyle(dsLeft);
  bar->SetActive(true);
  EXPECT_EQ(Press(*bar, VK_DOWN), VK_RIGHT) << "the turned key goes on to the toolbar";
  EXPECT_EQ(Selected(*bar), 0);
  Press(*bar, VK_DOWN);
  EXPECT_EQ(Selected(*bar), 1);
  // Turned to Down, the key does not move along the toolbar, so the selection stays at 1.
  Press(*bar, VK_RIGHT);
  EXPECT_EQ(Selected(*bar), 1) << "Right is Down on a left dock";
  bar->HideAll();

  auto* menu = f.AddBar({"a", "b", "c"});
  menu->isMenu = true;
  menu->SetActive(true);
  Walk(*menu, {{VK_DOWN, 0, 0}, {VK_DOWN, 0, 1}, {VK_UP, 0, 0}, {VK_RIGHT, 0, 0}, {VK_LEFT, 0, 0}});
  EXPECT_EQ(Press(*menu, VK_LEFT), VK_LEFT) << "the menu handles Left itself";
  menu->HideAll();
}

TEST(BarWindowKeys, AnAcceleratorSelectsItsLinkAndExecutesItWhenUnique) {
  BarWindowForm f;
  // "O" is shared by two links, "S" is unique, and "P" is unique but its item is disabled below.
  auto* window = f.AddBar({"&Open", "&Odd", "&Save", "&Print"});
  // Toolbar buttons answer their accelerators while they show their captions.
  for (int i = 0; i < 4; ++i)
    static_cast<TbxBarButton*>(ControlOf(*window, i).Item())->SetPaintStyle(psCaption);
  ControlOf(*window, 3).Item()->SetEnabled(false);
  window->SetActive(true);
  Press(*window, 'O');
  EXPECT_EQ(Selected(*window), 0);
  Press(*window, 'O');
  EXPECT_EQ(Selected(*window), 1) << "a shared accelerator steps through its links";
  // Stepping through a shared accelerator must not execute anything. The empty() test comes first
  // because back() on an empty vector is undefined.
  EXPECT_TRUE(window->keysLeft.empty() || window->keysLeft.back() != VK_RETURN);
  Press(*window, 'P');
  EXPECT_EQ(Selected(*window), 1) << "a disabled item is not reached";
  // Emptied so that the exact comparison below sees just the keys of the "S" press.
  window->keysLeft.clear();
  Press(*window, 'S');
  EXPECT_EQ(Selected(*window), 2);
  // Enter is listed before "S", so it is handled within the "S" key press, which itself is left
  // unconsumed.
  EXPECT_EQ(window->keysLeft, std::vector<TKeyCode>({VK_RETURN, 'S'}))
      << "a unique accelerator sends Enter to execute";
  window->SetActive(false);
}

TEST(BarWindowKeys, F10AndAltEndMenuModeAndAreConsumed) {
  struct Case {
    TKeyCode key;
    bool useF10;
    bool ends;
  } cases[] = {{kF10, true, true}, {kF10, false, false}, {VK_MENU, false, true}};
  for (const Case& c : cases) {
    BarWindowForm f;
    f.manager->Options.UseF10ForMenu = c.useF10;
    auto* window = f.AddBar({"a"});
    window->SetActive(true);
    // Ending menu mode and consuming the key go together: Alt does both with the F10 option off,
    // while F10 then comes back unchanged and the bar stays active.
    EXPECT_EQ(Press(*window, c.key) == 0, c.ends) << c.key;
    EXPECT_EQ(window->Active(), !c.ends) << c.key;
    EXPECT_EQ(ActiveBarControl(), c.ends ? nullptr : window);
    // In the F10 case with the option off the window is still active here and must not stay the
    // active bar for the next form.
    window->SetActive(false);
  }
}

TEST(BarWindowKeys, WithoutAChainKeysChangeNothing) {
  BarWindowForm f;
  auto* window = f.AddBar({"&a", "b"});
  for (TKeyCode key : {VK_RIGHT, VK_END, TKeyCode('A'), VK_MENU}) {
    EXPECT_EQ(Press(*window, key), key);
    EXPECT_EQ(Selected(*window), -1);
  }
}

TEST(BarWindowKeys, CtrlTabMovesMenuModeToTheNextBarWithLinksAndWraps) {
  BarWindowForm f;
  auto* first = f.AddBar({"a", "b"});
  auto* empty = f.AddBar({});
  auto* third = f.AddBar({"c"});
  // Starts on link 1, so finding link 0 selected after the round trip shows that a bar is entered
  // at its first link, not at the one it was left on.
  first->EnterMenuMode(&ControlOf(*first, 1));
  Press(*first, VK_TAB, ssCtrl);
  EXPECT_FALSE(first->Active());
  EXPECT_FALSE(empty->Active());
  EXPECT_TRUE(third->Active());
  EXPECT_EQ(third->SelectedControl(), &ControlOf(*third, 0));
  Press(*third, VK_TAB, ssCtrl);
  EXPECT_TRUE(first->Active()) << "wrapped to the first bar";
  EXPECT_EQ(first->SelectedControl(), &ControlOf(*first, 0));
  Press(*first, VK_TAB, ssCtrl | ssShift);
  EXPECT_TRUE(third->Active()) << "backwards, wrapping";
  third->HideAll();
}

// Ctrl+Tab stops only where typed keys can go: a bar on screen with a button to highlight. A bar
// on a hidden page of a palette and a bar of buttons that cannot be selected are passed over.
TEST(WholeBarWindowKeys, CtrlTabSkipsBarsNotOnScreenAndBarsWithoutASelectableButton) {
  BarWindowForm f;
  auto* first = f.AddBar({"a"});
  auto* hiddenPage = f.AddBar({"b"});
  auto* unselectable = f.AddBar({"c"});
  auto* last = f.AddBar({"d", "e"});
  QWidget page(f.form.get());
  hiddenPage->setParent(&page);
  // Reparenting a QWidget hides it, so it is shown again. It is then invisible just because its
  // page is hidden, not through its own state.
  hiddenPage->show();
  page.hide();
  ControlOf(*unselectable, 0).selectable = false;
  // One selectable button is enough for a stop: the bar is entered at index 1, past the
  // unselectable 0.
  ControlOf(*last, 0).selectable = false;
  first->EnterMenuMode(&ControlOf(*first, 0));
  Press(*first, VK_TAB, ssCtrl);
  EXPECT_FALSE(hiddenPage->Active());
  EXPECT_FALSE(unselectable->Active());
  ASSERT_TRUE(last->Active());
  EXPECT_EQ(last->SelectedControl(), &ControlOf(*last, 1));
  Press(*last, VK_TAB, ssCtrl | ssShift);
  EXPECT_TRUE(first->Active());
  first->HideAll();
}

}  // namespace
