// Docks and toolbar windows drawn by the looks through fake views: dock backgrounds and their
// caches, toolbar backgrounds that continue the dock's, the Office-2003 rounded frame and
// chevrons, frame widths and mark boxes.
#include "bars/paint/office11frame.h"
#include "bars/paint/office11painter.h"
#include "bars/paint/painters.h"
#include "look/colormix.h"
#include "look/office11drawing.h"
#include "look/thememanager.h"
#include "tests/bars/painter_canvas.h"
#include "tests/bars/painter_fakes.h"
#include "tests/support/fake_visual_style.h"

namespace {

const TbxBarItemControlPainter& Look(TbxPainterKind kind) { return BarPainter(kind); }

const TbxBarItemControlOffice11Painter& Office11() {
  return static_cast<const TbxBarItemControlOffice11Painter&>(Look(TbxPainterKind::Office11));
}

class BarPainterDocks : public PainterCanvas {
 protected:
  void SetUp() override {
    PainterCanvas::SetUp();
    dock_.clientSize = {200, 52};
    bar_.dock = &dock_;
    bar_.positionInDock = {30, 26};
    bar_.windowSize = {120, 26};
    bar_.clientRect = {2, 2, 118, 24};
  }
  const TOffice11Colors& Colors() const { return Office11Colors(); }

