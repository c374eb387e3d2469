// Pixels that the painters draw through fake views.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <functional>
#include <set>
#include <tuple>

#include "bars/model/manager.h"
#include "bars/paint/drawing.h"
#include "bars/paint/flatcolors.h"
#include "bars/paint/flatpainter.h"
#include "bars/paint/office11painter.h"
#include "bars/paint/painters.h"
#include "look/colormix.h"
#include "look/office11colors.h"
#include "look/office11drawing.h"
#include "platform/style/syscolors.h"
#include "tests/bars/painter_canvas.h"
#include "tests/bars/painter_fakes.h"
#include "tests/support/test_fonts.h"

namespace {

// Pixels drawn through a fake item on the classic colours.
class BarPainterDrawing : public PainterCanvas {
 protected:
  // A down button at (2, 2, 22, 22) whose drop-down (attached when `attached`) touches it
  // along its bottom row, inside its corners.
  void DrawOpenButton(const TbxBarItemControlPainter& painter, bool attached) {
    item_.bar.openedDropDownGap = {3, 21, 21, 22};
    TbxGlyphState open;
    open.Down = true;
    open.DropDown1 = attached;
    Draw(24, 24, [&](TDC& dc) {
      painter.DrawGlyphFrame(item_, dc, item_.bar.barBrush, true, {2, 2, 22, 22}, ptHorizontal,
                             open);
    });
  }
  std::set<std::pair<int, int>> PixelsOf(TColor color) const {
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x)
        if (Is(x, y, color)) pixels.insert({x, y});
    return pixels;
  }
  // The smallest rectangle round every pixel of `colors`.
  TRect BoxOf(std::initializer_list<TColor> colors) const {
    TRect box{1 << 20, 1 << 20, -1, -1};
    for (TColor color : colors)
      for (auto [x, y] : PixelsOf(color))
        box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
               std::max(box.Bottom, y + 1)};
    return box;
  }

  FakePaintedItem item_;
};

TEST_F(BarPainterDrawing, CheckMarksOfAMenuItemWithoutImage) {
  const TbxBarItemControlPainter& standard = BarPainter(TbxPainterKind::Standard);
  item_.bar.menu = true;
  TbxGlyphState checked;
  checked.Down = true;
  checked.NoGlyph = true;
  // Standard: black and white strokes in a 9 x 7 box centred in the glyph area.
  Draw(22, 22, [&](TDC& dc) {
    standard.DrawEmptyGlyph(item_, dc, {0, 0, 22, 22}, item_.bar.barBrush, true, ptMenu, checked);
  });
  EXPECT_EQ(BoxOf({clBlack, clWhite}), Bounds(6, 8, 9, 7));
  EXPECT_FALSE(PixelsOf(clSilver).empty());

  // Flat: two black strokes; a 16-point menu font doubles them.
  const TbxBarItemControlPainter& flat = BarPainter(TbxPainterKind::Flat);
  Draw(40, 40, [&](TDC& dc) { flat.DrawCheckMark(item_, dc, 10, 10, 1); });
  const TRect single = BoxOf({clBlack});
  EXPECT_EQ(single, Bounds(11, 10, 7, 6));
  item_.bar.font.setPointSize(16);
  Draw(40, 40, [&](TDC& dc) {
    flat.DrawEmptyGlyph(item_, dc, {0, 0, 40, 40}, item_.bar.barBrush, true, ptMenu, checked);
  });
  const TRect twice = BoxOf({clBlack});
  EXPECT_EQ(twice.Width(), 2 * single.Width());
  EXPECT_EQ(twice.Left, (40 - 18) / 2 + 2);  // the 18 x 14 box, its strokes from 2 in

  // A disabled check mark has no black at all.
  item_.enabled = false;
  Draw(40, 40, [&](TDC& dc) { flat.DrawCheckMark(item_, dc, 10, 10, 1); });
  EXPECT_TRUE(PixelsOf(clBlack).empty());
  EXPECT_EQ(BoxOf({clBtnShadow}), single);
}

