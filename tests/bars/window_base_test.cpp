/*
 * Exercises the common behaviour of bar windows: hit testing, selection, mouse capture, menu mode,
 * customizing, painting and the shadow. Each test builds its own form, adds a window with a row of
 * fake controls, sends it events or calls it directly, and reads the resulting state back. Mouse
 * points are in window coordinates, which differ from the client coordinates that hit testing
 * takes. A press starts capture and menu mode and the release ends both, so the click tests check
 * the state between the two. Tests that switch customizing on switch it off again before they end.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <stdexcept>

#include "bars/shadow/barshadow.h"
#include "bars/window/barchain.h"
#include "platform/style/sysmetrics.h"
#include "tests/bars/window_fixture.h"

namespace {

using barstest::BarWindowForm;
using barstest::CentreOf;
using barstest::Click;
using barstest::ControlOf;
using barstest::RowBarWindow;
using barstest::SendMouse;

// The last check passes a pointer that is already deleted, so IsBarControlAlive may only compare
// the address with its list and must not look inside the object. The focus policy and the
// attribute keep a bar from taking the keyboard away when it is clicked or shown.
TEST(BarWindowBase, WindowsJoinAndLeaveTheListOfBarWindows) {
  BarWindowForm f;
  auto* window = f.AddBar({"a"});
  EXPECT_TRUE(IsBarControlAlive(window));
  EXPECT_EQ(window->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
  delete window;
  EXPECT_FALSE(IsBarControlAlive(window));
}

TEST(BarWindowBase, HoveringActivatesTheControlUnderTheMouseAndLeavingClearsIt) {
  BarWindowForm f;
  auto* window = f.AddBar({"a", "b"});
  auto& a = ControlOf(*window, 0);
  auto& b = ControlOf(*window, 1);
  SendMouse(*window, QEvent::MouseMove, CentreOf(*window, 0));
  EXPECT_EQ(window->SelectedControl(), &a);
  EXPECT_TRUE(a.SelectedByMouse);
  EXPECT_TRUE(a.Active());
  SendMouse(*window, QEvent::MouseMove, CentreOf(*window, 1));
  EXPECT_EQ(window->SelectedControl(), &b);
  EXPECT_FALSE(a.Active()) << "the old control is inactivated";
  // The mouse moves are synthetic and no real pointer leaves the window, so the Leave event has to
  // be sent by hand.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(window, &leave);
  EXPECT_EQ(window->SelectedControl(), nullptr);
  EXPECT_FALSE(b.Active());
}

// The callback deletes the window in the middle of its own SelectItemControl. After inactivating
// the old control the method must find out whether the window still lives before it touches a
// member or selects the new control.
TEST(BarWindowBase, SelectingStopsWhenInactivatingTheOldControlDestroysTheWindow) {
  BarWindowForm f;
  auto* window = f.AddBar({"a", "b"});
  auto& a = ControlOf(*window, 0);
  window->SelectItemControl(&a);
  // The control has to be active first, or the second selection would have nothing to inactivate
  // and the callback would not run.
  a.ControlActivate(true);
  a.onInactivate = [window] { delete window; };
  window->SelectItemControl(&ControlOf(*window, 1));
  EXPECT_FALSE(IsBarControlAlive(window));
}

// ItemAtPos answers where something would go: which selectable control lies there and whether the
// point is in its first half. ItemAtPoint only says what lies under the point, so the third
// control, made unselectable, is found by it and not by ItemAtPos.
TEST(BarWindowBase, ItemAtPointAndItemAtPosFindTheControlAndTheHalf) {
  BarWindowForm f;
  auto* window = f.AddBar({"a", "b", "c"});
  ControlOf(*window, 2).selectable = false;
  const int w = RowBarWindow::kItemWidth;
  struct Case {
    QPoint point;  // client coordinates
    int control;   // -1 for none
    bool before;
  } cases[] = {
      {{0, 5}, 0, true},           {{w / 2 - 1, 5}, 0, true},   {{w / 2 + 1, 5}, 0, false},
      {{w + 2, 5}, 1, true},       {{2 * w - 1, 21}, 1, false}, {{2 * w + 5, 5}, -1, false},
      {{3 * w + 5, 5}, -1, false},
  };
  // The halves are probed one pixel either side of the middle, and 2 * w - 1 is the last column of
  // the second control, hence its later half. Past the third control nothing is found.
  for (const Case& c : cases) {
    const auto at = window->ItemAtPos(c.point);
    const TbxBarItemControl* expected = c.control < 0 ? nullptr : &ControlOf(*window, c.control);
    EXPECT_EQ(at.Control, expected) << c.point.x();
    if (expected) {
      EXPECT_EQ(at.Before, c.before) << c.point.x();
    }
    EXPECT_FALSE(at.Vertical);
  }
  EXPECT_EQ(window->ItemAtPoint({2 * w + 5, 5}), &ControlOf(*window, 2))
      << "hit testing takes controls that cannot be selected";
  EXPECT_EQ(window->ItemAtPoint({3 * w + 5, 5}), nullptr);
  f.manager->SetCustomizing(true);
  // The manager is customizing but this window refuses it, so even a point on the first control
  // finds nothing.
  window->allowsCustomizing = false;
  EXPECT_EQ(window->ItemAtPoint({5, 5}), nullptr) << "a window closed to customizing";
  f.manager->SetCustomizing(false);
}

// The window is 80 by 60 at (100, 100) in its parent. An owner above it spanning 10 to 50 shares
// that stretch of the top line, shortened by a pixel at each end: 11 to 49 in row 0. In parent
// coordinates the line is the one just outside the window, so row 99 instead of 100. An owner
// reaching past the window is cut to it first: -10 to 40 becomes 0 to 40, then 1 to 39.
TEST(BarWindowBase, TheOwnerEdgeIsTheLineSharedWithTheAttachedItem) {
  BarWindowForm f;
  auto* window = f.AddBar({"a"});
  window->setGeometry(100, 100, 80, 60);
  const QPoint o = window->mapToGlobal(QPoint(0, 0));
  struct Case {
    TRect owner;  // relative to the window's screen position
    TRect edge;   // window coordinates
    TRect inParent;
  } cases[] = {
      {{10, -20, 50, 0}, {11, 0, 49, 1}, {111, 99, 149, 100}},      // above
      {{-10, 60, 40, 80}, {1, 59, 39, 60}, {101, 160, 139, 161}},   // below, from the left
      {{80, 10, 100, 30}, {79, 11, 80, 29}, {180, 111, 181, 129}},  // right
      {{-30, 20, 0, 90}, {0, 21, 1, 59}, {99, 121, 100, 159}},      // left, reaching below
      {{10, -30, 50, -1}, {}, {}},                                  // a gap: not attached
  };
  for (const Case& c : cases) {
    // SetOwner takes the owner's rectangle on the screen, so the window's own screen position is
    // added to the relative one.
    window->MenuMode().SetOwner(nullptr, c.owner.Offset(o.x(), o.y()));
    EXPECT_EQ(window->MenuMode().GetOwnerEdgeRect(false), c.edge)
        << c.owner.Left << "," << c.owner.Top;
    EXPECT_EQ(window->MenuMode().GetOwnerEdgeRect(true), c.inParent)
        << c.owner.Left << "," << c.owner.Top;
  }
}

TEST(BarWindowBase, ControlsArePaintedInTheirRectanglesInsideTheFrame) {
  BarWindowForm f;
  auto* window = f.AddBar({"a", "b"});
  QImage image(window->size(), QImage::Format_RGB32);
  window->render(&image);
  const int frame = RowBarWindow::kFrame;
  const int w = RowBarWindow::kItemWidth;
  // One render must paint the control exactly once; stopping here also keeps front() below from
  // being called on an empty list.
  ASSERT_EQ(ControlOf(*window, 1).painted.size(), 1u);
  EXPECT_EQ(ControlOf(*window, 0).painted.front(),
            (TRect{frame, frame, frame + w, frame + RowBarWindow::kItemHeight}));
  // The second control starts where the first ends, with no gap between them.
  EXPECT_EQ(ControlOf(*window, 1).painted.front().Left, frame + w);
}

TEST(BarWindowBase, WhileCustomizingTheSelectedControlHasATwoPixelFrame) {
  BarWindowForm f;
  auto* window = f.AddBar({"a", "b"});
  f.manager->SetCustomizing(true);
  window->SelectItemControl(&ControlOf(*window, 1));
  QImage image(window->size(), QImage::Format_RGB32);
  window->render(&image);
  const TRect rect = window->ControlRect(ControlOf(*window, 1));
  const QRgb frame = ColorToQColor(clWindowText).rgb();
  // Five pixels in from the corner is past the two-pixel frame, so this is the plain background to
  // compare with.
  const QRgb background = image.pixel(rect.Left + 5, rect.Top + 5);
  EXPECT_NE(background, frame);
  for (int inset : {0, 1}) {
    EXPECT_EQ(image.pixel(rect.Left + inset, rect.Top + 8), frame) << inset;
    // Right and Bottom are exclusive, so the outermost frame pixel is at Right - 1 and the inner
    // one at Right - 2.
    EXPECT_EQ(image.pixel(rect.Right - 1 - inset, rect.Top + 8), frame) << inset;
    EXPECT_EQ(image.pixel(rect.Left + 8, rect.Bottom - 1 - inset), frame) << inset;
  }
  // The third pixel is background again, so the frame is no wider than two.
  EXPECT_EQ(image.pixel(rect.Left + 2, rect.Top + 8), background);
  const TRect other = window->ControlRect(ControlOf(*window, 0));
  EXPECT_EQ(image.pixel(other.Left, other.Top + 8), background) << "only the selected control";
  f.manager->SetCustomizing(false);
}

TEST(BarWindowBase, TheShadowFollowsAFloatingWindowWhileItShows) {
  BarWindowForm f;
  f.manager->Look().SetStyle(bmsFlat);
  auto* window = f.AddBar({"a"});
  window->hide();
  // Changing the flags turns the child into a top-level window and leaves it hidden, so it needs
  // its own show() afterwards.
  window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  window->move(300, 200);
  window->show();
  EXPECT_TRUE(window->Shadow().Visible());
  // The rightmost edge over all parts of the shadow, or 0 if it has none; it is worked out anew at
  // each call, so it follows the move.
  const auto right = [&] {
    int r = 0;
    for (const ShadowPart& part : window->Shadow().Layout()) r = std::max(r, part.rect.Right);
    return r;
  };
  const int before = right();
  window->move(340, 200);
  EXPECT_EQ(right(), before + 40);
  // Hiding must also give up the shadow's windows, not just hide them.
  window->hide();
  EXPECT_FALSE(window->Shadow().Visible());
  EXPECT_TRUE(window->Shadow().Windows().empty());
}

TEST(BarWindowBase, ClickingAButtonRunsItsClickOnceAndLeavesTheFocusInTheLineEdit) {
  BarWindowForm f;
  auto* edit = new QLineEdit("Привет, мир", f.form.get());
  edit->move(0, 200);
  auto* window = f.AddBar({"a", "b"});
  int clicks = 0;
  ControlOf(*window, 1).Item()->OnClick = [&](TbxBarItem&) { ++clicks; };
  edit->show();
  f.form->activateWindow();
  // A line edit reports focus only inside the active window, so activation is awaited before the
  // focus is set.
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.form.get()));
  edit->setFocus();
  // Four characters from index 2 of the text are "ивет"; finding them still selected after the
  // click shows that the edit was left undisturbed.
  edit->setSelection(2, 4);
  ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 5000));
  QTest::mouseClick(window, Qt::LeftButton, {}, CentreOf(*window, 1));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(QApplication::focusWidget(), edit);
  EXPECT_EQ(edit->selectionStart(), 2);
  EXPECT_EQ(edit->selectedText(), "ивет");
  EXPECT_FALSE(window->Active()) << "the click ended menu mode";
}

// Capture belongs to the control that was pressed. Moving over the second button only marks the
// pointer as outside: the selection stays with the first, and the release there clicks nothing,
// yet still drops the grab and ends menu mode.
TEST(BarWindowBase, ReleasingOutsideTheCapturedButtonDoesNotClickIt) {
  BarWindowForm f;
  auto* window = f.AddBar({"a", "b"});
  int clicks = 0;
  ControlOf(*window, 0).Item()->OnClick = [&](TbxBarItem&) { ++clicks; };
  SendMouse(*window, QEvent::MouseButtonPress, CentreOf(*window, 0));
  EXPECT_EQ(window->Mouse().CapturedControl(), &ControlOf(*window, 0));
  EXPECT_EQ(QWidget::mouseGrabber(), window);
  SendMouse(*window, QEvent::MouseMove, CentreOf(*window, 1));
  EXPECT_FALSE(window->Mouse().CapturedInside());
  EXPECT_EQ(window->SelectedControl(), &ControlOf(*window, 0)) << "the press keeps the selection";
  SendMouse(*window, QEvent::MouseButtonRelease, CentreOf(*window, 1));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_FALSE(window->Active());
}

// Menu mode is entered by call, with the first control selected. The press on the disabled button
// neither moves that selection nor captures anything, but the release must still close menu mode,
// or the bar would stay active with no click to end it.
TEST(BarWindowBase, ClickingADisabledButtonInMenuModeEndsMenuMode) {
  BarWindowForm f;
  auto* window = f.AddBar({"a", "b"});
  int clicks = 0;
  ControlOf(*window, 1).Item()->OnClick = [&](TbxBarItem&) { ++clicks; };
  ControlOf(*window, 1).Item()->SetEnabled(false);
  window->EnterMenuMode(&ControlOf(*window, 0));
  SendMouse(*window, QEvent::MouseButtonPress, CentreOf(*window, 1));
  EXPECT_EQ(window->SelectedControl(), &ControlOf(*window, 0)) << "a disabled control is no target";
  EXPECT_EQ(window->Mouse().CapturedControl(), nullptr);
  SendMouse(*window, QEvent::MouseButtonRelease, CentreOf(*window, 1));
  EXPECT_FALSE(window->Active());
  EXPECT_EQ(clicks, 0);
}

// The handler throws out of the release, so the clean-up has to happen while the exception passes
// through. Both values of closesMenus are tried, as menu mode must end whether or not the control
// closes the menus itself.
TEST(BarWindowBase, AClickThatThrowsLeavesNoGrabNoCaptureAndNoMenuMode) {
  for (const bool closesMenus : {true, false}) {
    BarWindowForm f;
    auto* window = f.AddBar({"a"});
    auto& control = ControlOf(*window, 0);
    control.closesMenus = closesMenus;
    control.Item()->OnClick = [](TbxBarItem&) { throw 42; };
    SendMouse(*window, QEvent::MouseButtonPress, CentreOf(*window, 0));
    // Without this the later check for an inactive window could pass because menu mode had never
    // begun.
    ASSERT_TRUE(window->Active());
    EXPECT_THROW(SendMouse(*window, QEvent::MouseButtonRelease, CentreOf(*window, 0)), int);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(window->Mouse().CapturedControl(), nullptr);
    EXPECT_FALSE(window->Active()) << closesMenus;
    // The active bar and the mouse grabber are reachable without the window, so a leftover here
    // would outlast this test's form.
    EXPECT_EQ(ActiveBarControl(), nullptr);
    EXPECT_FALSE(control.Pressed());
  }
}

TEST(BarWindowBase, ACustomizingPressArmsADragThatStartsBeyondTheDragDistance) {
  BarWindowForm f;
  auto* window = f.AddBar({"a", "b"});
  f.manager->SetCustomizing(true);
  std::vector<const TbxBarItemLink*> started;
  QObject::connect(window, &TCustombxBarControl::ItemDragStarted,
                   [&](const TbxBarItemLink* link) { started.push_back(link); });
  const QPoint press = CentreOf(*window, 1);
  SendMouse(*window, QEvent::MouseButtonPress, press);
  EXPECT_EQ(window->SelectedControl(), &ControlOf(*window, 1));
  EXPECT_TRUE(window->Mouse().DragPending());
  // The press was sent in window coordinates while the start point is kept in client coordinates,
  // hence the conversion.
  EXPECT_EQ(window->Mouse().DragStartPoint(), window->ToClient(press));
  // The threshold is half the system's drag width: with a width of 4, a move of 1 keeps the drag
  // waiting and a move of 3 starts it.
  const int half = sysmetrics::GetSystemMetrics(SM_CXDRAG) / 2;
  SendMouse(*window, QEvent::MouseMove, press + QPoint(half - 1, 0));
  EXPECT_TRUE(window->Mouse().DragPending());
  EXPECT_TRUE(started.empty());
  SendMouse(*window, QEvent::MouseMove, press + QPoint(half + 1, 0));
  EXPECT_FALSE(window->Mouse().DragPending());
  // Starting the drag gives up the mouse, and the signal must have come exactly once, with the
  // link of the pressed control.
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_EQ(started, std::vector<const TbxBarItemLink*>{&ControlOf(*window, 1).Link()});
  f.manager->SetCustomizing(false);
}

}  // namespace
