// Where a stored window goes back: kept while its title bar can be taken hold of on a screen,
// else centred on the primary screen.
#include <gtest/gtest.h>

#include <QRect>
#include <vector>

#include "project/settings/screenfit.h"
#include "tests/support/qrect_printer.h"

namespace {

// The numbers are x, y, width and height, so the second screen starts at x 1280, right where the
// primary ends.
const QRect kPrimary(0, 0, 1280, 994);  // a panel below
const QRect kRight(1280, 0, 1920, 1080);
const QRect kBelowTopPanel(0, 30, 1280, 994);

TEST(WindowPlacementFitTest, KeptWhileTheTitleBarIsOnAScreenElseCentredOnThePrimary) {
  struct Case {
    const char* what;
    QRect stored;
    std::vector<QRect> areas;
    QRect expected;
  };
  // Half of the space left over on each axis: (1280 - 800) / 2 = 240 and (994 - 600) / 2 = 197.
  const QRect centred(240, 197, 800, 600);
  // At x -700 a width of 800 leaves 100 pixels in view, which is enough; at -750 it leaves 50,
  // which is not. A window 40 wide is kept because all of it shows. One too large for the primary
  // screen shrinks to leave 40 on each side: 1280 - 80 = 1200 and 994 - 80 = 914.
  const Case cases[] = {
      {"on the primary screen", {100, 80, 800, 600}, {kPrimary, kRight}, {100, 80, 800, 600}},
      {"on the second screen", {1400, 100, 800, 600}, {kPrimary, kRight}, {1400, 100, 800, 600}},
      {"mostly off to the left, a grip of the title bar left",
       {-700, 100, 800, 600},
       {kPrimary},
       {-700, 100, 800, 600}},
      {"a window narrower than a grip", {10, 10, 40, 30}, {kPrimary}, {10, 10, 40, 30}},
      {"title bar above the screen", {100, -10, 800, 600}, {kPrimary, kRight}, centred},
      {"title bar off the bottom", {100, 980, 800, 600}, {kPrimary}, centred},
      {"only a sliver of the title bar on the left", {-750, 100, 800, 600}, {kPrimary}, centred},
      {"fully off to the right", {5000, 100, 800, 600}, {kPrimary, kRight}, centred},
      {"on a screen that no longer exists", {1400, 100, 800, 600}, {kPrimary}, centred},
      {"larger than the primary screen and off it",
       {3000, 0, 2500, 1500},
       {kPrimary},
       {40, 40, 1200, 914}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitOnScreens(c.stored, c.areas, kPrimary), c.expected) << c.what;
}

TEST(WindowPlacementFitTest, TheAvailableAreaLeavesOutPanels) {
  // A top of 20 lies above the area's 30, so the window is centred within the area: 30 + (994 -
  // 600) / 2 = 227. A top of exactly 30 is kept.
  EXPECT_EQ(FitOnScreens({100, 20, 800, 600}, {kBelowTopPanel}, kBelowTopPanel),
            QRect(240, 227, 800, 600));
  EXPECT_EQ(FitOnScreens({100, 30, 800, 600}, {kBelowTopPanel}, kBelowTopPanel),
            QRect(100, 30, 800, 600));
}

}  // namespace
