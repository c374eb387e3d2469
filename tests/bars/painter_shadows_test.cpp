/*
 * Checks the shadow of a bar window in three stages: the picture of one strip, the layout of the
 * strips round an item and its window, and the live windows that show them. The first two stages
 * call plain functions with literal rectangles, so their expected pixels and coordinates are
 * exact. The last uses a real bar widget and follows the strip windows as the shadow is shown,
 * moved, hidden and shown again.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>

#include "bars/shadow/barshadow.h"
#include "bars/shadow/shadowwindow.h"

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of ShadowPart and not move into the unnamed one below. It makes a failed layout comparison
// readable.
static void PrintTo(const ShadowPart& p, std::ostream* os) {
  *os << (p.kind == ShadowPartKind::Below ? "below " : "right ") << p.rect.Left << "," << p.rect.Top
      << "-" << p.rect.Right << "," << p.rect.Bottom << " corners " << int(p.corners);
}

namespace {

// Indexed as rows[y][x], so a result compares directly with a table written the way the picture
// looks.
std::vector<std::vector<int>> Alphas(const QImage& image) {
  std::vector<std::vector<int>> rows(image.height());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) rows[y].push_back(qAlpha(image.pixel(x, y)));
  return rows;
}

constexpr auto kBelow = ShadowPartKind::Below;
constexpr auto kRight = ShadowPartKind::Right;

TEST(BarPainterShadows, StripsFadeOutwardAndAtTheirCorners) {
  // Away from the corners the alpha drops by a quarter of 60 per row: 60, 45, 30, 15. Within 4
  // pixels of a faded end it is also scaled by 1/5 to 4/5, so the outermost pixel of the last row
  // is 15 * 1/5 = 3.
  const QImage below = ShadowPartImage({{0, 0, 10, 4}, kBelow, scLeft | scRight}, 4);
  const std::vector<std::vector<int>> expected = {
      {12, 24, 36, 48, 60, 60, 48, 36, 24, 12},
      {9, 18, 27, 36, 45, 45, 36, 27, 18, 9},
      {6, 12, 18, 24, 30, 30, 24, 18, 12, 6},
      {3, 6, 9, 12, 15, 15, 12, 9, 6, 3},
  };
  EXPECT_EQ(Alphas(below), expected);
  // The OR is zero only if both channels are.
  for (int x = 0; x < 10; ++x) EXPECT_EQ(qRed(below.pixel(x, 0)) | qBlue(below.pixel(x, 3)), 0);

  // A vertical strip fades towards its top end, column by column away from the window.
  const QImage right = ShadowPartImage({{0, 0, 4, 10}, kRight, scTop}, 4);
  // Transposed, so that columns[0] is the line touching the window and each list runs from the top
  // end down.
  std::vector<std::vector<int>> columns(4);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 4; ++x) columns[x].push_back(qAlpha(right.pixel(x, y)));
  EXPECT_EQ(columns[0], (std::vector<int>{12, 24, 36, 48, 60, 60, 60, 60, 60, 60}));
  EXPECT_EQ(columns[3], (std::vector<int>{3, 6, 9, 12, 15, 15, 15, 15, 15, 15}));
}

TEST(BarPainterShadows, PartsTooSmallForTheirCornersAreNotDrawn) {
  // A faded corner takes as many pixels along the strip as the shadow is wide, here 4. Length is
  // the width of a strip below and the height of one at the right, so 3 is too short in both.
  EXPECT_TRUE(ShadowPartImage({{0, 0, 3, 4}, kBelow, scLeft}, 4).isNull());
  EXPECT_TRUE(ShadowPartImage({{0, 0, 4, 3}, kRight, scTop}, 4).isNull());
  EXPECT_FALSE(CanPaintShadowPart({{0, 0, 4, 2}, kRight, scTop}, 4));
  // Without corners any size is drawn; empty parts draw nothing.
  EXPECT_EQ(ShadowPartImage({{0, 0, 4, 1}, kRight, 0}, 4).size(), QSize(4, 1));
  EXPECT_TRUE(ShadowPartImage({{0, 0, 0, 4}, kBelow, 0}, 4).isNull());
  // Right and bottom lie before left and top, which counts as empty too.
  EXPECT_TRUE(ShadowPartImage({{5, 5, 4, 4}, kBelow, 0}, 4).isNull());
}

TEST(BarPainterShadows, PartsFollowTheOutlineOfItemAndWindow) {
  struct Case {
    const char* what;
    TRect item, window;
    std::vector<ShadowPart> parts;
  };
  // With a shadow of 4, the strip below starts at 100 + 4 and ends at 200 + 4, while the right one
  // stops at 300, leaving the corner square to the strip below. Ends that meet another part of the
  // outline have no corner flag.
  const TRect menu{100, 100, 200, 300};
  const Case cases[] = {
      {"no item",
       {},
       menu,
       {{{104, 300, 204, 304}, kBelow, scLeft | scRight}, {{200, 104, 204, 300}, kRight, scTop}}},
      {"menu below a wider item: the overhang casts a shadow ending in a faded corner",
       {100, 80, 260, 100},
       menu,
       {{{260, 84, 264, 100}, kRight, scTop},
        {{104, 300, 204, 304}, kBelow, scLeft | scRight},
        {{200, 100, 264, 104}, kBelow, scRight},
        {{200, 100, 204, 300}, kRight, 0}}},
      {"menu below a narrower item",
       {100, 80, 140, 100},
       menu,
       {{{140, 84, 144, 100}, kRight, scTop},
        {{104, 300, 204, 304}, kBelow, scLeft | scRight},
        {{200, 104, 204, 300}, kRight, scTop}}},
      {"menu flipped above its item",
       {100, 300, 140, 320},
       menu,
       {{{200, 104, 204, 300}, kRight, scTop},
        {{104, 320, 144, 324}, kBelow, scLeft | scRight},
        {{140, 300, 204, 304}, kBelow, scRight},
        {{140, 300, 144, 320}, kRight, 0}}},
      {"sub-menu right of its item",
       {50, 100, 100, 120},
       {100, 96, 200, 300},
       {{{200, 100, 204, 300}, kRight, scTop},
        {{54, 120, 100, 124}, kBelow, scLeft},
        {{104, 300, 204, 304}, kBelow, scLeft | scRight}}},
      {"sub-menu flipped left of an item that reaches below it",
       {200, 250, 260, 330},
       menu,
       {{{260, 254, 264, 330}, kRight, scTop},
        {{200, 104, 204, 250}, kRight, scTop},
        {{104, 300, 200, 304}, kBelow, scLeft},
        {{204, 330, 264, 334}, kBelow, scLeft | scRight}}},
      {"five parts: right of an item that reaches above and below it",
       {50, 50, 100, 330},
       menu,
       {{{200, 104, 204, 300}, kRight, scTop},
        {{100, 54, 104, 100}, kRight, scTop},
        {{54, 330, 104, 334}, kBelow, scLeft | scRight},
        {{100, 300, 104, 330}, kRight, 0},
        {{100, 300, 204, 304}, kBelow, scRight}}},
  };
  // The vectors are compared element by element, so the order of the parts counts as well.
  for (const Case& c : cases) EXPECT_EQ(LayoutShadowParts(c.item, c.window, 4), c.parts) << c.what;
}

// A shown floating bar window and its shadow, not yet visible.
class ShadowedBar : public testing::Test {
 protected:
  // Showing the bar creates its native window, which the strips need as their transient parent.
  ShadowedBar() {
    bar.setGeometry(100, 100, 100, 200);
    bar.show();
  }

  QWidget bar{nullptr, Qt::Tool | Qt::FramelessWindowHint};
  // Holds on to the bar, so it is declared after it and destroyed first.
  TbxBarShadow shadow{bar};
};

TEST_F(ShadowedBar, PartWindowsShowOnlyWhileTheShadowIsVisible) {
  shadow.SetRects({100, 80, 260, 100}, TRect::FromQRect(bar.geometry()));
  EXPECT_TRUE(shadow.Windows().empty());

  shadow.SetVisible(true);
  // The bar's geometry is the menu rectangle of the layout test, so this is its wider-item case
  // with four parts.
  ASSERT_EQ(shadow.Windows().size(), 4u);
  for (const auto& w : shadow.Windows()) {
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->geometry(), w->Part().rect.ToQRect());
    EXPECT_EQ(w->type(), Qt::ToolTip);
    EXPECT_TRUE(w->flags() & Qt::WindowTransparentForInput);
    EXPECT_TRUE(w->flags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_EQ(w->transientParent(), bar.windowHandle());
  }
  // Moving rebuilds the parts at once.
  shadow.SetRects({}, {0, 0, 50, 50});
  EXPECT_EQ(shadow.Windows().size(), 2u);

  shadow.SetVisible(false);
  EXPECT_TRUE(shadow.Windows().empty());
}

// A shadow shown again takes back the windows that drew its parts, whatever order the pool
// keeps them in: they keep their size and picture.
TEST_F(ShadowedBar, AShadowShownAgainGetsTheWindowsOfItsParts) {
  shadow.SetRects({100, 80, 160, 100}, TRect::FromQRect(bar.geometry()));
  shadow.SetVisible(true);
  ASSERT_GE(shadow.Windows().size(), 3u);
  // Kept for comparing addresses only; hiding the shadow empties its own list.
  std::vector<const TbxShadowWindow*> first;
  for (const auto& w : shadow.Windows()) first.push_back(w.get());
  shadow.SetVisible(false);
  {
    // Another shadow borrows a window meanwhile and gives it back.
    TbxBarShadow other(bar);
    other.SetRects({}, {0, 0, 30, 30});
    // Never hidden explicitly: giving the windows back rests on the destructor at the end of this
    // scope.
    other.SetVisible(true);
  }
  shadow.SetVisible(true);
  ASSERT_EQ(shadow.Windows().size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(shadow.Windows()[i].get(), first[i]) << i;
    // A matching address is not enough, since the window may have been moved for the other shadow.
    EXPECT_EQ(shadow.Windows()[i]->geometry(), shadow.Windows()[i]->Part().rect.ToQRect());
  }
  shadow.SetVisible(false);
}

}  // namespace
