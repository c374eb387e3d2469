// The frames of edit items and the drop-down buttons of combo items in each look.
#include <gtest/gtest.h>

#include "bars/paint/painters.h"
#include "look/office11colors.h"
#include "tests/bars/painter_canvas.h"
#include "tests/bars/painter_fakes.h"

namespace {

// Adds one fake item to the canvas. The item holds its own bar, so a test describes a state by
// writing to item_ and item_.bar and then hands only item_ to the painter. GoogleTest builds a new
// fixture for each test, so changes do not leak between tests, but they do last from one loop pass
// to the next; that is why each loop sets again the fields it varies.
class BarPainterEditItems : public PainterCanvas {
 protected:
  FakePaintedItem item_;
};

TEST_F(BarPainterEditItems, TheCaptionPartTakesTheWidthItWasMeasuredWith) {
  RecalcOffice11Resources();
  const TColor bar = item_.bar.barBrush.Color;
  for (const bool menu : {false, true}) {
    item_.bar.menu = menu;
    for (const TbxPainterKind look :
         {TbxPainterKind::Standard, TbxPainterKind::Enhanced, TbxPainterKind::Flat,
          TbxPainterKind::XP, TbxPainterKind::Office11}) {
      const auto& painter = BarPainter(look);
      TRect rest;
      Draw(120, 20, [&](TDC& dc) {
        // The painter takes the caption's part off the left of the 120-pixel row and returns what
        // is left for the value. The last argument, 30, is the measured text width, not the width
        // of the whole part, which also holds the look's margins.
        rest = painter.DrawEditCaption(item_, dc, {0, 0, 120, 20}, menu ? ptMenu : ptHorizontal,
                                       false, "Name", 30);
      });
      // Asked with the same text width of 30 as the drawing. Layout and drawing must agree here:
      // for a width of 40 the rest has to start at x = 40, otherwise the value's frame would
      // overlap the caption or leave a hole.
      const int width = painter.GetEditCaptionWidth(item_, 30);
      EXPECT_EQ(rest, (TRect{width, 0, 120, 20})) << static_cast<int>(look) << " " << menu;
      // The returned rectangle alone would not reveal a painter that fills too much, so the pixels
      // right of the caption must still be blank paper.
      EXPECT_TRUE(UntouchedOutside({0, 0, width, 20})) << static_cast<int>(look) << " " << menu;
    }
  }
  // Selected in a menu: the classic look fills the caption with the highlight and leaves the
  // gap to the frame in the bar's colour; the flat look frames the caption, one pixel wider.
  item_.bar.menu = true;
  Draw(120, 20, [&](TDC& dc) {
    BarPainter(TbxPainterKind::Standard)
        .DrawEditCaption(item_, dc, {0, 0, 120, 20}, ptMenu, true, "Name", 30);
  });
  // Pixel (1, 1) lies in the highlighted part; x = 33 and x = 35 lie in the gap beyond it, where
  // the bar's brush must show.
  EXPECT_TRUE(Is(1, 1, clHighlight) && Is(33, 10, bar) && Is(35, 10, bar));
  Draw(120, 20, [&](TDC& dc) {
    BarPainter(TbxPainterKind::Flat)
        .DrawEditCaption(item_, dc, {0, 0, 120, 20}, ptMenu, true, "Name", 30);
  });
  // Top-left corner, right edge at x = 41 and bottom row at y = 19: the frame spans the full
  // 20-pixel height.
  EXPECT_TRUE(Is(0, 0, clHighlight) && Is(41, 10, clHighlight) && Is(0, 19, clHighlight));
  // One step inside the frame the selection brush must show, which tells a framed caption from one
  // filled with the highlight. The brush is asked for with the same bar, still set to be a menu.
  EXPECT_TRUE(Is(2, 2, BarPainter(TbxPainterKind::Flat).GetSelectedBrush(item_.bar).Color));
}

TEST_F(BarPainterEditItems, EachLookFramesTheValueAreaByItsState) {
  // Must come before the table below: the cases copy their colours out of c when they are built,
  // so a later recalculation would not reach the expected values.
  RecalcOffice11Resources();
  const TOffice11Colors& c = Office11Colors();
  const TColor bar = item_.bar.barBrush.Color;
  const TColor background = item_.bar.backgroundBrush.Color;
  // One look in one state, with the frame colour and value area expected for it. The inner
  // rectangle is the 60 x 20 frame less its border: two pixels a side give {2, 2, 58, 18} for
  // Standard and Enhanced, one pixel gives {1, 1, 59, 19} for the others.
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
      // The menu state reaches the painter twice, through the item's bar and through the paint
      // type, so both are set from k.menu to keep them in step.
      inner = BarPainter(k.look).DrawEditFrame(item_, dc, {0, 0, 60, 20},
                                               k.menu ? ptMenu : ptHorizontal, k.active);
    });
    const std::string what = std::to_string(static_cast<int>(k.look)) +
                             (k.active ? " active" : "") + (k.enabled ? "" : " disabled") +
                             (k.menu ? " in a menu" : "");
    EXPECT_EQ(inner, k.inner) << what;
    EXPECT_TRUE(Is(0, 10, k.left)) << what;
    // The painter must leave the area it returns unpainted. Every pixel there has to be paper
    // still: 56 x 16 = 896 of them for a two-pixel border, 58 x 18 = 1044 for a one-pixel border.
    EXPECT_EQ(Count(k.inner, kPaper), k.inner.Width() * k.inner.Height()) << what;
  }
}

