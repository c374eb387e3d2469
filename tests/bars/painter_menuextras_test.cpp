// A menu window's extras (scroll buttons, the space below its items, the expand button) and the
// standard look's borders of rarely used runs, drawn through fake views.
#include "bars/paint/flatpainter.h"
#include "bars/paint/painters.h"
#include "tests/bars/painter_canvas.h"
#include "tests/bars/painter_fakes.h"

namespace {

// A menu whose client area is (1, 1, 101, 65), 20-pixel items from (3, 3) to the right edge 99:
// a 17-pixel second item and a third one that begins a group under a 3-pixel separator.
class BarPainterMenuExtras : public PainterCanvas {
 protected:
  void SetUp() override {
    PainterCanvas::SetUp();
    menu_.menu = true;
    menu_.clientRect = {1, 1, 101, 65};
    menu_.itemHeight = 20;
    menu_.expandHeight = 12;
    const TRect rects[3] = {{3, 3, 99, 23}, {3, 23, 99, 40}, {3, 43, 99, 63}};
    for (int i = 0; i < 3; ++i) items_[i].itemRect = rects[i];
    items_[2].separatorRect = {3, 40, 99, 43};
    items_[2].beginsGroup = true;
    Show(3);
  }
  // The first `count` items are shown.
  void Show(int count) {
    menu_.shownItems.clear();
    for (int i = 0; i < count; ++i) menu_.shownItems.push_back(&items_[i]);
    for (FakePaintedItem& item : items_) item.bar = menu_;
  }
  void DrawExtras(TbxPainterKind kind, int visible) {
    Draw(102, 66, [&](TDC& dc) { BarPainter(kind).DrawMenuExtras(menu_, dc, visible); });
  }

