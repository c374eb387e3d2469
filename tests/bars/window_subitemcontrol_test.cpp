/*
 * Checks when the menus of sub items open and close, where they appear and how wide their controls
 * are, with a fake window, a fake menu opener and timers moved by hand. Tests start an opening
 * with ActivateItemControl, ControlActivate or ControlPress, move time with Advance and read the
 * outcome from the opener's log and the OnCloseUp counts. In a menu, pointing at a sub item opens
 * its menu after 400 ms; on a toolbar in menu mode it opens at once. The opening being waited for
 * is held outside the single controls, in TbxBarSubItemControl::Pending(), so it has to be cleared
 * when an opening fails or its control goes.
 */
#include <gtest/gtest.h>

#include "bars/controls/buttoncontrol.h"
#include "bars/controls/containercontrol.h"
#include "bars/controls/subitemcontrol.h"
#include "bars/items/listitem.h"
#include "control_fakes.h"
#include "tests/support/stepped_timers.h"

namespace barstest {
namespace {

// A menu window of three sub items and a plain command, each with a sub-menu entry.
struct SubMenus {
  // Declaration order matters: the items below are made through f, so f precedes them, and timers
  // comes first so that it is destroyed last, after the controls that may still use it.
  SteppedTimers timers;
  ControlForm f;
  FakeSubMenus menus;
  TbxBarSubItem* subs[3] = {f.Make<TbxBarSubItem>("A", "A"), f.Make<TbxBarSubItem>("B", "B"),
                            f.Make<TbxBarSubItem>("C", "C")};
  TbxBarButton* plain = f.Make<TbxBarButton>("Plain", "Plain");
  int closeUps[3] = {0, 0, 0};

