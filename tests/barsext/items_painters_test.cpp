// Pixels of the painter operations that the extended items call, drawn through fake views.
#include <gtest/gtest.h>

#include "bars/paint/office11painter.h"
#include "bars/paint/painters.h"
#include "look/office11colors.h"
#include "tests/bars/painter_canvas.h"
#include "tests/bars/painter_fakes.h"

namespace barsexttest {
namespace {

class BarExtItemsPainters : public PainterCanvas {
 protected:
  static const TbxBarItemControlPainter& Look(TbxPainterKind kind) { return BarPainter(kind); }
  // The smallest rectangle round the pixels of `color`.
  TRect BoxOf(TColor color) const {
    TRect box{1 << 20, 1 << 20, -1, -1};
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x)
        if (Is(x, y, color))
          box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                 std::max(box.Bottom, y + 1)};
    return box;
  }
  // The colours along row y from x = 0 to `width`, as a string of letters: one per colour met.
  std::string Row(int y, int width, std::initializer_list<std::pair<TColor, char>> names) const {
    std::string row;
    for (int x = 0; x < width; ++x) {
      char c = '?';
      for (auto [color, name] : names)
        if (Is(x, y, color)) c = name;
      row += c;
    }
    return row;
  }

  FakePaintedItem item_;
};

TEST_F(BarExtItemsPainters, StaticBordersOfTheClassicLooks) {
  const TbxBarItemControlPainter& standard = Look(TbxPainterKind::Standard);
  struct Case {
    int style, width;
    TColor topLeft, bottomRight;  // the outer ring's
    TRect inside;
  };
  for (const Case& c : {Case{1, 1, clBtnShadow, clBtnHighlight, {3, 3, 17, 13}},
                        Case{2, 1, clBtnHighlight, clBtnShadow, {3, 3, 17, 13}},
                        Case{3, 2, clBtnShadow, clBtnHighlight, {4, 4, 16, 12}},
                        Case{4, 2, clBtnHighlight, clBtnShadow, {4, 4, 16, 12}}}) {
    TRect inside;
    Draw(20, 16, [&](TDC& dc) {
      inside = standard.DrawStaticBorder(item_, dc, {2, 2, 18, 14}, c.width, c.style);
    });
    EXPECT_EQ(inside, c.inside) << c.style;
    EXPECT_TRUE(Is(2, 2, c.topLeft)) << c.style;
    EXPECT_TRUE(Is(17, 13, c.bottomRight)) << c.style;
    EXPECT_TRUE(UntouchedOutside({2, 2, 18, 14})) << c.style;
    EXPECT_TRUE(Is(9, 8, kPaper)) << c.style;  // the inside is left to the content
  }
  TRect inside;
  Draw(20, 16, [&](TDC& dc) {
    inside = standard.DrawStaticBorder(item_, dc, {2, 2, 18, 14}, 0, 0);
  });
  EXPECT_EQ(inside, (TRect{2, 2, 18, 14}));
  EXPECT_TRUE(UntouchedOutside({0, 0, 0, 0}));
}

TEST_F(BarExtItemsPainters, FlatStaticBordersAreRingsOfTheBorderBrush) {
  for (auto [kind, ring] :
       {std::pair{TbxPainterKind::Flat, ColorToRGB(clBtnShadow)},
        std::pair{TbxPainterKind::Office11, Office11Colors().MenuBorderColor}}) {
    TRect inside;
    const TbxPainterKind painter = kind;  // clang 14 cannot capture a structured binding
    Draw(20, 16, [&](TDC& dc) {
      inside = Look(painter).DrawStaticBorder(item_, dc, {2, 2, 18, 14}, 2, 3);  // etched: 2 rings
    });
    EXPECT_EQ(inside, (TRect{4, 4, 16, 12}));
    EXPECT_EQ(Count({2, 2, 18, 14}, ring), 16 * 12 - 12 * 8);
  }
}

