// Item drags in customizing mode: moving, copying, deleting, group starts, new commands, the
// drop mark and the ways a drag ends without a drop.
#include <QTest>
#include <algorithm>
#include <stdexcept>

#include "bars/customize/dropplace.h"
#include "bars/items/itemnames.h"
#include "tests/bars/customizing_fixture.h"

namespace {

using Names = std::vector<std::string>;

class BarCustomizingDrag : public barstest::CustomizingForm {};

TEST_F(BarCustomizingDrag, ALinkDroppedOnAnotherToolbarMovesThereAndWithCtrlStaysOnBoth) {
  TbxBar& from = DockedBar({"A", "B", "C"}, 0);
  TbxBar& to = DockedBar({"X", "Y"}, 1);
  Customize();
  // Two pixels right of the centre lies in the second half of X, so B lands after X and before Y.
  DragAndDrop(from, 1, CentreOf(to, 0) + QPoint(2, 0));
  EXPECT_FALSE(TbxItemDrag::Running());
  EXPECT_EQ(Captions(from), (Names{"A", "C"}));
  EXPECT_EQ(Captions(to), (Names{"X", "B", "Y"}));
  EXPECT_EQ(WindowOf(to).SelectedControl(), ControlOf(to, 1));

  StartDrag(from, CentreOf(from, 0));
  // The target bar now holds X, B, Y, so index 2 is Y and the copy of A goes to the end.
  const QPoint target = CentreOf(to, 2) + QPoint(2, 0);
  MoveTo(target);
  // Ctrl goes down after the drag has started and moved, so the choice between move and copy has
  // to follow the key during the drag.
  QTest::keyPress(form.get(), Qt::Key_Control);
  Release(target, Qt::ControlModifier);
  EXPECT_EQ(Captions(from), (Names{"A", "C"}));
  EXPECT_EQ(Captions(to), (Names{"X", "B", "Y", "A"}));
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(BarCustomizingDrag, ALinkDroppedOutsideEveryBarIsDeletedButNotWithCtrl) {
  TbxBar& bar = DockedBar({"A", "B", "C"});
  Customize();
  // The Ctrl case runs first because it leaves the bar as it was; index 0 is then still A for the
  // plain drag that deletes it.
  const QPoint outside = form->mapToGlobal(QPoint(250, 200));
  StartDrag(bar, CentreOf(bar, 0));
  MoveTo(outside);
  QTest::keyPress(form.get(), Qt::Key_Control);
  Release(outside, Qt::ControlModifier);
  EXPECT_EQ(Captions(bar), (Names{"A", "B", "C"}));

  DragAndDrop(bar, 0, outside);
  EXPECT_EQ(Captions(bar), (Names{"B", "C"}));
  // The link is gone but the button itself still exists and can be asked for its count.
  EXPECT_EQ(buttons[0]->GetLinkCount(), 0);
}

TEST_F(BarCustomizingDrag, ACommandFromTheFormDroppedOnAnEmptyToolbarBecomesItsOnlyLink) {
  TbxBar& bar = DockedBar({});
  DockedBar({"A"}, 1);
  Customize();
  auto* command = new TbxBarButton(form.get());
  command->SetCaption("New");
  TbxBarControl& window = WindowOf(bar);
  // An empty bar has no control to aim at, so the centre of its window is the target. No mouse
  // press starts this drag: it begins by a call with a command and no link, with the cursor
  // already in place.
  const QPoint inside = window.mapToGlobal(window.rect().center());
  QCursor::setPos(inside);
  TbxItemDrag::DragItemLink(*manager, *command, nullptr);
  MoveTo(inside);
  Release(inside);
  EXPECT_EQ(Captions(bar), Names{"New"});
  EXPECT_EQ(bar.ItemLinks().Items(0)->Item(), command);
}

// Dragging a link sideways on its own place: more than three pixels right gives it a group
// start, more than three left takes it away, three change nothing.
TEST_F(BarCustomizingDrag, ASidewaysDragOnItsOwnPlaceChangesTheGroupStartBeyondThreePixels) {
  TbxBar& bar = DockedBar({"A", "B", "C"});
  Customize();
  TbxBarItemLink& link = *bar.ItemLinks().Items(1);
  const struct {
    int dx;
    bool before, after;
  } cases[] = {{3, false, false}, {4, false, true}, {-3, true, true}, {-4, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx);
    // Each case sets its own starting state. The layout is then updated because a group start can
    // shift the controls, and the press point is measured from them.
    link.SetBeginGroup(c.before);
    WindowOf(bar).UpdateLayout();
    const QPoint start = CentreOf(bar, 1);
    StartDrag(bar, start);
    // The offset counts from kStart pixels right of the press, not from the press itself. A dx of
    // 4 therefore ends at start + kStart + 4 and sets the group start, while 3 stays within the
    // tolerance.
    const QPoint target = start + QPoint(kStart + c.dx, 0);
    MoveTo(target);
    Release(target);
    EXPECT_EQ(link.BeginGroup(), c.after);
    EXPECT_EQ(Captions(bar), (Names{"A", "B", "C"}));
  }
}

TEST_F(BarCustomizingDrag, EscapeAndALostGrabEndTheDragWithoutADropAndCleanUp) {
  TbxBar& from = DockedBar({"A", "B"}, 0);
  TbxBar& to = DockedBar({"X"}, 1);
  Customize();
  const QPoint target = CentreOf(to, 0);
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape);
    StartDrag(from, CentreOf(from, 0));
    MoveTo(target);
    // Makes sure a mark is on screen in both rounds, so that ending the drag has something to
    // clean up.
    ASSERT_TRUE(TbxItemDrag::Running()->MarkShown());
    QWidget other;
    if (escape) {
      QTest::keyPress(form.get(), Qt::Key_Escape);
    } else {
      // Another widget takes the mouse, and the move that follows happens without the drag's grab.
      // Releasing it afterwards lets the check below expect no grabber at all.
      other.grabMouse();
      MoveTo(target + QPoint(1, 0));
      other.releaseMouse();
    }
    EXPECT_FALSE(TbxItemDrag::Running());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A late release over a valid target must not drop anything once the drag has ended.
    Release(target);
    EXPECT_EQ(Captions(from), (Names{"A", "B"}));
    EXPECT_EQ(Captions(to), Names{"X"});
  }
}