  FakePaintedBar menu_;
  FakePaintedItem items_[3];
};

TEST_F(BarPainterMenuExtras, ScrollButtonsKeepTheirArrowsOverTheFilledItems) {
  menu_.scrollsUp = menu_.scrollsDown = true;
  Show(3);
  DrawExtras(TbxPainterKind::Standard, 3);
  // Item height 20: the up arrow's base on row 12 from 47 to 55, its tip at (51, 8); the down
  // arrow's base on row 53, its tip at (51, 57); both centred on the client area.
  EXPECT_TRUE(Is(47, 12, clBtnText) && Is(55, 12, clBtnText) && Is(51, 8, clBtnText));
  EXPECT_TRUE(Is(47, 53, clBtnText) && Is(51, 57, clBtnText));
  EXPECT_TRUE(Is(46, 12, clBtnFace) && Is(51, 7, clBtnFace) && Is(10, 10, clBtnFace));
  // The middle item is the window's to paint; the last one begins a group: a highlight line
  // over its separator, the rest of it filled.
  EXPECT_EQ(At(50, 30), kPaper);
  EXPECT_EQ(Count({3, 40, 99, 41}, clBtnHighlight), 96);
  EXPECT_TRUE(Is(10, 41, clBtnFace) && Is(10, 62, clBtnFace));
  // A rarely used item under the button gets a shadow line.
  items_[2].rarelyUsed = true;
  Show(3);
  DrawExtras(TbxPainterKind::Standard, 3);
  EXPECT_EQ(Count({3, 40, 99, 41}, clBtnShadow), 96);
  // The flat look fills with the menu's window colour.
  DrawExtras(TbxPainterKind::Flat, 3);
  EXPECT_TRUE(Is(10, 10, clWindow) && Is(51, 8, clBtnText));
}

TEST_F(BarPainterMenuExtras, SpaceBelowTheLastItemIsFilledDownToTheBottomIndent) {
  Show(2);
  DrawExtras(TbxPainterKind::Standard, 2);
  // From the second item's bottom to 2 pixels above the client's bottom.
  EXPECT_EQ(Count({3, 40, 99, 63}, clBtnFace), 96 * 23);
  EXPECT_EQ(At(50, 63), kPaper);
  EXPECT_EQ(At(50, 20), kPaper);
  // The flat sizes stop one pixel above it.
  DrawExtras(TbxPainterKind::Flat, 2);
  EXPECT_EQ(Count({3, 40, 99, 64}, clWindow), 96 * 24);
  EXPECT_EQ(At(50, 64), kPaper);
  // No items shown, nothing drawn.
  Show(0);
  DrawExtras(TbxPainterKind::Standard, 0);
  EXPECT_TRUE(UntouchedOutside({0, 0, 0, 0}));
}

TEST_F(BarPainterMenuExtras, TheExpandButtonIsRaisedOrFramedWhileHot) {
  menu_.expandButton = true;
  Show(2);
  // The button: 12 pixels high at the bottom, inside the standard look's indent of 2:
  // (3, 51, 99, 63).
  DrawExtras(TbxPainterKind::Standard, 2);
  EXPECT_TRUE(Is(3, 51, clBtnFace) && Is(98, 62, clBtnFace));
  EXPECT_GT(Count({3, 51, 99, 63}, clBtnText), 6);  // the double chevron
  menu_.expandButtonHot = true;
  Show(2);
  DrawExtras(TbxPainterKind::Standard, 2);
  EXPECT_TRUE(Is(3, 51, clBtnHighlight) && Is(98, 62, clBtnShadow) && Is(4, 52, clBtnFace));
  EXPECT_GT(Count({3, 51, 99, 63}, clBtnText), 6);

  // Flat, indented by 1 down to (2, 52, 100, 64): the selection frame round the selected brush, a
  // column of the band's colour before it.
  const auto& flat =
      static_cast<const TbxBarItemControlFlatPainter&>(BarPainter(TbxPainterKind::Flat));
  Draw(102, 66, [&](TDC& dc) {
    flat.DrawSelectionFrame(dc, {2, 52, 100, 64});
    FillWithBrush(dc, {3, 53, 99, 63}, flat.GetSelectedBrush(menu_));
    FillWithBrush(dc, {1, 52, 2, 64}, flat.GetToolbarsBrush());
  });
  const QImage expected = image_;
  DrawExtras(TbxPainterKind::Flat, 2);
  for (const QPoint p : {QPoint(2, 52), QPoint(99, 63), QPoint(3, 53), QPoint(1, 58)})
    EXPECT_EQ(image_.pixel(p), expected.pixel(p)) << p.x() << "," << p.y();
}

// The standard look's borders round runs of rarely used items: the menu's background is (7, 7,
// 7); items of the middle index (1) are neither first nor last.
TEST_F(BarPainterMenuExtras, RarelyUsedRunsGetTheirLinesAndBackgroundStrips) {
  const TbxBarItemControlPainter& standard = BarPainter(TbxPainterKind::Standard);
  menu_.clientRect = {1, 1, 101, 101};
  menu_.backgroundBrush = TbxBrush::Solid(RGB(7, 7, 7));
  const TColor back = RGB(7, 7, 7);
  FakePaintedItem item;
  item.bar = menu_;
  item.separatorRect = {10, 40, 90, 50};
  const TRect rect{10, 50, 90, 70};
  auto draw = [&](int index) {
    item.bar.shownItems = {&item, &item, &item};
    Draw(102, 102, [&](TDC& dc) { standard.DrawMenuItemBorder(item, dc, rect, index, 4); });
  };
  // A recent run after rare items: a highlight line above its separator, 4 pixels further left.
  item.startsUsageRun = true;
  draw(1);
  EXPECT_EQ(Count({6, 39, 91, 40}, clBtnHighlight), 85);
  EXPECT_TRUE(UntouchedOutside({6, 39, 91, 40}));
  // A rare run: a shadow line right above the item; its sides in the menu's background.
  item.rarelyUsed = true;
  draw(1);
  EXPECT_EQ(Count({6, 49, 91, 50}, clBtnShadow), 85);
  EXPECT_EQ(Count({6, 50, 10, 70}, back), 80);
  EXPECT_EQ(Count({90, 50, 92, 70}, back), 40);
  EXPECT_EQ(At(50, 60), kPaper);
  EXPECT_EQ(At(50, 71), kPaper);
  // The first item: a strip above it with a highlight pixel at its right end.
  item.startsUsageRun = false;
  draw(0);
  EXPECT_EQ(Count({6, 49, 91, 50}, back), 85);
  EXPECT_TRUE(Is(91, 49, clBtnHighlight));
  // The last item: the rest of the client area below it, a highlight pixel at the bottom-left.
  draw(2);
  EXPECT_EQ(Count({6, 70, 92, 100}, back), 86 * 30);
  EXPECT_TRUE(Is(6, 100, clBtnHighlight));
  // An item inside a recent run draws nothing.
  item.rarelyUsed = false;
  draw(2);
  EXPECT_TRUE(UntouchedOutside({0, 0, 0, 0}));
}

}  // namespace
