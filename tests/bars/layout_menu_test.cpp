/*
 * Checks where a menu opens and how its entries are stacked. CalcMenuPosition takes a wanted
 * rectangle and the work area and corrects the rectangle in place. CalcMenuLayout stacks links in
 * a column from TopIndex on and leaves an empty Rect on those not shown; the scrolling helpers
 * then read these rectangles, so they are asked only after a layout.
 */
#include <gtest/gtest.h>

#include "bars/layout/menulayout.h"

namespace {

const TRect kWork{0, 0, 800, 600};

TEST(BarModelMenuPlacement, FlipsShortensAndMoves) {
  struct Case {
    const char* what;
    TMenuPlacement in;
    int left, top, height;
    bool flippedX, flippedY;
  };
  // Flip width and height are the size of the item the menu opens from, which a flipped menu must
  // clear. Both are 0 for a popup at a point; a sub-menu beside its item has only a width.
  auto menu = [](int left, int top, int width, int height, int flipWidth, int flipHeight) {
    TMenuPlacement m;
    m.Left = left;
    m.Top = top;
    m.Width = width;
    m.Height = height;
    m.FlipWidth = flipWidth;
    m.FlipHeight = flipHeight;
    return m;
  };
  // A flip steps over the item: 700 - 100 - 150 = 450 to the left, 580 - 22 - 200 = 358 upward.
  // The 650 wide sub-menu has only 200 - 150 = 50 pixels on its left, so it is pushed back to 800
  // - 650 = 150. The 700 high menu has 500 below and 100 - 22 = 78 above, so it stays below and is
  // cut to 500.
  const Case cases[] = {
      {"fits", menu(100, 100, 150, 200, 0, 22), 100, 100, 200, false, false},
      {"popup at a point moves left", menu(750, 100, 150, 200, 0, 0), 650, 100, 200, false, false},
      {"sub-menu flips to the left of its item", menu(700, 100, 150, 200, 100, 0), 450, 100, 200,
       true, false},
      {"sub-menu without more room on the left is clamped", menu(200, 100, 650, 200, 150, 0), 150,
       100, 200, false, false},
      {"below a bottom item it flips above", menu(100, 580, 150, 200, 0, 22), 100, 358, 200, false,
       true},
      {"with more room below it is shortened", menu(100, 100, 150, 700, 0, 22), 100, 100, 500,
       false, false},
      {"a popup near the bottom opens upward", menu(100, 500, 150, 200, 0, 0), 100, 300, 200, false,
       true},
      {"a sub-menu beside its item moves up", menu(100, 500, 150, 200, 100, 0), 100, 400, 200,
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMenuPlacement m = c.in;
    CalcMenuPosition(m, kWork);
    EXPECT_EQ(m.Left, c.left);
    EXPECT_EQ(m.Top, c.top);
    EXPECT_EQ(m.Height, c.height);
    EXPECT_EQ(m.FlippedX, c.flippedX);
    EXPECT_EQ(m.FlippedY, c.flippedY);
  }
}

std::vector<TMenuLink> Links(int count) {
  std::vector<TMenuLink> links(count);
  for (int i = 0; i < count; ++i) {
    links[i].Height = 20;
    // Every width differs, so a returned column width tells which links were counted.
    links[i].Width = 100 + i;
    links[i].RecentIndex = i;
  }
  return links;
}

TEST(BarModelMenuPlacement, ColumnLayoutScrollsFromTheTopIndex) {
  std::vector<TMenuLink> links = Links(6);
  links[0].BeginGroup = true;  // the first in the window never gets a separator
  links[3].BeginGroup = true;
  TMenuColumn column;
  column.Items = {3, 3, 120, 3 + 75};
  column.SeparatorHeight = 9;
  int height = 0;
  // 102 is the width of link 2, the widest of the three shown; links 3 to 5 are wider but do not
  // fit and do not count.
  EXPECT_EQ(CalcMenuLayout(links, column, height), 102);
  EXPECT_EQ(links[2].Rect, (TRect{3, 43, 120, 63}));
  EXPECT_TRUE(links[3].Rect.IsEmpty());  // 63 + 9 + 20 passes the bottom
  EXPECT_EQ(height, 60);
  EXPECT_EQ(MenuVisibleCount(links, 0), 3);
  EXPECT_FALSE(MenuCanScrollUp(0));
  EXPECT_TRUE(MenuCanScrollDown(links, 0));

  // Scrolled to link 3, the column starts with it at the top. Its group separator is dropped, and
  // three links of 20 end at 63, within the bottom of 78.
  column.TopIndex = 3;
  CalcMenuLayout(links, column, height);
  EXPECT_TRUE(links[2].Rect.IsEmpty());
  EXPECT_EQ(links[3].Rect.Top, 3);
  EXPECT_EQ(MenuVisibleCount(links, 3), 3);
  EXPECT_FALSE(MenuCanScrollDown(links, 3));
  EXPECT_EQ(ClampTopIndex(-2), 0);
}

TEST(BarModelMenuPlacement, RareLinksAreMarkedAfterExpansion) {
  std::vector<TMenuLink> links = Links(4);
  links[1].RecentIndex = 3;  // rarely used
  links[3].RecentIndex = 1;
  TMenuColumn column;
  column.Items = {0, 0, 100, 500};
  column.MarkRare = true;
  column.RecentCount = 3;
  column.SeparatesRareItems = true;
  int height = 0;
  CalcMenuLayout(links, column, height);
  // A link is rare when its RecentIndex reaches RecentCount: 0, 3, 2 and 1 against 3 leave only
  // link 1.
  EXPECT_FALSE(links[0].NonRecent);
  EXPECT_TRUE(links[1].NonRecent);
  EXPECT_TRUE(links[1].RecentBandStart);
  EXPECT_TRUE(links[2].RecentBandStart);  // back to recent links
  EXPECT_FALSE(links[3].RecentBandStart);
  // Each change between recent and rare links adds one pixel: link 1 starts at 20 + 1, and four
  // links with two changes make 80 + 2 = 82.
  EXPECT_EQ(links[1].Rect.Top, 21);
  EXPECT_EQ(height, 82);
  // The count passes through only with the first flag set and the second clear; -1 means that no
  // links are filtered out.
  EXPECT_EQ(MenuRecentFilter(true, false, 3), 3);
  EXPECT_EQ(MenuRecentFilter(true, true, 3), -1);
  EXPECT_EQ(MenuRecentFilter(false, false, 3), -1);
}

}  // namespace