TEST_F(BarCustomizingDrag, ALinkWhoseItemIsFreedDuringTheDragDropsNothing) {
  TbxBar& from = DockedBar({"A", "B"}, 0);
  TbxBar& to = DockedBar({"X"}, 1);
  Customize();
  const QPoint target = CentreOf(to, 0) + QPoint(2, 0);
  StartDrag(from, CentreOf(from, 0));
  MoveTo(target);
  // Freeing the button also removes its link from the bar, which leaves B alone there. The release
  // that follows has a good target but no link left to move.
  delete buttons[0];
  Release(target);
  EXPECT_FALSE(TbxItemDrag::Running());
  EXPECT_EQ(Captions(from), Names{"B"});
  EXPECT_EQ(Captions(to), Names{"X"});
}

TEST_F(BarCustomizingDrag, TheDropMarkIsTheIShapeInvertedOverTheTarget) {
  TbxBar& from = DockedBar({"A", "B"}, 0);
  TbxBar& to = DockedBar({"X", "Y"}, 1);
  Customize();
  TbxBarControl& window = WindowOf(to);
  StartDrag(from, CentreOf(from, 0));
  // The first half of Y: the mark stands at Y's left edge.
  const TRect y = ItemRect(window, ControlOf(to, 1));
  MoveTo(window.mapToGlobal(QPoint(y.Left + 2, (y.Top + y.Bottom) / 2)));
  ASSERT_TRUE(TbxItemDrag::Running()->MarkShown());
  // The same window is grabbed with the mark and again after Escape. Comparing the two leaves the
  // mark as the sole difference, whatever the look paints underneath.
  const QImage marked = Grab(window);
  QTest::keyPress(form.get(), Qt::Key_Escape);
  // Y stays selected, the mark is gone.
  const QImage unmarked = Grab(window);
  const std::vector<TRect> lines = DropMarkLines(y, false, true);
  const auto onMark = [&](int px, int py) {
    return std::any_of(lines.begin(), lines.end(), [&](const TRect& line) {
      return line.Contains({px, py});
    });
  };
  int inverted = 0;
  for (int py = 0; py < marked.height(); ++py)
    for (int px = 0; px < marked.width(); ++px) {
      // The XOR flips red, green and blue and leaves the top byte alone. Pixels outside the mark's
      // lines must be identical in both images.
      const QRgb expected = unmarked.pixel(px, py) ^ (onMark(px, py) ? 0x00FFFFFF : 0);
      inverted += onMark(px, py);
      ASSERT_EQ(marked.pixel(px, py), expected) << px << "," << py;
    }
  // Two caps of 6 and 4 pixels and a stem 2 wide between them: a control 22 high gives 6 + 4 + 36
  // + 4 + 6 = 56. The count also proves that the whole mark lies inside the window.
  EXPECT_EQ(inverted, 6 + 4 + 2 * (y.Height() - 4) + 4 + 6);
}

