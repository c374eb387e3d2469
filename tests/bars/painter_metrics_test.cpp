// The size answers of the six painter classes, side by side.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <limits>

#include "bars/paint/enhancedpainter.h"
#include "bars/paint/office11painter.h"
#include "bars/paint/painters.h"
#include "bars/paint/xppainter.h"
#include "look/thememanager.h"
#include "platform/style/syscolors.h"
#include "platform/style/sysmetrics.h"
#include "tests/bars/painter_fakes.h"
#include "tests/support/fake_visual_style.h"

namespace {

// Base, standard, enhanced, flat, Office-2003, themed.
constexpr int kLooks = 6;

// The order here is the column order of every expected list and of the names printed on a
// mismatch, so a look added or moved must change in all three places. The base painter has no kind
// of its own to ask for, so it is a function static: the returned pointers stay valid after the
// call, as do those to the painters that BarPainter hands out by reference.
std::array<const TbxBarItemControlPainter*, kLooks> Painters() {
  static const TbxBarItemControlPainter base;
  return {&base,
          &BarPainter(TbxPainterKind::Standard),
          &BarPainter(TbxPainterKind::Enhanced),
          &BarPainter(TbxPainterKind::Flat),
          &BarPainter(TbxPainterKind::Office11),
          &BarPainter(TbxPainterKind::XP)};
}

// Classic system values and a recording theme layer whose parts are 13 x 13 with 2-pixel
// content margins.
class BarPainterMetrics : public ::testing::Test {
 protected:
  // The palette is saved before it is replaced, since TearDown can only put back what was read
  // here. Theme handles are closed after the recording layer goes in, so that the painters open
  // theirs anew against it.
  void SetUp() override {
    saved_ = QApplication::palette();
    QApplication::setPalette(ClassicPalette());
    sysmetrics::UseClassicValues(true);
    InstallVisualStyle(&layer_);
    CloseAllThemeHandles();
  }
  // Undoes SetUp. The layer is a member of the fixture and is destroyed with it, so it has to be
  // uninstalled here; otherwise the installed pointer would outlive the object and the next themed
  // drawing would follow it. Handles are closed first, while the layer is still in place.
  void TearDown() override {
    CloseAllThemeHandles();
    InstallVisualStyle(nullptr);
    sysmetrics::UseClassicValues(false);
    QApplication::setPalette(saved_);
  }

