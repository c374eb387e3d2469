/*
 * Checks integer scaling and the conversion of colour values. MulDiv is driven by a table of
 * operands and expected results, while the system colour test installs a palette on the
 * QApplication and reads it back through ColorToRGB. That palette belongs to the whole process, so
 * the test saves it first and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <climits>

#include "platform/core/muldiv.h"
#include "platform/style/color.h"
#include "platform/style/syscolors.h"

namespace {

TEST(MulDiv, RoundsHalvesAwayFromZeroAndFailsWithMinusOne) {
  const struct {
    int a, b, c, result;
  } cases[] = {
      {10, 1, 4, 3},    // 2.5
      {-10, 1, 4, -3},  // -2.5
      {10, -1, 4, -3},
      {-10, -1, -4, -3},
      {7, 1, 4, 2},  // 1.75
      {5, 1, 4, 1},  // 1.25
      {0, 5, 3, 0},
      {1, 1, 0, -1},  // zero divisor
      {0, 0, 0, -1},
      {INT_MAX, 2, 1, -1},  // overflow
      {INT_MIN, 1, -1, -1},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // the product needs 64 bits
      {INT_MIN, 1, 1, INT_MIN},
      {3, 100, 7, 43},  // 42.86
  };
  for (const auto& c : cases)
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << " " << c.b << " " << c.c;
}

TEST(SystemColors, ComeFromThePaletteAndUnknownIndexesFromOneFixedColour) {
  const QPalette saved = QApplication::palette();
  QApplication::setPalette(ClassicPalette());
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(212, 208, 200));
  EXPECT_EQ(ColorToRGB(clBtnShadow), RGB(128, 128, 128));
  EXPECT_EQ(ColorToRGB(cl3DDkShadow), RGB(64, 64, 64));
  EXPECT_EQ(ColorToRGB(clBtnHighlight), clWhite);
  EXPECT_EQ(ColorToRGB(clWindow), clWhite);
  EXPECT_EQ(ColorToRGB(clHighlight), RGB(10, 36, 106));
  EXPECT_EQ(ColorToRGB(clInfoBk), RGB(255, 255, 225));
  // A second palette shows that ColorToRGB follows the palette now in force: clBtnFace comes from
  // QPalette::Button, so the new button colour must be returned.
  QPalette changed = ClassicPalette();
  changed.setColor(QPalette::Button, QColor(1, 2, 3));
  QApplication::setPalette(changed);
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(1, 2, 3));
  EXPECT_FALSE(IsKnownSysColor(25));
  EXPECT_EQ(ColorToRGB(SystemColor(25)), clBlack);
  EXPECT_EQ(ColorToRGB(SystemColor(200)), clBlack);
  QApplication::setPalette(saved);
}

TEST(Colors, RgbValuesAndNoColourPassThrough) {
  // Red sits in the lowest byte, so this is 3 * 65536 + 2 * 256 + 1.
  EXPECT_EQ(ColorToRGB(RGB(1, 2, 3)), 0x030201u);
  EXPECT_EQ(ColorToRGB(clNone), clNone);
  EXPECT_EQ(ColorToRGB(clDefault), clDefault);
  EXPECT_EQ(ColorToQColor(RGB(10, 20, 30)), QColor(10, 20, 30));
  EXPECT_EQ(QColorToColor(QColor(10, 20, 30)), RGB(10, 20, 30));
}

}  // namespace