TEST_F(BarExtItemsPainters, ProgressBarsFillBlocksUpToThePosition) {
  const TbxBarItemControlPainter& standard = Look(TbxPainterKind::Standard);
  const TColor bar = RGB(0, 0, 200);
  const auto row = [&] { return Row(4, 40, {{bar, '#'}, {RGB(1, 1, 1), '.'}}); };
  TbxProgressBar progress;
  progress.Color = bar;
  progress.Position = 50;
  // 9 pixels thick: blocks of 6 and gaps of 2, cut at the filled end 20 of 40.
  Draw(40, 9, [&](TDC& dc) { standard.DrawProgressBar(item_, dc, {0, 0, 40, 9}, progress); });
  EXPECT_EQ(row(), "######..######..####" + std::string(20, '.'));
  progress.Solid = true;
  progress.Position = 75;
  Draw(40, 9, [&](TDC& dc) { standard.DrawProgressBar(item_, dc, {0, 0, 40, 9}, progress); });
  EXPECT_EQ(row(), std::string(30, '#') + std::string(10, '.'));
  progress.Min = progress.Max = 5;  // nothing to fill
  Draw(40, 9, [&](TDC& dc) { standard.DrawProgressBar(item_, dc, {0, 0, 40, 9}, progress); });
  EXPECT_EQ(row(), std::string(40, '.'));
  // Vertical bars fill from the top.
  progress = {bar, true, true, 25, 0, 100};
  Draw(9, 40, [&](TDC& dc) { standard.DrawProgressBar(item_, dc, {0, 0, 9, 40}, progress); });
  EXPECT_EQ(BoxOf(bar), (TRect{0, 0, 9, 10}));
}

TEST_F(BarExtItemsPainters, OfficeProgressBarsInMenusKeepClearOfTheGlyphColumn) {
  const TbxBarItemControlPainter& office = Look(TbxPainterKind::Office11);
  item_.bar.glyphColumnWidth = 24;
  EXPECT_EQ(office.GetProgressBarIndent(item_), 0);  // on a toolbar
  item_.bar.menu = true;
  EXPECT_EQ(office.GetProgressBarIndent(item_), 24);
  item_.image = QImage(16, 16, QImage::Format_RGB32);
  EXPECT_EQ(office.GetProgressBarIndent(item_), 0);
  EXPECT_EQ(Look(TbxPainterKind::Flat).GetProgressBarIndent(item_), 0);
}

// The buttons' rectangle of a 22-pixel spin edit: b = 4, so 19 wide less the frame's columns.
TEST_F(BarExtItemsPainters, SpinButtonsPointTheirWayAndMoveWhenPressed) {
  const TbxBarItemControlPainter& standard = Look(TbxPainterKind::Standard);
  TRect buttons;
  Draw(19, 22, [&](TDC& dc) {
    buttons = standard.DrawSpinButtonsFrame(item_, dc, {0, 0, 19, 22});
  });
  EXPECT_EQ(buttons, (TRect{1, 0, 18, 22}));
  EXPECT_TRUE(Is(0, 5, RGB(1, 1, 1)) && Is(18, 5, RGB(1, 1, 1)));
  TbxSpinButton button;
  button.ArrowWidth = 7;
  button.ArrowOffset = 4;
  button.Extent = 11;
  const auto arrowOf = [&](int kind, bool pressed) {
    button.Kind = kind;
    button.PressedKind = pressed ? kind : 0;
    button.Pressed = pressed;
    Draw(19, 22, [&](TDC& dc) { standard.DrawSpinButton(item_, dc, buttons, button); });
    return BoxOf(clBtnText);
  };
  const TRect up = arrowOf(1, false);
  // Up: the widest row at the bottom; down: at the top.
  EXPECT_TRUE(Is(up.Left, up.Bottom - 1, clBtnText) && !Is(up.Left, up.Top, clBtnText));
  const TRect down = arrowOf(2, false);
  EXPECT_TRUE(Is(down.Left, down.Top, clBtnText) && !Is(down.Left, down.Bottom - 1, clBtnText));
  EXPECT_EQ(up.Width(), 7);
  EXPECT_EQ(up.Height(), 4);
  EXPECT_LE(up.Bottom, 11);  // in the upper half
  EXPECT_GE(down.Top, 11);
  EXPECT_EQ(arrowOf(1, true), up.Offset(1, 1));
  // The flat look keeps a pressed arrow in place.
  const TbxBarItemControlPainter& flat = Look(TbxPainterKind::Flat);
  const auto flatArrow = [&](bool pressed) {
    button = {1, 7, 4, 11, true, 1, pressed};
    Draw(19, 22, [&](TDC& dc) { flat.DrawSpinButton(item_, dc, buttons, button); });
    return BoxOf(clBtnText);
  };
  EXPECT_EQ(flatArrow(true), flatArrow(false));
}

TEST_F(BarExtItemsPainters, DisabledSpinArrowsAreEmbossed) {
  item_.enabled = false;
  TbxSpinButton button{1, 7, 4, 11};
  Draw(19, 22, [&](TDC& dc) {
    Look(TbxPainterKind::Standard).DrawSpinButton(item_, dc, {1, 0, 18, 22}, button);
  });
  const TRect shadow = BoxOf(clBtnShadow);
  EXPECT_EQ(shadow.Width(), 7);
  EXPECT_TRUE(Is(shadow.Right, shadow.Bottom, clBtnHighlight));  // the copy one pixel down-right
  EXPECT_EQ(Count({0, 0, 19, 22}, clBtnText), 0);
}

