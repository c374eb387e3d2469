// The MDI buttons of a maximized child on the main menu bar, in the classic, flat and themed
// looks, drawn through fake views.
#include "bars/paint/flatpainter.h"
#include "bars/paint/painters.h"
#include "look/thememanager.h"
#include "tests/bars/painter_canvas.h"
#include "tests/bars/painter_fakes.h"
#include "tests/support/fake_visual_style.h"

namespace {

class BarPainterMDIButtons : public PainterCanvas {
 protected:
  void SetUp() override {
    PainterCanvas::SetUp();
    bar_.mainMenu = true;
    bar_.backgroundBrush = TbxBrush::Solid(RGB(7, 7, 7));
  }
  void DrawButton(TbxPainterKind kind, int button, bool hot, bool pressed) {
    Draw(16, 14, [&](TDC& dc) {
      BarPainter(kind).DrawMDIButton(bar_, button, hot, pressed, dc, {0, 0, 16, 14});
    });
  }

  FakePaintedBar bar_;
};

// A 16 x 14 classic button: raised edges leave a 12 x 10 face, its glyph square 6 pixels at
// (5, 4).
TEST_F(BarPainterMDIButtons, ClassicButtonsShowTheirGlyphRaisedPushedOrEmbossed) {
  DrawButton(TbxPainterKind::Standard, 0, false, false);
  EXPECT_TRUE(Is(0, 0, cl3DLight) && Is(15, 13, cl3DDkShadow));
  EXPECT_EQ(Count({5, 8, 9, 10}, clBtnText), 8);  // the minimize bar at the square's bottom
  EXPECT_TRUE(Is(5, 7, clBtnFace) && Is(9, 8, clBtnFace));

  // Hot and pressed: sunken, the glyph one pixel down-right.
  DrawButton(TbxPainterKind::Standard, 0, true, true);
  EXPECT_TRUE(Is(0, 0, clBtnShadow) && Is(15, 13, clBtnHighlight));
  EXPECT_EQ(Count({6, 9, 10, 11}, clBtnText), 8);
  // Pressed without the mouse over it stays raised.
  DrawButton(TbxPainterKind::Standard, 0, false, true);
  EXPECT_TRUE(Is(0, 0, cl3DLight));

  // A disabled button's glyph is embossed: its highlight copy one pixel down-right.
  bar_.mdiButtonsEnabled = false;
  DrawButton(TbxPainterKind::Standard, 0, false, false);
  EXPECT_EQ(Count({5, 8, 9, 10}, clBtnShadow), 8);
  EXPECT_TRUE(Is(9, 10, clBtnHighlight) && Is(6, 10, clBtnHighlight));
  bar_.mdiButtonsEnabled = true;

  // Restore: two window frames, the front one hiding the back one; close: two-pixel diagonals.
  DrawButton(TbxPainterKind::Enhanced, 1, false, false);
  EXPECT_TRUE(Is(10, 4, clBtnText) && Is(10, 7, clBtnText) && Is(5, 6, clBtnText) &&
              Is(8, 9, clBtnText));
  EXPECT_TRUE(Is(9, 6, clBtnFace) && Is(7, 8, clBtnFace));
  DrawButton(TbxPainterKind::Standard, 2, false, false);
  EXPECT_TRUE(Is(5, 4, clBtnText) && Is(6, 4, clBtnText) && Is(10, 9, clBtnText) &&
              Is(5, 9, clBtnText));
  EXPECT_TRUE(Is(8, 4, clBtnFace));
}

TEST_F(BarPainterMDIButtons, TheClassicCloseButtonIsFlatWhereManagerAndBarAllowIt) {
  bar_.manager.flatCloseButton = true;
  DrawButton(TbxPainterKind::Standard, 2, false, false);
  // The thin raised edge round a plain face.
  EXPECT_TRUE(Is(0, 0, clBtnHighlight) && Is(15, 13, clBtnShadow) && Is(1, 1, clBtnFace));
  DrawButton(TbxPainterKind::Standard, 2, true, true);
  EXPECT_TRUE(Is(0, 0, clBtnShadow) && Is(15, 13, clBtnHighlight));
  // Minimize and restore never take the flat form, nor does a bar that does not allow it.
  DrawButton(TbxPainterKind::Standard, 0, false, false);
  EXPECT_TRUE(Is(0, 0, cl3DLight));
  bar_.allowsFlatCloseButton = false;
  DrawButton(TbxPainterKind::Standard, 2, false, false);
  EXPECT_TRUE(Is(0, 0, cl3DLight) && Is(1, 1, clBtnHighlight));
}

TEST_F(BarPainterMDIButtons, FlatButtonsTakeTheItemFacesOfTheirState) {
  const auto& flat =
      static_cast<const TbxBarItemControlFlatPainter&>(BarPainter(TbxPainterKind::Flat));
  Draw(16, 14, [&](TDC& dc) { flat.DrawSelectionFrame(dc, {0, 0, 16, 14}); });
  const TColor frame = At(0, 7);
  auto fill = [&](const TbxBrush& brush) {
    Draw(1, 1, [&](TDC& dc) { FillWithBrush(dc, {0, 0, 1, 1}, brush); });
    return At(0, 0);
  };
  const TColor selected = fill(flat.GetSelectedBrush(bar_));
  const TColor pressed = fill(flat.GetPressedBrush(bar_));
  const TColor checked = fill(flat.GetCheckedBrush(bar_));
  struct Case {
    bool hot, pressed;
    TColor face;
    bool framed;
  };
  const Case cases[] = {
      {false, false, RGB(7, 7, 7), false},
      {true, false, selected, true},
      {true, true, pressed, true},
      {false, true, checked, true},
  };
  for (const Case& c : cases) {
    DrawButton(TbxPainterKind::Flat, 0, c.hot, c.pressed);
    EXPECT_EQ(At(2, 2), c.face) << c.hot << c.pressed;
    EXPECT_EQ(At(0, 7) == frame, c.framed) << c.hot << c.pressed;
    // The glyph square is 8 pixels at (4, 3) inside the one-pixel ring; it never moves.
    EXPECT_EQ(Count({4, 9, 10, 11}, clBtnText), 12) << c.hot << c.pressed;
  }
}

TEST_F(BarPainterMDIButtons, ThemedButtonsAreTheWindowPartsOverTheBarBackground) {
  TRecordingVisualStyle layer;
  InstallVisualStyle(&layer);
  CloseAllThemeHandles();
  struct Case {
    int kind;
    bool enabled, hot, pressed;
    const char* call;
  };
  const Case cases[] = {
      {0, true, false, false, "draw Window 16 1 0,0,16,14"},
      {1, true, true, false, "draw Window 22 2 0,0,16,14"},
      {2, true, true, true, "draw Window 20 3 0,0,16,14"},
      {2, true, false, true, "draw Window 20 1 0,0,16,14"},
      {2, false, true, true, "draw Window 20 4 0,0,16,14"},
  };
  for (const Case& c : cases) {
    bar_.mdiButtonsEnabled = c.enabled;
    layer.fill = QColor(0, 0, 0, 0);
    layer.calls.clear();
    DrawButton(TbxPainterKind::XP, c.kind, c.hot, c.pressed);
    EXPECT_EQ(layer.Count(c.call), 1) << c.call;
    EXPECT_EQ(At(8, 7), RGB(7, 7, 7)) << c.call;  // the bar's background under the part
  }
  CloseAllThemeHandles();
  InstallVisualStyle(nullptr);
}

}  // namespace