TEST_F(BarPainterDrawing, ADisabledCaptionIsDrawnTwiceWithItsHighlightCopyOneDownRight) {
  const TbxBarItemControlPainter& standard = BarPainter(TbxPainterKind::Standard);
  Draw(60, 20, [&](TDC& dc) {
    standard.DrawCaption(item_, dc, "HE", {2, 0, 60, 20}, 0, false, false, false, true, false);
  });
  const auto shadow = PixelsOf(clBtnShadow);
  const auto light = PixelsOf(clBtnHighlight);
  ASSERT_FALSE(shadow.empty());
  ASSERT_FALSE(light.empty());
  for (auto [x, y] : light) EXPECT_TRUE(shadow.count({x - 1, y - 1})) << x << "," << y;
  for (auto [x, y] : shadow)
    if (x + 1 < 60 && y + 1 < 20) {
      EXPECT_TRUE(shadow.count({x + 1, y + 1}) || light.count({x + 1, y + 1})) << x << "," << y;
    }

  // Selected, it is drawn once, in the grey text colour.
  Draw(60, 20, [&](TDC& dc) {
    standard.DrawCaption(item_, dc, "HE", {2, 0, 60, 20}, 0, false, true, false, true, false);
  });
  EXPECT_FALSE(PixelsOf(clGrayText).empty());
  EXPECT_TRUE(PixelsOf(clBtnHighlight).empty());
}

TEST_F(BarPainterDrawing, AVerticalCaptionUnderlinesItsAcceleratorBesideTheCharacter) {
  const TbxBarItemControlPainter& standard = BarPainter(TbxPainterKind::Standard);
  int before = 0, accelerator = 0;
  // The caption, then what stands before its accelerator and the accelerator's character.
  auto draw = [&](std::string_view caption, const char* head = "F", const char* letter = "i") {
    Draw(24, 90, [&](TDC& dc) {
      before = dc.TextExtent(QString::fromUtf8(head)).width();
      accelerator = dc.TextExtent(QString::fromUtf8(letter)).width();
      standard.DrawCaption(item_, dc, caption, {0, 0, 24, 90}, 0, true, false, true, true, false);
    });
  };
  // Rows of `x` that show the text colour.
  auto rowsAt = [&](int x) {
    std::vector<int> rows;
    for (int y = 0; y < 90; ++y)
      if (Is(x, y, clBtnText)) rows.push_back(y);
    return rows;
  };
  // The leftmost column holds only the underline: the rows of the accelerator's character,
  // right after what stands before it, in every script.
  for (const auto& [caption, head, letter] :
       {std::tuple{"Н&овый", "Н", "о"}, std::tuple{"Но&вый", "Но", "в"}}) {
    SCOPED_TRACE(caption);
    draw(caption, head, letter);
    const std::vector<int> underline = rowsAt(BoxOf({clBtnText}).Left);
    ASSERT_FALSE(underline.empty());
    EXPECT_EQ(underline.front(), before);
    EXPECT_EQ(int(underline.size()), accelerator);
  }
  draw("F&ile");
  const TRect text = BoxOf({clBtnText});
  ASSERT_FALSE(text.IsEmpty());
  EXPECT_GT(text.Height(), text.Width());  // it runs down the bar
  const std::vector<int> underline = rowsAt(text.Left);
  ASSERT_FALSE(underline.empty());
  const int start = underline.front();
  EXPECT_EQ(underline.back() - start + 1, int(underline.size()));  // one unbroken run
  EXPECT_EQ(start, before);
  EXPECT_EQ(int(underline.size()), accelerator);

  // Without an accelerator nothing is drawn in that column; a doubled ampersand is shown once.
  draw("File");
  EXPECT_TRUE(rowsAt(text.Left).empty());
  draw("F&&ile");
  const TRect doubled = BoxOf({clBtnText});
  EXPECT_GT(doubled.Height(), text.Height());
  EXPECT_TRUE(rowsAt(text.Left).empty());
}

