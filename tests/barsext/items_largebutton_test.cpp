/*
 * Checks the large button from its stored properties to its drawn pixels. The first tests follow
 * the small and large image indexes, which stay equal until one is set on its own, both while a
 * design loads and at run time. The later ones show the button on a fake toolbar and check its
 * natural size, where the caption goes, whether a change repaints or lays out again, and where the
 * glyph is drawn. The expected numbers depend on the fake toolbar's fixed text size, 13 pixels
 * high and 6 per character.
 */
#include <gtest/gtest.h>

#include <functional>

#include "bars/menu/popupmenu.h"
#include "barsext/items/largebutton.h"
#include "barsext/items/largebuttoncontrol.h"
#include "barsext/items/largebuttonmeasures.h"
#include "barsext/items/startup.h"
#include "items_fixture.h"
#include "tests/bars/control_fakes.h"
#include "tests/bars/painter_canvas.h"

namespace barsexttest {
namespace {

// A large button loaded from a design that sets its properties in stream order.
struct LoadedButton {
  std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
  TbxBarLargeButton* button = nullptr;
  explicit LoadedButton(std::function<void(TbxBarLargeButton&)> stream) {
    // The button is made and its setters run inside this callback, so they count as loading.
    // Setters called after the constructor count as run-time changes.
    TbxBarManager::CreateFromDesign(form.get(), [&](TbxBarManager&) {
      button = new TbxBarLargeButton(form.get());
      stream(*button);
    });
  }
};

// A single stored index gives its value to both and leaves them synchronized. Storing both ends
// the synchronization in either order, even when the values are equal as with 6 and 6, because a
// synchronized button has no need to store the small one.
TEST(BarExtItemsLargeButton, LoadingSyncsOnlyWhatTheStreamLeftOpen) {
  struct Case {
    const char* name;
    std::function<void(TbxBarLargeButton&)> stream;
    int imageIndex, largeImageIndex;
    bool sync;
  };
  const Case cases[] = {
      {"large only", [](TbxBarLargeButton& b) { b.SetLargeImageIndex(5); }, 5, 5, true},
      {"small only", [](TbxBarLargeButton& b) { b.SetImageIndex(4); }, 4, 4, true},
      {"large then small",
       [](TbxBarLargeButton& b) {
         b.SetLargeImageIndex(5);
         b.SetImageIndex(3);
       },
       3, 5, false},
      {"small then large",
       [](TbxBarLargeButton& b) {
         b.SetImageIndex(3);
         b.SetLargeImageIndex(5);
       },
       3, 5, false},
      {"small index stored: it was not synced",
       [](TbxBarLargeButton& b) {
         b.SetLargeImageIndex(6);
         b.SetImageIndex(6);
       },
       6, 6, false},
      {"sync stored off",
       [](TbxBarLargeButton& b) {
         b.SetLargeImageIndex(5);
         // With synchronization off, the small index set next stays 2 and does not touch the large
         // 5.
         b.SetSyncImageIndex(false);
         b.SetImageIndex(2);
       },
       2, 5, false},
  };
  for (const Case& c : cases) {
    LoadedButton loaded(c.stream);
    EXPECT_EQ(loaded.button->ImageIndex(), c.imageIndex) << c.name;
    EXPECT_EQ(loaded.button->LargeImageIndex(), c.largeImageIndex) << c.name;
    EXPECT_EQ(loaded.button->SyncImageIndex(), c.sync) << c.name;
  }
}

// Outside loading, setting the large index carries the small one along, while setting the small
// one breaks the tie. The large index 8 therefore leaves the small one at 2 until synchronization
// is turned on again.
TEST(BarExtItemsLargeButton, RunTimeIndexes) {
  barstest::ModelForm f;
  auto* button = f.Make<TbxBarLargeButton>("Large");
  button->SetLargeImageIndex(7);
  EXPECT_EQ(button->ImageIndex(), 7);
  EXPECT_TRUE(button->HasLargeImage());
  button->SetImageIndex(2);  // ends the synchronization
  EXPECT_FALSE(button->SyncImageIndex());
  button->SetLargeImageIndex(8);
  EXPECT_EQ(button->ImageIndex(), 2);
  button->SetSyncImageIndex(true);  // the small index takes the large one again
  EXPECT_EQ(button->ImageIndex(), 8);
  // Only the large index was stored, so the button comes out of loading still synchronized and the
  // next assignment is what ends it.
  LoadedButton loaded([](TbxBarLargeButton& b) { b.SetLargeImageIndex(5); });
  loaded.button->SetImageIndex(1);  // after loading, a direct assignment ends it as well
  EXPECT_FALSE(loaded.button->SyncImageIndex());
}

TEST(BarExtItemsLargeButton, NegativeSizesAreIgnored) {
  barstest::ModelForm f;
  auto* button = f.Make<TbxBarLargeButton>("Large");
  button->SetWidth(40);
  // A negative size changes nothing: the width stays 40, and the height stays at its initial 0,
  // which means natural size.
  button->SetWidth(-1);
  button->SetHeight(-3);
  EXPECT_EQ(button->Width(), 40);
  EXPECT_EQ(button->Height(), 0);
  EXPECT_EQ(button->GlyphLayout(), glTop);
  EXPECT_FALSE(button->HasHotImage());
}

// A large button shown on the fake toolbar, whose text is 13 pixels high and 6 per character.
struct ToolbarButton : barstest::ControlForm {
  TbxBarExtItems extended;
  TbxBarLargeButton* button = Make<TbxBarLargeButton>("Large", "&Big");  // 18 pixels of text
  ToolbarButton() {
    manager->Look().SetStyle(bmsStandard);
    window.bar.barBrush = TbxBrush::System(COLOR_BTNFACE);
    Show({button});
  }
  TbxBarLargeButtonControl& Control() { return *At<TbxBarLargeButtonControl>(0); }
};

// A glyph of one colour; its bottom-left pixel, the transparent colour, white.
QImage Solid(int w, int h, Qt::GlobalColor color) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(color);
  // The paint tests probe the glyph's top-left and bottom-right corners, never this pixel, which
  // is not drawn in the glyph's colour.
  image.setPixel(0, h - 1, qRgb(255, 255, 255));
  return image;
}

TEST(BarExtItemsLargeButton, HiddenCaptionTakesNoAcceleratorOnBars) {
  barstest::ModelForm f;
  auto* button = f.Make<TbxBarLargeButton>("Large", "&Big");
  TbxBar* bar = f.manager->Bars().Add();
  TbxBarItemLink* onBar = bar->ItemLinks().AddItem(button);
  // The link has to show its caption on the bar; otherwise the accelerator could be missing for a
  // reason other than ShowCaption.
  onBar->SetUserPaintStyle(psCaption);
  TbxBarPopupMenu menu(f.form.get(), f.manager);
  TbxBarItemLink* inMenu = menu.ItemLinks().AddItem(button);
  EXPECT_TRUE(button->CanUseAccelerator(*onBar));
  button->SetShowCaption(false);
  EXPECT_FALSE(button->CanUseAccelerator(*onBar));
  // Hiding the caption counts on bars only, so the same button keeps its accelerator in a menu.
  EXPECT_TRUE(button->CanUseAccelerator(*inMenu));
}

// A glyph adds 10 to the width and 6 to the height, so 32 x 32 gives 42 x 38. A caption below or
// above adds its height and 1, and the width is at least the text's 18 and 16 more. A caption
// beside adds its width and 6, and the height is at least the text's 13 and 6 more. A fixed side
// replaces the natural one, each side by itself.
TEST(BarExtItemsLargeButton, NaturalSizeOnToolbars) {
  struct Case {
    const char* name;
    bool caption, rotated;
    TbxBarGlyphLayout layout;
    QSize large, hot;
    int fixedWidth, fixedHeight;
    int width, height;
  };
  // In the rotated case the turned glyph is 24 wide and 32 high, which gives 24 + 10 + 18 + 6 = 58
  // by 32 + 6 = 38, and the swap makes that 38 by 58. Without a caption nothing turns, so the last
  // case is plainly 32 + 10 by 24 + 6.
  const Case cases[] = {
      {"nothing", false, false, glTop, {}, {}, 0, 0, 30, 26},
      {"glyph only", false, false, glTop, {32, 32}, {}, 0, 0, 42, 38},
      {"hot glyph alone sizes it", false, false, glTop, {}, {24, 24}, 0, 0, 34, 30},
      {"caption below", true, false, glTop, {32, 32}, {}, 0, 0, 42, 38 + 13 + 1},
      {"caption wider than the glyph", true, false, glBottom, {8, 8}, {}, 0, 0, 18 + 16, 14 + 14},
      {"caption beside", true, false, glLeft, {32, 32}, {}, 0, 0, 42 + 18 + 6, 38},
      {"caption beside a low glyph", true, false, glRight, {4, 4}, {}, 0, 0, 14 + 24, 13 + 6},
      {"fixed size", true, false, glLeft, {32, 32}, {}, 50, 60, 50, 60},
      {"one side fixed", false, false, glTop, {32, 32}, {}, 0, 20, 42, 20},
      // On a vertical bar with a caption the glyph turns: 32 x 24 counts as 24 x 32, and the
      // results come swapped.
      {"rotated", true, true, glLeft, {32, 24}, {}, 0, 0, 38, 24 + 10 + 18 + 6},
      {"vertical without caption", false, true, glLeft, {32, 24}, {}, 0, 0, 42, 30},
  };
  for (const Case& c : cases) {
    ToolbarButton f;
    f.window.rotated = c.rotated;
    f.button->SetShowCaption(c.caption);
    f.button->SetGlyphLayout(c.layout);
    // A default QSize is empty, so a case written with {} sets no glyph at all.
    if (!c.large.isEmpty())
      f.button->SetLargeGlyph(Solid(c.large.width(), c.large.height(), Qt::red));
    if (!c.hot.isEmpty()) f.button->SetHotGlyph(Solid(c.hot.width(), c.hot.height(), Qt::blue));
    f.button->SetWidth(c.fixedWidth);
    f.button->SetHeight(c.fixedHeight);
    EXPECT_EQ(f.Control().GetWidth(), c.width) << c.name;
    EXPECT_EQ(f.Control().GetHeight(), c.height) << c.name;
  }
  ToolbarButton split;
  // With neither caption nor glyph the button is 30 wide, as in the first case, so whatever is
  // above that is the drop-down arrow.
  split.button->SetShowCaption(false);
  split.button->SetButtonStyle(bsDropDown);
  EXPECT_EQ(split.Control().GetWidth(), 30 + split.manager->LargeButtonArrowWidth());
}

// The glyph covers 10 to 26 both ways in a 60 x 50 button. Beside it the caption keeps a gap of 3,
// starting at 26 + 3 = 29 or ending at 10 - 3 = 7; above or below there is no gap. Rotation turns
// these sides by a quarter, and the alignment still follows the layout.
TEST(BarExtItemsLargeButton, CaptionTakesTheSideAwayFromTheGlyph) {
  struct Case {
    TbxBarGlyphLayout layout;
    bool rotated;
    TRect text;
    int alignment;
  };
  const Case cases[] = {
      {glLeft, false, {29, 0, 60, 50}, 0}, {glRight, false, {0, 0, 7, 50}, 2},
      {glTop, false, {0, 26, 60, 50}, 1},  {glBottom, false, {0, 0, 60, 10}, 1},
      {glLeft, true, {0, 29, 60, 50}, 0},  {glRight, true, {0, 0, 60, 7}, 2},
      {glTop, true, {0, 0, 10, 50}, 1},    {glBottom, true, {26, 0, 60, 50}, 1},
  };
  for (const Case& c : cases) {
    // No case expects -1, so a call that leaves the alignment unset fails.
    int alignment = -1;
    EXPECT_EQ(
        LargeButtonCaptionRect(c.layout, c.rotated, {0, 0, 60, 50}, {10, 10, 26, 26}, alignment),
        c.text)
        << c.layout << c.rotated;
    EXPECT_EQ(alignment, c.alignment) << c.layout << c.rotated;
  }
}

// With both sides fixed a new image can't change the button's size, so a repaint is enough. With
// natural sizes the bar has to be laid out again.
TEST(BarExtItemsLargeButton, NewGlyphRepaintsAFixedSizeElseRelaysOut) {
  for (const bool fixed : {false, true}) {
    ToolbarButton f;
    if (fixed) {
      f.button->SetWidth(40);
      f.button->SetHeight(40);
    }
    // Counted after the sizes are set, so that only the two image changes below show up in the
    // differences.
    const int layouts = f.window.layouts, repaints = f.window.repaints;
    f.button->SetLargeGlyph(Solid(16, 16, Qt::red));
    f.button->SetHotImageIndex(2);
    EXPECT_EQ(f.window.layouts - layouts, fixed ? 0 : 2) << fixed;
    EXPECT_EQ(f.window.repaints - repaints, fixed ? 2 : 0) << fixed;
  }
}

class BarExtItemsLargeButtonPaint : public PainterCanvas {};

TEST_F(BarExtItemsLargeButtonPaint, GlyphSitsOnItsLayoutSideAndTurnsHotWhileHighlighted) {
  struct Case {
    TbxBarGlyphLayout layout;
    bool caption, down;
    QPoint glyph;  // top-left of the 16 x 16 glyph in a 60 x 50 button
  };
  // The glyph keeps 5 pixels from the left or right edge and 3 from the top or bottom, and is
  // centred the other way: 22 is (60 - 16) / 2, 39 is 60 - 16 - 5 and 31 is 50 - 16 - 3. Without a
  // caption the layout has no say and the glyph starts at 5, 3. A down button moves it by one
  // pixel each way.
  const Case cases[] = {
      {glTop, true, false, {22, 3}},   {glBottom, true, false, {22, 31}},
      {glLeft, true, false, {5, 17}},  {glRight, true, false, {39, 17}},
      {glRight, false, false, {5, 3}}, {glTop, true, true, {23, 4}},  // a down button's moves
  };
  const TRect rect{0, 0, 60, 50};
  for (const Case& c : cases) {
    ToolbarButton f;
    // The checks look for pure red, so the glyph must not be greyed while the button isn't
    // highlighted.
    f.button->SetAutoGrayScale(false);
    f.button->SetGlyphLayout(c.layout);
    f.button->SetShowCaption(c.caption);
    f.button->SetButtonStyle(bsChecked);
    f.button->SetDown(c.down);
    f.button->SetLargeGlyph(Solid(16, 16, Qt::red));
    f.button->SetHotGlyph(Solid(16, 16, Qt::blue));
    Draw(60, 50, [&](TDC& dc) { f.Control().Paint(dc, rect, ptHorizontal); });
    // Two opposite corners in red, with the pixels just left of and just below the glyph not red,
    // pin down both its place and its size.
    EXPECT_TRUE(Is(c.glyph.x(), c.glyph.y(), clRed)) << c.layout << c.caption;
    EXPECT_TRUE(Is(c.glyph.x() + 15, c.glyph.y() + 15, clRed)) << c.layout << c.caption;
    EXPECT_FALSE(Is(c.glyph.x() - 1, c.glyph.y() + 8, clRed)) << c.layout << c.caption;
    EXPECT_FALSE(Is(c.glyph.x() + 8, c.glyph.y() + 16, clRed)) << c.layout << c.caption;
    // Selecting the control is what makes the second drawing use the hot glyph.
    f.window.selected = &f.Control();
    Draw(60, 50, [&](TDC& dc) { f.Control().Paint(dc, rect, ptHorizontal); });
    EXPECT_TRUE(Is(c.glyph.x() + 8, c.glyph.y() + 8, clBlue)) << c.layout << c.caption;
  }
}

TEST_F(BarExtItemsLargeButtonPaint, ALoweredButtonIsDrawnInsideItsSunkenFrame) {
  for (const bool lowered : {false, true}) {
    ToolbarButton f;
    f.button->SetAutoGrayScale(false);
    f.button->SetShowCaption(false);
    f.button->SetLowered(lowered);
    f.button->SetLargeGlyph(Solid(16, 16, Qt::red));
    Draw(60, 50, [&](TDC& dc) { f.Control().Paint(dc, {0, 0, 60, 50}, ptHorizontal); });
    // Comparing with the flag checks both ways: a lowered button has the shadow at its top left
    // and the highlight at its bottom right, and a plain one has neither.
    EXPECT_EQ(Is(0, 0, clBtnShadow), lowered) << lowered;
    EXPECT_EQ(Is(59, 49, clBtnHighlight), lowered) << lowered;
    // The glyph keeps its place within the frame.
    const QPoint glyph = lowered ? QPoint(6, 4) : QPoint(5, 3);
    EXPECT_TRUE(Is(glyph.x(), glyph.y(), clRed)) << lowered;
    EXPECT_FALSE(Is(glyph.x() - 1, glyph.y() + 8, clRed)) << lowered;
  }
}

}  // namespace
}  // namespace barsexttest
