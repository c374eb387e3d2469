// The frames of edit items and the drop-down buttons of combo items in each look.
#include <gtest/gtest.h>

#include "bars/paint/painters.h"
#include "look/office11colors.h"
#include "tests/bars/painter_canvas.h"
#include "tests/bars/painter_fakes.h"

namespace {

class BarPainterEditItems : public PainterCanvas {
 protected:
  FakePaintedItem item_;
};

TEST_F(BarPainterEditItems, EachLookFramesTheValueAreaByItsState) {
  RecalcOffice11Resources();
  const TOffice11Colors& c = Office11Colors();
  const TColor bar = item_.bar.barBrush.Color;
  const TColor background = item_.bar.backgroundBrush.Color;
  struct Case {
    TbxPainterKind look;
    bool active, enabled, menu;
    TColor left;  // the frame's left edge, halfway down
    TRect inner;
  } cases[] = {
      {TbxPainterKind::Standard, false, true, false, bar, {2, 2, 58, 18}},
      {TbxPainterKind::Standard, true, true, false, clBtnShadow, {2, 2, 58, 18}},
      {TbxPainterKind::Enhanced, false, false, false, bar, {2, 2, 58, 18}},
      {TbxPainterKind::Flat, true, true, false, clHighlight, {1, 1, 59, 19}},
      {TbxPainterKind::Flat, false, true, false, bar, {1, 1, 59, 19}},
      {TbxPainterKind::Flat, false, false, false, clBtnShadow, {1, 1, 59, 19}},
      {TbxPainterKind::Flat, false, true, true, background, {1, 1, 59, 19}},
      {TbxPainterKind::Office11, true, true, false, c.SelectedFrameColor, {1, 1, 59, 19}},
      {TbxPainterKind::Office11, false, false, true, c.DisabledTextColor, {1, 1, 59, 19}},
      {TbxPainterKind::Office11, false, true, true, c.LightColor, {1, 1, 59, 19}},
  };
  for (const Case& k : cases) {
    item_.enabled = k.enabled;
    item_.bar.menu = k.menu;
    TRect inner;
    Draw(60, 20, [&](TDC& dc) {
      inner = BarPainter(k.look).DrawEditFrame(item_, dc, {0, 0, 60, 20},
                                               k.menu ? ptMenu : ptHorizontal, k.active);
    });
    const std::string what = std::to_string(static_cast<int>(k.look)) +
                             (k.active ? " active" : "") + (k.enabled ? "" : " disabled") +
                             (k.menu ? " in a menu" : "");
    EXPECT_EQ(inner, k.inner) << what;
    EXPECT_TRUE(Is(0, 10, k.left)) << what;
    EXPECT_EQ(Count(k.inner, kPaper), k.inner.Width() * k.inner.Height()) << what;
  }
}

TEST_F(BarPainterEditItems, ComboButtonsAreFramedWithTheirColumnAndCarryACentredTriangle) {
  RecalcOffice11Resources();
  const TOffice11Colors& c = Office11Colors();
  const TColor bar = item_.bar.barBrush.Color;
  const TRect button{40, 2, 52, 18};
  struct Case {
    TbxPainterKind look;
    bool selected, dropped, enabled;
    TColor frame, column;  // at the button's top-left and in the column left of it
    QPoint arrow;          // a pixel inside the triangle
    TColor arrowColor;
  } cases[] = {
      // Idle: a light frame round the button and its column, the triangle centred inside.
      {TbxPainterKind::Standard,
       false,
       false,
       true,
       clBtnHighlight,
       clBtnHighlight,
       {45, 10},
       clBtnText},
      // Dropped down: sunken, the triangle one pixel down-right.
      {TbxPainterKind::Standard, true, true, true, clBtnShadow, bar, {46, 11}, clBtnText},
      // Disabled: framed in the bar's colour, the triangle embossed.
      {TbxPainterKind::Standard, false, false, false, bar, bar, {45, 11}, clBtnShadow},
      {TbxPainterKind::Enhanced, false, false, false, bar, bar, {46, 12}, clBtnHighlight},
      {TbxPainterKind::Flat,
       false,
       false,
       true,
       clBtnHighlight,
       clBtnHighlight,
       {45, 10},
       clBtnText},
      // Selected: the selection frame one pixel outside the button.
      {TbxPainterKind::Flat, true, false, true, clHighlight, clHighlight, {45, 10}, clBtnText},
      {TbxPainterKind::Office11, false, false, true, clWindow, clWindow, {45, 10}, c.TextColor},
  };
  for (const Case& k : cases) {
    item_.enabled = k.enabled;
    Draw(60, 20, [&](TDC& dc) {
      BarPainter(k.look).DrawComboButton(item_, dc, button, ptHorizontal, k.selected, k.dropped);
    });
    const std::string what = std::to_string(static_cast<int>(k.look)) +
                             (k.selected ? " selected" : "") + (k.dropped ? " dropped" : "") +
                             (k.enabled ? "" : " disabled");
    const QPoint frame =
        k.selected && k.look != TbxPainterKind::Standard ? QPoint(39, 1) : QPoint(40, 2);
    EXPECT_TRUE(Is(frame.x(), frame.y(), k.frame)) << what;
    EXPECT_TRUE(Is(39, 10, k.column)) << what;
    EXPECT_TRUE(Is(k.arrow.x(), k.arrow.y(), k.arrowColor)) << what;
    EXPECT_TRUE(UntouchedOutside({38, 0, 54, 20})) << what;
  }
}

}  // namespace
