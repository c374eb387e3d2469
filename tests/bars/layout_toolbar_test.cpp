/*
 * Checks how a toolbar's links are placed on lines and how large the bar becomes for a given
 * extent. FakeMetrics answers the layout's questions about sizes, and Bar ties it to a
 * TToolbarLayout with links and groups. The first tests compare hand-computed rectangles. The last
 * two use repeatable random bars: TStepwiseSearch is a slow reference for resizing across the
 * lines, and a layout with kept wrappings is compared with one without.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "bars/layout/toolbarlayout.h"

namespace {

// Every control the same size unless set; a 6-pixel separator; no frame.
class FakeMetrics : public TToolbarMetrics {
 public:
  std::vector<TBarSize> sizes;
  TBarSize ItemSize(int index, TbxBarDockingStyle style) const override {
    TBarSize s = sizes[index];
    // Sizes are given for a horizontal bar; on a vertical one the controls lie turned, so width
    // and height change places.
    return IsVerticalStyle(style) ? TBarSize{s.Height, s.Width} : s;
  }
  int ItemMinWidth(int) const override { return 20; }
  int SeparatorSize() const override { return 6; }
  // Only the sizes for a whole window add these 4 pixels each way; rectangles and client sizes are
  // without them.
  TBarSize FrameSize(TbxBarDockingStyle) const override { return {4, 4}; }
  TBarSize DockClientSize(TbxBarDockingStyle) const override { return {600, 400}; }
};

struct Bar {
  // metrics is declared before layout because the layout is built from it and goes on asking it
  // for sizes.
  FakeMetrics metrics;
  TToolbarLayout layout;
  // `groups` marks the links that begin a group.
  Bar(int count, std::initializer_list<int> groups, TBarSize size = {23, 22})
      : layout(metrics, MakeLinks(count, groups)) {
    metrics.sizes.assign(count, size);
  }
  static std::vector<TToolbarLink> MakeLinks(int count, std::initializer_list<int> groups) {
    std::vector<TToolbarLink> links(count);
    for (int i = 0; i < count; ++i) links[i].RecentRank = i;
    for (int g : groups) links[g].BeginGroup = true;
    return links;
  }
  const TRect& Rect(int i) const { return layout.Links()[i].Rect; }
};

TEST(BarModelToolbarLayout, SingleLineCutsTheLinksThatDoNotFitAndShowsTheMark) {
  Bar bar(5, {3});
  bar.layout.Style = dsTop;
  bar.layout.ClientSize = {110, 22};  // 99 pixels before the mark: four links and a separator
  bar.layout.CalcLayout();
  EXPECT_EQ(bar.Rect(0), (TRect{0, 0, 23, 22}));
  // Three links take 69 and the separator 6, so link 3 spans 75 to 98, inside the 99. Link 4 would
  // end at 121 and is cut.
  EXPECT_EQ(bar.Rect(3), (TRect{75, 0, 98, 22}));
  EXPECT_TRUE(bar.Rect(4).IsEmpty());
  EXPECT_TRUE(bar.layout.Truncated);
  EXPECT_TRUE(bar.layout.Links()[3].LineEnd);
}

TEST(BarModelToolbarLayout, WithRecentItemsTheMostRecentlyUsedLinksStayInBarOrder) {
  Bar bar(5, {3});
  bar.layout.Style = dsTop;
  bar.layout.UseRecentItems = true;
  // The first link is the least recently used one.
  const int ranks[] = {4, 0, 2, 1, 3};
  for (int i = 0; i < 5; ++i) bar.layout.Links()[i].RecentRank = ranks[i];
  const TBarSize size = bar.layout.GetSizeForWidth(dsTop, 110);
  EXPECT_EQ(bar.layout.ShownCount(), 4);
  // Four links, the separator and 11 pixels for the mark make 109 of the 110 allowed.
  EXPECT_EQ(size, (TBarSize{4 * 23 + 6 + 11, 22}));
  bar.layout.ClientSize = {110, 22};
  bar.layout.CalcLayout();
  EXPECT_TRUE(bar.Rect(0).IsEmpty());
  EXPECT_EQ(bar.Rect(1).Left, 0);
  EXPECT_EQ(bar.Rect(2).Left, 23);
  EXPECT_EQ(bar.Rect(3).Left, 46 + 6);
  EXPECT_EQ(bar.Rect(4).Left, 75);
}

TEST(BarModelToolbarLayout, AGroupThatNoLongerFitsMovesToTheNextLineWhole) {
  Bar bar(4, {2});
  // The size goes in holding the smallest extents and comes out as the one found.
  TBarSize size{bar.layout.GetMinWidth(dsNone), bar.layout.GetMinHeight(dsNone)};
  bar.layout.CalcWrappedSize(dsNone, 80, size);
  // Link 2 alone would fit behind the separator, at 46 + 6 + 23 = 75 of 80, but its neighbour in
  // the group would reach 98. Both therefore go to the second line, and the bar is only 46 wide.
  EXPECT_EQ(size, (TBarSize{46, 22 + 6 + 22}));
  EXPECT_FALSE(bar.layout.Links()[1].LineBreak);
  // LineBreak marks the link that starts a new line, LineEnd the one that closes a line.
  EXPECT_TRUE(bar.layout.Links()[2].LineBreak);
  EXPECT_FALSE(bar.layout.Links()[3].LineBreak);
  bar.layout.ClientSize = size;
  bar.layout.CalcLayout();
  EXPECT_EQ(bar.Rect(2), (TRect{0, 28, 23, 50}));
  EXPECT_EQ(bar.Rect(3), (TRect{23, 28, 46, 50}));
  EXPECT_TRUE(bar.layout.Links()[1].LineEnd);
}

TEST(BarModelToolbarLayout, AfterAPlainWrapEveryLaterGroupStartsALine) {
  Bar bar(6, {4}, {20, 20});
  TBarSize size{bar.layout.GetMinWidth(dsNone), bar.layout.GetMinHeight(dsNone)};
  // Three links fill 60 of the 70 pixels and link 3 wraps without a group. Behind it the group
  // would need 20 + 6 + 40 = 66, which fits.
  bar.layout.CalcWrappedSize(dsNone, 70, size);
  std::vector<bool> breaks;
  for (const auto& link : bar.layout.Links()) breaks.push_back(link.LineBreak);
  // [0 1 2] [3] [4 5]: the group would fit behind link 3 but starts a line of its own.
  EXPECT_EQ(breaks, (std::vector<bool>{false, false, false, true, true, false}));
  // A plain wrap adds no gap between lines; only the break before a group adds the separator's 6
  // pixels.
  EXPECT_EQ(size.Height, 20 + 20 + 6 + 20);
}

TEST(BarModelToolbarLayout, AMultiLineBarOnTheLeftFillsColumnsFromTheRight) {
  Bar bar(3, {});
  bar.layout.Style = dsLeft;
  bar.layout.MultiLine = true;
  bar.layout.ClientSize = {50, 60};  // 49 pixels along before the mark: two links a column
  bar.layout.CalcLayout();
  // Turned controls are 22 wide, so the first column spans 50 - 22 = 28 to 50 and the second 6 to
  // 28.
  EXPECT_EQ(bar.Rect(0), (TRect{28, 0, 50, 23}));
  EXPECT_EQ(bar.Rect(1), (TRect{28, 23, 50, 46}));
  EXPECT_EQ(bar.Rect(2), (TRect{6, 0, 28, 23}));
  EXPECT_TRUE(bar.layout.Links()[1].LineEnd);
  EXPECT_FALSE(bar.layout.Truncated);
}

TEST(BarModelToolbarLayout, WidthChangesThatKeepTheLineBreaksKeepTheHeight) {
  Bar bar(6, {}, {20, 20});
  // Without a mark on a floating bar, 65 and 79 both hold three links a line and 80 holds exactly
  // four; six links need two lines in each case. At 59 only two fit, giving three lines.
  const TBarSize at65 = bar.layout.GetSizeForWidth(dsNone, 65);
  const TBarSize at79 = bar.layout.GetSizeForWidth(dsNone, 79);
  const TBarSize at80 = bar.layout.GetSizeForWidth(dsNone, 80);
  EXPECT_EQ(at65.Height, 40);
  EXPECT_EQ(at79.Height, 40);
  EXPECT_EQ(at80.Height, 40);  // four a line: still two lines
  EXPECT_EQ(bar.layout.GetSizeForWidth(dsNone, 59).Height, 60);
  EXPECT_EQ(bar.layout.GetSizeForWidth(dsNone, 120).Height, 20);
}

TEST(BarModelToolbarLayout, OnlyTheLastLinkStretchesToTheLineEnd) {
  Bar bar(3, {});
  bar.layout.Links()[2].Align = iaClient;
  bar.layout.Links()[0].Align = iaClient;  // not the last: stays as it is
  bar.layout.Style = dsTop;
  // Without the mark its 11 pixels are free too, so the last link can reach the very end at 200.
  bar.layout.ShowMark = false;
  bar.layout.ClientSize = {200, 22};
  bar.layout.CalcLayout();
  EXPECT_EQ(bar.Rect(0).Width(), 23);
  EXPECT_EQ(bar.Rect(2), (TRect{46, 0, 200, 22}));
  bar.layout.ClientSize = {60, 22};  // less than the minimum: the link keeps 20 pixels
  bar.layout.CalcLayout();
  // The links before it take 46, and even its minimum of 20 would end at 66, past 60, so it is cut
  // rather than squeezed further.
  EXPECT_TRUE(bar.Rect(2).IsEmpty());
}

TEST(BarModelToolbarLayout, SizesForStylesAddTheFrameAndFillWholeRows) {
  Bar bar(3, {1});
  bar.layout.Style = dsTop;
  EXPECT_EQ(bar.layout.GetFullWidth(dsTop), 3 * 23 + 6 + 11);
  // The smallest bar still shows one link and the mark.
  EXPECT_EQ(bar.layout.GetMinWidth(dsTop), 23 + 11);
  EXPECT_EQ(bar.layout.GetSizeForStyle(dsTop), (TBarSize{3 * 23 + 6 + 11 + 4, 22 + 4}));
  EXPECT_EQ(bar.layout.GetSizeForStyle(dsLeft).Width, 22 + 4);
  bar.layout.WholeRow = true;
  // A whole-row bar takes the length of the dock's client area as it is, with no frame added.
  EXPECT_EQ(bar.layout.GetSizeForStyle(dsTop).Width, 600);
  // The cursor keeps its place in proportion when the window changes shape.
  TToolbarDrag drag;
  drag.GrabX = 50;
  drag.GrabY = 13;
  drag.GrabWidth = 100;
  drag.GrabHeight = 26;
  bar.layout.WholeRow = false;
  bar.layout.FloatClientWidth = 200;
  // A floating bar has no mark. The 200 pixels allow one line, and the bar shrinks to the 75 its
  // links need.
  EXPECT_EQ(bar.layout.GetSizeForStyle(dsNone), (TBarSize{75 + 4, 22 + 4}));
  EXPECT_EQ(bar.layout.GetGrabPoint(dsNone, drag), (TBarPoint{40, 13}));  // 39.5 rounds up
}

// The sizes for lengths across the lines as found by narrowing the other extent a pixel at a
// time from its full length, the way the window once did: the sizes for every extent are taken
// once, then searched downwards for each length.
class TStepwiseSearch {
 public:
  TStepwiseSearch(TToolbarLayout& layout, TbxBarDockingStyle style, bool byHeight)
      : byHeight_(byHeight) {
    // A length given as a height is searched through widths, and the other way round. The extents
    // run from full down to least, so that the list keeps at least one size as long as least is
    // not above full.
    const int full = byHeight ? layout.GetFullWidth(style) : layout.GetFullHeight(style);
    const int least = byHeight ? layout.GetMinWidth(style) : layout.GetMinHeight(style);
    for (int other = full; other >= least; --other)
      sizes_.push_back(byHeight ? layout.GetSizeForWidth(style, other)
                                : layout.GetSizeForHeight(style, other));
  }
  TBarSize SizeFor(int length) const {
    // The first hit has the largest other extent that still reaches the length. If even the
    // narrowest bar is too short, its size is the answer, so SizeFor has a result for every
    // length.
    for (const TBarSize& size : sizes_)
      if (size.Along(byHeight_) >= length) return size;
    return sizes_.back();
  }

 private:
  bool byHeight_;
  std::vector<TBarSize> sizes_;
};

struct TWrappedBar {
  int count;
  unsigned seed;  // picks the control sizes and the groups
  TbxBarDockingStyle style;
  TBarSize closeArea;
};

// The table covers a single link, each docking style and two bars with a close area, since each
// changes the room on a line.
const TWrappedBar kWrappedBars[] = {
    {1, 1, dsNone, {}},    {6, 2, dsNone, {}},  {20, 3, dsNone, {}},
    {40, 4, dsNone, {}},   {40, 5, dsNone, {}}, {25, 6, dsNone, {36, 14}},
    {30, 7, dsTop, {}},    {30, 8, dsLeft, {}}, {15, 9, dsBottom, {50, 16}},
    {60, 10, dsRight, {}},
};

// Random control sizes and groups for the bar, into `metrics`; its links.
std::vector<TToolbarLink> RandomLinks(const TWrappedBar& b, FakeMetrics& metrics) {
  const int widths[] = {23, 23, 23, 40, 60, 100};
  const int heights[] = {22, 22, 22, 21, 30};
  std::vector<TToolbarLink> links(b.count);
  std::uint32_t random = b.seed;
  auto next = [&random](int n) {
    // A small generator of its own gives the same bar for a seed on every platform, so a failing
    // seed can be repeated. The arithmetic wraps at 32 bits, and the upper bits are used because
    // the low ones repeat after few steps.
    random = random * 1103515245u + 12345u;
    return static_cast<int>((random >> 16) % n);
  };
  for (int i = 0; i < b.count; ++i) {
    // Braces evaluate from left to right, so width, height and group are drawn in a fixed order;
    // changing it would change every bar in the table. The repeated 23 and 22 make ordinary
    // buttons the most frequent.
    metrics.sizes.push_back({widths[next(6)], heights[next(5)]});
    links[i].RecentRank = i;
    links[i].BeginGroup = next(4) == 0;
  }
  return links;
}

void SetWrapped(TToolbarLayout& layout, const TWrappedBar& b) {
  layout.Style = b.style;
  layout.MultiLine = true;
  layout.CloseArea = b.closeArea;
}

TBarSize SizeAcross(TToolbarLayout& layout, TbxBarDockingStyle style, int length) {
  // Lines stack downward on a horizontal bar and sideways on a vertical one, so across means
  // height for the first and width for the second.
  return IsVerticalStyle(style) ? layout.GetSizeForWidth(style, length)
                                : layout.GetSizeForHeight(style, length);
}

int FullAcross(const TToolbarLayout& layout, TbxBarDockingStyle style) {
  return IsVerticalStyle(style) ? layout.GetFullWidth(style) : layout.GetFullHeight(style);
}

TEST(BarModelToolbarLayout, ResizingAcrossTheLinesGivesTheSizesOfThePixelByPixelSearch) {
  for (const TWrappedBar& b : kWrappedBars) {
    FakeMetrics metrics;
    // RandomLinks runs as an argument, so the metrics hold their sizes before the layout is
    // constructed.
    TToolbarLayout layout(metrics, RandomLinks(b, metrics));
    SetWrapped(layout, b);
    const int full = FullAcross(layout, b.style);
    const TStepwiseSearch stepwise(layout, b.style, !IsVerticalStyle(b.style));
    // The lengths start below the smallest possible bar and pass beyond the full extent, so both
    // ends of the search are covered.
    for (int length = 0; length <= full + 50; ++length) {
      SCOPED_TRACE(testing::Message()
                   << b.count << " links, seed " << b.seed << ", length " << length);
      ASSERT_EQ(SizeAcross(layout, b.style, length), stepwise.SizeFor(length));
    }
  }
}

// A bar keeping its wrappings between resizes gives what one finding them anew gives, the line
// breaks included, whichever way the lengths go, and finds them again when a control grows.
TEST(BarModelToolbarLayout, KeptWrappingsGiveTheSizesAndLineBreaksOfAFreshSearch) {
  for (const TWrappedBar& b : kWrappedBars) {
    FakeMetrics metrics;
    // The links are made once and copied into both layouts; a second call would append another set
    // of sizes to the shared metrics.
    const std::vector<TToolbarLink> links = RandomLinks(b, metrics);
    TToolbarLayout fresh(metrics, links), kept(metrics, links);
    SetWrapped(fresh, b);
    SetWrapped(kept, b);
    TToolbarBreaks breaks;
    // Only this layout is given a place to keep its wrappings; fresh has none.
    kept.Breaks = &breaks;
    const int full = FullAcross(fresh, b.style);
    std::vector<int> lengths;
    // Up in fives, down in threes, then up in twos: kept wrappings are reused in both directions
    // and at lengths not asked for before.
    for (int length = 0; length <= full + 10; length += 5) lengths.push_back(length);
    for (int length = full + 10; length >= 0; length -= 3) lengths.push_back(length);
    const std::size_t grown = lengths.size();
    for (int length = 0; length <= full + 40; length += 2) lengths.push_back(length);
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      // The middle control grows once, after the first two passes. Both layouts share the metrics,
      // so fresh sees the new width at once, while kept must notice that its stored wrappings no
      // longer hold.
      if (i == grown) metrics.sizes[b.count / 2].Width += 17;
      SCOPED_TRACE(testing::Message() << b.count << " links, seed " << b.seed << ", length "
                                      << lengths[i] << (i >= grown ? ", grown" : ""));
      ASSERT_EQ(SizeAcross(kept, b.style, lengths[i]), SizeAcross(fresh, b.style, lengths[i]));
      // Equal sizes can hide different breaks, so each link's break is compared after every
      // resize, not just the bar's size.
      for (int link = 0; link < b.count; ++link)
        ASSERT_EQ(kept.Links()[link].LineBreak, fresh.Links()[link].LineBreak) << "link " << link;
    }
  }
}

}  // namespace