  FakePaintedDock dock_;
  FakePaintedBar bar_;
};

TEST_F(BarPainterDocks, ADockedBarShowsTheDockUnderItAndAFloatingOneTheManagersPicture) {
  TRect asked;
  dock_.background = [&](TDC& dc, const TRect& dest, const TRect& source) {
    asked = source;
    dc.FillRect(dest, RGB(1, 2, 3));
  };
  const TbxBrush brush = TbxBrush::Solid(RGB(9, 9, 9));
  Draw(40, 30, [&](TDC& dc) {
    Look(TbxPainterKind::Standard)
        .DrawDockedBarBackground(bar_, dc, {5, 6, 15, 16}, {5, 6, 15, 16}, brush);
  });
  // The source is moved by the window's place in the dock.
  EXPECT_EQ(asked, (TRect{35, 32, 45, 42}));
  EXPECT_EQ(At(5, 6), RGB(1, 2, 3));
  EXPECT_TRUE(UntouchedOutside({5, 6, 15, 16}));

  // Without a dock (or floating) the brush fills.
  bar_.dock = nullptr;
  Draw(40, 30, [&](TDC& dc) {
    Look(TbxPainterKind::Standard)
        .DrawDockedBarBackground(bar_, dc, {5, 6, 15, 16}, {5, 6, 15, 16}, brush);
    Look(TbxPainterKind::Standard)
        .DrawUndockedBarBackground(bar_, dc, {20, 6, 30, 16}, {20, 6, 30, 16}, brush);
  });
  EXPECT_EQ(At(5, 6), RGB(9, 9, 9));
  EXPECT_EQ(At(25, 10), RGB(9, 9, 9));

  // The manager's picture is tiled from the window's origin.
  QImage picture(2, 1, QImage::Format_RGB32);
  picture.setPixel(0, 0, qRgb(200, 0, 0));
  picture.setPixel(1, 0, qRgb(0, 200, 0));
  bar_.manager.barPicture = picture;
  Draw(40, 30, [&](TDC& dc) {
    Look(TbxPainterKind::Flat)
        .DrawUndockedBarBackground(bar_, dc, {4, 4, 8, 5}, {1, 4, 5, 5}, brush);
  });
  EXPECT_EQ(At(4, 4), RGB(0, 200, 0));
  EXPECT_EQ(At(5, 4), RGB(200, 0, 0));
  EXPECT_TRUE(UntouchedOutside({4, 4, 8, 5}));
}

TEST_F(BarPainterDocks, Office2003DocksRunLeftToRightExceptOnTheRightAndAtTheBottom) {
  struct Case {
    TbxBarDockingStyle side;
    TColor left, right;
  };
  const Case cases[] = {
      {dsTop, Colors().DockColor1, Colors().DockColor2},
      {dsLeft, Colors().DockColor1, Colors().DockColor2},
      {dsRight, Colors().DockColor1, Colors().DockColor1},
      {dsBottom, Colors().DockColor2, Colors().DockColor2},
  };
  ASSERT_NE(Colors().DockColor1, Colors().DockColor2);
  for (const Case& c : cases) {
    dock_.dockingStyle = c.side;
    dock_.cache = QImage();
    Draw(200, 52, [&](TDC& dc) {
      Office11().DrawDockBackground(dock_, dc, {0, 0, 200, 52}, {0, 0, 200, 52}, {});
    });
    EXPECT_EQ(At(0, 10), ColorToRGB(c.left)) << c.side;
    EXPECT_EQ(At(199, 10), ColorToRGB(c.right)) << c.side;
    EXPECT_EQ(At(100, 0), At(100, 51)) << c.side;  // no change across the gradient
  }
  // A filled cache is copied, not painted again: the part at the source's top-left.
  dock_.cache.fill(QColor(5, 6, 7));
  dock_.cache.setPixel(50, 20, qRgb(250, 0, 0));
  Draw(40, 30, [&](TDC& dc) {
    Office11().DrawDockBackground(dock_, dc, {10, 10, 20, 20}, {45, 15, 55, 25}, {});
  });
  EXPECT_EQ(At(15, 15), RGB(250, 0, 0));
  EXPECT_EQ(At(10, 10), RGB(5, 6, 7));
  EXPECT_TRUE(UntouchedOutside({10, 10, 20, 20}));
}

TEST_F(BarPainterDocks, Office2003ToolbarGradientsFollowTheDockingSide) {
  // A framed bar: the bar's gradient across it, moved with the source.
  const TRect window{0, 0, 120, 26};
  Draw(120, 26, [&](TDC& dc) { Office11().DrawDockedBarBackground(bar_, dc, window, window, {}); });
  // The gradient leaves the rows along the dock to the frame.
  EXPECT_EQ(At(60, 0), kPaper);
  EXPECT_EQ(At(60, 1), ColorToRGB(Colors().BarColor1));
  EXPECT_EQ(At(60, 24), ColorToRGB(Colors().BarColor2));
  EXPECT_EQ(At(10, 13), At(100, 13));  // constant along the bar
  EXPECT_NE(At(10, 1), At(10, 24));
  // A vertical bar's gradient runs across it, left to right.
  bar_.dockingStyle = dsLeft;
  bar_.windowSize = {26, 120};
  Draw(26, 120, [&](TDC& dc) {
    Office11().DrawDockedBarBackground(bar_, dc, {0, 0, 26, 120}, {0, 0, 26, 120}, {});
  });
  EXPECT_EQ(At(13, 10), At(13, 100));
  EXPECT_NE(At(1, 10), At(24, 10));
  // Plain bars let the dock show.
  bar_.dockingStyle = dsTop;
  bar_.windowSize = {120, 26};
  bar_.borderStyle = bbsNone;
  dock_.background = [](TDC& dc, const TRect& dest, const TRect&) {
    dc.FillRect(dest, RGB(1, 2, 3));
  };
  Draw(120, 26, [&](TDC& dc) { Office11().DrawDockedBarBackground(bar_, dc, window, window, {}); });
  EXPECT_EQ(Count(window, RGB(1, 2, 3)), 120 * 26);

  // Floating toolbars: the client area top to bottom; the quick-customizing popup its brush.
  bar_.dock = nullptr;
  bar_.borderStyle = bbsSingle;
  Draw(120, 26, [&](TDC& dc) {
    Office11().DrawUndockedBarBackground(bar_, dc, window, window, TbxBrush::Solid(RGB(9, 9, 9)));
  });
  EXPECT_EQ(At(60, 2), ColorToRGB(Colors().BarColor1));
  EXPECT_EQ(At(60, 0), kPaper);  // outside the client area
  bar_.quickCustomizingMenu = true;
  Draw(120, 26, [&](TDC& dc) {
    Office11().DrawUndockedBarBackground(bar_, dc, window, window, TbxBrush::Solid(RGB(9, 9, 9)));
  });
  EXPECT_EQ(Count(window, RGB(9, 9, 9)), 120 * 26);
}

// The rows of a two-row dock on a recording theme layer: which edge lines each row gets.
TEST_F(BarPainterDocks, ThemedDockRowsGetTheirEdgeLinesOnTheRebarFace) {
  TRecordingVisualStyle layer;
  InstallVisualStyle(&layer);
  CloseAllThemeHandles();
  const TbxBarItemControlPainter& xp = Look(TbxPainterKind::XP);
  const TColor face = RGB(0, 128, 0);
  struct Case {
    TbxBarDockingStyle side;
    bool borderless;
    // Row 0's first and last line, row 1's first and last line.
    TColor lines[4];
  };
  const Case cases[] = {
      {dsTop, false, {face, clBtnShadow, clBtnHighlight, face}},
      {dsBottom, false, {clBtnHighlight, clBtnShadow, clBtnHighlight, face}},
      {dsLeft, false, {face, clBtnShadow, clBtnHighlight, clBtnShadow}},
      {dsRight, false, {clBtnHighlight, clBtnShadow, clBtnHighlight, face}},
      {dsTop, true, {face, face, face, face}},
  };
  for (const Case& c : cases) {
    dock_.dockingStyle = c.side;
    const bool vertical = c.side == dsLeft || c.side == dsRight;
    dock_.clientSize = vertical ? QSize(52, 200) : QSize(200, 52);
    dock_.rows = {{0, 26, c.borderless}, {26, 26, c.borderless}};
    dock_.cache = QImage();
    layer.calls.clear();
    const TRect all{0, 0, dock_.clientSize.width(), dock_.clientSize.height()};
    Draw(all.Right, all.Bottom, [&](TDC& dc) {
      xp.DrawDockBackground(dock_, dc, all, all, {});
      xp.DrawDockBackground(dock_, dc, all, all, {});
    });
    EXPECT_EQ(layer.Count("draw Rebar 0 1"), 1) << "painted once into the cache";
    const int at[4] = {0, 25, 26, 51};
    for (int i = 0; i < 4; ++i) {
      const TColor got = vertical ? At(at[i], 100) : At(100, at[i]);
      EXPECT_EQ(got, ColorToRGB(c.lines[i])) << c.side << " " << c.borderless << " line " << i;
    }
  }
  // A status-bar-like window: the status face over its bounds, once, copied by its source.
  layer.calls.clear();
  Draw(120, 26, [&](TDC& dc) {
    xp.DrawBarControlBackground(bar_, dc, {0, 0, 120, 26}, {0, 0, 120, 26}, {0, 0, 120, 26}, {});
    xp.DrawBarControlBackground(bar_, dc, {0, 0, 10, 10}, {110, 16, 120, 26}, {0, 0, 120, 26}, {});
  });
  EXPECT_EQ(layer.Count("draw "), 1);
  EXPECT_EQ(layer.Count("draw Status 0 0 0,0,120,26"), 1);
  EXPECT_EQ(At(5, 5), RGB(0, 128, 0));
  CloseAllThemeHandles();
  InstallVisualStyle(nullptr);
}

// Every pixel of the frame's outer rows and columns is decided by the plan, since the bar's
// gradient leaves them out; a vertical bar's plan is the horizontal one transposed.
TEST_F(BarPainterDocks, Office2003FramePlanCoversTheEdgesAndTurnsWithTheBar) {
  for (const bool mark : {false, true}) {
    const TbxOffice11BarFrame f = Office11BarFrame({120, 26}, false, mark);
    QImage covered(120, 26, QImage::Format_RGB32);
    covered.fill(Qt::black);
    auto rect = [&](const TRect& r) {
      for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) covered.setPixel(x, y, qRgb(255, 255, 255));
    };
    auto point = [&](QPoint p) { rect(Bounds(p.x(), p.y(), 1, 1)); };
    for (const auto* rects : {&f.Dock, &f.Bar, &f.Shadow, &f.MarkFrame})
      for (const TRect& r : *rects) rect(r);
    for (const auto* points : {&f.DockBarBlend, &f.DockShadowBlend, &f.MarkColor, &f.MarkBarBlend,
                               &f.MarkShadowBlend, &f.Corners})
      for (const QPoint p : *points) point(p);
    for (int x = 0; x < 120; ++x) {
      EXPECT_EQ(covered.pixel(x, 0), qRgb(255, 255, 255)) << "top " << x << " mark " << mark;
      EXPECT_EQ(covered.pixel(x, 25), qRgb(255, 255, 255)) << "bottom " << x << " mark " << mark;
    }
    const TbxOffice11BarFrame v = Office11BarFrame({26, 120}, true, mark);
    ASSERT_EQ(v.Shadow.size(), f.Shadow.size());
    for (size_t i = 0; i < f.Shadow.size(); ++i)
      EXPECT_EQ(v.Shadow[i],
                (TRect{f.Shadow[i].Top, f.Shadow[i].Left, f.Shadow[i].Bottom, f.Shadow[i].Right}));
    EXPECT_EQ(v.MarkBox, (TRect{f.MarkBox.Top, f.MarkBox.Left, f.MarkBox.Bottom, f.MarkBox.Right}));
  }
}

