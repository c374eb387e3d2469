/*
 * Sends mouse input to shown toolbar windows and checks what their frames and items do in
 * response: closing, floating and docking back, edge sizing, a hot caption mark, item clicks and a
 * menu that fails to open. Each test makes its bar through the fixture, shows it and takes its
 * window with WindowOf, since the window is what receives the events and answers the hit tests.
 * Points are computed from rectangles the window reports, so no test depends on a fixed layout.
 * State is then read from both sides, the bar (visibility, docking style) and the window (button
 * states, flags, capture).
 */
#include <QLineEdit>
#include <QTest>

#include "bars/items/subitem.h"
#include "bars/window/barchain.h"
#include "tests/bars/toolbar_fixture.h"
#include "tests/bars/window_fixture.h"
#include "tests/support/stepped_timers.h"

namespace {

using BarWindowToolbarFrame = barstest::ToolbarForm;

// Integer halves round down, so a non-empty rectangle contains its centre although Right and
// Bottom lie outside it: Left 10 and Right 11 give x = 10.
QPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

TEST_F(BarWindowToolbarFrame, ReleasingOutsideTheCloseButtonDoesNothing) {
  TbxBar& bar = MakeBar({"Один", "Два"}, {});
  int closes = 0;
  manager->Events.OnBarClose = [&](TbxBarManager&, TbxBar&) { ++closes; };
  bar.SetVisible(true);
  // A QPointer turns null if closing the bar destroys its window, where a plain pointer would
  // dangle.
  QPointer<TbxBarControl> window = &WindowOf(bar);
  const TRect close = window->GetCloseButtonRect();
  ASSERT_FALSE(close.IsEmpty());
  EXPECT_EQ(window->HitTest(Centre(close)), htClose);

  QTest::mousePress(window, Qt::LeftButton, {}, Centre(close));
  // The state reads 2 while the button is held with the cursor on it, 1 while it is still held but
  // the cursor has moved off, and 0 after the release.
  EXPECT_EQ(window->CloseButtonState(), 2);
  QTest::mouseMove(window, {close.Left - 20, close.Top + 2});
  EXPECT_EQ(window->CloseButtonState(), 1);
  QTest::mouseRelease(window, Qt::LeftButton, {}, {close.Left - 20, close.Top + 2});
  EXPECT_TRUE(bar.Visible());
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(window->CloseButtonState(), 0);

  // The same press released inside does close the bar, which shows that the handler was connected
  // and the zero count above meant something.
  QTest::mousePress(window, Qt::LeftButton, {}, Centre(close));
  QTest::mouseRelease(window, Qt::LeftButton, {}, Centre(close));
  EXPECT_FALSE(bar.Visible());
  EXPECT_EQ(closes, 1);
}

TEST_F(BarWindowToolbarFrame, DoubleClicksOnGripAndCaptionFloatAndDockBack) {
  TbxBar& bar = MakeBar({"Один", "Два"}, {});
  bar.SetDockingStyle(dsTop);
  bar.SetVisible(true);
  TbxBarControl* window = &WindowOf(bar);
  ASSERT_EQ(window->DockingStyle(), dsTop);
  EXPECT_EQ(window->parentWidget(), manager->Docks().EdgeDock(dsTop));
  const TRect grip = window->GetGripRect();
  ASSERT_FALSE(grip.IsEmpty());

  QTest::mouseDClick(window, Qt::LeftButton, {}, Centre(grip));
  // Runs pending deleteLater calls now. A change of docking may replace the window, so the pointer
  // is fetched again from the bar before it is used.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(bar.Visible());
  window = &WindowOf(bar);
  EXPECT_EQ(bar.DockingStyle(), dsNone);
  EXPECT_TRUE(window->isWindow());
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));

  const TRect caption = window->GetCaptionRect();
  QTest::mouseDClick(window, Qt::LeftButton, {}, {caption.Left + 20, Centre(caption).y()});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  window = &WindowOf(bar);
  EXPECT_EQ(bar.DockingStyle(), dsTop);
  EXPECT_EQ(window->parentWidget(), manager->Docks().EdgeDock(dsTop));
}

