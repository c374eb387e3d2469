/*
 * Checks the look-and-feel painters by painting small pictures and reading back their pixels, and
 * by asking for the metrics and colours that go with each look. The native painter is tested in
 * two ways. Without a visual style its pictures must equal those of the standard painter. With a
 * recording style installed, the calls it makes are counted as texts naming theme class, part,
 * state and sometimes the rectangle.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <functional>

#include "look/colormix.h"
#include "look/lfpainter.h"
#include "look/office11colors.h"
#include "look/painterresources.h"
#include "look/radioimages.h"
#include "look/thememanager.h"
#include "platform/style/syscolors.h"
#include "tests/look/fixture.h"
#include "tests/support/fake_visual_style.h"
#include "tests/support/test_fonts.h"

namespace {

class LookPainters : public TOffice11Test {
 protected:
  // What `draw` paints on a 20 by 20 grey picture.
  static QImage Paint(const std::function<void(TlkPaintCanvas&)>& draw) {
    QImage image(20, 20, QImage::Format_RGB32);
    // Grey 90 marks a pixel that nothing has painted; the frame and radio tests look for it
    // outside the drawn shape.
    image.fill(qRgb(90, 90, 90));
    QPainter painter(&image);
    TDC dc(painter);
    TlkPaintCanvas canvas(dc);
    draw(canvas);
    return image;
  }
  const TlkCustomLookAndFeelPainter& Standard() { return LookAndFeelPainter(lfStandard); }
  const TlkCustomLookAndFeelPainter& UltraFlat() { return LookAndFeelPainter(lfUltraFlat); }
  const TlkCustomLookAndFeelPainter& Office11() { return LookAndFeelPainter(lfOffice11); }
};

TEST_F(LookPainters, DropDownArrowInA16PixelSquareIs9By5) {
  QImage image = Paint([&](TlkPaintCanvas& c) {
    Standard().PaintDropDownArrow(c, {0, 0, 16, 16}, clBlack);
  });
  int top = -1, width = 0, height = 0;
  // The first row with black gives the width, because the arrow points down and is widest at its
  // top. The rows with black add up to the height. Losing one pixel at each end per row, 9 goes to
  // 7, 5, 3 and 1, which makes 5 rows.
  for (int y = 0; y < 16; ++y) {
    int row = 0;
    for (int x = 0; x < 16; ++x) row += image.pixel(x, y) == qRgb(0, 0, 0);
    // The comma keeps both assignments under the if, so top and width are set once, at the first
    // row that has black.
    if (row && top < 0) top = y, width = row;
    height += row > 0;
  }
  EXPECT_EQ(width, 9);
  EXPECT_EQ(height, 5);
}

TEST_F(LookPainters, MetricsOfTheLooks) {
  EXPECT_EQ(Standard().ButtonFrameWidth(cxbsDefault), 3);
  EXPECT_EQ(Standard().ButtonFrameWidth(cxbsNormal), 2);
  EXPECT_EQ(UltraFlat().ButtonFrameWidth(cxbsDefault), 2);
  EXPECT_EQ(UltraFlat().ButtonFrameWidth(cxbsHot), 1);
  EXPECT_EQ(TlkCustomLookAndFeelPainter().HeaderHeightFor(13), 17);
  // An inset of 4 on each side would leave nothing of an 8 by 8 button, so its bounds come back
  // whole. A 20 by 10 button has room: 4, 4, 20 - 4 = 16 and 10 - 4 = 6.
  EXPECT_EQ(TlkCustomLookAndFeelPainter().ButtonFocusBounds({0, 0, 8, 8}), (TRect{0, 0, 8, 8}));
  EXPECT_EQ(TlkCustomLookAndFeelPainter().ButtonFocusBounds({0, 0, 20, 10}), (TRect{4, 4, 16, 6}));
  // The side passed in is taken out of the ultra-flat frame, while the Office 11 look keeps all
  // four sides.
  EXPECT_EQ(UltraFlat().HeaderSidesFor(BF_LEFT), unsigned(BF_TOP | BF_RIGHT | BF_BOTTOM));
  EXPECT_EQ(Office11().HeaderSidesFor(BF_LEFT), unsigned(BF_RECT));
  EXPECT_EQ(UltraFlat().ButtonFaceColor(cxbsHot), GetSystemSelectedColor());
  EXPECT_EQ(UltraFlat().ButtonFaceColor(cxbsPressed), GetSystemPressedColor());
  EXPECT_EQ(Office11().ButtonFaceColor(cxbsHot), Office11Colors().HotColor1);
  EXPECT_EQ(Office11().DefaultColor(29), Office11Colors().DockColor1);
  EXPECT_EQ(Office11().DefaultColor(23), clBtnText);
  EXPECT_EQ(Standard().DefaultColor(36), clBtnShadow);
  // A round trip: the kind picks a painter, whose style must map back to the same kind. The native
  // painter's style maps to lfStandard, the look it falls back to.
  for (auto kind : {lfFlat, lfStandard, lfUltraFlat, lfOffice11})
    EXPECT_EQ(LookAndFeelStyleToKind(LookAndFeelPainter(kind).PainterStyle()), kind);
  EXPECT_EQ(LookAndFeelStyleToKind(NativeLookAndFeelPainter().PainterStyle()), lfStandard);
}

TEST_F(LookPainters, StandardButtonFrames) {
  QImage pressed = Paint([&](TlkPaintCanvas& c) {
    Standard().PaintButton(c, {0, 0, 10, 10}, cxbsPressed);
  });
  // Pressed, the rings look the same on all sides: black outside and shadow inside, so (1, 1) and
  // (8, 8) agree.
  EXPECT_EQ(pressed.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(pressed.pixel(1, 1), qRgb(128, 128, 128));
  EXPECT_EQ(pressed.pixel(8, 8), qRgb(128, 128, 128));
  QImage normal = Paint([&](TlkPaintCanvas& c) {
    Standard().PaintButton(c, {0, 0, 10, 10}, cxbsNormal);
  });
  // The normal button is light at the top left and dark at the bottom right. Right and bottom of a
  // rectangle are exclusive, so 10 by 10 covers pixels 0 to 9: 9 is the outer ring, 8 the inner
  // one, and (10, 10) keeps the grey fill.
  EXPECT_EQ(normal.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(normal.pixel(9, 9), qRgb(64, 64, 64));
  EXPECT_EQ(normal.pixel(8, 8), qRgb(128, 128, 128));
  EXPECT_EQ(normal.pixel(5, 5), qRgb(212, 208, 200));
  EXPECT_EQ(normal.pixel(10, 10), qRgb(90, 90, 90));
}

TEST_F(LookPainters, RadioPicturesComeFromOnePixelCodeGrid) {
  const std::vector<int>& codes = TlkRadioButtonImageList::PixelCodes();
  ASSERT_EQ(codes.size(), std::size_t(kRadioSize * kRadioSize));
  int counts[7] = {};
  for (int code : codes) {
    // The code is used as an index into the seven counters below. ASSERT leaves the test on a bad
    // code, where EXPECT would go on and write outside the array.
    ASSERT_GE(code, 0);
    ASSERT_LE(code, 6);
    ++counts[code];
  }
  for (int code = 0; code <= 6; ++code) EXPECT_GT(counts[code], 0) << code;
  EXPECT_EQ(codes[0], 0);                   // a corner is outside
  // The grid is stored row by row, so row 6, column 6 is at 6 * kRadioSize + 6.
  EXPECT_EQ(codes[6 * kRadioSize + 6], 6);  // the dot in the middle
  EXPECT_EQ(TlkRadioButtonImageList::ImageIndexFor(lfUltraFlat, cxbsHot, true, false, false), 21);
  // Checked and unchecked differ in the dot only; the dot takes the text colour.
  QImage on = Paint([&](TlkPaintCanvas& c) {
    Standard().PaintRadioButton(c, 2, 2, cxbsNormal, true, false, clNone, false);
  });
  QImage off = Paint([&](TlkPaintCanvas& c) {
    Standard().PaintRadioButton(c, 2, 2, cxbsNormal, false, false, clNone, false);
  });
  // The button is drawn at (2, 2), so picture pixel (8, 8) is grid cell (6, 6), the dot, and pixel
  // (2, 2) is cell (0, 0), the corner outside the circle.
  EXPECT_EQ(on.pixel(8, 8), qRgb(0, 0, 0));
  EXPECT_EQ(off.pixel(8, 8), qRgb(255, 255, 255));
  EXPECT_EQ(on.pixel(2, 2), qRgb(90, 90, 90));  // masked corner
}

TEST_F(LookPainters, RadioBodyFollowsASystemColourChange) {
  // Reads the place of the dot, 2 + 6 = 8, in an unchecked button, where the body colour shows.
  auto body = [&] {
    return Paint([&](TlkPaintCanvas& c) {
             Standard().PaintRadioButton(c, 2, 2, cxbsNormal, false, false, clNone, false);
           })
        .pixel(8, 8);
  };
  EXPECT_EQ(body(), qRgb(255, 255, 255));
  QPalette changed = ClassicPalette();
  changed.setColor(QPalette::Base, QColor(250, 240, 230));
  QApplication::setPalette(changed);
  // A picture kept from the first call would still be white here, so images have to be rebuilt
  // when the system colours change.
  EXPECT_EQ(body(), qRgb(250, 240, 230));
}

TEST_F(LookPainters, Office11ExpandButtonCornersMatchEachBackground) {
  // The corner pixels are mixed with what lies beneath them. Corners kept from the first
  // background would pass on white and fail on dark blue.
  for (QRgb background : {qRgb(255, 255, 255), qRgb(0, 0, 80)}) {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    TDC dc(painter);
    TlkPaintCanvas canvas(dc);
    Office11().PaintTreeExpandButton(canvas, {3, 3, 14, 14}, clDefault, false);
    // Taken from the fill colour and not from the picture, whose corners have been painted over by
    // now.
    const TColor under = QColorToColor(QColor(background));
    // The button spans 3 to 14 with 14 exclusive, so its first and last corner pixels are (3, 3)
    // and (13, 13).
    EXPECT_EQ(QColorToColor(image.pixelColor(3, 3)),
              BlendColors(Office11Colors().ExpandButtonCornerColor1, under, 25));
    EXPECT_EQ(QColorToColor(image.pixelColor(13, 13)),
              BlendColors(Office11Colors().ExpandButtonCornerColor2, under, 25));
  }
}

TEST_F(LookPainters, NativePainterDrawsThemePartsOrFallsBackToTheStandardLook) {
  const auto& native = NativeLookAndFeelPainter();
  // Painted before a visual style is installed, so the native button has to match it pixel for
  // pixel.
  auto standardButton = Paint([&](TlkPaintCanvas& c) {
    Standard().PaintButton(c, {1, 1, 15, 15}, cxbsNormal);
  });
  EXPECT_EQ(Paint([&](TlkPaintCanvas& c) {
              native.PaintButton(c, {1, 1, 15, 15}, cxbsNormal);
            }),
            standardButton);
  EXPECT_EQ(native.ButtonCaptionIndent(), 2);
  TRecordingVisualStyle fake;
  InstallVisualStyle(&fake);
  Paint([&](TlkPaintCanvas& c) {
    native.PaintButton(c, {1, 1, 15, 15}, cxbsDefault);
    native.PaintCheckBox(c, {0, 0, 13, 13}, cxbsHot, true);
    native.PaintScrollBarPart(c, {0, 0, 16, 16}, true, cxbsPressed, sbpLineDown);
    native.PaintTreeExpandButton(c, {0, 0, 9, 9}, clDefault, true);
  });
  // Part 1 in state 5 is a push button drawn as the default one. The rectangle is passed on
  // unchanged.
  EXPECT_EQ(fake.Count("draw Button 1 5 1,1,15,15"), 1);
  EXPECT_EQ(fake.Count("draw Button 3 6"), 1);      // checked and hot
  EXPECT_EQ(fake.Count("draw ScrollBar 1 15"), 1);  // right, pressed
  EXPECT_EQ(fake.Count("draw TreeView 2 2"), 1);
  EXPECT_EQ(native.CheckBoxFrameWidth(), 0);
  fake.missingClasses = {tcButton};
  // Theme handles that are already open would hide the missing class. Once they are closed, the
  // Button theme can't be opened again and the frame width goes from 0 back to the standard look's
  // 2.
  CloseAllThemeHandles();
  EXPECT_EQ(native.CheckBoxFrameWidth(), 2);
}

// Apart from its fixed values (the move glyph's colour, the pressed shift ...).
TEST_F(LookPainters, WithoutThemesTheNativePainterDrawsAsTheStandardOne) {
  const auto& native = NativeLookAndFeelPainter();
  TlkCellContent cell;
  cell.Color = clBtnFace;
  cell.TextBounds = {2, 2, 18, 18};
  // Each entry holds one painter call, which the loop below runs once with the native painter and
  // once with the standard one.
  const struct {
    const char* name;
    std::function<void(const TlkCustomLookAndFeelPainter&, TlkPaintCanvas&)> draw;
  } drawings[] = {
      {"button",
       [](auto& p, auto& c) {
         p.PaintButton(c, {1, 1, 19, 15}, cxbsPressed);
       }},
      {"check box",
       [](auto& p, auto& c) {
         p.PaintCheckBox(c, {2, 2, 15, 15}, cxbsNormal, true);
       }},
      {"frame",
       [](auto& p, auto& c) {
         p.PaintFrame(c, {0, 0, 20, 20});
       }},
      {"close",
       [](auto& p, auto& c) {
         p.PaintCloseButton(c, {1, 1, 17, 15}, cxbsHot);
       }},
      {"expand",
       [](auto& p, auto& c) {
         p.PaintTreeExpandButton(c, {2, 2, 14, 14}, clDefault, false);
       }},
      {"thumb",
       [](auto& p, auto& c) {
         p.PaintScrollBarPart(c, {0, 0, 16, 20}, false, cxbsNormal, sbpThumb);
       }},
      {"arrow",
       [](auto& p, auto& c) {
         p.PaintScrollBarPart(c, {0, 0, 16, 16}, true, cxbsPressed, sbpLineUp);
       }},
      {"page",
       [](auto& p, auto& c) {
         p.PaintScrollBarPart(c, {0, 0, 16, 20}, false, cxbsPressed, sbpPageDown);
       }},
      {"filter",
       [](auto& p, auto& c) {
         p.PaintFilterDropDownButton(c, {0, 0, 15, 15}, cxbsNormal, true);
       }},
      {"header",
       [&](auto& p, auto& c) {
         // cell is captured by reference; it is declared before the table and so outlives it.
         p.PaintHeaderCell(c, {0, 0, 20, 18}, false, 0, BF_RECT, cxbsNormal, cell);
       }},
  };
  // Whole pictures are compared, so a stray pixel outside the element's rectangle fails as well.
  for (const auto& d : drawings)
    EXPECT_EQ(Paint([&](TlkPaintCanvas& c) { d.draw(native, c); }),
              Paint([&](TlkPaintCanvas& c) { d.draw(Standard(), c); }))
        << d.name;
}

TEST_F(LookPainters, SortArrowsFilterButtonsAndSections) {
  // Ascending: apex up, base in the light colour; descending: base in the dark colour.
  QImage up = Paint([&](TlkPaintCanvas& c) { Standard().PaintSortArrow(c, {0, 0, 20, 20}, true); });
  QImage down = Paint([&](TlkPaintCanvas& c) {
    Standard().PaintSortArrow(c, {0, 0, 20, 20}, false);
  });
  // The arrow is 7 rows high and centred in 20: (20 - 7) / 2 = 6 is its top row and 6 + 6 = 12 its
  // bottom row. The base is at the bottom when ascending and at the top when descending, so each
  // check reads a base row.
  const int baseY = (20 - 7) / 2 + 6, topY = (20 - 7) / 2;
  EXPECT_EQ(up.pixel(7, baseY), qRgb(255, 255, 255));
  EXPECT_EQ(down.pixel(7, topY), qRgb(128, 128, 128));
  // An active filter button's arrow is blue.
  QImage filter = Paint([&](TlkPaintCanvas& c) {
    UltraFlat().PaintFilterDropDownButton(c, {0, 0, 16, 16}, cxbsNormal, true);
  });
  int blue = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) blue += filter.pixel(x, y) == qRgb(0, 0, 255);
  EXPECT_GT(blue, 0);
  EXPECT_EQ(Standard().HeaderSectionFrameWidth(cxbsPressed), 1);
  EXPECT_EQ(Standard().HeaderSectionFrameWidth(cxbsNormal), 2);
  EXPECT_EQ(UltraFlat().FooterSides(), unsigned(BF_RIGHT | BF_BOTTOM));
  EXPECT_EQ(Standard().HeaderOuterBounds({10, 10, 20, 20}, 0, BF_RECT), (TRect{10, 10, 20, 20}));
  // With BF_LEFT given, the ultra-flat bounds reach one pixel further left, from 10 to 9. The
  // standard call above passes no such side and gets its rectangle back.
  EXPECT_EQ(UltraFlat().HeaderOuterBounds({10, 10, 20, 20}, BF_LEFT, BF_RECT),
            (TRect{9, 10, 20, 20}));
  // A pressed section in the standard look: one shadow ring, the text moved by one pixel.
  TlkCellContent cell;
  cell.Color = clWindow;
  QImage section = Paint([&](TlkPaintCanvas& c) {
    Standard().PaintHeaderSection(c, {0, 0, 20, 18}, BF_RECT, cxbsPressed, cell);
  });
  EXPECT_EQ(section.pixel(0, 0), qRgb(128, 128, 128));
  EXPECT_EQ(section.pixel(19, 17), qRgb(128, 128, 128));
  // White is the cell's clWindow fill, which shows that the shadow ring is just one pixel wide.
  EXPECT_EQ(section.pixel(1, 1), qRgb(255, 255, 255));
}

TEST_F(LookPainters, DisabledCaptionButtonIsEmbossed) {
  QFont font(testfonts::Proportional());
  // A size in pixels, unlike one in points, does not depend on the screen's resolution.
  font.setPixelSize(12);
  QImage image(60, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter painter(&image);
    TDC dc(painter);
    TlkPaintCanvas canvas(dc);
    canvas.SetFont(font);
    Standard().PaintCaptionButton(canvas, {0, 0, 60, 20}, clDefault, clDefault, false, cxbsDisabled,
                                  "&Ok");
  }
  // Embossing draws the text in the highlight and the shadow colour, so both must turn up. Black
  // would mean that the caption was painted as if enabled.
  bool highlight = false, shadow = false, black = false;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) {
      highlight |= image.pixel(x, y) == qRgb(255, 255, 255);
      shadow |= image.pixel(x, y) == qRgb(128, 128, 128);
      black |= image.pixel(x, y) == qRgb(0, 0, 0);
    }
  EXPECT_TRUE(highlight);
  EXPECT_TRUE(shadow);
  EXPECT_FALSE(black);
}

TEST_F(LookPainters, IndicatorCellsAndPinButtonsCentreTheirPictures) {
  TlkCellContent cell;
  cell.Color = clBtnFace;
  // Kind 0 paints the cell without a picture and serves as the reference: whatever differs from it
  // belongs to the picture.
  QImage none = Paint([&](TlkPaintCanvas& c) {
    Standard().PaintIndicatorCell(c, {0, 0, 20, 20}, 0, cell);
  });
  for (int kind = 1; kind <= kIndicatorKinds; ++kind) {
    QImage shown = Paint([&](TlkPaintCanvas& c) {
      Standard().PaintIndicatorCell(c, {0, 0, 20, 20}, kind, cell);
    });
    EXPECT_NE(shown, none) << kind;
    const QImage& picture = IndicatorImage(kind);
    const int x0 = (20 - picture.width()) / 2, y0 = (20 - picture.height()) / 2;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        if (shown.pixel(x, y) != none.pixel(x, y)) {
          // Only differing pixels are tested, since a picture may leave parts of its own rectangle
          // unpainted.
          EXPECT_TRUE(QRect(x0, y0, picture.width(), picture.height()).contains(x, y)) << kind;
        }
  }
  EXPECT_NE(PinBitmap(0), PinBitmap(1));
  QImage pressed = Paint([&](TlkPaintCanvas& c) {
    Standard().PaintPinButton(c, {0, 0, 20, 20}, clDefault, true, cxbsPressed);
  });
  QImage normal = Paint([&](TlkPaintCanvas& c) {
    Standard().PaintPinButton(c, {0, 0, 20, 20}, clDefault, true, cxbsNormal);
  });
  // Both calls differ in the state alone, so the change comes from the pressed look and not from
  // another pin bitmap.
  EXPECT_NE(pressed, normal);
}

TEST_F(LookPainters, NativeTabsAndFootersUseTheirThemeParts) {
  TRecordingVisualStyle fake;
  fake.contentMargin = 3;
  InstallVisualStyle(&fake);
  const auto& native = NativeLookAndFeelPainter();
  TlkCellContent cell;
  cell.Text = "Sum";
  QImage turned = Paint([&](TlkPaintCanvas& c) {
    native.PaintTab(c, {2, 1, 12, 19}, "Tab", true, 0, cxbsPressed);
    native.PaintTabsArea(c, {0, 0, 20, 20}, false, BF_RECT);
    native.PaintFooterFrame(c, {0, 0, 20, 20});
    native.PaintFooterCell(c, {0, 0, 20, 20}, cell);
  });
  // A vertical tab is drawn lying (18 by 10, widened at both free ends, one row more when
  // pressed) and turned into its upright place.
  EXPECT_EQ(fake.Count("draw Tab 1 3 -2,0,20,11"), 1);
  EXPECT_EQ(turned.pixel(2, 1), qRgb(0, 128, 0));
  EXPECT_EQ(turned.pixel(11, 18), qRgb(0, 128, 0));
  EXPECT_EQ(fake.Count("text Tab 1 3 Tab"), 1);
  // The tab pane reaches 10 pixels further down, clipped to its rectangle.
  EXPECT_EQ(fake.Count("draw Tab 9 0 0,0,20,30"), 1);
  EXPECT_EQ(fake.Count("edge Edit 0 0 4 15"), 1);
  EXPECT_EQ(fake.Count("draw TrackBar 1 1 0,0,20,20"), 1);
  EXPECT_EQ(fake.Count("text TrackBar 1 1 Sum"), 1);
  // This width is the content margin of 3 set on the fake at the start.
  EXPECT_EQ(native.FooterCellFrameWidth(), 3);
  EXPECT_EQ(native.GroupButtonFrameWidths(3, 0), (TRect{3, 3, 3, 3}));
  fake.partiallyTransparent = true;
  // A partially transparent theme part costs one more pixel on each side, so 3 becomes 4.
  EXPECT_EQ(native.GroupButtonFrameWidths(3, 0), (TRect{4, 4, 4, 4}));
}

}  // namespace