TEST_F(BarPainterDocks, Office2003GripDrawsARoundedFrameWithItsShadowAndDots) {
  dock_.background = [](TDC& dc, const TRect& dest, const TRect&) {
    dc.FillRect(dest, RGB(1, 2, 3));
  };
  const TRect window{0, 0, 120, 26};
  bar_.showsMark = false;
  Draw(120, 26, [&](TDC& dc) {
    Office11().DrawDockedBarBackground(bar_, dc, window, window, {});
    Office11().DrawGrip(bar_, dc, window, {});
  });
  const TColor dock = RGB(1, 2, 3), shadow = ColorToRGB(Colors().BarShadowColor);
  // The leading strip, the top row and the corners show the dock; the shadow runs along the
  // bottom; the leading top corner blends the dock's colour into the bar's gradient.
  for (const QPoint p : {QPoint(0, 13), QPoint(1, 13), QPoint(60, 0), QPoint(119, 0),
                         QPoint(119, 25), QPoint(0, 25)})
    EXPECT_EQ(At(p.x(), p.y()), dock) << p.x() << "," << p.y();
  EXPECT_EQ(At(60, 25), shadow);
  EXPECT_EQ(At(2, 1), ColorToRGB(BlendColors(
                          TbxBarItemControlOffice11Painter::DockColorAt(bar_, {2, 1}),
                          TbxBarItemControlOffice11Painter::BarGradientColorAt(bar_, {2, 1}), 50)));
  // Dots: the grip is 3 pixels wide, each dot a dark 2 x 2 square with its light shade.
  EXPECT_GT(Count({5, 5, 8, 21}, Colors().GripDarkColor), 8);
  EXPECT_GT(Count({5, 5, 9, 22}, Colors().GripLightColor), 4);

  // With the mark, its box takes the frame's last 12 columns in the mark's gradient.
  bar_.showsMark = true;
  Draw(120, 26, [&](TDC& dc) {
    Office11().DrawDockedBarBackground(bar_, dc, window, window, {});
    Office11().DrawGrip(bar_, dc, window, {});
  });
  TColor mark1, mark2, shade1, shade2;
  TbxBarItemControlOffice11Painter::GetMarkColors(bar_, mark1, mark2, shade1, shade2);
  const QImage sheet = image_;
  Draw(120, 26, [&](TDC& dc) {
    FillMidpointGradientRect(dc, {108, 0, 120, 26}, mark1, mark2, false);
  });
  EXPECT_EQ(sheet.pixel(118, 13), image_.pixel(118, 13));
  EXPECT_EQ(sheet.pixel(113, 1), image_.pixel(113, 1));
  image_ = sheet;
  EXPECT_EQ(At(100, 25), shadow);
  EXPECT_NE(At(112, 25), shadow);

  // The main menu bar has no frame: only its strips across the dock show the dock.
  bar_.mainMenu = true;
  bar_.showsGrip = false;
  Draw(120, 26, [&](TDC& dc) { Office11().DrawGrip(bar_, dc, window, {}); });
  EXPECT_EQ(Count({0, 0, 120, 2}, dock) + Count({0, 24, 120, 26}, dock), 4 * 120);
  EXPECT_EQ(At(60, 13), kPaper);
}

