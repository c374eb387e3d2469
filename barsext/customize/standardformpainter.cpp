/*
 * Draws the dotted focus outline two pixels inside the entry on every side.
 */
#include "barsext/customize/standardformpainter.h"

void TbxBarCustomizingFormStandardPainter::DrawFocusRect(TDC& dc, const TRect& rect,
                                                         const TbxBarItem&) const {
  DrawDottedFocus(dc, rect.Inflated(-2, -2));
}
