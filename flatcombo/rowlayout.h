#pragma once
// The measures of a flat combo box and of its list rows: pure arithmetic over the font's and the
// images' sizes, so that the painting code and the tests agree.
#include "look/rect.h"

// The combo's height for a font of `fontHeight` pixels and borders of `borderHeight`.
constexpr int ComboHeight(int fontHeight, int borderHeight) {
  return 8 * borderHeight + fontHeight;
}

// A row's height: the text, 4 more with check boxes, room for the images (0: none) and 3 more
// under the last row of the MRU section.
int RowHeight(int textHeight, bool checkBoxes, int imageHeight, bool lastMRURow);

// Where the default drawing puts a row's check box (empty without check boxes) and its text, in
// a row buffer of `row` (the bottom already less the MRU separator).
struct TRowLayout {
  TRect CheckBox;
  int TextLeft = 0;
};
TRowLayout DefaultRowLayout(const TRect& row, int imageWidth, bool checkBoxes, int checkSize);