TEST_F(BarPainterDocks, Office2003ChevronsHaveALightCopyOneDownRight) {
  const TColor dark = ColorToRGB(Colors().ChevronArrowDarkColor);
  const TColor light = ColorToRGB(Colors().ChevronArrowLightColor);
  ASSERT_NE(dark, light);
  struct Case {
    const char* name;
    TbxBarDockingStyle side;
    TbxBarBorderStyle border;
    TRect mark;
    QPoint triangle;  // the line's first pixel
    QPoint arrow;     // the first arrow's tip
  };
  const Case cases[] = {
      // Framed bars: triangle at (Right - 6, Bottom - 8), arrows at (Right - 7, Top + 3).
      {"horizontal", dsTop, bbsSingle, {100, 2, 111, 24}, {105, 16}, {104, 5}},
      // Plain bars move them in by 2 along and 1 across.
      {"horizontal plain", dsTop, bbsNone, {100, 2, 111, 24}, {103, 15}, {102, 4}},
      // Vertical: triangle at (Right - 8, Bottom - 6), arrows at (Left + 3, Bottom - 7).
      {"vertical", dsLeft, bbsSingle, {2, 100, 24, 111}, {16, 105}, {5, 104}},
  };
  for (const Case& c : cases) {
    bar_.dockingStyle = c.side;
    bar_.borderStyle = c.border;
    bar_.hiddenItems = true;
    Draw(130, 130, [&](TDC& dc) { Office11().DrawChevrons(bar_, dc, c.mark); });
    const bool vertical = c.side == dsLeft;
    const QPoint along = vertical ? QPoint(0, 1) : QPoint(1, 0);
    EXPECT_EQ(At(c.triangle.x(), c.triangle.y()), dark) << c.name;
    const QPoint lineEnd = c.triangle + 4 * along;
    EXPECT_EQ(At(lineEnd.x(), lineEnd.y()), dark) << c.name;
    EXPECT_EQ(At(lineEnd.x() + 1, lineEnd.y() + 1), light) << c.name;
    EXPECT_EQ(At(c.arrow.x(), c.arrow.y()), dark) << c.name;
    const QPoint second = c.arrow + 4 * along;
    EXPECT_EQ(At(second.x(), second.y()), dark) << c.name;
    EXPECT_EQ(At(second.x() + 1 + (vertical ? 2 : 0), second.y() + 1 + (vertical ? 0 : 2)), light)
        << c.name;
    // Without hidden items only the triangle.
    bar_.hiddenItems = false;
    Draw(130, 130, [&](TDC& dc) { Office11().DrawChevrons(bar_, dc, c.mark); });
    EXPECT_EQ(At(c.arrow.x(), c.arrow.y()), kPaper) << c.name;
    EXPECT_EQ(At(c.triangle.x(), c.triangle.y()), dark) << c.name;
  }
}

