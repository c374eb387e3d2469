/*
 * Checks how a dock arranges its bars in rows, without any window. FakeBar supplies fixed sizes,
 * Column wraps it at a position, and each test fills TDockLayout's Rows directly. From there the
 * tests ask which row or column a point falls on, lay the rows out in different widths, or compute
 * the dock's own bounds.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "bars/layout/docklayout.h"

namespace {

// The frame adds 4 pixels across and none along, so a row is 22 + 4 = 26 thick while a bar's
// length stays the full 100.
class FakeBar : public TDockedBar {
 public:
  FakeBar(int minLength, int fullLength) : min_(minLength), full_(fullLength) {}
  int MinLength() const override { return min_; }
  int FullLength() const override { return full_; }
  int AcrossFor(int) const override { return 22; }
  int FullAcross() const override { return 22; }
  TBarSize Frame() const override { return {0, 4}; }
  bool ShowsMark() const override { return true; }
  bool Wraps() const override { return false; }
  bool WholeRow() const override { return false; }
  bool UseRestSpace() const override { return false; }

 private:
  int min_, full_;
};

TDockColumn Column(const FakeBar& bar, int pos, int thickness = 26) {
  TDockColumn col;
  col.Bar = &bar;
  // Both positions start equal; layout may move a bar away from its stored position, which is what
  // brings it back later.
  col.Pos = col.StoredPos = pos;
  col.Bounds = Bounds(pos, 0, 50, thickness);
  return col;
}

TEST(BarModelDockRows, DropZonesOfATopDock) {
  FakeBar bar(30, 100);
  TDockLayout dock(dsTop);
  dock.ClientSize = {500, 52};
  dock.Rows = {{Column(bar, 0)}, {Column(bar, 0)}};  // rows at 0..25 and 26..51
  struct Case {
    int y;
    int row;
    bool newRow;
  };
  // Nine pixels into a row a band for a new row begins: 9 to 13 opens row 1 between the two. From
  // 14 on the point already counts for the next existing row. Nothing follows the last row, so
  // from 26 + 9 = 35 on every point gives a new row 2.
  const Case cases[] = {
      {-10, 0, true}, {0, 0, false},  {8, 0, false},  {9, 1, true},   {13, 1, true},
      {14, 1, false}, {25, 1, false}, {26, 1, false}, {34, 1, false}, {35, 2, true},
      {39, 2, true},  {40, 2, true},  {60, 2, true},  {80, 2, true},
  };
  for (const Case& c : cases) {
    bool newRow = false;
    EXPECT_EQ(dock.GetRowAtPoint(c.y, newRow), c.row) << c.y;
    EXPECT_EQ(newRow, c.newRow) << c.y;
  }
  // The insert point of every row maps back to it.
  for (const auto& [row, isNew] : {std::pair{0, true}, std::pair{0, false}, std::pair{1, true},
                                   std::pair{1, false}, std::pair{2, true}}) {
    bool newRow = false;
    EXPECT_EQ(dock.GetRowAtPoint(dock.GetInsertPoint(row, isNew), newRow), row);
    EXPECT_EQ(newRow, isNew) << row;
  }
}

TEST(BarModelDockRows, ABottomDockMeasuresItsZonesFromTheFarSide) {
  FakeBar bar(30, 100);
  TDockLayout dock(dsBottom);
  dock.ClientSize = {500, 26};
  dock.Rows = {{Column(bar, 0)}};
  bool newRow = false;
  EXPECT_EQ(dock.GetRowAtPoint(5, newRow), 0);
  EXPECT_FALSE(newRow);
  // The band sits 9 pixels before the row's end; behind it a new outer row begins.
  EXPECT_EQ(dock.GetRowAtPoint(14, newRow), 1);
  EXPECT_TRUE(newRow);
  EXPECT_EQ(dock.GetRowAtPoint(20, newRow), 1);
  EXPECT_TRUE(newRow);
  EXPECT_EQ(dock.GetRowAtPoint(-5, newRow), 0);  // just inside the dock, above the row
  // newRow is still true from the call before, so this also shows that the call writes false and
  // does not merely leave the variable alone.
  EXPECT_FALSE(newRow);
}

TEST(BarModelDockRows, ColumnAtAPointFollowsTheStoredPositions) {
  FakeBar bar(30, 100);
  TDockLayout dock(dsTop);
  dock.Rows = {{Column(bar, 0), Column(bar, 100), Column(bar, 200)}};
  EXPECT_EQ(dock.GetColIndexAtPoint(0, 0), 0);
  EXPECT_EQ(dock.GetColIndexAtPoint(0, 50), 1);
  // The index is the number of columns stored before the point: 200 has 0 and 100 before it and
  // gives 2, while 201 has all three and gives 3.
  EXPECT_EQ(dock.GetColIndexAtPoint(0, 200), 2);
  EXPECT_EQ(dock.GetColIndexAtPoint(0, 201), 3);
  // A row that does not exist has no columns to pass, so the answer is 0.
  EXPECT_EQ(dock.GetColIndexAtPoint(5, 10), 0);
}

TEST(BarModelDockRows, ARowShrinksFromTheLastToolbarAndComesBackWhenWidened) {
  FakeBar bar(30, 100);
  TDockLayout dock(dsTop);
  dock.Rows = {{Column(bar, 0), Column(bar, 100), Column(bar, 200)}};
  auto layout = [&](int width) {
    dock.ClientSize = {width, 26};
    dock.LayoutRows();
    std::vector<std::tuple<int, int, bool>> result;
    for (const TDockColumn& col : dock.Rows[0])
      result.emplace_back(col.Bounds.Left, col.Bounds.Width(), col.Truncated);
    return result;
  };
  using R = std::vector<std::tuple<int, int, bool>>;
  EXPECT_EQ(layout(300), (R{{0, 100, false}, {100, 100, false}, {200, 100, false}}));
  EXPECT_EQ(layout(250), (R{{0, 100, false}, {100, 100, false}, {200, 50, true}}));
  // 180 pixels are missing. The last bar gives 70 and stops at its minimum of 30, the second gives
  // 70 likewise, and the first gives the remaining 40, leaving 60.
  EXPECT_EQ(layout(120), (R{{0, 60, true}, {60, 30, true}, {90, 30, true}}));
  // Stored positions and full lengths survive the shrinking, so all three return; the spare 100
  // pixels stay empty because the bars do not claim rest space.
  EXPECT_EQ(layout(400), (R{{0, 100, false}, {100, 100, false}, {200, 100, false}}));
  EXPECT_EQ(dock.Rows[0][0].Bounds.Height(), 26);
  EXPECT_EQ(dock.GetDockSize(), 26);
}

TEST(BarModelDockRows, FarEdgeDocksKeepTheirOuterEdgeWhenTheyGrow) {
  FakeBar bar(30, 100);
  TDockLayout dock(dsRight);
  dock.Rows = {{Column(bar, 0)}};
  dock.Rows[0][0].Bounds = Bounds(0, 0, 26, 100);
  dock.SunkenBorder = true;
  // The dock is 26 for the row plus 2 for the sunken border, so its left side moves to 700 - 28 =
  // 672 while the right side stays at 700.
  EXPECT_EQ(dock.UpdateDockBounds({700, 0, 700, 400}), (TRect{672, 0, 700, 400}));
  TDockLayout left(dsLeft);
  // Without rows a dock closes to no width, again keeping its outer side, here the left one.
  EXPECT_EQ(left.UpdateDockBounds({0, 0, 30, 400}), (TRect{0, 0, 0, 400}));
}

}  // namespace