// A 22-pixel-high colour combo's 18-pixel button: frames at the ends, d = 2, dots 2 pixels
// wide and 2 apart, 2 pixels above the inner bottom.
TEST_F(BarExtItemsPainters, ColorButtonsShowThreeDots) {
  for (TbxPainterKind kind :
       {TbxPainterKind::Standard, TbxPainterKind::Flat, TbxPainterKind::Office11}) {
    TRect inner;
    Draw(18, 22, [&](TDC& dc) {
      inner = Look(kind).DrawColorComboButton(item_, dc, {0, 0, 18, 22}, false, false);
    });
    EXPECT_EQ(inner, (TRect{1, 2, 17, 20}));
    EXPECT_EQ(Row(17, 18, {{clBtnText, '#'}}), "???##??##??##?????") << int(kind);
    EXPECT_EQ(Count({0, 0, 18, 22}, clBtnText), 12) << int(kind);
  }
  // Pressed, the standard look moves the dots by one pixel.
  Draw(18, 22, [&](TDC& dc) {
    Look(TbxPainterKind::Standard).DrawColorComboButton(item_, dc, {0, 0, 18, 22}, true, true);
  });
  EXPECT_EQ(Row(18, 18, {{clBtnText, '#'}}), "????##??##??##????");
  item_.enabled = false;
  Draw(18, 22, [&](TDC& dc) {
    Look(TbxPainterKind::Standard).DrawColorComboButton(item_, dc, {0, 0, 18, 22}, false, false);
  });
  EXPECT_EQ(Count({0, 0, 18, 22}, clBtnText), 0);
}

TEST_F(BarExtItemsPainters, ColorSwatchIsFramedTwiceAroundTheColour) {
  Draw(30, 16, [&](TDC& dc) {
    TbxBarItemControlPainter::DrawColorSwatch(dc, {0, 0, 30, 16}, clWindow, RGB(0, 128, 0));
  });
  EXPECT_EQ(Row(8, 30, {{clWindow, 'w'}, {clBtnShadow, 's'}, {RGB(0, 128, 0), 'g'}}),
            "ws" + std::string(26, 'g') + "sw");
  EXPECT_EQ(Count({0, 0, 30, 16}, RGB(0, 128, 0)), 26 * 12);
}

TEST_F(BarExtItemsPainters, InPlaceSubItemsShowABandAndTheirArrow) {
  item_.bar.menu = true;
  item_.caption = "";
  const TbxBarItemControlPainter& standard = Look(TbxPainterKind::Standard);
  // Collapsed: the band in the shadow colour, the bar's row below, an arrow pointing right.
  Draw(100, 20, [&](TDC& dc) {
    standard.DrawInPlaceSubItem(item_, dc, {0, 0, 100, 20}, false, false, 7);
  });
  EXPECT_TRUE(Is(10, 19, RGB(1, 1, 1)));
  EXPECT_TRUE(Is(10, 5, clBtnShadow));
  const TRect right = BoxOf(clHighlightText);
  EXPECT_GT(right.Height(), right.Width());
  EXPECT_GE(right.Left, 100 - 20 + 7);
  // Expanded and selected: the highlight band, an arrow pointing down.
  Draw(100, 20, [&](TDC& dc) {
    standard.DrawInPlaceSubItem(item_, dc, {0, 0, 100, 20}, true, true, 7);
  });
  EXPECT_TRUE(Is(10, 5, clHighlight));
  const TRect down = BoxOf(clHighlightText);
  EXPECT_GT(down.Width(), down.Height());
  // Disabled: no arrow.
  item_.enabled = false;
  Draw(100, 20, [&](TDC& dc) {
    standard.DrawInPlaceSubItem(item_, dc, {0, 0, 100, 20}, false, false, 7);
  });
  EXPECT_EQ(Count({0, 0, 100, 20}, clHighlightText), 0);
  // The flat look frames its band.
  item_.enabled = true;
  Draw(100, 20, [&](TDC& dc) {
    Look(TbxPainterKind::Office11).DrawInPlaceSubItem(item_, dc, {0, 0, 100, 20}, false, false, 7);
  });
  EXPECT_TRUE(Is(0, 0, Office11Colors().EdgeColor) && Is(10, 5, Office11Colors().EdgeColor));
}

}  // namespace
}  // namespace barsexttest