TEST_F(BarWindowToolbarFrame, DraggingAFloatingBarsEdgeSnapsToWhereItsItemsWrap) {
  // The 2 starts a second group at the third button, which gives the narrowed bar a place to wrap.
  TbxBar& bar = MakeBar({"Один", "Два", "Три", "Четыре"}, {2});
  bar.SetVisible(true);
  TbxBarControl& window = WindowOf(bar);
  const QSize before = window.size();
  // Width and height are one past the last pixel, hence the - 1: a 200 x 30 window has its corner
  // at (199, 29).
  const QPoint corner{before.width() - 1, before.height() - 1};
  EXPECT_EQ(window.HitTest(corner), htBottom) << "no diagonal sizing";
  const QPoint edge{before.width() - 1, before.height() / 2};
  ASSERT_EQ(window.HitTest(edge), htRight);
  QTest::mousePress(&window, Qt::LeftButton, {}, edge);
  QTest::mouseMove(&window, edge - QPoint(30, 0));
  QTest::mouseRelease(&window, Qt::LeftButton, {}, edge - QPoint(30, 0));
  // The width goes to what the wrapped items need, not to the cursor. From 200, a drag of 30 asks
  // for 170 and the result has to be below that.
  EXPECT_LT(window.width(), before.width() - 30) << "the wrapped width, narrower than dragged";
  EXPECT_GT(window.height(), before.height()) << "the second group on a line of its own";
  EXPECT_EQ(bar.FloatClientWidth, window.ClientRect().Width());
}

TEST_F(BarWindowToolbarFrame, AHotCaptionMarkTurnsBackOnceTheCursorLeavesIt) {
  // Timers created under this object move only when Advance is called, so the test steps through
  // 50 ms without waiting.
  SteppedTimers timers;
  manager->Look().SetStyle(bmsEnhanced);
  TbxBar& bar = MakeBar({"Один", "Два"}, {});
  bar.SetVisible(true);
  TbxBarControl& window = WindowOf(bar);
  const TRect mark = window.GetMarkRect();
  ASSERT_FALSE(mark.IsEmpty());
  MoveMouse(window, {(mark.Left + mark.Right) / 2, (mark.Top + mark.Bottom) / 2});
  EXPECT_EQ(window.MarkState(), 1);
  timers.Advance(50);
  EXPECT_EQ(window.MarkState(), 1) << "the cursor is still on it";
  // The test moves the cursor but sends the window no mouse event of its own; the mark is looked
  // at again after the next timer step.
  QCursor::setPos(window.mapToGlobal(QPoint(window.width() + 40, 0)));
  timers.Advance(50);
  EXPECT_EQ(window.MarkState(), 0);
  // Once the mark is back to normal no timer may stay active, or an idle bar would go on polling.
  EXPECT_EQ(timers.ActiveCount(), 0);
}

TEST_F(BarWindowToolbarFrame, ClickingAButtonLeavesTheFocusAndSelectionOfTheFormsEditor) {
  auto* edit = new QLineEdit(form.get());
  edit->setText("начало конец");
  edit->setGeometry(200, 200, 150, 22);
  edit->show();
  form->activateWindow();
  // A window of the test before may still be the active one.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  edit->setFocus();
  // Five characters from position 2 are neither an empty selection nor the whole text, so both a
  // cleared selection and a select-all would show up below.
  edit->setSelection(2, 5);
  TbxBar& bar = MakeBar({"Один", "Два"}, {});
  bar.SetDockingStyle(dsTop);
  bar.SetVisible(true);
  int clicks = 0;
  buttons[1]->OnClick = [&](TbxBarItem&) { ++clicks; };
  TbxBarControl& window = WindowOf(bar);
  const TRect item = ItemRect(window, ControlOf(bar, 1));
  const QPoint at = Centre(item);
  MoveMouse(window, at);
  QTest::mousePress(&window, Qt::LeftButton, {}, at);
  QTest::mouseRelease(&window, Qt::LeftButton, {}, at);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(window.Active()) << "menu mode ends with the click";
  EXPECT_EQ(QApplication::focusWidget(), edit);
  EXPECT_EQ(edit->selectionStart(), 2);
  EXPECT_EQ(edit->selectionLength(), 5);
}

TEST_F(BarWindowToolbarFrame, APressWhoseMenuFailsToOpenLeavesNoMenuModeAndNoGrab) {
  TbxBar& bar = MakeBar({"Один"}, {});
  auto* sub = new TbxBarSubItem(form.get());
  sub->SetCaption(std::string("Меню"));
  // The handler throws an int in the middle of opening the menu, after the press has already begun
  // to change the window's state.
  sub->OnPopup = [](TbxBarItem&) { throw 7; };
  bar.ItemLinks().AddItem(sub);
  bar.SetDockingStyle(dsTop);
  bar.SetVisible(true);
  TbxBarControl& window = WindowOf(bar);
  // Index 1 is the sub item, linked after the single button at index 0.
  const QPoint at = Centre(ItemRect(window, ControlOf(bar, 1)));
  EXPECT_THROW(barstest::SendMouse(window, QEvent::MouseButtonPress, at), int);
  // Everything the press set up has to be undone while the exception passes through: menu mode,
  // the active bar control, Qt's mouse grab and the window's own captured control. One left behind
  // would take the input meant for other widgets.
  EXPECT_FALSE(window.Active());
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_EQ(window.Mouse().CapturedControl(), nullptr);
}

}  // namespace
