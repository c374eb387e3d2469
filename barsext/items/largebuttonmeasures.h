#pragma once
// The natural size of a large button on a toolbar and where its glyph and caption lie. Rotated
// means a caption shown on a vertical toolbar: the glyph's width and height change places in
// the rules, and the results are the size across and along the bar.
#include <QSize>

#include "barsext/items/largebutton.h"
#include "look/rect.h"

struct TLargeButtonMeasures {
  QSize glyph;           // the chosen glyph's size, else the image list's; empty with neither
  int captionWidth = 0;  // without accelerator ampersands
  int textHeight = 0;
  bool rotated = false;
};

// Width and height along a horizontal toolbar; a rotated button's come swapped.
QSize LargeButtonNaturalSize(const TbxBarLargeButton& button, const TLargeButtonMeasures& m);
// The glyph's top-left corner in the content rectangle r.
QPoint LargeButtonGlyphPos(TbxBarGlyphLayout layout, bool caption, bool rotated, const TRect& r,
                           QSize glyph);
// The caption's rectangle beside the glyph at `glyph` in r, and its alignment (0 left or top,
// 1 centred, 2 right or bottom).
TRect LargeButtonCaptionRect(TbxBarGlyphLayout layout, bool rotated, const TRect& r,
                             const TRect& glyph, int& alignment);
