/*
 * Checks where the spelling dialog goes on a 1000 by 800 monitor, with plain rectangles and no
 * window. One table places a 400 by 200 dialog around a control, the other moves a dialog off a
 * word according to the avoid mode. The expected points are sums over these sizes and must be
 * worked out again if a size changes.
 */
#include <gtest/gtest.h>

#include "spell/checker/dialogplacement.h"

namespace {

const QRect kMonitor(0, 0, 1000, 800);
const QSize kDialog(400, 200);

}  // namespace

TEST(DialogPlacementTest, ByControlTriesBelowRightAboveLeftThenCentres) {
  struct Case {
    const char* name;
    QRect control;
    bool centre;
    bool placed;
    QPoint place;
  };
  // A side is taken when the dialog fits there: in the second row, below would end at 700 + 200 =
  // 900, past 800, while to the right 310 + 400 = 710 fits.
  const Case cases[] = {
      {"below", QRect(10, 20, 300, 300), false, true, {10, 320}},
      {"right", QRect(10, 500, 300, 200), false, true, {310, 500}},
      {"above, pulled onto the monitor", QRect(650, 500, 300, 200), false, true, {600, 300}},
      {"above", QRect(300, 500, 400, 200), false, true, {300, 300}},
      {"left", QRect(500, 100, 450, 650), false, true, {100, 100}},
      {"centre", QRect(0, 0, 1000, 800), true, true, {300, 300}},
      {"by the selection", QRect(0, 0, 1000, 800), false, false, {}},
      // Below, but the monitor's right edge pulls it back.
      {"clamped", QRect(800, 20, 150, 100), false, true, {600, 120}},
  };
  for (const Case& c : cases) {
    QPoint place;
    EXPECT_EQ(PlaceByControl(kMonitor, kDialog, c.control, c.centre, place), c.placed) << c.name;
    if (c.placed) {
      EXPECT_EQ(place, c.place) << c.name;
    }
  }
}

TEST(DialogPlacementTest, KeepsOffTheSelection) {
  // Covers x 100 to 500 and y 100 to 300, so a word at (150, 150) lies under it and one at (600,
  // 50) does not.
  const QRect dialog(100, 100, 400, 200);
  struct Case {
    const char* name;
    QRect word;
    TSpellDialogAvoidPos avoid;
    QPoint place;
  };
  const Case cases[] = {
      {"avoid, no overlap: stays", QRect(600, 50, 40, 16), saAvoid, {100, 100}},
      {"avoid, overlap: below the word", QRect(150, 150, 40, 16), saAvoid, {150, 166}},
      {"move, no overlap: below the word", QRect(600, 50, 40, 16), saMove, {600, 66}},
      {"move near the bottom: above the word", QRect(600, 700, 40, 16), saMove, {600, 500}},
      {"move near the right edge: pulled left", QRect(900, 50, 40, 16), saMove, {600, 66}},
      {"up-down keeps the left", QRect(150, 150, 40, 16), saAvoidUpDown, {100, 166}},
      {"move up-down", QRect(600, 50, 40, 16), saMoveUpDown, {100, 66}},
      {"none", QRect(150, 150, 40, 16), saNone, {100, 100}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeepOffSelection(kMonitor, dialog, c.word, c.avoid), c.place) << c.name;
}
