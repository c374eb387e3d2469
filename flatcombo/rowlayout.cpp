/*
 * Derives row heights and positions from plain sizes.
 */
#include "flatcombo/rowlayout.h"

#include <algorithm>

int RowHeight(int textHeight, bool checkBoxes, int imageHeight, bool lastMRURow) {
  int height = textHeight + (checkBoxes ? 4 : 0);
  if (imageHeight > 0) height = std::max(height, imageHeight + 2);
  return height + (lastMRURow ? 3 : 0);
}

TRowLayout DefaultRowLayout(const TRect& row, int imageWidth, bool checkBoxes, int checkSize) {
  TRowLayout layout;
  int x = imageWidth;
  if (checkBoxes) {
    // Halving rounds down: a 13-pixel box in a 20-pixel row gets d = 3 and runs from 3 to 17.
    const int d = (row.Height() - checkSize) / 2;
    layout.CheckBox = {x + 3, d, x + 3 + checkSize, row.Bottom - d};
    x += checkSize + 6;
  }
  layout.TextLeft = x + 3;
  return layout;
}