  // Each test gets a fresh fixture, so a part size or call log changed in one test doesn't reach
  // the next.
  TRecordingVisualStyle layer_;
  QPalette saved_;
};

// One question put to all six painters. The function takes the base class by const reference, so a
// single generic lambda serves every look and can call const methods only.
struct MetricRow {
  const char* name;
  std::function<int(const TbxBarItemControlPainter&)> value;
  // One answer per look in the order of Painters(). Give all six: a shorter list still compiles,
  // and the places left out are compared with 0.
  std::array<int, kLooks> expected;
};

// The lambdas capture the fakes by reference, so the fakes are declared before the table and must
// keep their values until the loop at the end has run.
TEST_F(BarPainterMetrics, EveryLookAnswersItsOwnSizes) {
  FakePaintedManager manager;
  FakePaintedManager large;
  // Large icons widen the arrow by 12 pixels in every look: 11 becomes 23, 10 becomes 22 and the
  // themed 14 becomes 26.
  large.largeIcons = true;
  FakePaintedBar toolbar;
  FakePaintedBar menu;
  menu.menu = true;
  // Copied after the menu flag is set, so this bar and the banded one below are menus too. The
  // height of 8 comes back as 8 + 3 in the first three looks, 8 + 1 in the flat and themed ones
  // and 8 + 5 in Office11.
  FakePaintedBar detached = menu;
  detached.detachBarHeight = 8;
  FakePaintedBar banded = menu;
  // Moves the left edge of the items to 10 + 2 = 12 or 10 + 1 = 11, depending on the look's inset.
  banded.bandWidth = 10;
  FakePaintedItem menuItem;
  // An item carries its own bar, so the flag is set on that one and not taken from the menu above.
  // It matters most for Office11, whose edit caption of 40 takes 74 pixels in a menu and 51 on a
  // toolbar.
  menuItem.bar.menu = true;
  FakePaintedItem toolbarItem;
  const std::vector<MetricRow> rows = {
      {"button width extra", [](auto& p) { return p.GetButtonWidthExtra(); }, {7, 7, 7, 7, 7, 4}},
      {"button height extra", [](auto& p) { return p.GetButtonHeightExtra(); }, {6, 6, 6, 6, 6, 4}},
      {"arrow width of 11",
       [&](auto& p) { return p.GetButtonArrowWidth(manager); },
       {11, 11, 11, 10, 10, 14}},
      {"arrow width of 11, large icons",
       [&](auto& p) { return p.GetButtonArrowWidth(large); },
       {23, 23, 23, 22, 22, 26}},
      {"large arrow width of 13",
       [&](auto& p) { return p.GetLargeButtonArrowWidth(manager); },
       {13, 13, 13, 12, 12, 16}},
      {"separator size", [](auto& p) { return p.GetSeparatorSize(); }, {6, 6, 6, 5, 5, 13}},
      {"separator line offset",
       [](auto& p) { return p.GetSeparatorLineOffset(); },
       {2, 2, 2, 2, 2, 6}},
      {"grip indent", [](auto& p) { return p.GetGripIndent(); }, {0, 2, 1, 1, 3, 0}},
      {"grip width", [](auto& p) { return p.GetGripWidth(); }, {3, 3, 3, 3, 3, 13}},
      {"grip area", [](auto& p) { return p.GetGripAreaSize(); }, {0, 9, 6, 6, 8, 15}},
      {"gripless indent", [](auto& p) { return p.GetGriplessIndent(); }, {0, 0, 0, 0, 2, 0}},
      {"border width", [](auto& p) { return p.GetBorderWidth(); }, {1, 1, 1, 1, 1, 0}},
      {"floating frame width",
       [](auto& p) { return p.GetFloatingFrameWidth(); },
       {4, 4, 4, 4, 3, 4}},
      {"floating caption height",
       [](auto& p) { return p.GetFloatingCaptionHeight(); },
       {17, 17, 17, 17, 17, 17}},
      {"caption button width",
       [](auto& p) { return p.GetCaptionButtonSize().width(); },
       {16, 16, 16, 16, 16, 13}},
      {"size grip width",
       [&](auto& p) { return p.GetSizeGripSize(manager).width(); },
       {16, 16, 16, 16, 16, 13}},
      {"floating frame extra",
       [](auto& p) { return p.GetFloatingFrameExtra(); },
       {0, 4, 4, 0, 0, 0}},
      {"down glyph shift", [](auto& p) { return p.GetDownGlyphShift(); }, {0, 1, 1, 0, 0, 1}},
      {"pressed glyph shift",
       [](auto& p) { return p.GetPressedGlyphShift(false); },
       {0, 1, 1, 0, 0, 1}},
      {"pressed glyph shift when down",
       [](auto& p) { return p.GetPressedGlyphShift(true); },
       {0, 1, 1, 0, 0, 0}},
      {"lowered frame width", [](auto& p) { return p.GetLoweredFrameWidth(); }, {0, 1, 1, 1, 1, 0}},
      {"edit height extra", [](auto& p) { return p.GetEditHeightExtra(); }, {6, 6, 6, 7, 7, 9}},
      {"edit height of 13 pixels of text",
       [](auto& p) { return p.GetEditHeight(13); },
       {19, 19, 19, 20, 20, 22}},
      {"combo button width of 8",
       [&](auto& p) { return p.GetComboButtonWidth(toolbar, 8); },
       {15, 15, 15, 15, 13, 13}},
      {"combo button gap", [](auto& p) { return p.GetComboButtonGap(); }, {1, 1, 1, 1, 1, 0}},
      {"edit caption of 40 on a toolbar",
       [&](auto& p) { return p.GetEditCaptionWidth(toolbarItem, 40); },
       {46, 46, 46, 51, 51, 51}},
      {"edit caption of 40 in a menu",
       [&](auto& p) { return p.GetEditCaptionWidth(menuItem, 40); },
       {46, 46, 46, 51, 74, 51}},
      {"drop-down list border",
       [](auto& p) { return p.GetDropDownListBorderWidth(); },
       {0, 2, 2, 2, 2, 2}},
      {"menu separator indent",
       [](auto& p) { return p.GetMenuSeparatorIndent(); },
       {0, 2, 12, 8, 8, 0}},
      {"menu separator height",
       [](auto& p) { return p.GetMenuSeparatorHeight(); },
       {10, 10, 10, 5, 5, 13}},
      {"menu frame width", [](auto& p) { return p.GetMenuFrameWidth(); }, {3, 3, 3, 2, 2, 1}},
      {"menu bottom indent", [](auto& p) { return p.GetMenuBottomIndent(); }, {2, 2, 2, 2, 2, 1}},
      {"drop-down band height",
       [](auto& p) { return p.GetDropDownNonClientHeight(); },
       {19, 19, 19, 19, 19, 17}},
      {"menu text indent",
       [&](auto& p) { return p.GetMenuTextIndent(menuItem); },
       {23, 23, 23, 25, 25, 23}},
      {"menu text indent on a toolbar",
       [&](auto& p) { return p.GetMenuTextIndent(toolbarItem); },
       {0, 0, 0, 0, 0, 0}},
      {"menu item height of 20",
       [](auto& p) {
         // The painter changes the height in place through its argument, so the lambda needs a
         // local to pass and returns what became of it: 20 stays 20 in the classic looks, and
         // grows to 22 in the flat ones and 21 in the themed one.
         int h = 20;
         p.AdjustMenuItemHeight(h);
         return h;
       },
       {20, 20, 20, 22, 22, 21}},
      {"menu item width of 100",
       [](auto& p) {
         int w = 100;
         p.AdjustMenuItemWidth(w);
         return w;
       },
       {100, 100, 100, 109, 109, 100}},
      {"glyph stretch base",
       [&](auto& p) { return p.CalcMenuMetrics(menu, 20).GlyphStretchBase; },
       {19, 19, 19, 20, 20, 19}},
      {"menu arrow size of 20-pixel items",
       [&](auto& p) { return p.CalcMenuMetrics(menu, 20).ArrowSize; },
       {16, 16, 16, 16, 16, 16}},
      {"menu arrow size of 23-pixel items",
       [&](auto& p) { return p.CalcMenuMetrics(menu, 23).ArrowSize; },
       {16, 16, 16, 19, 19, 16}},
      {"empty menu width",
       [&](auto& p) {
         // With no items the width is 100 in every look, with no frame added. Items 50 wide give
         // 50 + 6 = 56 or 50 + 4 = 54 instead.
         return p.CalcMenuSize(menu, {0, 0}, 20, false).width();
       },
       {100, 100, 100, 100, 100, 100}},
      {"empty menu height",
       [&](auto& p) {
         return p.CalcMenuSize(menu, {0, 0}, 20, false).height();
       },
       {24, 24, 24, 23, 23, 23}},
      {"menu width of 50 pixels of items",
       [&](auto& p) {
         return p.CalcMenuSize(menu, {50, 40}, 20, false).width();
       },
       {56, 56, 56, 54, 54, 54}},
      {"menu height with an expand button",
       [&](auto& p) {
         // The items' 40 pixels, the 20 passed in and the look's own 4 or 3 make 64 or 63.
         return p.CalcMenuSize(menu, {50, 40}, 20, true).height();
       },
       {64, 64, 64, 63, 63, 63}},
      {"detach bar height of 8",
       [&](auto& p) { return p.GetDetachBarHeight(detached); },
       {11, 11, 11, 9, 13, 9}},
      {"expand arrow of 16",
       [&](auto& p) { return p.GetExpandArrowSize(menu, 16); },
       {5, 5, 5, 6, 6, 5}},
      {"expand arrow of 18",
       [&](auto& p) { return p.GetExpandArrowSize(menu, 18); },
       {6, 6, 6, 6, 6, 6}},
      {"menu items left of a 10-pixel band",
       [&](auto& p) { return p.GetMenuItemsRect(banded, 200, 20, false, false).Rect.Left; },
       {12, 12, 12, 11, 11, 11}},
      {"menu items right of 100",
       [&](auto& p) { return p.GetMenuItemsRect(menu, 200, 20, false, false).Rect.Right; },
       {98, 98, 98, 99, 99, 99}},
      {"menu items top",
       [&](auto& p) { return p.GetMenuItemsRect(menu, 200, 20, false, false).Rect.Top; },
       {2, 2, 2, 1, 1, 1}},
      {"menu items top under a detach bar",
       [&](auto& p) { return p.GetMenuItemsRect(detached, 200, 20, false, false).Rect.Top; },
       {0, 0, 0, 1, 1, 1}},
      {"menu items bottom of 200",
       [&](auto& p) { return p.GetMenuItemsRect(menu, 200, 20, false, false).MaxBottom; },
       {198, 198, 198, 199, 199, 199}},
      {"menu items bottom of 200 above a 20-pixel expand button",
       [&](auto& p) { return p.GetMenuItemsRect(menu, 200, 20, true, false).MaxBottom; },
       {178, 178, 178, 179, 179, 179}},
      {"scrolled menu items run from 0 without a bottom",
       [&](auto& p) {
         // Two bounds are folded into one flag, so the expected 1 means that both hold. The expand
         // button is on here as well, yet its 20 pixels are not taken off: a scrolled area has no
         // lower limit.
         const TbxMenuItemsArea area = p.GetMenuItemsRect(menu, 200, 20, true, true);
         return area.MinTop == 0 && area.MaxBottom == std::numeric_limits<int>::max();
       },
       {1, 1, 1, 1, 1, 1}},
      {"expand button inset",
       [&](auto& p) {
         // Only the top edge is compared; as the rectangle starts at 0, it equals the inset.
         return p.AdjustExpandButtonRect(menu, {0, 0, 40, 40}).Top;
       },
       {3, 3, 3, 2, 4, 2}},
  };
  const auto painters = Painters();
  const char* looks[kLooks] = {"base", "standard", "enhanced", "flat", "office11", "themed"};
  // The checks don't stop at the first mismatch, so one run lists every differing row and look.
  for (const MetricRow& row : rows)
    for (int i = 0; i < kLooks; ++i)
      EXPECT_EQ(row.value(*painters[i]), row.expected[i]) << row.name << ", " << looks[i];
}

// The table above uses square 13 x 13 parts, which can't show whether a painter reads a part's
// width or its height. At 9 x 7 the grip and the toolbar separator must give 9 and the menu
// separator 7.
TEST_F(BarPainterMetrics, ThemedSizesComeFromTheThemeParts) {
  layer_.partSize = QSize(9, 7);
  const TbxBarItemControlPainter& xp = BarPainter(TbxPainterKind::XP);
  EXPECT_EQ(xp.GetGripWidth(), 9);
  EXPECT_EQ(xp.GetSeparatorSize(), 9);
  EXPECT_EQ(xp.GetMenuSeparatorHeight(), 7);
  // Drops the queries made by the three checks above, so the log holds just the next call. The
  // separator size was already asked for once, so finding a query again shows that the painter
  // goes back to the theme each time.
  layer_.calls.clear();
  xp.GetSeparatorSize();
  // An assertion that ends the test, because the next line indexes the log and must not do so when
  // it is empty.
  ASSERT_EQ(layer_.calls.size(), 1u);
  EXPECT_EQ(layer_.calls[0], "size ToolBar 5 1 0");  // the separator part at its minimum size
}

TEST_F(BarPainterMetrics, TheManagerHandsOutThePainterItsStyleNames) {
  // Type descriptions can't be copied, so the table holds pointers to them.
  const std::pair<TbxPainterKind, const std::type_info*> kinds[] = {
      {TbxPainterKind::Standard, &typeid(TbxBarItemControlStandardPainter)},
      {TbxPainterKind::Enhanced, &typeid(TbxBarItemControlEnhancedPainter)},
      {TbxPainterKind::Flat, &typeid(TbxBarItemControlFlatPainter)},
      {TbxPainterKind::Office11, &typeid(TbxBarItemControlOffice11Painter)},
      {TbxPainterKind::XP, &typeid(TbxBarItemControlXPPainter)},
  };
  for (const auto& [kind, type] : kinds) {
    const TbxBarItemControlPainter& painter = BarPainter(kind);
    // Applied to a reference, typeid gives the object's real class and matches it exactly, so a
    // class derived from the expected one would fail. The tests that cast the Flat painter to its
    // own class without a check rely on this pairing.
    EXPECT_EQ(typeid(painter), *type);
    EXPECT_EQ(&BarPainter(kind), &painter);  // one instance per kind
  }
}

}  // namespace