  // The flag decides whether the window acts as a menu or as a toolbar.
  explicit SubMenus(bool menu) {
    f.window.menu = menu;
    for (int i = 0; i < 3; ++i) {
      subs[i]->ItemLinks().AddItem(f.Make<TbxBarButton>("Inner"));
      // The handler keeps this object's address, so a SubMenus must stay where it was built. The
      // index is captured by value, as the loop variable is gone when the handler runs.
      subs[i]->OnCloseUp = [this, i](TbxBarItem&) { ++closeUps[i]; };
    }
    f.Show({subs[0], subs[1], subs[2], plain});
    // Stacks the controls as 80 by 20 boxes, so control 2 covers 40 to 60 vertically. The map is
    // keyed by control, so this has to follow Show.
    for (int i = 0; i < 4; ++i) f.window.rects[Control(i)] = {0, 20 * i, 80, 20 * i + 20};
  }
  TbxBarItemControl* Control(int index) { return f.At<TbxBarItemControl>(index); }
  // Valid for 0 to 2; index 3 is the plain button.
  TbxBarSubItemControl* Sub(int index) { return f.At<TbxBarSubItemControl>(index); }
  bool Open(int index) { return Sub(index)->GetSubMenuControl() != nullptr; }
};

// Control 0 is pointed at for 100 ms and control 1 for 300 ms, both short of 400, so neither
// opens. The wait starts again with each control, and control 2 opens at its own 400th
// millisecond, not at 399.
TEST(BarWindowSubItemControl, InMenusOnlyTheSubItemThePointerStopsOnOpensAfterTheDelay) {
  SubMenus m(true);
  m.f.window.ActivateItemControl(m.Control(0));
  m.timers.Advance(100);
  m.f.window.ActivateItemControl(m.Control(1));
  m.timers.Advance(300);
  m.f.window.ActivateItemControl(m.Control(2));
  m.timers.Advance(399);
  EXPECT_EQ(m.menus.Opened(), 0);
  m.timers.Advance(1);
  ASSERT_EQ(m.menus.Opened(), 1);
  EXPECT_EQ(m.menus.log.opened[0], &m.subs[2]->ItemLinks());
  EXPECT_TRUE(m.Open(2));
  // Beside the control, raised by the menu's top offset.
  EXPECT_EQ(m.menus.log.places[0].Pos, m.f.window.MapToScreen({80, 40 - 3}));
  EXPECT_EQ(m.menus.log.places[0].OwnerWidth, 80);

  // Moving away closes it 400 ms later.
  m.f.window.ActivateItemControl(m.Control(3));
  m.timers.Advance(399);
  EXPECT_TRUE(m.Open(2));
  m.timers.Advance(1);
  EXPECT_FALSE(m.Open(2));
  EXPECT_EQ(m.menus.log.closed, 1);
  EXPECT_EQ(m.closeUps[2], 1);
  EXPECT_EQ(m.timers.ActiveCount(), 0);
}

TEST(BarWindowSubItemControl, PointingAtAnotherSubItemClosesTheOpenMenuAtOnceAndOpensItsOwnLater) {
  SubMenus m(true);
  m.f.window.ActivateItemControl(m.Control(0));
  m.timers.Advance(400);
  ASSERT_TRUE(m.Open(0));
  // Unlike a move to a plain command, a move to another sub item closes the open menu without
  // waiting, while the new menu still waits its 400 ms.
  m.f.window.ActivateItemControl(m.Control(1));
  EXPECT_FALSE(m.Open(0));
  EXPECT_EQ(m.closeUps[0], 1);
  EXPECT_FALSE(m.Open(1));
  m.timers.Advance(400);
  EXPECT_TRUE(m.Open(1));
}

TEST(BarWindowSubItemControl, OnAToolbarMenusOpenAtOnceButOnlyInMenuMode) {
  SubMenus m(false);
  m.f.window.ActivateItemControl(m.Control(0));
  // Well past the menu delay, so this shows that no opening is pending, not merely that it is
  // late.
  m.timers.Advance(1000);
  EXPECT_EQ(m.menus.Opened(), 0);
  // Leaves the control first, so that pointing at it again in menu mode is a new activation.
  m.f.window.ActivateItemControl(nullptr);
  m.f.window.menuMode = true;
  m.f.window.ActivateItemControl(m.Control(0));
  EXPECT_TRUE(m.Open(0));
  // On a toolbar the menu hangs from the control's bottom left corner, (0, 20), instead of opening
  // at its right edge.
  EXPECT_EQ(m.menus.log.places[0].Pos, m.f.window.MapToScreen({0, 20}));
  EXPECT_EQ(m.menus.log.places[0].OwnerHeight, 20);
  m.f.window.ActivateItemControl(m.Control(1));
  EXPECT_FALSE(m.Open(0));
  EXPECT_TRUE(m.Open(1));
  EXPECT_EQ(m.closeUps[0], 1);
  EXPECT_EQ(m.timers.ActiveCount(), 0);
}

TEST(BarWindowSubItemControl, PressingAnOpenSubItemClosesItOnlyInTheStandardStyleOrCustomizing) {
  struct Case {
    TbxBarManagerStyle style;
    bool customizing;
    bool closes;
  } cases[] = {{bmsStandard, false, true},
               {bmsEnhanced, false, false},
               {bmsFlat, false, false},
               {bmsEnhanced, true, true}};
  for (const Case& c : cases) {
    SubMenus m(false);
    m.f.manager->Look().SetStyle(c.style);
    m.f.window.menuMode = true;
    m.Sub(0)->ControlPress(true);
    ASSERT_TRUE(m.Open(0));
    // Customizing starts after the first press has opened the menu, so it affects just the second
    // press. The enhanced style appears twice to show that this flag alone makes the difference.
    m.f.manager->SetCustomizing(c.customizing);
    m.Sub(0)->ControlPress(true);
    EXPECT_EQ(m.Open(0), !c.closes) << c.style << " " << c.customizing;
    m.f.manager->SetCustomizing(false);
  }
}

TEST(BarWindowSubItemControl, ItsWidthFollowsTheLooksIndentOnBarsAndMenuItemWidthInMenus) {
  // "A" is 6 pixels wide and rows 13 high; the font is 20 pixels: the base indent is 10, the
  // flat looks keep 8 on the main menu bar, menus widen items by the look's extra width.
  struct Case {
    TbxBarManagerStyle style;
    bool menu, mainMenu;
    // The toolbar case in the flat style adds half the row height, 13 / 2 = 6 in whole numbers,
    // giving 6 + 20 + 6 = 32. In menus the same caption takes 35 in the standard style and 9 more,
    // 44, in the flat one.
    int width;
  } cases[] = {{bmsStandard, false, true, 6 + 2 * 10},
               {bmsEnhanced, false, true, 6 + 2 * 10},
               {bmsFlat, false, true, 6 + 2 * 8},
               {bmsOffice11, false, true, 6 + 2 * 8},
               {bmsFlat, false, false, 6 + 2 * 10 + 13 / 2},
               {bmsStandard, true, false, 6 + 26 + 3},
               {bmsFlat, true, false, 6 + 26 + 3 + 9}};
  for (const Case& c : cases) {
    SubMenus m(c.menu);
    m.f.manager->Look().SetStyle(c.style);
    m.f.window.bar.mainMenu = c.mainMenu;
    m.f.window.bar.font.setPixelSize(20);
    EXPECT_EQ(m.Sub(0)->GetWidth(), c.width) << c.style << " " << c.menu << " " << c.mainMenu;
  }
}

TEST(BarWindowSubItemControl, OpenedByKeyTheMenuSelectsItsFirstLink) {
  SubMenus m(true);
  // False stands for a press by key and true for one by mouse; the mouse press below leaves the
  // count of first-link selections at 1.
  m.Sub(0)->ControlPress(false);
  EXPECT_TRUE(m.Open(0));
  EXPECT_EQ(m.menus.log.firstLinkSelections, 1);
  m.Sub(1)->ControlPress(true);
  EXPECT_EQ(m.menus.log.firstLinkSelections, 1);
}

TEST(BarWindowSubItemControl, AFailingDeferredOpeningLeavesNothingPendingAndGoesOn) {
  SubMenus m(true);
  // The exception leaves through the timer and comes out of Advance. By then the pending opening,
  // the timer and the control's active state must have been cleared, or the next opening would
  // meet leftovers.
  m.subs[0]->OnPopup = [](TbxBarItem&) { throw 7; };
  m.f.window.ActivateItemControl(m.Control(0));
  EXPECT_THROW(m.timers.Advance(400), int);
  EXPECT_EQ(TbxBarSubItemControl::Pending(), nullptr);
  EXPECT_EQ(m.timers.ActiveCount(), 0);
  EXPECT_FALSE(m.Sub(0)->Active());
  EXPECT_FALSE(m.Open(0));
  // The next opening runs as usual.
  m.f.window.ActivateItemControl(m.Control(1));
  m.timers.Advance(400);
  EXPECT_TRUE(m.Open(1));
}

TEST(BarWindowSubItemControl, ADestroyedControlCancelsItsPendingOpening) {
  SubMenus m(true);
  m.f.window.ActivateItemControl(m.Control(0));
  // Hiding the item destroys its control, so the window's pointer to it is dropped first.
  m.f.window.selected = nullptr;
  m.f.bar->ItemLinks().Items(0)->SetVisible(false);
  EXPECT_EQ(TbxBarSubItemControl::Pending(), nullptr);
  // Runs past the delay: a timer that survived would now open a menu for a control that no longer
  // exists.
  m.timers.Advance(1000);
  EXPECT_EQ(m.menus.Opened(), 0);
}

TEST(BarWindowSubItemControl, AToolbarSubItemWithoutItsCaptionIsMeasuredAsItsButton) {
  struct Case {
    bool showCaption;
    bool image;
  } cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
  for (const Case& c : cases) {
    ControlForm f;
    auto* sub = f.Make<TbxBarSubItem>("Tools", "&Tools");
    if (c.image) {
      QImage glyph(16, 16, QImage::Format_RGB32);
      glyph.fill(Qt::blue);
      sub->SetGlyph(glyph);
    }
    f.Show({sub});
    auto* control = f.At<TbxBarSubItemControl>(0);
    const int width = control->GetWidth();
    // Counts from here, so the check sees just the layouts caused by SetShowCaption: none when the
    // value stays the same, one when it changes.
    f.window.layouts = 0;
    sub->SetShowCaption(c.showCaption);
    EXPECT_EQ(f.window.layouts, c.showCaption ? 0 : 1);
    const TbxPaintedManager& manager = control->Bar().Manager();
    // The caption "Tools" has five characters of 6 pixels, 30 in all; the arrow takes half the
    // text height.
    const int arrow = f.window.textHeight / 2, caption = 6 * 5;
    if (c.showCaption) {
      EXPECT_EQ(control->GetWidth(), width);
      if (c.image) {
        EXPECT_EQ(width, caption + manager.ButtonWidth() + 4 + arrow);
      }
    } else {
      // Without its caption the control has the same width with or without an image: a plain
      // button plus the arrow.
      EXPECT_EQ(control->GetWidth(), manager.ButtonWidth() + arrow) << c.image;
      EXPECT_EQ(control->GetHeight(), manager.ButtonHeight()) << c.image;
    }
    // Menus always show the caption.
    f.window.menu = true;
    // Sets the opposite value and then the original one; equal widths show that the switch has no
    // effect in a menu.
    sub->SetShowCaption(!c.showCaption);
    const int menuWidth = control->GetWidth();
    sub->SetShowCaption(c.showCaption);
    EXPECT_EQ(control->GetWidth(), menuWidth);
  }
}

TEST(BarWindowSubItemControl, AContainerShowsItsEntriesInItsOwnMenuAndAPlaceholderInMenus) {
  ControlForm f;
  FakeSubMenus menus;
  auto* list = f.Make<TbxBarListItem>("Recent", "Recent");
  list->SetItems({"one", "two"});
  f.Show({list});
  auto* control = f.At<TbxBarContainerItemControl>(0);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->GetCaption(), "Recent");
  f.window.menuMode = true;
  // In menu mode activation opens the menu, and that is when the list's two strings become links.
  control->ControlActivate(true);
  ASSERT_EQ(menus.Opened(), 1);
  EXPECT_EQ(list->ItemLinks().Count(), 2);  // the entries, generated for this placement
  f.window.menu = true;
  EXPECT_EQ(control->GetCaption(), "(Recent)");
  f.manager->SetCustomizing(true);
  // While customizing, the container in a menu is a mere placeholder and offers no sub-menu.
  EXPECT_FALSE(control->IsSubMenuControl());
  f.manager->SetCustomizing(false);
}

}  // namespace
}  // namespace barstest
