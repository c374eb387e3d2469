#pragma once
// The natural sizes of static and progress controls and where the progress bar lies, from the
// item and what the bar window and manager tell. A fixed Width or Height is the content's size:
// indents and borders come on top. A glyph box is reserved for an image, or when no caption is
// shown unless the control omits the image space (progress controls do).
#include "bars/layout/geometry.h"
#include "barsext/items/staticitem.h"

struct TStaticMeasures {
  int captionWidth = 0;  // the caption's text width without accelerator ampersands
  int buttonWidth = 0;   // the manager's button size
  int buttonHeight = 0;
  int textSize = 0;  // the bar window's
  bool inMenu = false;
  bool rotated = false;
  bool hasImage = false;
  bool omitsImageSpace = false;
};

bool StaticHasGlyphBox(const TbxBarStatic& item, const TStaticMeasures& m);
int StaticNaturalWidth(const TbxBarStatic& item, const TStaticMeasures& m);
int StaticNaturalHeight(const TbxBarStatic& item, const TStaticMeasures& m);

// `indent` is the painter's progress-bar indent, `margin` its progress-bar margin.
int ProgressNaturalWidth(const TbxBarProgressItem& item, const TStaticMeasures& m, int indent);
int ProgressNaturalHeight(const TbxBarProgressItem& item, const TStaticMeasures& m, int margin);
// The bar's thickness for the item's extent across it: two thirds of what the border leaves,
// with the extent's parity so that it centres exactly.
int ProgressBarThickness(int extent, int borderWidth);
// The bar's length before the painter's indent: Width, else 150 unless client-aligned, else the
// link's length; less the caption part.
int ProgressBarLength(const TbxBarProgressItem& item, const TStaticMeasures& m, bool clientAligned,
                      int linkLength);
// The bar's rectangle in the item's rectangle.
TRect ProgressBarRect(const TbxBarProgressItem& item, const TStaticMeasures& m, const TRect& rect,
                      int length, int indent);
