/*
 * Checks when a button's hint appears, what it says, where it is placed and when it goes. The
 * fixture moves the mouse over a button with Hover and moves time by hand through the stepped
 * clock, so delays are tested to the millisecond without waiting. Shown reduces the result to a
 * string, empty when no hint is up. One test calls the placement function alone with a made-up
 * work area; the next checks placement on the real screen.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "bars/hints/barhints.h"
#include "bars/hints/hintwindow.h"
#include "bars/items/item.h"
#include "platform/keys/qtkeys.h"
#include "platform/keys/shortcut.h"
#include "tests/bars/window_fixture.h"
#include "tests/support/stepped_timers.h"

namespace {

using barstest::BarWindowForm;
using barstest::CentreOf;
using barstest::RowBarWindow;
using barstest::SendMouse;

TbxBarItem& ItemOf(RowBarWindow& window, int index) {
  return *window.ItemLinks()->VisibleItems(index)->Item();
}

// A bar of three buttons; the first two have hints, the third none.
struct HintForm : BarWindowForm {
  SteppedTimers clock;
  RowBarWindow* bar = AddBar({"a", "b", "c"});

  HintForm() {
    ItemOf(*bar, 0).SetHint("Open|Opens a file");
    ItemOf(*bar, 1).SetHint("Save");
    ItemOf(*bar, 2).SetHint("");
  }
  void Hover(int index) { SendMouse(*bar, QEvent::MouseMove, CentreOf(*bar, index)); }
  // Rests on the button for the show delay.
  void RestOn(int index) {
    Hover(index);
    clock.Advance(1000);
  }
  std::string Shown() const {
    return barhints::HintShown() ? barhints::HintWindow()->Text() : std::string();
  }
};

TEST(BarCustomizingHints, RestingOnAButtonShowsItsShortHintAfterOneSecondBelowTheCursor) {
  HintForm f;
  f.Hover(0);
  f.clock.Advance(999);
  EXPECT_EQ(f.Shown(), "");
  f.clock.Advance(1);
  // Of "Open|Opens a file" the part before the bar is the hint's text.
  ASSERT_EQ(f.Shown(), "Open");
  EXPECT_EQ(barhints::HintWindow()->pos(), QCursor::pos() + QPoint(0, 20));
  EXPECT_TRUE(barhints::HintWindow()->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_TRUE(barhints::HintWindow()->testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_EQ(barhints::HintWindow()->windowType(), Qt::ToolTip);
  f.clock.Advance(9999);
  EXPECT_EQ(f.Shown(), "Open");
  f.clock.Advance(1);
  EXPECT_EQ(f.Shown(), "") << "hidden after ten seconds";
}

TEST(BarCustomizingHints, TheNextHintShowsAtOnceWithinFourHundredMilliseconds) {
  HintForm f;
  f.RestOn(0);
  ASSERT_EQ(f.Shown(), "Open");
  f.Hover(1);
  EXPECT_EQ(f.Shown(), "Save") << "moving from a shown hint to the next button";
  f.Hover(2);
  EXPECT_EQ(f.Shown(), "") << "a button without a hint hides it";
  // The 399 ms count from the hiding; the 400 ms further down reach the limit, so the limit itself
  // no longer counts as within it.
  f.clock.Advance(399);
  f.Hover(0);
  EXPECT_EQ(f.Shown(), "Open") << "within 400 ms the next hint shows at once";
  f.Hover(2);
  f.clock.Advance(400);
  f.Hover(1);
  EXPECT_EQ(f.Shown(), "") << "after 400 ms the pause starts again";
  f.clock.Advance(1000);
  EXPECT_EQ(f.Shown(), "Save");
}

TEST(BarCustomizingHints, ShortCutsAndDisabledButtonsFollowTheManagersSwitches) {
  // The shortcut is appended in the second row alone, and an empty hint is expected solely where
  // the button is disabled and the switch for disabled buttons is off.
  struct Case {
    bool showShortCut;
    bool enabled;
    bool forDisabled;
    const char* hint;
  } cases[] = {
      {false, true, true, "Save"},
      {true, true, true, "Save (Ctrl+S)"},
      {false, false, true, "Save"},
      {false, false, false, ""},
  };
  for (const Case& c : cases) {
    HintForm f;
    ItemOf(*f.bar, 1).SetShortCut(ShortCut('S', ssCtrl));
    ItemOf(*f.bar, 1).SetEnabled(c.enabled);
    f.manager->Options.ShowShortCutInHint = c.showShortCut;
    f.manager->Options.ShowHintForDisabledItems = c.forDisabled;
    f.Hover(1);
    f.clock.Advance(1000);
    EXPECT_EQ(f.Shown(), c.hint) << c.showShortCut << c.enabled << c.forDisabled;
  }
}

TEST(BarCustomizingHints, NoHintWhileHintsAreOffOrAfterTheSelectionWent) {
  HintForm f;
  f.manager->Options.ShowHint = false;
  f.Hover(0);
  f.clock.Advance(1000);
  EXPECT_EQ(f.Shown(), "");
  f.manager->Options.ShowHint = true;
  f.Hover(1);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(f.bar, &leave);
  f.clock.Advance(1000);
  EXPECT_EQ(f.Shown(), "") << "the pending hint went with the selection";
}

TEST(BarCustomizingHints, AHintWhoseBarWindowWentStillHidesAfterTenSeconds) {
  HintForm f;
  f.RestOn(0);
  ASSERT_EQ(f.Shown(), "Open");
  delete f.bar;
  // Clears the fixture's list along with the deleted bar window; the ten seconds then run without
  // that window.
  f.windows.clear();
  f.clock.Advance(10000);
  EXPECT_EQ(f.Shown(), "");
}

TEST(BarCustomizingHints, AHintKeepsToTheWorkArea) {
  // A 100 by 20 hint at x 750 would end at 850, so it is pushed back to 700. At y 590 it would end
  // at 610, and there it flips above the cursor instead of being pushed up to 580.
  const QRect work(0, 0, 800, 600);
  const QSize size(100, 20);
  struct Case {
    QPoint point;
    QPoint placed;
  } cases[] = {
      {{100, 120}, {100, 120}},
      {{750, 120}, {700, 120}},  // moved left to end at the right edge
      {{100, 590}, {100, 550}},  // above the cursor: 590 - 20 - 20
      {{-30, 120}, {0, 120}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TbxBarHintWindow::PlaceHint(c.point, size, work).topLeft(), c.placed) << c.point.y();
}

TEST(BarCustomizingHints, AHintNearTheBottomOfTheScreenShowsAboveTheCursor) {
  HintForm f;
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  // QRect::bottom() is the last row inside the rectangle, hence the + 1: the form ends exactly at
  // the work area's edge and the bar at the form's, leaving no room for a hint 20 pixels below the
  // cursor.
  f.form->move(work.left() + 10, work.bottom() - f.form->height() + 1);
  f.bar->move(0, f.form->height() - f.bar->height());
  f.Hover(0);
  f.clock.Advance(1000);
  ASSERT_EQ(f.Shown(), "Open");
  const QRect hint = barhints::HintWindow()->geometry();
  // The wanted point is 20 below the cursor and the hint ends 20 above that point, so its lower
  // edge meets the cursor's row.
  EXPECT_EQ(hint.bottom() + 1, QCursor::pos().y()) << "its bottom 20 pixels above the point";
}

}  // namespace
