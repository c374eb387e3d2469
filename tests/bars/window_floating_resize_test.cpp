/*
 * Checks how a floating toolbar's rectangle snaps while an edge is dragged, and how a window is
 * pulled back to the work area. A metrics class with fixed sizes feeds a real layout of six
 * buttons, which answers what size the bar takes for a given width or height. The resize function
 * gets those answers through two callbacks, allows for the frame around them and has to leave the
 * edge opposite the dragged one in place. The work-area cases need no layout, just rectangles.
 */
#include <gtest/gtest.h>

#include "bars/layout/toolbarlayout.h"
#include "bars/window/floatingresize.h"

namespace {

// Six 20 x 22 controls, the fourth beginning a group; separators 6 wide.
class SixButtons : public TToolbarMetrics {
 public:
  TBarSize ItemSize(int, TbxBarDockingStyle) const override { return {20, 22}; }
  int ItemMinWidth(int) const override { return 20; }
  int SeparatorSize() const override { return 6; }
  TBarSize FrameSize(TbxBarDockingStyle) const override { return {14, 27}; }
  TBarSize DockClientSize(TbxBarDockingStyle) const override { return {600, 400}; }
};

struct FloatingBar {
  // Has to stay above layout: members are initialised in declaration order, and the layout's
  // initialiser uses the metrics.
  SixButtons metrics;
  TToolbarLayout layout{metrics, Links()};
  const TBarSize nonClient{14, 27};
  static std::vector<TToolbarLink> Links() {
    std::vector<TToolbarLink> links(6);
    links[3].BeginGroup = true;
    return links;
  }
  TRect Snap(const TRect& proposed, TbxHitCode edge) {
    // One line of six buttons, 6 * 20 + 6 = 126 by 22, with the 14 x 27 frame added: 140 x 49.
    const TRect current{100, 100, 100 + 126 + 14, 100 + 22 + 27};
    return SnapFloatingResize(
        proposed, current, edge, nonClient,
        [&](int w) { return layout.GetSizeForWidth(dsNone, w); },
        [&](int h) { return layout.GetSizeForHeight(dsNone, h); });
  }
};

TEST(BarWindowFloatingResize, EdgesSnapToTheWidthsWhereTheLinesBreak) {
  // One line is 126 wide; narrower, the groups of three (60 wide) go onto two lines (22 + 6 + 22
  // high), and narrower than 60 two buttons a line (94 high).
  const struct {
    TRect proposed;
    TbxHitCode edge;
    // In the second row the proposed 130 less 14 of frame leaves 116, short of 126, so the bar
    // wraps to 60 x 50 and the window becomes 74 x 77.
    TRect expected;
    const char* what;
  } cases[] = {
      {{100, 100, 240, 149}, htRight, {100, 100, 240, 149}, "full width stays one line"},
      {{100, 100, 230, 149}, htRight, {100, 100, 174, 177}, "narrower: the second group wraps"},
      {{100, 100, 174, 177}, htRight, {100, 100, 174, 177}, "the wrapped width again"},
      {{100, 100, 160, 177}, htRight, {100, 100, 154, 221}, "narrower still: two a line"},
      {{120, 100, 240, 149}, htLeft, {166, 100, 240, 177}, "the left edge moves, the right stays"},
      {{100, 100, 240, 177}, htBottom, {100, 100, 174, 177}, "taller: the groups on two lines"},
      {{100, 100, 240, 180},
       htBottom,
       {100, 100, 154, 221},
       "taller than two lines: the next break"},
      {{100, 72, 240, 149}, htTop, {100, 72, 174, 149}, "the top edge moves, the bottom stays"},
  };
  for (const auto& c : cases) {
    FloatingBar bar;
    EXPECT_EQ(bar.Snap(c.proposed, c.edge), c.expected) << c.what;
  }
}

TEST(BarWindowFloatingResize, CornersDoNotSizeAndTheTopStaysBelowTheLimit) {
  FloatingBar bar;
  // The proposal differs from the current rectangle on all four sides, so getting the current one
  // back shows that it was ignored.
  for (TbxHitCode corner : {htTopLeft, htTopRight, htBottomLeft, htBottomRight})
    EXPECT_EQ(bar.Snap({90, 90, 300, 300}, corner), (TRect{100, 100, 240, 149}));
  // The window is moved, not cut: its height of 49 is kept, so the bottom goes from 9 to 34.
  EXPECT_EQ(bar.Snap({100, -40, 240, 9}, htRight), (TRect{100, -15, 240, 34}));
}

TEST(BarWindowFloatingResize, WindowsWhollyOffTheWorkAreaArePushedBack) {
  const TRect work{0, 30, 1000, 700};
  const struct {
    TRect window;
    TRect expected;
    const char* what;
  } cases[] = {
      {{-300, 100, -100, 150}, {0, 100, 200, 150}, "left of it"},
      {{100, -100, 300, -50}, {100, 30, 300, 80}, "above it"},
      {{1000, 100, 1200, 150}, {800, 100, 1000, 150}, "right of it"},
      {{100, 720, 300, 770}, {100, 650, 300, 700}, "below it"},
      {{-100, 100, 100, 150}, {-100, 100, 100, 150}, "partly on it: left alone"},
      {{100, -30, 300, 40}, {100, -15, 300, 55}, "partly on it but above the top limit"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KeepFloatingOnWorkArea(c.window, work), c.expected) << c.what;
}

}  // namespace
