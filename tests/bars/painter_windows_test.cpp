// Bar and menu windows drawn by the looks through fake views: frames, captions, marks, size
// grips, menu frames, borders and separators, in window coordinates.
#include "bars/model/manager.h"
#include "bars/paint/flatcolors.h"
#include "bars/paint/painters.h"
#include "look/thememanager.h"
#include "tests/bars/painter_canvas.h"
#include "tests/bars/painter_fakes.h"
#include "tests/support/fake_visual_style.h"

namespace {

const TbxBarItemControlPainter& Look(TbxPainterKind kind) { return BarPainter(kind); }

class BarPainterWindows : public PainterCanvas {
 protected:
  void SetUp() override {
    PainterCanvas::SetUp();
    bar_.dockingStyle = dsNone;
    bar_.font = testfonts::Proportional();
    menu_.bar.menu = true;
    menu_.bar.font = testfonts::Proportional();
  }
  const TOffice11Colors& Office() const { return Office11Colors(); }

  FakePaintedBar bar_;
  FakePaintedItem menu_;
};

TEST_F(BarPainterWindows, FloatingFramesRingTheWindowInEachLook) {
  const TRect window{0, 0, 40, 30};
  const TbxBrush brush = TbxBrush::Solid(RGB(7, 7, 7));
  const TColor flatFrame = FlatColors().Shadow;
  struct Case {
    const char* name;
    TbxPainterKind kind;
    bool quickMenu;
    // The colour of the rings from the outside in; clNone where nothing may be drawn.
    std::vector<TColor> rings;
  };
  const Case cases[] = {
      {"standard",
       TbxPainterKind::Standard,
       false,
       {cl3DLight, clBtnHighlight, clBtnFace, clBtnFace, kPaper}},
      {"flat", TbxPainterKind::Flat, false, {flatFrame, clBtnHighlight, RGB(7, 7, 7), kPaper}},
      {"Office-2003",
       TbxPainterKind::Office11,
       false,
       {Office().FloatingBarBorderColor1, Office().FloatingBarBorderColor1,
        Office().FloatingBarBorderColor2, kPaper}},
      {"Office-2003 quick customizing",
       TbxPainterKind::Office11,
       true,
       {Office().MenuBorderColor, RGB(7, 7, 7), RGB(7, 7, 7), kPaper}},
  };
  for (const Case& c : cases) {
    bar_.quickCustomizingMenu = c.quickMenu;
    // Items begin at 3: the flat looks ring the frame with the brush up to there.
    Draw(40, 30, [&](TDC& dc) { Look(c.kind).DrawFloatingFrame(bar_, dc, window, 3, brush); });
    for (size_t i = 0; i < c.rings.size(); ++i)
      EXPECT_EQ(At(int(i), 15), ColorToRGB(c.rings[i])) << c.name << " ring " << i;
  }
  // The standard frame's outer edge is dark at the bottom-right; Office-2003 rounds the third
  // ring's corners in the outer colour.
  Draw(40, 30, [&](TDC& dc) {
    Look(TbxPainterKind::Standard).DrawFloatingFrame(bar_, dc, window, 3, brush);
  });
  EXPECT_TRUE(Is(39, 29, cl3DDkShadow) && Is(38, 28, clBtnShadow));
  bar_.quickCustomizingMenu = false;
  Draw(40, 30, [&](TDC& dc) {
    Look(TbxPainterKind::Office11).DrawFloatingFrame(bar_, dc, window, 3, brush);
  });
  EXPECT_EQ(At(2, 2), ColorToRGB(Office().FloatingBarBorderColor1));
  EXPECT_EQ(At(3, 2), ColorToRGB(Office().FloatingBarBorderColor2));
}

TEST_F(BarPainterWindows, FloatingCaptionPlacesCloseButtonTextAndMark) {
  const TRect caption{2, 2, 158, 18};
  bar_.caption = "Format";
  bar_.closeButton = true;
  bar_.captionMark = true;
  const TbxBrush brush = TbxBrush::Solid(RGB(7, 7, 7));
  Draw(160, 22, [&](TDC& dc) {
    Look(TbxPainterKind::Standard).DrawFloatingCaption(bar_, dc, caption, brush);
  });
  // The row below in the brush; the close button a caption height wide at the right, framed
  // in the caption colour round a raised face.
  EXPECT_TRUE(Is(80, 18, RGB(7, 7, 7)));
  EXPECT_EQ(At(80, 19), kPaper);
  EXPECT_TRUE(Is(142, 2, clActiveCaption) && Is(143, 3, cl3DLight) && Is(144, 4, clBtnHighlight));
  // The mark's 13 pixels at the left, text from 3 pixels after it, on the caption colour.
  EXPECT_GT(Count({4, 8, 12, 12}, clCaptionText), 3);  // the mark's triangle
  EXPECT_EQ(Count({15, 2, 18, 18}, clCaptionText), 0);
  EXPECT_GT(Count({18, 2, 140, 18}, clCaptionText), 30);
  EXPECT_TRUE(Is(139, 3, clActiveCaption));
  EXPECT_TRUE(UntouchedOutside({2, 2, 158, 19}));

  // Inactive form: the inactive caption colour. Flat: the mark at the right, beside the close
  // button, the text from the left edge + 2.
  bar_.manager.formActive = false;
  Draw(160, 22,
       [&](TDC& dc) { Look(TbxPainterKind::Flat).DrawFloatingCaption(bar_, dc, caption, brush); });
  EXPECT_TRUE(Is(100, 3, clInactiveCaption));
  EXPECT_GT(Count({4, 2, 60, 18}, clCaptionText), 30);
  EXPECT_TRUE(Is(141, 3, clInactiveCaption));  // the column right of the mark
  EXPECT_GT(
      Count({125, 2, 141, 18}, Look(TbxPainterKind::Flat).GetCaptionButtonGlyphColor(bar_, 0)), 3);

  // Office-2003: the row below in the floating bar colour, whatever the brush.
  Draw(160, 22, [&](TDC& dc) {
    Look(TbxPainterKind::Office11).DrawFloatingCaption(bar_, dc, caption, brush);
  });
  EXPECT_EQ(At(80, 18), ColorToRGB(Office().FloatingBarColor));
  EXPECT_EQ(At(100, 3), ColorToRGB(Office().FloatingBarCaptionColor));
}

TEST_F(BarPainterWindows, CaptionButtonsAndMarksFollowTheirState) {
  const TRect box{2, 2, 18, 18};
  const TbxBrush brush = TbxBrush::Solid(RGB(7, 7, 7));
  const TbxBarItemControlPainter& flat = Look(TbxPainterKind::Flat);
  struct Case {
    const char* name;
    TbxPainterKind kind;
    int state;
    TColor frame, inside;
  };
  const TColor selected = flat.GetSelectedBrush(bar_).Color;
  const Case cases[] = {
      {"enhanced normal", TbxPainterKind::Enhanced, 0, RGB(7, 7, 7), RGB(7, 7, 7)},
      {"enhanced hot", TbxPainterKind::Enhanced, 1, clBtnHighlight, RGB(7, 7, 7)},
      {"enhanced open", TbxPainterKind::Enhanced, 2, clBtnShadow, RGB(7, 7, 7)},
      {"standard hot", TbxPainterKind::Standard, 1, RGB(7, 7, 7), RGB(7, 7, 7)},
      {"flat normal", TbxPainterKind::Flat, 0, RGB(7, 7, 7), RGB(7, 7, 7)},
      {"flat hot", TbxPainterKind::Flat, 1, clHighlight, selected},
  };
  bar_.dockingStyle = dsTop;
  for (const Case& c : cases) {
    bar_.markState = c.state;
    Draw(20, 20, [&](TDC& dc) { Look(c.kind).DrawMark(bar_, dc, box, brush); });
    EXPECT_TRUE(Is(2, 2, c.frame)) << c.name;
    EXPECT_TRUE(Is(3, 3, c.inside)) << c.name;
    EXPECT_TRUE(UntouchedOutside(box)) << c.name;
  }
  // The flat close button: the caption button face by state and a cross in its glyph colour.
  for (int state : {0, 1, 2}) {
    bar_.closeButtonState = state;
    Draw(20, 20, [&](TDC& dc) { flat.DrawCloseButton(bar_, dc, box); });
    EXPECT_TRUE(Is(2, 2, state == 0 ? flat.GetCaptionColor(bar_, true) : clHighlight)) << state;
    EXPECT_GT(Count(box.Inflated(-3, -3), flat.GetCaptionButtonGlyphColor(bar_, state)), 12)
        << state;
  }
}

TEST_F(BarPainterWindows, SizeGripSitsAtTheBottomOfItsBand) {
  const TbxBrush brush = TbxBrush::Solid(RGB(7, 7, 7));
  const TRect band{0, 0, 16, 40};
  Draw(16, 40,
       [&](TDC& dc) { Look(TbxPainterKind::Standard).DrawSizeGripBand(bar_, dc, band, brush); });
  EXPECT_EQ(Count({0, 0, 16, 24}, RGB(7, 7, 7)), 16 * 24);
  EXPECT_GT(Count({0, 24, 16, 40}, clBtnShadow), 10);
  EXPECT_GT(Count({0, 24, 16, 40}, clBtnHighlight), 4);

  // Office-2003 borrows the themed grip when themes are available.
  TRecordingVisualStyle layer;
  InstallVisualStyle(&layer);
  bar_.manager.themesAvailable = true;
  Draw(16, 40,
       [&](TDC& dc) { Look(TbxPainterKind::Office11).DrawSizeGripBand(bar_, dc, band, brush); });
  EXPECT_EQ(layer.Count("draw Status 3 0 0,27,16,40"), 1);
  bar_.manager.themesAvailable = false;
  layer.calls.clear();
  Draw(16, 40,
       [&](TDC& dc) { Look(TbxPainterKind::Office11).DrawSizeGripBand(bar_, dc, band, brush); });
  EXPECT_TRUE(layer.calls.empty());
  EXPECT_GT(Count({0, 24, 16, 40}, clBtnShadow), 10);
  CloseAllThemeHandles();
  InstallVisualStyle(nullptr);
}

TEST_F(BarPainterWindows, MenuFramesAndBordersInEachLook) {
  const TRect window{0, 0, 60, 50};
  const TbxBrush brush = TbxBrush::Solid(RGB(7, 7, 7));
  FakePaintedBar& menu = menu_.bar;
  menu.ownerArea = {1, 0, 20, 1};
  Draw(60, 50, [&](TDC& dc) { Look(TbxPainterKind::Standard).DrawMenuFrame(menu, dc, window); });
  EXPECT_TRUE(Is(0, 20, clBtnFace) && Is(30, 0, clBtnFace));
  EXPECT_TRUE(Is(59, 20, cl3DDkShadow) && Is(30, 49, cl3DDkShadow));
  EXPECT_EQ(At(30, 20), kPaper);

  Draw(60, 50, [&](TDC& dc) { Look(TbxPainterKind::Flat).DrawMenuFrame(menu, dc, window); });
  EXPECT_TRUE(Is(59, 20, FlatColors().Shadow));
  EXPECT_TRUE(Is(10, 0, menu.ownerBrush.Color) && Is(30, 0, FlatColors().Shadow));

  Draw(60, 50, [&](TDC& dc) { Look(TbxPainterKind::Office11).DrawMenuFrame(menu, dc, window); });
  EXPECT_EQ(At(59, 20), ColorToRGB(Office().MenuBorderColor));
  EXPECT_EQ(At(10, 0), ColorToRGB(Office().MenuColor));

  // Borders round the item area give back what lies inside them.
  const TRect items{1, 1, 59, 49};
  TRect inside;
  Draw(60, 50, [&](TDC& dc) {
    inside = Look(TbxPainterKind::Standard).DrawMenuBorder(menu, dc, items, brush);
  });
  EXPECT_EQ(inside, (TRect{2, 2, 58, 48}));
  EXPECT_TRUE(Is(1, 20, clBtnHighlight) && Is(58, 20, clBtnShadow) && Is(2, 20, RGB(7, 7, 7)));
  Draw(60, 50, [&](TDC& dc) {
    inside = Look(TbxPainterKind::Flat).DrawMenuBorder(menu, dc, items, brush);
  });
  EXPECT_EQ(inside, (TRect{2, 2, 58, 48}));
  EXPECT_TRUE(Is(1, 20, clWindow) && Is(2, 20, RGB(7, 7, 7)) && Is(3, 20, kPaper));
  Draw(60, 50,
       [&](TDC& dc) { Look(TbxPainterKind::Office11).DrawMenuBorder(menu, dc, items, brush); });
  EXPECT_EQ(At(1, 20), ColorToRGB(Office().MenuBandColor1));
  EXPECT_EQ(At(1, 1), ColorToRGB(Office().MenuColor));
  EXPECT_EQ(At(58, 20), ColorToRGB(Office().MenuColor));
}

TEST_F(BarPainterWindows, DetachBarShowsWhetherItIsHot) {
  FakePaintedBar& menu = menu_.bar;
  menu.detachBarHeight = 8;
  const TRect window{0, 0, 80, 50};
  for (bool hot : {false, true}) {
    menu.detachBarHot = hot;
    Draw(80, 50, [&](TDC& dc) { Look(TbxPainterKind::Standard).DrawMenuFrame(menu, dc, window); });
    // Inside the frame and its inner edge, a button-face ring round the bar itself.
    EXPECT_TRUE(Is(40, 2, clBtnFace)) << hot;
    EXPECT_TRUE(Is(40, 5, hot ? clActiveCaption : clInactiveCaption)) << hot;
    Draw(80, 50, [&](TDC& dc) { Look(TbxPainterKind::Flat).DrawMenuFrame(menu, dc, window); });
    // A grip of four stripes 33 pixels wide.
    EXPECT_EQ(Count({20, 2, 60, 11}, hot ? clBtnText : clBtnShadow), 4 * 33) << hot;
  }
}

TEST_F(BarPainterWindows, GroupSeparatorLiesAboveItsItem) {
  const TRect item{2, 30, 78, 50};
  menu_.bar.barBrush = TbxBrush::Solid(RGB(7, 7, 7));
  menu_.bar.backgroundBrush = TbxBrush::Solid(RGB(9, 9, 9));
  TRect row;
  Draw(80, 52, [&](TDC& dc) {
    row = Look(TbxPainterKind::Standard).DrawMenuGroupSeparator(menu_, dc, item, 4, false);
  });
  EXPECT_EQ(row, (TRect{2, 20, 78, 30}));
  // An etched line 4 rows down, inside the 2-pixel margins.
  EXPECT_TRUE(Is(40, 24, clBtnShadow) && Is(40, 25, clBtnHighlight));
  EXPECT_TRUE(Is(3, 24, RGB(7, 7, 7)) && Is(40, 21, RGB(7, 7, 7)));
  EXPECT_TRUE(UntouchedOutside(row));

  // Starting a run of rarely used items: one row higher, on the menu's background.
  menu_.rarelyUsed = true;
  Draw(80, 52, [&](TDC& dc) {
    row = Look(TbxPainterKind::Standard).DrawMenuGroupSeparator(menu_, dc, item, 4, true);
  });
  EXPECT_EQ(row, (TRect{2, 19, 78, 30}));
  EXPECT_TRUE(Is(40, 19, RGB(9, 9, 9)));
  // Inside a run: moved left by the extra indent.
  Draw(80, 52, [&](TDC& dc) {
    row = Look(TbxPainterKind::Standard).DrawMenuGroupSeparator(menu_, dc, item, 2, false);
  });
  EXPECT_EQ(row, (TRect{0, 20, 78, 30}));

  // Flat: the glyph column in the toolbars colour, a one-pixel line in the middle after it.
  menu_.rarelyUsed = false;
  const TbxBarItemControlPainter& flat = Look(TbxPainterKind::Flat);
  Draw(80, 52, [&](TDC& dc) {
    row = flat.DrawMenuGroupSeparator(menu_, dc, {2, 30, 78, 50}, 0, false);
  });
  EXPECT_EQ(row, (TRect{2, 25, 78, 30}));
  EXPECT_TRUE(Is(10, 27, GetFlatToolbarsColor()));
  EXPECT_TRUE(Is(2 + 22 + 8, 27, clBtnShadow) && Is(77, 27, clBtnShadow));
  EXPECT_TRUE(Is(2 + 22 + 7, 27, clWindow) && Is(40, 26, clWindow));
}

TEST_F(BarPainterWindows, BadRectanglesAndCaptionsDrawNothingOutside) {
  const TbxBrush brush = TbxBrush::Solid(RGB(7, 7, 7));
  bar_.closeButton = true;
  bar_.captionMark = true;
  menu_.bar.ownerArea = {};
  for (TbxPainterKind kind : {TbxPainterKind::Standard, TbxPainterKind::Enhanced,
                              TbxPainterKind::Flat, TbxPainterKind::Office11, TbxPainterKind::XP}) {
    const TbxBarItemControlPainter& look = Look(kind);
    for (const TRect bad : {TRect{0, 0, 0, 0}, TRect{30, 30, 10, 10}}) {
      Draw(40, 40, [&](TDC& dc) {
        look.DrawFloatingFrame(bar_, dc, bad, 3, brush);
        look.DrawMark(bar_, dc, bad, brush);
        look.DrawSizeGripBand(bar_, dc, bad, brush);
        look.DrawMenuFrame(menu_.bar, dc, bad);
        look.DrawMenuBorder(menu_.bar, dc, bad, brush);
        look.DrawExpandGlyph(menu_.bar, dc, bad, 0, false);
      });
      EXPECT_TRUE(UntouchedOutside({})) << int(kind) << " " << bad.Left;
    }
    // A caption of 10,000 characters or of "&" alone stays in its row and the one below.
    for (const std::string& caption : {std::string(10000, 'W'), std::string("&")}) {
      bar_.caption = caption;
      Draw(60, 24, [&](TDC& dc) { look.DrawFloatingCaption(bar_, dc, {2, 2, 58, 18}, brush); });
      EXPECT_TRUE(UntouchedOutside({2, 2, 58, 19})) << int(kind) << " " << caption.size();
    }
  }
}

}  // namespace