TEST_F(BarCustomizingDrag, UserCodeThrowingAtTheDropLeavesNoDragAndSoundBarsAndGoesOn) {
  TbxBar& from = DockedBar({"A", "B"}, 0);
  TbxBar& to = DockedBar({"X"}, 1);
  Customize();
  // Installed after both bars are filled, so the first add it can refuse is the one made by the
  // drop.
  manager->Events.OnItemLinkAdd = [](TbxBarManager&, TbxBarItemLink&) {
    throw std::runtime_error("refused");
  };
  const QPoint target = CentreOf(to, 0) + QPoint(2, 0);
  StartDrag(from, CentreOf(from, 0));
  MoveTo(target);
  EXPECT_THROW(Release(target), std::runtime_error);
  EXPECT_FALSE(TbxItemDrag::Running());
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The refused add must not cost the source bar its link: A is still there and the target has
  // gained nothing.
  EXPECT_EQ(Captions(from), (Names{"A", "B"}));
  EXPECT_EQ(Captions(to), Names{"X"});
  // Removed so that it cannot throw in anything the fixture does afterwards.
  manager->Events.OnItemLinkAdd = nullptr;
}

// Links A B C D with C beginning a group.
TEST_F(BarCustomizingDrag, ShouldShowMarkOnlyWhereTheDropChangesSomething) {
  TbxBar& bar = DockedBar({"A", "B", "C", "D"}, 0, {2});
  Customize();
  enum { None = -1 };
  // The outcome follows from the order A B C D. Dropping B after A, or A before B, changes
  // nothing, so no mark shows. Dropping A after B swaps them and shows one. C after B keeps the
  // order too, but C begins a group, so the mark shows.
  const struct {
    int dragged, target;
    bool copy, inGroup, before, show;
  } cases[] = {
      {1, None, false, false, false, false},  // no control under the cursor
      {None, 0, false, false, false, true},   // a new command
      {1, 1, true, false, false, true},       // a copy onto itself
      {1, 1, false, false, false, false},     // its own place
      {1, 1, false, true, false, false},
      {1, 1, false, true, true, true},     // before its own group area
      {1, 0, false, false, false, false},  // right after the previous link
      {1, 0, false, false, true, true},
      {2, 1, false, false, false, true},  // the dragged link begins a group
      {3, 2, false, false, true, true},   // the last link
      {1, 2, false, true, true, false},   // the next link's group area, before
      {1, 2, false, false, true, true},   // before the next link that begins a group
      {0, 1, false, false, true, false},  // before the next link without a group
      {0, 1, false, false, false, true},
      {1, 3, false, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dragged << " on " << c.target << " copy " << c.copy
                                    << " group " << c.inGroup << " before " << c.before);
    const TbxDropPlace place{c.target == None ? nullptr : ControlOf(bar, c.target), c.inGroup,
                             false, c.before};
    // A new command has no link yet and is passed as null, just as a target of None becomes a null
    // control.
    const TbxBarItemLink* dragged = c.dragged == None ? nullptr : bar.ItemLinks().Items(c.dragged);
    EXPECT_EQ(ShouldShowMark(place, dragged, c.copy), c.show);
  }
}

TEST(BarCustomizingDropMark, LinesOfTheHorizontalAndVerticalShapes) {
  // For a control from 10, 20 to 33, 42 the mark before it is 6 pixels wide from the left edge.
  // The caps narrow from 6 to 4 pixels and the stem fills columns 12 and 13.
  EXPECT_EQ(DropMarkLines({10, 20, 33, 42}, false, true), (std::vector<TRect>{{10, 20, 16, 21},
                                                                              {11, 21, 15, 22},
                                                                              {12, 22, 13, 40},
                                                                              {13, 22, 14, 40},
                                                                              {11, 40, 15, 41},
                                                                              {10, 41, 16, 42}}));
  // After the control the mark is measured back from the right edge: 33 - 6 = 27.
  EXPECT_EQ(DropMarkLines({10, 20, 33, 42}, false, false).front(), (TRect{27, 20, 33, 21}));
  // On a vertical bar the shape lies on its side. After the control it takes the bottom 6 rows, 24
  // to 30, with the stem in rows 26 and 27 between the end caps.
  EXPECT_EQ(DropMarkLines({0, 10, 100, 30}, true, false), (std::vector<TRect>{{0, 24, 1, 30},
                                                                              {1, 25, 2, 29},
                                                                              {2, 26, 98, 27},
                                                                              {2, 27, 98, 28},
                                                                              {98, 25, 99, 29},
                                                                              {99, 24, 100, 30}}));
}

}  // namespace
