// The arrow part of a split button in each look.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "bars/paint/painters.h"
#include "look/office11colors.h"
#include "tests/bars/painter_canvas.h"
#include "tests/bars/painter_fakes.h"

namespace {

class BarPainterArrowPart : public PainterCanvas {
 protected:
  FakePaintedItem item_;
};

TEST_F(BarPainterArrowPart, EachLookDrawsTheArrowPartByItsState) {
  RecalcOffice11Resources();
  const TColor bar = item_.bar.barBrush.Color;
  const TColor separator = Office11Colors().SeparatorDarkColor;
  const TColor pressed = BarPainter(TbxPainterKind::Flat).GetPressedBrush(item_.bar).Color;
  using enum TbxPainterKind;
  struct Case {
    const char* name;
    TbxPainterKind look;
    // m in a menu, s selected, d dropped, i the drop-down has items, x its arrow disabled
    std::string_view flags;
    QPoint at;
    TColor color;                  // at `at`; kPaper when nothing is drawn there
    std::optional<bool> arrowInk;  // whether the arrow shows the button-text colour
  };
  const Case cases[] = {
      {"standard idle", Standard, "", {20, 0}, bar, true},
      {"standard hot", Standard, "s", {20, 0}, clBtnHighlight, true},
      {"standard dropped", Standard, "sdi", {20, 0}, clBtnShadow, true},
      {"standard arrow off", Standard, "x", {20, 0}, bar, false},
      {"enhanced hot", Enhanced, "s", {32, 21}, clBtnShadow, true},
      // The flat looks share the face's frame line on bars.
      {"flat idle", Flat, "", {19, 0}, bar, true},
      {"flat hot", Flat, "s", {19, 0}, clHighlight, true},
      {"flat arrow off", Flat, "x", {19, 0}, bar, false},
      // An open drop-down with links frames the whole button: the part keeps off the line.
      {"flat dropped", Flat, "sdi", {19, 0}, kPaper, true},
      {"flat dropped, inside", Flat, "sdi", {20, 0}, pressed, true},
      {"flat dropped, empty menu", Flat, "sd", {19, 0}, clHighlight, true},
      {"flat in a menu", Flat, "m", {20, 0}, clBtnShadow, std::nullopt},
      {"office idle", Office11, "", {19, 0}, bar, std::nullopt},
      {"office in a menu", Office11, "m", {20, 0}, separator, std::nullopt},
      {"themed", XP, "s", {19, 0}, kPaper, std::nullopt},
  };
  const TRect part{20, 0, 33, 22};
  for (const Case& c : cases) {
    const auto has = [&c](char flag) { return c.flags.find(flag) != std::string_view::npos; };
    item_.bar.menu = has('m');
    const auto& painter = BarPainter(c.look);
    const TbxPaintType type = has('m') ? ptMenu : ptHorizontal;
    TbxArrowPartState state;
    state.Selected = has('s');
    state.Dropped = has('d');
    state.HasDropDownItems = has('i');
    state.DropDownEnabled = !has('x');
    state.ArrowSize = 4;
    const TbxTextColors colors =
        painter.GetTextColors(item_, type, true, state.Selected, state.Dropped);
    Draw(40, 22,
         [&](TDC& dc) { painter.DrawButtonArrowPart(item_, dc, part, colors, state, type); });
    EXPECT_EQ(At(c.at.x(), c.at.y()), ColorToRGB(c.color)) << c.name;
    if (c.arrowInk) {
      EXPECT_EQ(Count(part, clBtnText) > 0, *c.arrowInk) << c.name;
    }
    // Nothing beyond the part but the shared frame line and a menu's separator line.
    EXPECT_TRUE(UntouchedOutside({part.Left - 1, part.Top, part.Right, part.Bottom})) << c.name;
  }
}

TEST_F(BarPainterArrowPart, TheClassicMenuPartIsSetOffByAnEtchedLine) {
  item_.bar.menu = true;
  const auto& painter = BarPainter(TbxPainterKind::Standard);
  TbxArrowPartState state;
  state.ArrowSize = 4;
  const TbxTextColors colors = painter.GetTextColors(item_, ptMenu, true, false, false);
  Draw(40, 22, [&](TDC& dc) {
    painter.DrawButtonArrowPart(item_, dc, {20, 0, 33, 22}, colors, state, ptMenu);
  });
  for (const int x : {19, 20})
    EXPECT_TRUE(Is(x, 11, clBtnShadow) || Is(x, 11, clBtnHighlight)) << x;
  EXPECT_FALSE(At(19, 11) == At(20, 11));
  EXPECT_GT(Count({20, 0, 33, 22}, clBtnText), 0);
}

}  // namespace
