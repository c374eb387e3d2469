// The date navigator's "Today" and "Clear" buttons in each look.
#include <gtest/gtest.h>

#include "bars/paint/painters.h"
#include "tests/bars/painter_canvas.h"

namespace {

using BarPainterCalendarButton = PainterCanvas;

// Renders a 60 x 20 button onto the paper-coloured canvas and judges it by single pixels. One test
// checks frame and caption for a table of looks, the other measures how far the caption moves when
// the button is pressed. Both read image_, which Draw replaces, so a measurement has to be taken
// before the next Draw.
TEST_F(BarPainterCalendarButton, EachLookFramesTheButtonByItsState) {
  struct Case {
    const char* name;
    TbxPainterKind look;
    bool pressed;
    TColor topLeft, bottomRight, inside;  // at (0, 0), (59, 19) and (1, 1)
  };
  const Case cases[] = {
      {"standard", TbxPainterKind::Standard, false, clBtnFace, clBtnText, clBtnHighlight},
      {"standard pressed", TbxPainterKind::Standard, true, clBtnShadow, clBtnHighlight,
       cl3DDkShadow},
      {"enhanced", TbxPainterKind::Enhanced, false, clBtnFace, clBtnText, clBtnHighlight},
      {"flat", TbxPainterKind::Flat, false, clBtnShadow, clBtnShadow, clBtnFace},
      {"flat pressed", TbxPainterKind::Flat, true, clBtnShadow, clBtnShadow, clBtnFace},
      // Without visual styles the Office-2003 look takes the flat one's.
      {"office", TbxPainterKind::Office11, false, clBtnShadow, clBtnShadow, clBtnFace},
  };
  for (const Case& c : cases) {
    Draw(60, 20, [&](TDC& dc) {
      BarPainter(c.look).DrawCalendarButton(dc, {0, 0, 60, 20}, "Today", c.pressed, false);
    });
    EXPECT_TRUE(Is(0, 0, c.topLeft)) << c.name;
    EXPECT_TRUE(Is(59, 19, c.bottomRight)) << c.name;
    EXPECT_TRUE(Is(1, 1, c.inside)) << c.name;
    // The caption is written on the button face.
    EXPECT_TRUE(Is(3, 3, clBtnFace)) << c.name;
    // The two outer pixels are left out because a frame can use the text colour itself, as the
    // standard one does at (59, 19).
    EXPECT_GT(Count({2, 2, 58, 18}, clBtnText), 0) << c.name;
    EXPECT_TRUE(UntouchedOutside({0, 0, 60, 20})) << c.name;
  }
}

TEST_F(BarPainterCalendarButton, TheClassicPressedCaptionMovesByOnePixel) {
  // Columns are the outer loop, so the first hit is the caption's leftmost pixel; -1 means no
  // pixel had the text colour.
  const auto inkLeft = [this] {
    for (int x = 2; x < 58; ++x)
      for (int y = 2; y < 18; ++y)
        if (Is(x, y, clBtnText)) return x;
    return -1;
  };
  const auto& painter = BarPainter(TbxPainterKind::Standard);
  Draw(60, 20, [&](TDC& dc) {
    painter.DrawCalendarButton(dc, {0, 0, 60, 20}, "Clear", false, false);
  });
  const int idle = inkLeft();
  Draw(60, 20, [&](TDC& dc) {
    painter.DrawCalendarButton(dc, {0, 0, 60, 20}, "Clear", true, false);
  });
  ASSERT_GE(idle, 0);
  EXPECT_EQ(inkLeft(), idle + 1);
}

}  // namespace
