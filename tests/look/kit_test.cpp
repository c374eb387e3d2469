/*
 * Checks the drawing kit pixel by pixel: edges, frames, lines, dither, polygons, clipping, text
 * and the turning of bitmaps. Most tests draw through Paint, which opens a kit on a 12 by 12 image
 * for one callback and closes it again, and then read the image with At and Blank. Rectangles
 * leave out their right and bottom edge, so {2, 2, 10, 10} ends in column and row 9. Paint does
 * not clear the image, so a second call in a test draws on top of the first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "look/dc.h"
#include "look/drawtextflags.h"
#include "look/rotatebitmap.h"
#include "platform/style/syscolors.h"
#include "tests/look/fixture.h"
#include "tests/support/test_fonts.h"

namespace {

// Has to differ from the colours drawn, or Blank would take a drawn pixel for an untouched one.
// The alpha of 255 matches what pixel() gives for this image format.
constexpr QRgb kPaper = 0xFF777777;

class LookKit : public TClassicPaletteTest {
 protected:
  void SetUp() override {
    TClassicPaletteTest::SetUp();
    image_.fill(kPaper);
  }

  // Draws through a kit on the 12 by 12 image, whose (0, 0) lies at `offset` in its window.
  template <typename Draw>
  void Paint(Draw draw, QPoint offset = {}) {
    // Kit and painter end with this call, so the drawing is finished when the test reads the
    // image.
    QPainter painter(&image_);
    TDC dc(painter, offset);
    draw(dc);
  }
  TColor At(int x, int y) const { return QColorToColor(image_.pixelColor(x, y)); }
  bool Blank(int x, int y) const { return image_.pixel(x, y) == kPaper; }

  QImage image_{12, 12, QImage::Format_RGB32};
};

TEST_F(LookKit, DrawEdgeGivesEachSideItsSystemColour) {
  const struct {
    unsigned edge;
    TColor topLeft, bottomRight;
  } cases[] = {
      {BDR_RAISEDINNER, clBtnHighlight, clBtnShadow},
      {BDR_RAISEDOUTER, cl3DLight, cl3DDkShadow},
      {BDR_SUNKENINNER, cl3DDkShadow, cl3DLight},
      {BDR_SUNKENOUTER, clBtnShadow, clBtnHighlight},
  };
  for (const auto& c : cases) {
    image_.fill(kPaper);
    // Sides one at a time: nothing but that side is drawn.
    for (unsigned side : {BF_LEFT, BF_TOP, BF_RIGHT, BF_BOTTOM}) {
      image_.fill(kPaper);
      Paint([&](TDC& dc) { dc.DrawEdge({2, 2, 10, 10}, c.edge, side); });
      // At gives the plain colour of a pixel, so the system colour has to be turned into its RGB
      // value first.
      TColor expected = ColorToRGB(side == BF_LEFT || side == BF_TOP ? c.topLeft : c.bottomRight);
      const QPoint probe = side == BF_LEFT    ? QPoint(2, 5)
                           : side == BF_TOP   ? QPoint(5, 2)
                           : side == BF_RIGHT ? QPoint(9, 5)
                                              : QPoint(5, 9);
      EXPECT_EQ(At(probe.x(), probe.y()), expected) << c.edge << " side " << side;
      EXPECT_TRUE(Blank(5, 5));
      EXPECT_TRUE(Blank(10, 10) && Blank(1, 1));
    }
    // All four: the bottom-right colour owns the top-right and bottom-left corners.
    image_.fill(kPaper);
    Paint([&](TDC& dc) { dc.DrawEdge({2, 2, 10, 10}, c.edge, BF_RECT); });
    EXPECT_EQ(At(2, 2), ColorToRGB(c.topLeft));
    EXPECT_EQ(At(9, 2), ColorToRGB(c.bottomRight));
    EXPECT_EQ(At(2, 9), ColorToRGB(c.bottomRight));
  }
}

TEST_F(LookKit, EdgeOfTwoBordersShrinksBetweenThemAndFillsTheMiddle) {
  TRect inner;
  Paint([&](TDC& dc) { inner = dc.DrawEdge({0, 0, 8, 8}, EDGE_SUNKEN, BF_RECT | BF_MIDDLE); });
  // Each of the two borders takes one pixel on every side, so 0 to 8 shrinks to 2 to 6.
  EXPECT_EQ(inner, (TRect{2, 2, 6, 6}));
  EXPECT_EQ(At(0, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(1, 1), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(At(4, 4), ColorToRGB(clBtnFace));
  EXPECT_TRUE(Blank(8, 8));
}

TEST_F(LookKit, FrameWiderThanItsRectangleFillsOnlyTheRectangle) {
  // A thickness of 10 exceeds both the width of 4 and the height of 3, so the sides meet and must
  // still not reach outside.
  Paint([](TDC& dc) { dc.FrameRect({2, 2, 6, 5}, clRed, 10); });
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      bool inside = x >= 2 && x < 6 && y >= 2 && y < 5;
      EXPECT_EQ(At(x, y) == clRed, inside) << x << "," << y;
    }
}

TEST_F(LookKit, EmptyAndInvertedRectanglesDrawNothing) {
  Paint([](TDC& dc) {
    dc.FillRect({5, 5, 5, 9}, clRed);
    dc.FillRect({6, 6, 2, 2}, clRed);
    // Inverted across only: left 6 and right 2, but a good height of 3. One bad direction is
    // enough to draw nothing.
    dc.FrameRect({6, 6, 2, 9}, clRed);
    dc.DrawEdge({6, 6, 6, 6}, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    dc.FillDither({8, 8, 3, 3}, clRed, clBlue);
  });
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) EXPECT_TRUE(Blank(x, y)) << x << "," << y;
}

TEST_F(LookKit, LinesLeaveOutTheirEndPoint) {
  Paint([](TDC& dc) {
    // LineTo starts where the last call ended, so the second line begins at (5, 1), which the
    // first left out.
    dc.MoveTo(1, 1);
    dc.LineTo(5, 1, clRed);         // right
    dc.LineTo(5, 6, clRed);         // down
    dc.Line(10, 10, 7, 7, clBlue);  // up-left diagonal
  });
  EXPECT_EQ(At(1, 1), clRed);
  EXPECT_EQ(At(4, 1), clRed);
  EXPECT_EQ(At(5, 1), clRed);  // drawn as the second line's start
  EXPECT_EQ(At(5, 5), clRed);
  EXPECT_TRUE(Blank(5, 6));
  EXPECT_EQ(At(10, 10), clBlue);
  EXPECT_EQ(At(8, 8), clBlue);
  EXPECT_TRUE(Blank(7, 7));
}

TEST_F(LookKit, DitherKeepsItsPhaseToTheWindow) {
  for (int offset : {0, 1, 2, 3}) {
    // The pattern counts from the window: at offset 1, image (0, 0) is window (1, 0), an odd sum
    // and so white. Otherwise parts painted through separate images would not join. No refill is
    // needed, as every pass covers the same 16 pixels.
    Paint([](TDC& dc) { dc.FillDither({0, 0, 4, 4}, clWhite, clBlack); }, {offset, 0});
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        EXPECT_EQ(At(x, y), (x + offset + y) % 2 ? clWhite : clBlack)
            << "offset " << offset << " at " << x << "," << y;
  }
}

TEST_F(LookKit, PolygonIsFilledAndOutlinedInOneColourWithoutBlending) {
  const QPoint triangle[] = {{1, 1}, {9, 1}, {5, 5}};
  Paint([&](TDC& dc) { dc.Polygon(triangle, 3, clGreen); });
  for (QPoint p : {QPoint(1, 1), QPoint(9, 1), QPoint(5, 5), QPoint(5, 3)})
    EXPECT_EQ(At(p.x(), p.y()), clGreen) << p.x() << "," << p.y();
  EXPECT_TRUE(Blank(5, 6));
  EXPECT_TRUE(Blank(0, 1));
  EXPECT_TRUE(Blank(10, 1));
  // A smoothed edge would show here as a mix of green and paper.
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) EXPECT_TRUE(Blank(x, y) || At(x, y) == clGreen);
}

TEST_F(LookKit, ClipStackExcludesAndRestores) {
  Paint([](TDC& dc) {
    dc.SaveClip();
    dc.ExcludeClip({2, 2, 4, 4});
    dc.FillRect({0, 0, 6, 6}, clRed);
    dc.RestoreClip();
    dc.FillRect({8, 8, 10, 10}, clBlue);
    dc.SaveClip();
    dc.IntersectClip({0, 8, 9, 12});
    // Only column 8 lies both in this rectangle and in the clip, which ends before 9.
    dc.FillRect({8, 10, 12, 12}, clGreen);
    dc.RestoreClip();
  });
  EXPECT_EQ(At(1, 1), clRed);
  EXPECT_TRUE(Blank(2, 2) && Blank(3, 3));
  EXPECT_EQ(At(4, 4), clRed);
  EXPECT_EQ(At(9, 9), clBlue);
  EXPECT_EQ(At(8, 10), clGreen);
  EXPECT_TRUE(Blank(9, 10));
  // An exclusion after a restored intersection still keeps its rectangle out.
  Paint([](TDC& dc) {
    dc.SaveClip();
    dc.IntersectClip({0, 0, 6, 6});
    dc.RestoreClip();
    dc.SaveClip();
    dc.ExcludeClip({2, 2, 4, 4});
    dc.FillRect({0, 0, 6, 6}, clRed);
    dc.RestoreClip();
  });
  EXPECT_EQ(At(1, 1), clRed);
  // Nothing drew on these pixels in the first Paint, so red here could only come from the second.
  EXPECT_TRUE(Blank(2, 2) && Blank(3, 3));
}

TEST_F(LookKit, TextKeepsPrefixMarksUnlessTold) {
  QFont font(testfonts::Proportional());
  font.setPixelSize(11);
  QImage wide(200, 20, QImage::Format_RGB32);
  QPainter painter(&wide);
  TDC dc(painter);
  dc.SetFont(font);
  // DT_CALCRECT writes the text's extent back into the rectangle, so each call needs one of its
  // own.
  TRect shown{0, 0, 200, 20}, plain{0, 0, 200, 20};
  dc.DrawText(QString("&File"), shown, DT_SINGLELINE | DT_CALCRECT, clBlack);
  dc.DrawText(QString("&File"), plain, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX, clBlack);
  EXPECT_LT(shown.Width(), plain.Width());  // the "&" takes no room
  EXPECT_EQ(shown.Width(), dc.TextExtent("File").width());
  // An ellipsis keeps the text inside its rectangle.
  TRect narrow{0, 0, 30, 20};
  wide.fill(Qt::white);
  // DT_NOCLIP takes the clipping away, so only the shortening to an ellipsis can hold the text
  // within 30 pixels.
  dc.DrawText(QString("A rather long caption"), narrow, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP,
              clBlack);
  for (int y = 0; y < 20; ++y)
    for (int x = 31; x < 200; ++x) ASSERT_EQ(wide.pixel(x, y), qRgb(255, 255, 255)) << x;
}

TEST_F(LookKit, RotateBitmapMovesEveryPixelOfA3By2Picture) {
  // Pixel value = 10 * row + column of the source.
  QImage source(3, 2, QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) source.setPixel(x, y, qRgb(10 * y + x, 0, 0));
  // Mode 1 is a quarter turn to the left, 2 one to the right and 3 a half turn; mirror then
  // reverses the order of the rows. Source value 12 at (2, 1) lands at (1, 0) in mode 1, and at
  // (1, 2) when mirrored as well.
  const struct {
    int mode;
    bool mirror;
    std::vector<std::vector<int>> rows;
  } cases[] = {
      {0, false, {{0, 1, 2}, {10, 11, 12}}},   {0, true, {{10, 11, 12}, {0, 1, 2}}},
      {1, false, {{2, 12}, {1, 11}, {0, 10}}}, {1, true, {{0, 10}, {1, 11}, {2, 12}}},
      {2, false, {{10, 0}, {11, 1}, {12, 2}}}, {2, true, {{12, 2}, {11, 1}, {10, 0}}},
      {3, false, {{12, 11, 10}, {2, 1, 0}}},   {3, true, {{2, 1, 0}, {12, 11, 10}}},
  };
  for (const auto& c : cases) {
    QImage image = source;
    RotateBitmap(image, c.mode, c.mirror);
    // Quarter turns swap width and height. ASSERT stops at a wrong height before the loop reads
    // c.rows past its end.
    ASSERT_EQ(image.height(), static_cast<int>(c.rows.size())) << c.mode << c.mirror;
    for (int y = 0; y < image.height(); ++y) {
      ASSERT_EQ(image.width(), static_cast<int>(c.rows[y].size()));
      for (int x = 0; x < image.width(); ++x)
        EXPECT_EQ(qRed(image.pixel(x, y)), c.rows[y][x])
            << "mode " << c.mode << " mirror " << c.mirror << " at " << x << "," << y;
    }
  }
}

}  // namespace