TEST_F(BarPainterDrawing, TriangleArrowsAreSizedFromTheirRectangle) {
  struct Row {
    TRect rect;
    bool down;
    int size;
    std::array<QPoint, 3> points;
  };
  const Row rows[] = {
      {{0, 0, 16, 16}, true, 3, {QPoint(5, 6), QPoint(9, 6), QPoint(7, 8)}},
      {{0, 0, 15, 16}, true, 4, {QPoint(4, 6), QPoint(10, 6), QPoint(7, 9)}},
      {{0, 0, 12, 20}, false, 6, {QPoint(3, 4), QPoint(3, 14), QPoint(8, 9)}},
      {{0, 0, 4, 4}, true, 3, {QPoint(0, 0), QPoint(4, 0), QPoint(2, 2)}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(TriangleArrowSize(row.rect, row.down), row.size) << row.rect.Width();
    EXPECT_EQ(TriangleArrowPoints(row.rect, row.down, row.size), row.points) << row.rect.Width();
  }
  // Disabled: the shadow colour with highlight lines beside it, but not in the flat looks.
  Draw(16, 16, [](TDC& dc) { DrawTriangleArrow(dc, {0, 0, 16, 16}, true, false, false, false); });
  EXPECT_TRUE(Is(7, 8, clBtnShadow) && Is(8, 8, clBtnHighlight));
  Draw(16, 16, [](TDC& dc) { DrawTriangleArrow(dc, {0, 0, 16, 16}, true, false, false, true); });
  EXPECT_TRUE(PixelsOf(clBtnHighlight).empty());
  Draw(16, 16, [](TDC& dc) { DrawTriangleArrow(dc, {0, 0, 16, 16}, true, true, true, false); });
  EXPECT_TRUE(Is(7, 7, clHighlightText));
}

TEST_F(BarPainterDrawing, GripsOfTheClassicAndFlatLooks) {
  FakePaintedBar& bar = item_.bar;
  const TbxBrush brush = TbxBrush::Solid(RGB(7, 7, 7));
  // Standard: two raised fingers from 2 pixels in, the first with its bottom-left pixel lit.
  Draw(14, 24, [&](TDC& dc) {
    BarPainter(TbxPainterKind::Standard).DrawGrip(bar, dc, {0, 0, 14, 24}, brush);
  });
  EXPECT_TRUE(Is(4, 10, clBtnHighlight) && Is(5, 10, clBtnFace) && Is(6, 10, clBtnShadow));
  EXPECT_TRUE(Is(7, 10, clBtnHighlight) && Is(9, 10, clBtnShadow) && Is(10, 10, kPaper));
  EXPECT_TRUE(Is(4, 21, clBtnHighlight));
  // Enhanced: one finger, one pixel in, a pixel shorter at each end.
  Draw(14, 24, [&](TDC& dc) {
    BarPainter(TbxPainterKind::Enhanced).DrawGrip(bar, dc, {0, 0, 14, 24}, brush);
  });
  EXPECT_TRUE(Is(3, 10, clBtnHighlight) && Is(5, 10, clBtnShadow) && Is(6, 10, kPaper));
  EXPECT_TRUE(Is(4, 2, kPaper) && Is(4, 3, clBtnHighlight));
  // Flat: rounded corners in the face colour and a grip striped every other row.
  Draw(10, 24, [&](TDC& dc) {
    BarPainter(TbxPainterKind::Flat).DrawGrip(bar, dc, {0, 0, 10, 24}, brush);
  });
  EXPECT_TRUE(Is(0, 0, clBtnFace) && Is(1, 1, clBtnFace) && Is(2, 2, kPaper));
  for (int y = 5; y < 19; ++y)
    for (int x = 3; x < 6; ++x)
      EXPECT_TRUE(Is(x, y, y % 2 == 1 ? clBtnShadow : brush.Color)) << x << "," << y;
  EXPECT_TRUE(Is(3, 4, kPaper) && Is(3, 19, kPaper) && Is(6, 10, kPaper));
  // A bar without its grip keeps only the frame.
  bar.showsGrip = false;
  Draw(10, 24, [&](TDC& dc) {
    BarPainter(TbxPainterKind::Flat).DrawGrip(bar, dc, {0, 0, 10, 24}, brush);
  });
  EXPECT_TRUE(Is(3, 5, kPaper));
}

TEST_F(BarPainterDrawing, SeparatorsAreEtchedOrOnePixelLines) {
  FakePaintedBar& bar = item_.bar;
  const TbxBrush brush = TbxBrush::Solid(RGB(7, 7, 7));
  Draw(6, 20, [&](TDC& dc) {
    BarPainter(TbxPainterKind::Standard).DrawSeparator(bar, dc, {0, 0, 6, 20}, brush, false);
  });
  EXPECT_TRUE(Is(0, 5, brush.Color) && Is(1, 5, brush.Color) && Is(4, 5, brush.Color));
  EXPECT_TRUE(Is(2, 5, clBtnShadow) && Is(3, 5, clBtnHighlight));
  Draw(20, 5, [&](TDC& dc) {
    BarPainter(TbxPainterKind::Flat).DrawSeparator(bar, dc, {0, 0, 20, 5}, brush, true);
  });
  EXPECT_TRUE(Is(5, 1, brush.Color) && Is(5, 2, clBtnShadow) && Is(5, 3, brush.Color));
}

// A 16 x 16 red image whose bottom-left pixel, the transparent key, is magenta.
QImage RedImage() {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(qRgb(200, 0, 0));
  image.setPixel(0, 15, qRgb(255, 0, 255));
  return image;
}

TEST_F(BarPainterDrawing, GlyphsOfButtonsInEachLook) {
  item_.image = RedImage();
  const TRect button{0, 0, 40, 22};  // the glyph takes one button: 23 wide
  TbxGlyphState checked;
  checked.Down = true;
  // Standard: a checked button is sunken on the dither, its image one pixel down-right.
  Draw(40, 22, [&](TDC& dc) {
    BarPainter(TbxPainterKind::Standard)
        .DrawGlyph(item_, dc, button, nullptr, ptHorizontal, false, checked, false);
  });
  EXPECT_TRUE(Is(0, 0, clBtnShadow) && Is(22, 21, clBtnHighlight) && Is(23, 10, kPaper));
  EXPECT_TRUE(Is(4, 4, RGB(200, 0, 0)) && Is(3, 3, clBtnHighlight) != Is(3, 4, clBtnHighlight));
  EXPECT_TRUE(Is(4, 19, clBtnFace) || Is(4, 19, clBtnHighlight));  // the key shows the dither

  // Office-2003: a hot button is a gradient framed in the selection frame colour; the image's
  // transparent pixel shows the gradient.
  RecalcOffice11Resources();
  const TOffice11Colors& c = Office11Colors();
  TbxGlyphState hot;
  hot.Selected = true;
  Draw(40, 22, [&](TDC& dc) {
    BarPainter(TbxPainterKind::Office11)
        .DrawGlyph(item_, dc, button, nullptr, ptHorizontal, false, hot, false);
  });
  EXPECT_TRUE(Is(1, 1, c.HotColor1) && Is(1, 20, c.HotColor2));
  EXPECT_TRUE(Is(0, 0, c.SelectedFrameColor) || Is(0, 0, clHighlightText));
  EXPECT_TRUE(Is(3, 18, GetGradientColorAt({0, 0, 23, 22}, 18, c.HotColor1, c.HotColor2, false)));
  EXPECT_TRUE(Is(5, 5, RGB(200, 0, 0)));
}

TEST_F(BarPainterDrawing, MenuButtonsOfTheFlatAndStandardLooks) {
  item_.bar.menu = true;
  item_.caption = "Item";
  const TRect row{0, 0, 120, 22};
  const auto& flat = BarPainter(TbxPainterKind::Flat);
  const TColor selection = flat.GetSelectedBrush(item_.bar).Color;
  Draw(120, 22, [&](TDC& dc) { flat.DrawMenuButton(item_, dc, row, true, true, false); });
  EXPECT_TRUE(Is(0, 0, clHighlight) && Is(119, 21, clHighlight));
  EXPECT_TRUE(Is(10, 10, selection) && Is(30, 2, selection) && Is(118, 10, selection));
  // The caption starts 8 pixels into the text area, after the 20-pixel square and 2 pixels.
  const TRect text = BoxOf({clBtnText});
  ASSERT_FALSE(text.IsEmpty());
  EXPECT_GE(text.Left, 1 + 20 + 2 + 8);
  EXPECT_LE(text.Left, 1 + 20 + 2 + 8 + 2);

  // Idle: the glyph column in the toolbars colour, the text area in the bar brush.
  Draw(120, 22, [&](TDC& dc) { flat.DrawMenuButton(item_, dc, row, false, true, false); });
  EXPECT_TRUE(Is(0, 0, flat.GetToolbarsBrush().Color) && Is(10, 10, flat.GetToolbarsBrush().Color));
  EXPECT_TRUE(Is(60, 1, item_.bar.barBrush.Color));

  // Standard, selected: the text area in the highlight colour, the caption 2 pixels in.
  const auto& standard = BarPainter(TbxPainterKind::Standard);
  Draw(120, 22, [&](TDC& dc) { standard.DrawMenuButton(item_, dc, row, true, true, false); });
  EXPECT_TRUE(Is(23, 1, clHighlight) && Is(22, 1, clHighlight) && Is(118, 20, clHighlight));
  const TRect classic = BoxOf({clHighlightText});
  EXPECT_GE(classic.Left, 23 + 2);
  EXPECT_LE(classic.Left, 23 + 2 + 2);
}

TEST_F(BarPainterDrawing, Office11MenuButtonsLeaveTheGlyphColumnToTheBand) {
  RecalcOffice11Resources();
  const TOffice11Colors& c = Office11Colors();
  item_.bar.menu = true;
  item_.caption = "Item";
  const TRect row{0, 0, 120, 22};
  const auto& office = BarPainter(TbxPainterKind::Office11);
  // Idle: the ring and the strip after the column are the window's background (where the menu
  // draws its band); nothing takes the toolbars colour of the flat look.
  Draw(120, 22, [&](TDC& dc) { office.DrawMenuButton(item_, dc, row, false, true, false); });
  const TColor background = item_.bar.barBrush.Color;
  for (const QPoint p :
       {QPoint(0, 0), QPoint(0, 10), QPoint(10, 21), QPoint(21, 10), QPoint(22, 10), QPoint(60, 1)})
    EXPECT_TRUE(Is(p.x(), p.y(), background)) << p.x() << "," << p.y();
  EXPECT_TRUE(PixelsOf(office.GetToolbarsBrush().Color).empty());

  // Selected: the selection frame, the strip and the text area in the selected colour.
  Draw(120, 22, [&](TDC& dc) { office.DrawMenuButton(item_, dc, row, true, true, false); });
  const TColor selected = office.GetSelectedBrush(item_.bar).Color;
  EXPECT_TRUE(Is(0, 0, c.SelectedFrameColor) || Is(0, 0, clHighlightText));
  EXPECT_TRUE(Is(21, 10, selected) && Is(22, 10, selected) && Is(118, 20, selected));
}

TEST_F(BarPainterDrawing, Office11ExpandGlyphIsTheColourSetsBitmap) {
  RetainOffice11Resources();
  const QImage bitmap = Office11Bitmaps().SubMenuExpand;
  ASSERT_EQ(bitmap.size(), QSize(16, 16));
  const auto& office = BarPainter(TbxPainterKind::Office11);
  item_.bar.menu = true;
  EXPECT_EQ(office.CalcMenuMetrics(item_.bar, 20).ExpandHeight, 18);
  // Centred across rect shrunk by 1, at its top; the key pixels show the menu's background.
  Draw(30, 24, [&](TDC& dc) { office.DrawExpandGlyph(item_.bar, dc, {0, 0, 30, 24}, 18, false); });
  const int left = 7, top = 1;
  EXPECT_TRUE(Is(left, top + 15, item_.bar.backgroundBrush.Color));
  EXPECT_TRUE(Is(left + 5, top + 4, clBlack) && Is(left + 10, top + 8, clBlack));
  EXPECT_EQ(image_.pixel(left + 6, top + 6), bitmap.pixel(6, 6));
  EXPECT_TRUE(UntouchedOutside({left, top, left + 16, top + 16}));
  // A rectangle lower than the bitmap cuts it at its bottom, one pixel inside.
  Draw(30, 24, [&](TDC& dc) { office.DrawExpandGlyph(item_.bar, dc, {0, 0, 30, 10}, 8, false); });
  EXPECT_TRUE(UntouchedOutside({1, 1, 29, 9}));
  ReleaseOffice11Resources();
}

TEST_F(BarPainterDrawing, Office11MarkIsAGradientBoxReachingOverTheFrame) {
  RecalcOffice11Resources();
  const TOffice11Colors& c = Office11Colors();
  const auto& office = BarPainter(TbxPainterKind::Office11);
  item_.bar.markState = 1;
  // The box's midpoint gradient alone, drawn where the look should draw it.
  auto gradient = [&](const TRect& box, bool vertical) {
    Draw(100, 100, [&](TDC& dc) {
      FillMidpointGradientRect(dc, box, c.ChevronColor1[1], c.ChevronColor2[1], vertical);
    });
    return image_;
  };
  const struct {
    TbxBarDockingStyle dock;
    TRect mark, strip, box;
    QPoint corner, along;
  } cases[] = {
      {dsTop, {86, 3, 98, 23}, {86, 3, 88, 23}, {88, 1, 98, 25}, {87, 3}, {87, 5}},
      {dsLeft, {3, 86, 23, 98}, {3, 86, 23, 88}, {1, 88, 25, 98}, {3, 87}, {5, 87}},
  };
  for (const auto& t : cases) {
    const bool vertical = t.dock == dsLeft;
    item_.bar.dockingStyle = t.dock;
    item_.bar.windowSize = vertical ? QSize(26, 100) : QSize(100, 26);
    item_.bar.borderStyle = bbsSingle;
    const QImage expected = gradient(t.box, vertical);
    Draw(100, 100,
         [&](TDC& dc) { office.DrawMarkBackground(item_.bar, dc, t.mark, item_.bar.barBrush); });
    for (int y = t.box.Top; y < t.box.Bottom; ++y)
      for (int x = t.box.Left; x < t.box.Right; ++x)
        ASSERT_EQ(image_.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(Count(t.strip, item_.bar.barBrush.Color), t.strip.Width() * t.strip.Height() - 1);
    const TRect bar = vertical ? TRect{1, 0, 25, 100} : TRect{0, 1, 100, 25};
    const TColor along = GetGradientColorAt(bar, vertical ? t.along.x() : t.along.y(), c.BarColor1,
                                            c.BarColor2, vertical);
    EXPECT_TRUE(Is(t.corner.x(), t.corner.y(), BlendColors(c.ChevronShadeColor1[1], along, 50)));
    EXPECT_TRUE(UntouchedOutside({std::min(t.strip.Left, t.box.Left),
                                  std::min(t.strip.Top, t.box.Top), t.box.Right, t.box.Bottom}));

    // A plain bar: the gradient fills the mark's rectangle alone.
    item_.bar.borderStyle = bbsNone;
    const QImage plain = gradient(t.mark, vertical);
    Draw(100, 100,
         [&](TDC& dc) { office.DrawMarkBackground(item_.bar, dc, t.mark, item_.bar.barBrush); });
    EXPECT_EQ(image_, plain);
  }
}

TEST_F(BarPainterDrawing, Office11DropDownsAndSeparators) {
  const TbxBarItemControlPainter& office = BarPainter(TbxPainterKind::Office11);
  const TOffice11Colors& c = Office11Colors();
  // An open sub item: the dropped gradient, and the gap below it in the colour of its bottom.
  item_.subItem = true;
  DrawOpenButton(office, true);
  auto face = [&](int y) {
    return GetGradientColorAt({2, 2, 22, 22}, y, c.DroppedButtonColor1, c.DroppedButtonColor2,
                              false);
  };
  EXPECT_TRUE(Is(10, 3, face(3)) && Is(10, 20, face(20)));
  EXPECT_NE(face(3), face(20));
  for (int x = 3; x < 21; ++x) EXPECT_TRUE(Is(x, 21, c.DroppedButtonColor2)) << x;
  EXPECT_TRUE(Is(2, 10, c.MenuBorderColor) && Is(10, 2, c.MenuBorderColor));
  // A drop-down at the left or above takes the colour of the button's first end.
  EXPECT_EQ(TbxBarItemControlOffice11Painter::OwnerGapColor({2, 2, 22, 22}, {1, 3, 2, 21}),
            c.DroppedButtonColor1);
  EXPECT_EQ(TbxBarItemControlOffice11Painter::OwnerGapColor({2, 2, 22, 22}, {3, 1, 21, 2}),
            c.DroppedButtonColor1);

  // Separators: a dark and a light line, inset from the ends.
  Draw(8, 24, [&](TDC& dc) {
    office.DrawSeparator(item_.bar, dc, {0, 0, 5, 24}, item_.bar.barBrush, false);
  });
  EXPECT_TRUE(Is(2, 3, c.SeparatorDarkColor) && Is(2, 19, c.SeparatorDarkColor));
  EXPECT_TRUE(Is(2, 20, item_.bar.barBrush.Color) && Is(3, 3, item_.bar.barBrush.Color));
  EXPECT_TRUE(Is(3, 4, c.SeparatorLightColor) && Is(3, 20, c.SeparatorLightColor));
}

TEST_F(BarPainterDrawing, TheMarkShowsItsTriangleAndChevronsForHiddenItems) {
  const TbxBarItemControlPainter& enhanced = BarPainter(TbxPainterKind::Enhanced);
  const TRect mark{80, 0, 91, 22};
  Draw(100, 22, [&](TDC& dc) { enhanced.DrawChevrons(item_.bar, dc, mark); });
  EXPECT_TRUE(Is(83, 15, clBtnText) && Is(87, 15, clBtnText) && Is(85, 17, clBtnText));
  EXPECT_TRUE(Is(82, 4, kPaper));  // no hidden items: no chevrons
  item_.bar.hiddenItems = true;
  Draw(100, 22, [&](TDC& dc) { enhanced.DrawChevrons(item_.bar, dc, mark); });
  for (int p : {82, 86})
    EXPECT_TRUE(Is(p, 4, clBtnText) && Is(p + 1, 5, clBtnText) && Is(p + 1, 4, clBtnText) &&
                Is(p + 2, 6, clBtnText))
        << p;
  // The flat look draws the same shapes, its triangle in the face colour on a white face
  // while the mark is hot.
  QPalette white = ClassicPalette();
  white.setColor(QPalette::Button, Qt::white);
  UsePalette(white);
  item_.bar.markState = 1;
  Draw(100, 22,
       [&](TDC& dc) { BarPainter(TbxPainterKind::Flat).DrawChevrons(item_.bar, dc, mark); });
  EXPECT_TRUE(Is(85, 17, clBtnFace) && Is(82, 4, clBtnText));
}

TEST_F(BarPainterDrawing, SelectionFramesTakeTheHighlightColourOrHighlightTextOnBlack) {
  const auto& flat =
      static_cast<const TbxBarItemControlFlatPainter&>(BarPainter(TbxPainterKind::Flat));
  Draw(20, 20, [&](TDC& dc) { flat.DrawSelectionFrame(dc, {2, 2, 18, 18}); });
  EXPECT_TRUE(Is(2, 2, clHighlight) && Is(17, 17, clHighlight) && Is(10, 2, clHighlight));
  EXPECT_TRUE(Is(10, 10, kPaper) && Is(1, 1, kPaper));

  QPalette black = ClassicPalette();
  black.setColor(QPalette::Button, Qt::black);
  UsePalette(black);
  Draw(20, 20, [&](TDC& dc) { flat.DrawSelectionFrame(dc, {2, 2, 18, 18}); });
  EXPECT_TRUE(Is(2, 2, clHighlightText) && Is(17, 17, clHighlightText));
}

TEST_F(BarPainterDrawing, AnOpenDropDownSharesItsButtonsEdge) {
  const TbxBarItemControlPainter& flat = BarPainter(TbxPainterKind::Flat);
  DrawOpenButton(flat, true);
  const TColor frame = FlatColors().Shadow;
  const TColor owner = item_.bar.ownerBrush.Color;
  EXPECT_TRUE(Is(2, 2, frame) && Is(12, 2, frame) && Is(2, 12, frame) && Is(21, 12, frame));
  EXPECT_TRUE(Is(2, 21, frame) && Is(21, 21, frame));  // the corners stay
  for (int x = 3; x < 21; ++x) EXPECT_TRUE(Is(x, 21, owner)) << x;

  // Without an attached drop-down the same button is framed all round.
  DrawOpenButton(flat, false);
  EXPECT_TRUE(Is(12, 21, clHighlight));
}

TEST_F(BarPainterDrawing, MenuGlyphsStretchByTheLooksBase) {
  FakePaintedBar menu;
  menu.menu = true;
  struct Row {
    TbxPainterKind kind;
    bool stretch;
    TRect expected;
  };
  const Row rows[] = {
      {TbxPainterKind::Flat, true, Bounds(2, 2, 18, 18)},
      {TbxPainterKind::Standard, true, Bounds(1, 1, 19, 19)},
      {TbxPainterKind::Flat, false, Bounds(3, 3, 16, 16)},
  };
  for (const Row& row : rows) {
    const TbxBarItemControlPainter& painter = BarPainter(row.kind);
    TbxGlyphPlacement place;
    place.StretchBase = row.stretch ? painter.CalcMenuMetrics(menu, 21).GlyphStretchBase : 0;
    EXPECT_EQ(painter.GetGlyphImageRect({0, 0, 22, 22}, ptMenu, {16, 16}, place, {}), row.expected)
        << int(row.kind);
  }
  // On a bar: one button wide, large icons doubled, a down button's image moved by its shift.
  TbxGlyphPlacement bar;
  bar.ButtonWidth = 23;
  bar.LargeIcons = true;
  TbxGlyphState down;
  down.Down = true;
  EXPECT_EQ(BarPainter(TbxPainterKind::Standard)
                .GetGlyphImageRect({0, 0, 80, 38}, ptHorizontal, {16, 16}, bar, down),
            Bounds(-4 + 1, 3 + 1, 32, 32));
}

TEST_F(BarPainterDrawing, AMenuScrollArrowSurvivesTheBackgroundFill) {
  const TbxBarItemControlPainter& base = BarPainter(TbxPainterKind::Standard);
  TbxScrollArrowPlace place;
  place.ItemHeight = 18;
  place.ClientWidth = 100;
  place.ClientHeight = 200;
  Draw(100, 200, [&](TDC& dc) {
    dc.SaveClip();
    base.DrawScrollArrow(dc, place, true);
    dc.FillRect({0, 0, 100, 200}, clBtnFace);
    base.DrawScrollArrow(dc, place, false);
    dc.FillRect({0, 0, 100, 200}, clBtnFace);
    dc.RestoreClip();
  });
  // Up: the base row 10 from 46 to 54 and the apex at (50, 6); down: mirrored at the bottom.
  EXPECT_TRUE(Is(46, 10, clBtnText) && Is(54, 10, clBtnText) && Is(50, 6, clBtnText));
  EXPECT_TRUE(Is(46, 189, clBtnText) && Is(50, 193, clBtnText));
  EXPECT_TRUE(Is(20, 10, clBtnFace) && Is(50, 100, clBtnFace));
}

TEST_F(BarPainterDrawing, BadInputDrawsNothingOutsideItsRectangle) {
  const auto& flat =
      static_cast<const TbxBarItemControlFlatPainter&>(BarPainter(TbxPainterKind::Flat));
  const TbxBarItemControlPainter& standard = BarPainter(TbxPainterKind::Standard);
  const std::string longCaption(10000, 'W');
  const TRect inside{10, 10, 30, 20};
  TbxGlyphState hot;
  hot.Selected = true;
  struct Row {
    const char* name;
    std::function<void(TDC&)> draw;
  };
  const Row rows[] = {
      {"empty frame",
       [&](TDC& dc) {
         flat.DrawSelectionFrame(dc, {20, 20, 20, 30});
       }},
      {"inverted frame",
       [&](TDC& dc) {
         flat.DrawSelectionFrame(dc, {30, 30, 10, 10});
       }},
      {"inverted item frame",
       [&](TDC& dc) {
         standard.DrawItemFrame(item_, dc, {30, 30, 10, 10}, {}, false);
       }},
      {"empty glyph frame",
       [&](TDC& dc) {
         standard.DrawGlyphFrame(item_, dc, item_.bar.barBrush, true, {5, 5, 5, 5}, ptHorizontal,
                                 hot);
       }},
      {"long caption",
       [&](TDC& dc) {
         standard.DrawCaption(item_, dc, longCaption, inside, 0, true, false, false, true, false);
       }},
      {"lone ampersand",
       [&](TDC& dc) {
         standard.DrawCaption(item_, dc, "&", inside, 1, false, false, false, true, false);
       }},
      {"Office-2003 frame of an empty window",
       [&](TDC& dc) {
         BarPainter(TbxPainterKind::Office11).DrawGrip(item_.bar, dc, {20, 20, 20, 20}, {});
       }},
      {"Office-2003 frame of a 3-pixel window",
       [&](TDC& dc) {
         BarPainter(TbxPainterKind::Office11).DrawGrip(item_.bar, dc, {10, 10, 13, 13}, {});
       }},
      {"MDI buttons of an inverted rectangle",
       [&](TDC& dc) {
         for (const TbxPainterKind kind : {TbxPainterKind::Standard, TbxPainterKind::Flat,
                                           TbxPainterKind::Office11, TbxPainterKind::XP})
           BarPainter(kind).DrawMDIButton(item_.bar, 2, true, true, dc, {30, 30, 10, 10});
       }},
  };
  for (const Row& row : rows) {
    Draw(40, 40, row.draw);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        if (!inside.Contains({x, y})) {
          ASSERT_TRUE(Is(x, y, kPaper)) << row.name << " " << x << "," << y;
        }
  }
}

}  // namespace
