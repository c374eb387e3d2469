// The drop-down frame and the background fills: pixels on images in classic colours and metrics.
#include "bars/paint/backgroundfill.h"
#include "bars/paint/dropdownframe.h"
#include "bars/paint/painters.h"
#include "look/thememanager.h"
#include "tests/bars/painter_canvas.h"
#include "tests/support/fake_visual_style.h"

namespace {

using BarPainterDropDown = PainterCanvas;

TEST_F(BarPainterDropDown, CornerFollowsWhereTheDropDownReachesPastTheEdit) {
  const TRect edit{100, 100, 200, 120};
  struct Case {
    TRect dropDown;
    int corner;
    int hitTest;
  };
  const Case cases[] = {
      {{100, 120, 260, 300}, dcBottomRight, 17},  // below, to the right
      {{100, -80, 260, 100}, dcTopRight, 14},     // opened above
      {{-60, 120, 100, 300}, dcBottomLeft, 16},   // right edge at the edit's left edge
      {{-60, -80, 90, 100}, dcTopLeft, 13},
  };
  for (const Case& c : cases) {
    const int corner = GetDropDownCorner(edit, c.dropDown);
    EXPECT_EQ(corner, c.corner);
    EXPECT_EQ(HitTestCodeOfCorner(corner), c.hitTest);
  }
  // 16-pixel scroll bars and 18-pixel caption buttons: the scroll bar decides.
  EXPECT_EQ(GetDropDownBandHeight(), 19);
}

TEST_F(BarPainterDropDown, GradientBandsAreSpreadOverTheHeight) {
  Draw(4, 260, [](TDC& dc) {
    FillVerticalGradient(dc, {1, 2, 3, 258}, RGB(0, 0, 0), RGB(255, 128, 0));
    FillVerticalGradient(dc, {0, 258, 4, 260}, RGB(0, 0, 0), RGB(255, 255, 255));
  });
  // 256 rows: one band each.
  EXPECT_EQ(At(1, 2), RGB(0, 0, 0));
  EXPECT_EQ(At(2, 2 + 100), RGB(100, 50, 0));
  EXPECT_EQ(At(1, 257), RGB(255, 128, 0));
  // Two rows: each shows the last band that ends in it.
  EXPECT_EQ(At(0, 258), RGB(63, 63, 63));
  EXPECT_EQ(At(0, 259), RGB(191, 191, 191));
  EXPECT_EQ(At(0, 100), kPaper);
  EXPECT_EQ(At(3, 100), kPaper);
}

TEST_F(BarPainterDropDown, TilesLineUpWithTheWholeSurface) {
  QImage tile(3, 2, QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) tile.setPixel(x, y, qRgb(40 * x, 100 * y, 7));
  const TRect dest{5, 4, 15, 12}, source{4, 1, 14, 9};
  Draw(20, 16, [&](TDC& dc) { TileBitmap(dc, dest, source, tile); });
  for (int y = dest.Top; y < dest.Bottom; ++y)
    for (int x = dest.Left; x < dest.Right; ++x) {
      const int sx = x - dest.Left + source.Left, sy = y - dest.Top + source.Top;
      ASSERT_EQ(image_.pixel(x, y), tile.pixel(sx % 3, sy % 2)) << x << "," << y;
    }
  EXPECT_TRUE(UntouchedOutside(dest));
  Draw(20, 16, [&](TDC& dc) {
    TileBitmap(dc, dest, {4, 1, 4, 9}, tile);
    TileBitmap(dc, dest, source, QImage());
    TileBitmap(dc, {15, 12, 5, 4}, source, tile);
  });
  EXPECT_TRUE(UntouchedOutside({}));
}

TEST_F(BarPainterDropDown, SizeGripIsMirroredTowardsItsCorner) {
  // The band of a 40 x 19 area; the grip takes 16 x 16 at the corner.
  const TRect band{0, 0, 40, 19};
  QImage bottomRight;
  Draw(40, 19, [&](TDC& dc) {
    EXPECT_EQ(DrawDropDownSizeGrip(dc, band, 3), (TRect{24, 3, 40, 19}));
  });
  bottomRight = image_.copy(24, 3, 16, 16);
  // Two-pixel face strips on the outer sides, ridges in highlight and shadow inside.
  EXPECT_TRUE(Is(39, 10, clBtnFace) && Is(38, 10, clBtnFace));
  EXPECT_TRUE(Is(30, 18, clBtnFace) && Is(30, 17, clBtnFace));
  EXPECT_TRUE(Is(37, 13, clBtnHighlight));
  EXPECT_TRUE(Is(37, 14, clBtnShadow) && Is(37, 15, clBtnShadow));
  struct Case {
    int corner;
    TRect grip;
    bool mirrorX, mirrorY;
  };
  const Case cases[] = {{0, {0, 0, 16, 16}, true, true},
                        {1, {24, 0, 40, 16}, false, true},
                        {2, {0, 3, 16, 19}, true, false}};
  for (const Case& c : cases) {
    Draw(40, 19, [&](TDC& dc) { EXPECT_EQ(DrawDropDownSizeGrip(dc, band, c.corner), c.grip); });
    EXPECT_EQ(image_.copy(c.grip.Left, c.grip.Top, 16, 16),
              bottomRight.mirrored(c.mirrorX, c.mirrorY))
        << c.corner;
    EXPECT_TRUE(UntouchedOutside(c.grip));
  }
}

TEST_F(BarPainterDropDown, CloseButtonEdgeFollowsItsState) {
  const TRect band{1, 1, 119, 20};
  struct Case {
    bool hot, pressed, flat;
    TColor topLeft, bottomRight;
  };
  const Case cases[] = {
      {false, false, false, clBtnFace, clBtnFace},
      {true, false, false, clBtnHighlight, clBtnShadow},
      {true, true, false, clBtnShadow, clBtnHighlight},
      {true, true, true, clBtnFace, clBtnFace},
  };
  for (const Case& c : cases) {
    TRect button;
    Draw(120, 22, [&](TDC& dc) {
      button = DrawDropDownCloseButton(dc, band, c.hot, c.pressed, c.flat, dcBottomRight);
    });
    // At the band's left end, away from the grip, one pixel lower for a bottom corner.
    EXPECT_EQ(button, (TRect{2, 4, 18, 19}));
    EXPECT_TRUE(Is(2, 4, c.topLeft)) << c.hot << c.pressed << c.flat;
    EXPECT_TRUE(Is(17, 18, c.bottomRight)) << c.hot << c.pressed << c.flat;
    EXPECT_TRUE(UntouchedOutside(button));
    int crossPixels = 0;
    for (int y = 6; y < 17; ++y)
      for (int x = 4; x < 16; ++x) crossPixels += Is(x, y, clBtnText);
    EXPECT_GT(crossPixels, 10);
  }
  Draw(120, 22, [&](TDC& dc) {
    EXPECT_EQ(DrawDropDownCloseButton(dc, band, false, false, false, dcTopLeft),
              (TRect{102, 3, 118, 18}));
  });
}

TEST_F(BarPainterDropDown, FrameHoldsBandSeparatorAndButtons) {
  TbxDropDownFrame frame;
  frame.Window = {0, 0, 120, 80};
  frame.BothScrollBars = true;
  TbxDropDownFrameHits hits;
  Draw(120, 80, [&](TDC& dc) { hits = DrawDropDownFrame(dc, frame); });
  EXPECT_TRUE(Is(0, 0, clWindowFrame) && Is(119, 40, clWindowFrame) && Is(60, 79, clWindowFrame));
  // A 19-pixel band at the bottom under a separator row in the border colour.
  EXPECT_TRUE(Is(60, 60, clWindowFrame));
  EXPECT_TRUE(Is(60, 61, clBtnFace) && Is(60, 78, clBtnFace));
  // The square between the scroll bars, and the list's area untouched.
  EXPECT_TRUE(Is(103, 44, clBtnFace) && Is(118, 59, clBtnFace));
  EXPECT_EQ(At(102, 44), kPaper);
  EXPECT_EQ(At(60, 30), kPaper);
  // The grip at the bottom-right grown by two, kept within the band; the close button left.
  EXPECT_EQ(hits.Grip, (TRect{101, 61, 121, 79}));
  EXPECT_EQ(hits.Close, (TRect{2, 63, 18, 78}));

  frame.Flat = true;
  frame.Corner = dcTopLeft;
  Draw(120, 80, [&](TDC& dc) { hits = DrawDropDownFrame(dc, frame); });
  EXPECT_TRUE(Is(0, 0, clBtnShadow) && Is(60, 19, clBtnShadow));
  EXPECT_TRUE(Is(60, 1, clBtnFace) && Is(60, 18, clBtnFace));
  EXPECT_EQ(At(60, 20), kPaper);
  EXPECT_EQ(hits.Grip, (TRect{-1, 1, 19, 19}));

  frame.Sizable = false;
  Draw(120, 80, [&](TDC& dc) { hits = DrawDropDownFrame(dc, frame); });
  EXPECT_TRUE(hits.Grip.IsEmpty() && hits.Close.IsEmpty());
  EXPECT_EQ(At(60, 10), kPaper);
}

// Through the painters: the classic looks draw the classic frame in their own form; the themed
// look a shadow border and a band that fits the layer's size box and small close button.
TEST_F(BarPainterDropDown, EachLookDrawsItsOwnFrame) {
  TbxDropDownFrame frame;
  frame.Window = {0, 0, 120, 80};
  frame.Flat = true;
  Draw(120, 80,
       [&](TDC& dc) { BarPainter(TbxPainterKind::Standard).DrawDropDownNonClient(dc, frame); });
  EXPECT_TRUE(Is(0, 40, clWindowFrame) && Is(60, 60, clWindowFrame));
  frame.Flat = false;
  Draw(120, 80,
       [&](TDC& dc) { BarPainter(TbxPainterKind::Office11).DrawDropDownNonClient(dc, frame); });
  EXPECT_TRUE(Is(0, 40, clBtnShadow) && Is(60, 60, clBtnShadow));

  // The layer's parts are 13 x 13: the band is 17 high (the close button and 4, the size box
  // and 2, and 1), at the bottom under a separator row.
  TRecordingVisualStyle layer;
  layer.fill = QColor(0, 0, 0, 0);
  InstallVisualStyle(&layer);
  CloseAllThemeHandles();
  const TbxBarItemControlPainter& xp = BarPainter(TbxPainterKind::XP);
  EXPECT_EQ(xp.GetDropDownNonClientHeight(), 17);
  EXPECT_EQ(BarPainter(TbxPainterKind::Flat).GetDropDownNonClientHeight(), 19);
  frame.CloseHot = true;
  TbxDropDownFrameHits hits;
  layer.calls.clear();
  Draw(120, 80, [&](TDC& dc) { hits = xp.DrawDropDownNonClient(dc, frame); });
  EXPECT_TRUE(Is(0, 40, clBtnShadow) && Is(60, 62, clBtnShadow) && Is(60, 70, clBtnFace));
  EXPECT_EQ(At(60, 61), kPaper);
  // The size box fills 15 x 15 at the corner, its glyph the part mirrored into the square less
  // 2 pixels inside; the close button, hot, 1 pixel in from the band's other end.
  EXPECT_EQ(layer.Count("draw ScrollBar 10 1 0,0,14,13"), 1);
  EXPECT_EQ(hits.Grip, (TRect{101, 63, 121, 79}));
  EXPECT_EQ(layer.Count("draw Window 19 2 2,64,15,77"), 1);
  EXPECT_EQ(hits.Close, (TRect{2, 64, 15, 77}));
  frame.CloseDown = true;
  frame.Corner = dcTopLeft;
  layer.calls.clear();
  Draw(120, 80, [&](TDC& dc) { hits = xp.DrawDropDownNonClient(dc, frame); });
  EXPECT_EQ(layer.Count("draw Window 19 3 105,2,118,15"), 1);
  EXPECT_TRUE(Is(60, 17, clBtnShadow) && Is(60, 10, clBtnFace));
  frame.Sizable = false;
  layer.calls.clear();
  Draw(120, 80, [&](TDC& dc) { hits = xp.DrawDropDownNonClient(dc, frame); });
  EXPECT_TRUE(hits.Grip.IsEmpty() && hits.Close.IsEmpty() && layer.Count("draw") == 0);
  EXPECT_TRUE(Is(0, 0, clBtnShadow));
  EXPECT_EQ(At(60, 10), kPaper);

  // The client area beside the band, on the grip corner's side.
  EXPECT_EQ(xp.CalcDropDownNonClient({0, 0, 120, 80}, dcTopRight, true), (TRect{1, 18, 119, 79}));
  EXPECT_EQ(xp.CalcDropDownNonClient({0, 0, 120, 80}, dcBottomLeft, true), (TRect{1, 1, 119, 62}));
  EXPECT_EQ(xp.CalcDropDownNonClient({0, 0, 120, 80}, dcBottomLeft, false), (TRect{1, 1, 119, 79}));
  CloseAllThemeHandles();
  InstallVisualStyle(nullptr);
}

TEST_F(BarPainterDropDown, EmptyOrNegativeWindowsDrawNothing) {
  for (const TRect window : {TRect{0, 0, 0, 0}, TRect{30, 30, 10, 10}}) {
    TbxDropDownFrame frame;
    frame.Window = window;
    Draw(40, 40, [&](TDC& dc) {
      DrawDropDownFrame(dc, frame);
      FillVerticalGradient(dc, window, RGB(0, 0, 0), RGB(255, 255, 255));
    });
    EXPECT_TRUE(UntouchedOutside({})) << window.Left;
  }
}

}  // namespace
