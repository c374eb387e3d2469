/*
 * Checks the size arithmetic of static and progress items without any window. A StaticForm
 * supplies one item of each kind and a set of toolbar measures, which the tests copy and adjust
 * before passing them with an item to the free measuring functions. The setters are tested too,
 * since those functions rely on sizes that are not negative and on a position within Min and Max.
 */
#include <gtest/gtest.h>

#include "barsext/items/staticmeasures.h"
#include "items_fixture.h"

namespace barsexttest {
namespace {

struct StaticForm : barstest::ModelForm {
  TbxBarStatic* label = Make<TbxBarStatic>("Label", "Ready");
  TbxBarProgressItem* progress = Make<TbxBarProgressItem>("Progress", "Load");
  // A toolbar of 23 x 22 buttons and 19-pixel text; "Ready" and "Load" are 40 pixels wide.
  TStaticMeasures toolbar{40, 23, 22, 19};
};

TEST(BarExtItemsStatic, NegativeSizesAreStoredAsZero) {
  StaticForm f;
  f.label->SetWidth(-5);
  f.label->SetHeight(-1);
  f.label->SetLeftIndent(-3);
  f.label->SetRightIndent(7);
  EXPECT_EQ(f.label->Width(), 0);
  EXPECT_EQ(f.label->Height(), 0);
  EXPECT_EQ(f.label->LeftIndent(), 0);
  EXPECT_EQ(f.label->RightIndent(), 7);
  EXPECT_FALSE(f.label->CanDirectClick());
  f.label->AllowClick = true;
  EXPECT_TRUE(f.label->CanDirectClick());
  // The lowered border is one pixel a side, which is the 2 that recurs in the progress sizes
  // below.
  EXPECT_EQ(f.progress->BorderStyle(), sbsLowered);
}

TEST(BarExtItemsStatic, NaturalSizes) {
  StaticForm f;
  struct Case {
    bool showCaption, hasImage, inMenu, rotated;
    TbxBarStaticBorderStyle border;
    int width, height, indent;
    int naturalWidth, naturalHeight;
  };
  // On a toolbar a caption alone adds half the text size to its width, 19 / 2 = 9, and is 19 - 3 =
  // 16 high; in a menu it keeps the full 19. Borders add 2 or 4. In the sbsBump case the set size
  // of 70 x 30 replaces the natural one, but indents and border still come on top: 70 + 6 + 4 by
  // 30 + 4.
  for (const Case& c : {
           Case{true, false, false, false, sbsNone, 0, 0, 0, 40 + 9, 16},  // half the text size
           Case{true, true, false, false, sbsNone, 0, 0, 0, 40 + 23 + 4, 22},
           Case{false, false, false, false, sbsNone, 0, 0, 0, 23, 22},  // an empty glyph box
           Case{false, true, false, true, sbsNone, 0, 0, 0, 22, 23},    // rotated: swapped
           Case{true, false, true, false, sbsEtched, 0, 0, 0, 49 + 4, 19 + 4},
           Case{true, false, false, false, sbsBump, 70, 30, 3, 70 + 6 + 4, 34},
           Case{true, false, false, false, sbsLowered, 0, 0, 5, 49 + 10 + 2, 18},
       }) {
    // One label serves all the cases, so each round sets every property and nothing carries over
    // from the round before.
    f.label->SetShowCaption(c.showCaption);
    f.label->SetBorderStyle(c.border);
    f.label->SetWidth(c.width);
    f.label->SetHeight(c.height);
    f.label->SetLeftIndent(c.indent);
    f.label->SetRightIndent(c.indent);
    TStaticMeasures m = f.toolbar;
    m.hasImage = c.hasImage;
    m.inMenu = c.inMenu;
    m.rotated = c.rotated;
    EXPECT_EQ(StaticNaturalWidth(*f.label, m), c.naturalWidth) << c.width << " " << c.border;
    EXPECT_EQ(StaticNaturalHeight(*f.label, m), c.naturalHeight) << c.width << " " << c.border;
  }
}

TEST(BarExtItemsProgress, PositionStaysWithinTheLimits) {
  StaticForm f;
  f.progress->SetPosition(150);
  EXPECT_EQ(f.progress->Position(), 100);
  f.progress->SetPosition(-4);
  EXPECT_EQ(f.progress->Position(), 0);
  f.progress->SetPosition(60);
  f.progress->SetMax(40);  // the position follows
  EXPECT_EQ(f.progress->Position(), 40);
  // Limits push each other: Max goes from 40 to 70 to stay at or above Min, and the position is
  // pulled up to the new range.
  f.progress->SetMin(70);  // above Max: Max is raised
  EXPECT_EQ(f.progress->Max(), 70);
  EXPECT_EQ(f.progress->Position(), 70);
  f.progress->SetMax(f.progress->Min() - 1);  // below Min: Min is lowered
  EXPECT_EQ(f.progress->Min(), 69);
  EXPECT_EQ(f.progress->Max(), 69);
  EXPECT_EQ(f.progress->Position(), 69);
}

TEST(BarExtItemsProgress, BarSizes) {
  StaticForm f;
  TStaticMeasures m = f.toolbar;
  m.omitsImageSpace = true;
  // Caption part 40 + 9, border 1 each side.
  EXPECT_EQ(ProgressNaturalWidth(*f.progress, m, 0), 51 + 152);
  EXPECT_EQ(ProgressNaturalWidth(*f.progress, m, 3), 51 + 152 + 3);
  EXPECT_EQ(ProgressNaturalHeight(*f.progress, m, 30), 30 + 2 + 2);
  EXPECT_EQ(ProgressBarLength(*f.progress, m, false, 500), 150 - 51 - 2);
  // With the flag set the given 500 replaces the standard 150 as the whole length; with it unset,
  // as above, the 500 has no effect.
  EXPECT_EQ(ProgressBarLength(*f.progress, m, true, 500), 500 - 51 - 2);
  f.progress->SetShowCaption(false);  // no glyph box for a progress item without image
  EXPECT_EQ(ProgressNaturalWidth(*f.progress, m, 0), 2 + 154);
  EXPECT_EQ(ProgressBarLength(*f.progress, m, false, 0), 150 - 2 - 4);
  f.progress->SetWidth(20);
  EXPECT_EQ(ProgressBarLength(*f.progress, m, false, 0), 14);
  // 3 less 2 for the border and 4 more would be negative, so the length stops at 0.
  f.progress->SetWidth(3);
  EXPECT_EQ(ProgressBarLength(*f.progress, m, false, 0), 0);
  for (int extent : {10, 11, 20, 21, 22}) {
    // The thickness must be odd or even as the extent is, or the bar could not be centred exactly.
    // It is about two thirds of the space inside the border: for 22 that is 13.3, so 12 or 14
    // would pass.
    const int thickness = ProgressBarThickness(extent, 1);
    EXPECT_EQ((extent - thickness) % 2, 0) << extent;
    EXPECT_NEAR(thickness, (extent - 2) * 2 / 3.0, 1.5) << extent;
  }
}

TEST(BarExtItemsProgress, BarLiesAtTheEndCentred) {
  StaticForm f;
  f.progress->SetRightIndent(4);
  TStaticMeasures m = f.toolbar;
  // The right end is 300 less the last argument 2, the border 1 and the indent 4, so 293; a bar 95
  // long then starts at 198. Rotated, the same sums apply from top to bottom.
  const TRect bar = ProgressBarRect(*f.progress, m, {100, 0, 300, 22}, 97, 2);
  EXPECT_EQ(bar.Right, 300 - 2 - 1 - 4);
  EXPECT_EQ(bar.Width(), 95);
  EXPECT_EQ(bar.Top + bar.Bottom, 22);  // centred
  m.rotated = true;
  const TRect down = ProgressBarRect(*f.progress, m, {0, 100, 22, 300}, 97, 2);
  EXPECT_EQ(down.Bottom, 300 - 7);
  EXPECT_EQ(down.Height(), 95);
  EXPECT_EQ(down.Left + down.Right, 22);
}

}  // namespace
}  // namespace barsexttest
