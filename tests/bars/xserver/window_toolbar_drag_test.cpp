// The toolbar window in the drag: its grip and caption start it, it turns and floats on the way,
// and double clicks arrive through the drag's grab.
#include <gtest/gtest.h>

#include <QPointer>
#include <stdexcept>

#include "bars/dock/bardrag.h"
#include "tests/bars/toolbar_fixture.h"
#include "tests/bars/xserver/guarded_escapes.h"
#include "tests/bars/xserver/screen_mouse.h"
#include "tests/support/stepped_timers.h"

namespace barstest {
namespace {

QPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

class BarWindowToolbarDrag : public ToolbarForm {
 protected:
  // The base fixture comes first because the form and manager used below are its own. If the form
  // is never exposed, the fatal check skips the test body, yet TearDown still runs, with mouse and
  // bar still null.
  void SetUp() override {
    ToolbarForm::SetUp();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    mouse = std::make_unique<ScreenMouse>(form.get());
    bar = &MakeBar({"Один", "Два", "Три"}, {1});
    bar->SetDockingStyle(dsTop);
    bar->SetVisible(true);
  }
  // A test that stops halfway can leave a drag running, so it is ended while the manager, the
  // mouse and the form still exist.
  void TearDown() override {
    if (TbxBarDrag* drag = TbxBarDrag::Running(*manager)) drag->End();
    mouse.reset();
    ToolbarForm::TearDown();
  }

  // Looked up on each call and not stored, because the bar can get another window during a test.
  TbxBarControl& Window() { return WindowOf(*bar); }
  TbxDockControl* Dock(TbxBarDockingStyle style) { return manager->Docks().EdgeDock(style); }
  QPoint Grip() { return Window().mapToGlobal(Centre(Window().GetGripRect())); }
  // Takes a point 20 pixels in from the caption's left end, at half its height.
  QPoint Caption() {
    const TRect caption = Window().GetCaptionRect();
    return Window().mapToGlobal(QPoint(caption.Left + 20, Centre(caption).y()));
  }
  // The host makes a new window when a double click re-docks the bar.
  void SettleWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  // Checks the drag object and both of Qt's grabs, since a grab left behind would keep taking the
  // input meant for other widgets.
  void ExpectNoDrag() {
    EXPECT_EQ(TbxBarDrag::Running(*manager), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
  }

  SteppedTimers timers;
  std::unique_ptr<ScreenMouse> mouse;
  TbxBar* bar = nullptr;
};

TEST_F(BarWindowToolbarDrag, ByItsGripToTheLeftDockOutToFloatingAndBackAfterTheWait) {
  // The bar starts wider than it is tall, which gives the later height and width comparison its
  // meaning.
  const QSize docked = Window().size();
  ASSERT_GT(docked.width(), docked.height());
  mouse->Press(Grip());
  mouse->Move(Dock(dsLeft)->mapToGlobal(QPoint(5, 100)));
  EXPECT_EQ(Window().parentWidget(), Dock(dsLeft));
  EXPECT_EQ(Window().DockingStyle(), dsLeft);
  EXPECT_GT(Window().height(), Window().width());  // turned along the left edge
  // The top dock held just this bar, so it shrinks to nothing once the bar has moved to the left
  // dock.
  EXPECT_EQ(Dock(dsTop)->height(), 0);

  const QPoint client = form->mapToGlobal(QPoint(250, 150));
  mouse->Move(client);
  EXPECT_TRUE(Window().isWindow());
  EXPECT_EQ(Window().DockingStyle(), dsNone);
  // The cursor keeps its place across the floating window.
  EXPECT_GE(client.x(), Window().x());
  EXPECT_LT(client.x(), Window().x() + Window().width());

  // Over a dock, a floating bar waits before it docks: after 20 ms on the stepped clock it is
  // still a window, and the 21st ms puts it in the top dock, with the button still down.
  const QPoint overTop = form->mapToGlobal(QPoint(250, 5));
  mouse->Move(overTop);
  timers.Advance(20);
  EXPECT_TRUE(Window().isWindow());
  timers.Advance(1);
  EXPECT_EQ(Window().parentWidget(), Dock(dsTop));
  mouse->Release(overTop);
  ExpectNoDrag();
  EXPECT_EQ(bar->DockingStyle(), dsTop);
  EXPECT_EQ(bar->DockedDockingStyle(), dsTop);
}

TEST_F(BarWindowToolbarDrag, DoubleClicksOnGripAndCaptionFloatAndRedockThroughTheGrab) {
  mouse->DoubleClick(Grip());
  SettleWindows();
  ExpectNoDrag();
  ASSERT_EQ(bar->DockingStyle(), dsNone);
  EXPECT_TRUE(Window().isWindow());

  mouse->DoubleClick(Caption());
  SettleWindows();
  ExpectNoDrag();
  EXPECT_EQ(bar->DockingStyle(), dsTop);
  EXPECT_EQ(Window().parentWidget(), Dock(dsTop));
}

TEST_F(BarWindowToolbarDrag, AHandlerThatThrowsAtTheDropLeavesNoGrabAndNoDrag) {
  // The list outlives a single test, so entries from an earlier one would spoil the exact
  // comparison below.
  GuardedEscapes().clear();
  manager->Events.OnBarDockingStyleChange = [](TbxBarManager&, TbxBar&) {
    throw std::runtime_error("style change refused");
  };
  mouse->Press(Grip());
  const QPoint client = form->mapToGlobal(QPoint(250, 150));
  mouse->Move(client);
  mouse->Release(client);
  // One entry means that the handler threw once in the whole gesture, and that the exception was
  // recorded and did not reach the test.
  EXPECT_EQ(GuardedEscapes(), std::vector<std::string>{"style change refused"});
  ExpectNoDrag();
  EXPECT_TRUE(Window().isWindow());
}

}  // namespace
}  // namespace barstest
