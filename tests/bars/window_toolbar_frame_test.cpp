#include <QTest>

#include "tests/bars/toolbar_fixture.h"

namespace {

using BarWindowToolbarFrame = barstest::ToolbarForm;

QPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

TEST_F(BarWindowToolbarFrame, ReleasingOutsideTheCloseButtonDoesNothing) {
  TbxBar& bar = MakeBar({"Один", "Два"}, {});
  int closes = 0;
  manager->OnBarClose = [&](TbxBarManager&, TbxBar&) { ++closes; };
  bar.SetVisible(true);
  QPointer<TbxBarControl> window = &WindowOf(bar);
  const TRect close = window->GetCloseButtonRect();
  ASSERT_FALSE(close.IsEmpty());
  EXPECT_EQ(window->HitTest(Centre(close)), htClose);

  QTest::mousePress(window, Qt::LeftButton, {}, Centre(close));
  EXPECT_EQ(window->CloseButtonState(), 2);
  QTest::mouseMove(window, {close.Left - 20, close.Top + 2});
  EXPECT_EQ(window->CloseButtonState(), 1);
  QTest::mouseRelease(window, Qt::LeftButton, {}, {close.Left - 20, close.Top + 2});
  EXPECT_TRUE(bar.Visible());
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(window->CloseButtonState(), 0);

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
  EXPECT_EQ(window->parentWidget(), manager->EdgeDock(dsTop));
  const TRect grip = window->GetGripRect();
  ASSERT_FALSE(grip.IsEmpty());

  QTest::mouseDClick(window, Qt::LeftButton, {}, Centre(grip));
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
  EXPECT_EQ(window->parentWidget(), manager->EdgeDock(dsTop));
}

}  // namespace
namespace {
TEST_F(BarWindowToolbarFrame, Debug) {
  for (auto style : {bmsEnhanced, bmsFlat}) {
  manager->SetStyle(style);
  TbxBar& bar = MakeBar({"Один", "Два", "Три", "Четыре", "Пять"}, {2, 4});
  bar.SetVisible(true);
  TbxBar& bar2 = MakeBar({"Один", "Два", "Три"}, {1});
  bar2.SetDockingStyle(dsTop);
  bar2.SetVisible(true);
  TbxBar& bar3 = MakeBar({"Один", "Два", "Три"}, {1});
  bar3.SetDockingStyle(dsLeft);
  bar3.SetVisible(true);
  Grab(WindowOf(bar)).save(QString("/tmp/tb_float_%1.png").arg(style));
  form->grab().save(QString("/tmp/tb_form_%1.png").arg(style));
  bar.SetVisible(false); bar2.SetVisible(false); bar3.SetVisible(false);
  }
}
}
