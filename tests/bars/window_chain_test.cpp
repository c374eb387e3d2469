/*
 * Moves real bar windows in and out of menu mode and checks the chain of active windows they
 * share, whose head is ActiveBarControl() and whose links run back through PrevActive(). Windows
 * join in the order they are activated, so the tests activate the bar before the menu. The chain
 * belongs to no form, so each test ends with it empty and the next one starts from nothing.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "bars/window/barchain.h"
#include "tests/bars/window_fixture.h"

namespace {

using barstest::BarWindowForm;
using barstest::CentreOf;
using barstest::ControlOf;
using barstest::RowBarWindow;

TEST(BarWindowChain, ActivatingStacksTheChainAndLeavingUnstacksIt) {
  BarWindowForm f;
  auto* bar = f.AddBar({"a"});
  auto* menu = f.AddBar({"b"});
  SetMenusExpanded(true);
  bar->SetActive(true);
  EXPECT_FALSE(MenusExpanded()) << "a new chain starts collapsed outside customizing";
  menu->SetActive(true);
  EXPECT_EQ(ActiveBarControl(), menu);
  EXPECT_EQ(menu->MenuMode().PrevActive(), bar);
  EXPECT_TRUE(menu->MenuMode().InActiveChain() && bar->MenuMode().InActiveChain());
  menu->SetActive(false);
  EXPECT_EQ(ActiveBarControl(), bar);
  bar->SetActive(false);
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

TEST(BarWindowChain, DestroyingTheHeadLeavesNoDeadWindowInTheChain) {
  struct Case {
    bool previousStillActive;
    bool previousIsHead;
  } cases[] = {{true, true}, {false, false}};
  for (const Case& c : cases) {
    BarWindowForm f;
    auto* bar = f.AddBar({"a"});
    auto* menu = f.AddBar({"b"});
    bar->SetActive(true);
    menu->SetActive(true);
    // Deactivated behind the head, bar stays linked for now, so deleting menu has to pass over it
    // and leave no head at all.
    if (!c.previousStillActive) bar->SetActive(false);
    EXPECT_EQ(ActiveBarControl(), menu) << "only the head leaves the chain at once";
    delete menu;
    EXPECT_EQ(ActiveBarControl(), c.previousIsHead ? bar : nullptr);
    bar->SetActive(false);
  }
}

// A bar in menu mode and a menu opened from it, the menu's control selected.
std::pair<RowBarWindow*, RowBarWindow*> OpenMenuFromBar(BarWindowForm& f) {
  auto* bar = f.AddBar({"a"});
  auto* menu = f.AddBar({"b"});
  // HideAll follows this parent link up to bar; it is set by hand because no item opens the menu
  // here.
  menu->MenuMode().SetParentBar(bar);
  bar->SetActive(true);
  menu->SetActive(true);
  menu->SelectItemControl(&ControlOf(*menu, 0));
  return {bar, menu};
}

TEST(BarWindowChain, HideAllEndsMenuModeUpThroughTheParentBars) {
  BarWindowForm f;
  auto [bar, menu] = OpenMenuFromBar(f);
  menu->HideAll();
  EXPECT_FALSE(menu->Active());
  EXPECT_FALSE(bar->Active());
  EXPECT_EQ(menu->SelectedControl(), nullptr);
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

TEST(BarWindowChain, WhileAChainIsOpenOnlyItsWindowsTakeTheMouse) {
  BarWindowForm f;
  auto* bar = f.AddBar({"a", "b"});
  auto* other = f.AddBar({"c", "d"});
  bar->SetActive(true);
  SendMouse(*other, QEvent::MouseMove, CentreOf(*other, 1));
  EXPECT_EQ(other->SelectedControl(), nullptr);
  SendMouse(*bar, QEvent::MouseMove, CentreOf(*bar, 1));
  EXPECT_EQ(bar->SelectedControl(), &ControlOf(*bar, 1));
  // The same move selects once the chain is empty, so it was the chain and not the point that kept
  // other from it.
  bar->SetActive(false);
  SendMouse(*other, QEvent::MouseMove, CentreOf(*other, 1));
  EXPECT_EQ(other->SelectedControl(), &ControlOf(*other, 1));
}

TEST(BarWindowChain, LeavingMenuModeWhenTheSelectionThrowsStillLeavesTheChain) {
  BarWindowForm f;
  auto [bar, menu] = OpenMenuFromBar(f);
  auto& control = ControlOf(*menu, 0);
  // An active control is inactivated when the selection is cleared, which makes onInactivate throw
  // in the middle of HideAll.
  control.ControlActivate(true);
  control.onInactivate = [] { throw std::runtime_error("closing failed"); };
  EXPECT_THROW(menu->HideAll(), std::runtime_error);
  EXPECT_FALSE(menu->MenuMode().InActiveChain());
  EXPECT_FALSE(bar->Active()) << "the parent left menu mode too";
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

}  // namespace