TEST_F(BarPainterDocks, FrameWidthsAndMarkBoxesOfEachLook) {
  // Border widths of a docked toolbar and of the main menu bar docked at the top and left.
  const struct {
    TbxPainterKind kind;
    QMargins toolbar, menuTop, menuLeft;
  } borders[] = {
      {TbxPainterKind::Standard, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}},
      {TbxPainterKind::Flat, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}},
      {TbxPainterKind::Office11, {2, 2, 2, 2}, {0, 2, 0, 2}, {2, 0, 2, 0}},
      {TbxPainterKind::XP, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const auto& b : borders) {
    FakePaintedBar bar;
    EXPECT_EQ(Look(b.kind).GetBorderWidths(bar), b.toolbar) << int(b.kind);
    bar.mainMenu = true;
    EXPECT_EQ(Look(b.kind).GetBorderWidths(bar), b.menuTop) << int(b.kind);
    bar.dockingStyle = dsLeft;
    EXPECT_EQ(Look(b.kind).GetBorderWidths(bar), b.menuLeft) << int(b.kind);
  }

  // Mark boxes in window coordinates: client (2, 2, 118, 24) docked at the top, (2, 2, 24, 118)
  // at the left; the caption (3, 3, 117, 18) floating, with its close button.
  const TRect caption{3, 3, 117, 18};
  struct Case {
    TbxPainterKind kind;
    TRect top, left, floating, officeTop;
  };
  const Case cases[] = {
      {TbxPainterKind::Standard, {107, 2, 118, 11}, {15, 107, 24, 118}, {3, 3, 16, 18}, {}},
      {TbxPainterKind::Enhanced, {107, 2, 118, 24}, {2, 107, 24, 118}, {3, 3, 16, 18}, {}},
      // The flat looks put the floating mark left of the close button, as high as the caption.
      {TbxPainterKind::Flat, {107, 2, 118, 24}, {2, 107, 24, 118}, {85, 3, 100, 18}, {}},
      {TbxPainterKind::XP, {107, 2, 118, 24}, {2, 107, 24, 118}, {85, 3, 100, 18}, {}},
  };
  for (const Case& c : cases) {
    FakePaintedBar bar;
    bar.clientRect = {2, 2, 118, 24};
    EXPECT_EQ(Look(c.kind).GetMarkRectBase(bar), c.top) << int(c.kind);
    bar.dockingStyle = dsLeft;
    bar.clientRect = {2, 2, 24, 118};
    EXPECT_EQ(Look(c.kind).GetMarkRectBase(bar), c.left) << int(c.kind);
    bar.dockingStyle = dsNone;
    bar.captionRect = caption;
    bar.closeButton = true;
    EXPECT_EQ(Look(c.kind).GetMarkRectBase(bar), c.floating) << int(c.kind);
  }
  // Office-2003 widens the mark over the rounded frame, not on plain bars.
  FakePaintedBar bar;
  bar.clientRect = {2, 2, 118, 24};
  EXPECT_EQ(Office11().GetMarkRect(bar), (TRect{107, 1, 120, 25}));
  bar.dockingStyle = dsRight;
  bar.clientRect = {2, 2, 24, 118};
  EXPECT_EQ(Office11().GetMarkRect(bar), (TRect{1, 107, 25, 120}));
  bar.borderStyle = bbsNone;
  EXPECT_EQ(Office11().GetMarkRect(bar), (TRect{2, 107, 24, 118}));
}

}  // namespace