TEST_F(BarPainterEditItems, ComboButtonsAreFramedWithTheirColumnAndCarryACentredTriangle) {
  RecalcOffice11Resources();
  const TOffice11Colors& c = Office11Colors();
  const TColor bar = item_.bar.barBrush.Color;
  // Right and bottom are exclusive, so the button covers x 40 to 51 and y 2 to 17, and the column
  // that is framed with it is x = 39.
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
    // A selected button outside the Standard look has its frame grown by one pixel, so its corner
    // is at (39, 1) instead of (40, 2). The column pixel checked next then lies on that frame's
    // left edge, which is why the selected Flat case expects the same colour for both.
    const QPoint frame =
        k.selected && k.look != TbxPainterKind::Standard ? QPoint(39, 1) : QPoint(40, 2);
    EXPECT_TRUE(Is(frame.x(), frame.y(), k.frame)) << what;
    EXPECT_TRUE(Is(39, 10, k.column)) << what;
    // The two disabled cases sample different layers of the embossed triangle: the shadow at (45,
    // 11) and the highlight one pixel further down-right at (46, 12).
    EXPECT_TRUE(Is(k.arrow.x(), k.arrow.y(), k.arrowColor)) << what;
    // The button grown by two pixels on each side, which leaves room for the column and the
    // selection frame but for nothing beyond them.
    EXPECT_TRUE(UntouchedOutside({38, 0, 54, 20})) << what;
  }
}

TEST_F(BarPainterEditItems, DropDownListBordersAreTwoPixelsInEachLook) {
  RecalcOffice11Resources();
  const TOffice11Colors& c = Office11Colors();
  struct Case {
    TbxPainterKind look;
    TColor outer, inner;  // the top-left pixels of the two rings
  } cases[] = {{TbxPainterKind::Standard, cl3DLight, clBtnHighlight},
               {TbxPainterKind::Flat, clBtnShadow, clWindow},
               {TbxPainterKind::XP, clBtnShadow, clWindow},
               {TbxPainterKind::Office11, c.MenuBorderColor, c.MenuColor}};
  for (const Case& k : cases) {
    const auto& painter = BarPainter(k.look);
    // The width reported to layout has to match what is drawn; the pixel checks below rely on the
    // same two pixels.
    EXPECT_EQ(painter.GetDropDownListBorderWidth(), 2);
    Draw(30, 20, [&](TDC& dc) { painter.DrawDropDownListBorder(dc, {0, 0, 30, 20}); });
    EXPECT_TRUE(Is(0, 0, k.outer) && Is(1, 1, k.inner)) << static_cast<int>(k.look);
    // A 30 x 20 list less two pixels a side leaves 26 x 16, and all of it must stay paper, since
    // the border may not paint over the list's contents.
    EXPECT_EQ(Count({2, 2, 28, 18}, kPaper), 26 * 16) << static_cast<int>(k.look);
  }
}

}  // namespace
