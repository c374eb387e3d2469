/*
 * Drags a bar by its grip between docks and the client area with simulated mouse and key input,
 * checking where it lies, who holds the grabs and which timers run. A docked bar floats or changes
 * docks on the move itself, while a floating bar docks only after the cursor has rested over a
 * dock for the docking wait. Many tests therefore first drag the bar out to float and then step
 * the wait by hand with f.timers.Advance.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/bars/dock_form.h"
#include "tests/bars/xserver/guarded_escapes.h"

namespace barstest {
namespace {

constexpr QPoint kClientArea(300, 250);  // outside every dock's zone

class BarWindowDrag : public testing::Test {
 protected:
  DockForm f;

  // Checks both grabs besides the drag itself, since a grab left behind would keep input from
  // other widgets.
  void ExpectNoDrag() {
    EXPECT_EQ(f.Drag(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_FALSE(f.window->IsDragging());
  }
  void ExpectFloating() {
    EXPECT_EQ(f.window->DockingStyle(), dsNone);
    EXPECT_TRUE(f.window->isWindow());
    EXPECT_TRUE(f.window->isVisible());
  }
  void ExpectDocked(TbxDockControl* dock) {
    EXPECT_EQ(f.window->DockControl(), dock);
    EXPECT_EQ(f.window->DockingStyle(), dock->DockingStyle());
    EXPECT_EQ(f.window->parentWidget(), dock);
    EXPECT_TRUE(f.window->isVisible());
  }
  // Drags the bar out of the top dock to the client area: it floats there.
  void DragOutToFloat() {
    // The button stays down, so the caller goes on with the same drag. A failed assertion below
    // leaves only this helper, not the calling test.
    f.PressGrip();
    f.mouse.Move(kClientArea);
    ASSERT_EQ(f.window->DockingStyle(), dsNone);
  }
};

TEST_F(BarWindowDrag, ByItsGripFromTheTopToTheLeftDock) {
  ASSERT_EQ(f.top->height(), 26);
  const QPoint grip = f.PressGrip();
  ASSERT_NE(f.Drag(), nullptr);
  // The form holds the grab, as the bar's own window changes its parent and may become top-level
  // during the drag.
  EXPECT_EQ(QWidget::mouseGrabber(), f.form.get());
  EXPECT_TRUE(f.window->IsDragging());

  f.mouse.Move({10, 200});
  ExpectDocked(f.left);
  // The emptied top dock shrinks to nothing, which lets the left dock start at y 0.
  EXPECT_EQ(f.top->height(), 0);
  EXPECT_EQ(f.left->geometry(), QRect(0, 0, 26, 480));
  // The cursor keeps its relative place in the turned window: a quarter in, at the grip's side.
  EXPECT_EQ(f.window->geometry(), QRect(0, 200 - (grip.y() * 120 / 26), 26, 120));

  f.mouse.Release({10, 200});
  ExpectNoDrag();
  ExpectDocked(f.left);
  EXPECT_EQ(f.bar->DockedDockingStyle(), dsLeft);
  EXPECT_EQ(f.bar->DockedTop(), f.window->y());
  EXPECT_EQ(f.window->updateDepth, 0);
}

TEST_F(BarWindowDrag, MovesAlongItsRowWithTheCursor) {
  f.PressGrip();
  // The grip is held 4 from the bar's left edge, so a cursor at 154 puts that edge at 150.
  f.mouse.Move({4 + 150, 13});
  ExpectDocked(f.top);
  EXPECT_EQ(f.window->geometry(), QRect(150, 0, 120, 26));
  f.mouse.Release({154, 13});
  EXPECT_EQ(f.bar->DockedLeft(), 150);
}

TEST_F(BarWindowDrag, OutOfItsDockItFloatsAtOnce) {
  const QPoint grip = f.PressGrip();
  f.mouse.Move(kClientArea);
  ExpectFloating();
  EXPECT_EQ(f.top->height(), 0);
  // Floating it is taller by its caption; the grab point keeps its share of the height.
  const int grabY = grip.y() * (26 + FakeBarWindow::kCaption) / 26;
  EXPECT_EQ(f.window->geometry(),
            QRect(kClientArea - QPoint(grip.x(), grabY), QSize(120, 26 + FakeBarWindow::kCaption)));
  // Leaving a dock needs no wait, so no timer is pending.
  EXPECT_EQ(f.timers.ActiveCount(), 0);
}

TEST_F(BarWindowDrag, AFloatingBarDocksOnlyAfterTheDockingWait) {
  DragOutToFloat();
  ASSERT_EQ(f.manager->Options.WaitForDockingTime(), 21);
  const QPoint overTop(300, 10);
  f.mouse.Move(overTop);
  ExpectFloating();
  f.timers.Advance(15);
  f.mouse.Move(overTop + QPoint(1, 0));  // each move restarts the wait
  // Now 30 have passed in all but only 15 since the last move, short of 21; the 6 further down
  // complete the wait.
  f.timers.Advance(15);
  ExpectFloating();
  f.timers.Advance(6);
  ExpectDocked(f.top);
  EXPECT_EQ(f.top->height(), 26);
  f.mouse.Release(overTop + QPoint(1, 0));
  ExpectNoDrag();
  ExpectDocked(f.top);
}

TEST_F(BarWindowDrag, ABarDockControlTakesItToo) {
  DragOutToFloat();
  const QPoint overBarDock = f.barDock->mapToGlobal(QPoint(150, 0));
  f.mouse.Move(overBarDock);
  f.timers.Advance(21);
  ExpectDocked(f.barDock);
  EXPECT_EQ(f.barDock->height(), 26);
  f.mouse.Release(overBarDock);
}

TEST_F(BarWindowDrag, ADockCoveredByAnotherWindowDoesNotTakeIt) {
  QWidget cover(f.form.get());
  // The cover reaches from 30 above the dock's top edge to 30 below it, so the cursor on that edge
  // is over the cover.
  cover.setGeometry(
      QRect(f.barDock->mapTo(f.form.get(), QPoint(0, 0)), QSize(300, 60)).translated(0, -30));
  cover.show();
  DragOutToFloat();
  const QPoint overBarDock = f.barDock->mapToGlobal(QPoint(150, 0));
  f.mouse.Move(overBarDock);
  f.timers.Advance(100);
  ExpectFloating();
  cover.hide();
  // A move by one pixel, now that the cover is gone, starts a wait that ends in the dock.
  f.mouse.Move(overBarDock + QPoint(1, 0));
  f.timers.Advance(21);
  ExpectDocked(f.barDock);
  f.mouse.Release(overBarDock);
}

TEST_F(BarWindowDrag, CtrlKeepsItFloatingAndItsReleaseCountsAtOnce) {
  DragOutToFloat();
  f.mouse.Key(Qt::Key_Control, true);
  f.mouse.Move({300, 10}, Qt::ControlModifier);
  f.timers.Advance(100);
  ExpectFloating();
  f.mouse.Key(Qt::Key_Control, false);  // without a move
  // The running timer shows that the key's release alone began the wait.
  EXPECT_EQ(f.timers.ActiveCount(), 1);
  f.timers.Advance(21);
  ExpectDocked(f.top);
  f.mouse.Release({300, 10});
}

TEST_F(BarWindowDrag, EscapeLeavesItWhereTheLastMovePutIt) {
  DragOutToFloat();
  const QRect floated = f.window->geometry();
  f.mouse.Move({300, 10});  // over the top dock, waiting
  const QRect waiting = f.window->geometry();
  EXPECT_NE(waiting, floated);
  f.mouse.Key(Qt::Key_Escape, true);
  ExpectNoDrag();
  // Long enough for the wait that was pending at Escape to run out, had it not been cancelled. The
  // move after it comes with the button still down and must not carry the bar along.
  f.timers.Advance(100);
  f.mouse.Move({200, 200});
  ExpectFloating();
  EXPECT_EQ(f.window->geometry(), waiting);
}

TEST_F(BarWindowDrag, ALostGrabEndsTheDrag) {
  DragOutToFloat();
  f.panel->grabMouse();
  f.mouse.Move({300, 10});
  // ExpectNoDrag would fail here, because the panel now holds the mouse grab, so its other checks
  // are made singly.
  EXPECT_EQ(f.Drag(), nullptr);
  EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
  EXPECT_FALSE(f.window->IsDragging());
  EXPECT_EQ(f.timers.ActiveCount(), 0);
  f.panel->releaseMouse();
  ExpectFloating();
}

TEST_F(BarWindowDrag, AHandlerThatThrowsMidDragLeavesNoGrabAndNoDrag) {
  // The list outlives a single test, and the comparison below expects exactly one entry.
  GuardedEscapes().clear();
  f.manager->Events.OnDocking = [](TbxBarManager&, TbxBar&, TbxBarDockingStyle style,
                                   TbxDockControl*, bool&) {
    if (style == dsLeft) throw std::runtime_error("docking refused");
  };
  f.PressGrip();
  f.mouse.Move({10, 200});
  // An exception thrown during a mouse event ends up in this list instead of reaching the test.
  ASSERT_EQ(GuardedEscapes(), std::vector<std::string>{"docking refused"});
  ExpectNoDrag();
  // The mouse is the user's again: moves reach the form and move nothing.
  const QRect place = f.window->geometry();
  f.mouse.Move({300, 300});
  EXPECT_EQ(f.window->geometry(), place);
}

TEST_F(BarWindowDrag, ADockingCheckThatThrowsFromTheWaitEndsTheDrag) {
  DragOutToFloat();
  f.mouse.Move({300, 10});
  // Set only after the move over the top dock, so that the check made when the wait runs out is
  // the one that throws.
  f.manager->Events.OnDocking = [](TbxBarManager&, TbxBar&, TbxBarDockingStyle style,
                                   TbxDockControl*, bool&) {
    if (style == dsTop) throw std::runtime_error("docking refused");
  };
  // From the timer the exception passes through Advance to the caller, and the drag must still
  // have let go of both grabs.
  EXPECT_THROW(f.timers.Advance(21), std::runtime_error);
  ExpectNoDrag();
  ExpectFloating();
}

}  // namespace
}  // namespace barstest
