// Resizing an edit item on a toolbar by its edges while customizing.
#include "bars/controls/dragcursors.h"
#include "bars/controls/editcontrol.h"
#include "bars/items/edititems.h"
#include "tests/bars/customizing_fixture.h"

namespace {

class BarCustomizingEditWidth : public barstest::CustomizingForm {
 protected:
  // A bar of a button and an edit 100 pixels wide, customized, with the edit selected.
  void SetUp() override {
    CustomizingForm::SetUp();
    TbxBar& made = DockedBar({"A"});
    edit = new TbxBarEdit(form.get());
    edit->SetCaption("Edit");
    edit->SetWidth(100);
    made.ItemLinks().AddItem(edit);
    bar = &made;
    Customize();
    Window().SelectItemControl(ControlOf(*bar, 1));
  }
  TbxBarControl& Window() { return WindowOf(*bar); }
  TbxBarItemLink& Link() { return *bar->ItemLinks().Items(1); }
  TRect EditRect() { return ItemRect(Window(), ControlOf(*bar, 1)); }
  // A point on the edit's edge, inside it, at mid-height.
  QPoint Edge(bool right) {
    const TRect r = EditRect();
    return {right ? r.Right - 2 : r.Left + 2, (r.Top + r.Bottom) / 2};
  }
  void Press(QPoint p) { QTest::mousePress(&Window(), Qt::LeftButton, {}, p); }
  void Move(QPoint p) { QTest::mouseMove(&Window(), p); }
  void ReleaseAt(QPoint p) { QTest::mouseRelease(&Window(), Qt::LeftButton, {}, p); }

  TbxBar* bar = nullptr;
  TbxBarEdit* edit = nullptr;
};

TEST_F(BarCustomizingEditWidth, DraggingAnEdgeStoresTheNewWidthNeverBelow20) {
  const struct {
    bool right;
    int dx;
    int width;
  } cases[] = {{true, 30, 130}, {false, -30, 160}, {true, -40, 120}, {false, 400, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.right << " " << c.dx);
    const int widthBefore = EditRect().Width();
    const int linkBefore = Link().Width();
    const QPoint from = Edge(c.right);
    Press(from);
    Move(from + QPoint(c.dx, 0));
    ReleaseAt(from + QPoint(c.dx, 0));
    EXPECT_EQ(Link().Width(), c.width);
    EXPECT_EQ(Link().UserWidth(), c.width);
    EXPECT_EQ(EditRect().Width(), widthBefore + c.width - linkBefore);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  }
  EXPECT_EQ(edit->Width(), 100);
}

TEST_F(BarCustomizingEditWidth, TheEdgeShowsTheSizingCursorAndTheMiddleDoesNot) {
  Move(Edge(true));
  EXPECT_EQ(Window().cursor().shape(), BarCursor(crbxBarEditSizing).shape());
  EXPECT_TRUE(Window().testAttribute(Qt::WA_SetCursor));
  const TRect r = EditRect();
  Move({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  EXPECT_FALSE(Window().testAttribute(Qt::WA_SetCursor));
  // Outside customizing the edge is only the edit's.
  manager->SetCustomizing(false);
  Move(Edge(true));
  Press(Edge(true));
  EXPECT_NE(QWidget::mouseGrabber(), &Window());
}

// While the edge is dragged the new width shows as a frame inverted over the bar; a lost grab
// ends the drag without a change and takes the frame away.
TEST_F(BarCustomizingEditWidth, TheNewWidthShowsAsAnInvertedFrameAndALostGrabChangesNothing) {
  const QPoint from = Edge(true);
  const TRect r = EditRect();
  const QImage before = Grab(Window());
  Press(from);
  Move(from + QPoint(-20, 0));
  const QImage during = Grab(Window());
  const int newRight = r.Right - 20;
  const int y = (r.Top + r.Bottom) / 2;
  EXPECT_EQ(during.pixel(newRight - 1, y), ~before.pixel(newRight - 1, y) | 0xFF000000);
  EXPECT_EQ(during.pixel(newRight - 2, y), ~before.pixel(newRight - 2, y) | 0xFF000000);
  EXPECT_EQ(during.pixel(newRight - 3, y), before.pixel(newRight - 3, y));
  QWidget other;
  other.grabMouse();
  Move(from + QPoint(-30, 0));
  other.releaseMouse();
  EXPECT_EQ(Link().Width(), 100);
  EXPECT_EQ(Grab(Window()), before);
}

TEST_F(BarCustomizingEditWidth, AnEditThatGoesDuringTheDragEndsItAndLetsTheMouseGo) {
  const QPoint from = Edge(true);
  Press(from);
  ASSERT_EQ(QWidget::mouseGrabber(), &Window());
  bar->ItemLinks().Delete(1);
  Move(from + QPoint(10, 0));
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  ReleaseAt(from + QPoint(10, 0));
  EXPECT_EQ(bar->ItemLinks().Count(), 1);
}

}  // namespace
