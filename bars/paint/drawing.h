#pragma once
// Drawing routines the bar painters share: the highlight frame and the triangle arrows of
// drop-down buttons and sub-menu items.
#include <array>

#include "barsext/look/dc.h"

// A one-pixel frame in the highlight colour.
void DrawHighlightFrame(TDC& dc, const TRect& rect);

// The arrow size that fits rect (at least 3).
int TriangleArrowSize(const TRect& rect, bool down);
// The corners of an arrow of `size` centred in rect, pointing down or right.
std::array<QPoint, 3> TriangleArrowPoints(const TRect& rect, bool down, int size);
// The arrow in the text colour, the highlight-text colour when selected (the face colour on a
// white face), the shadow colour when disabled; a disabled arrow that is not flat gets two
// highlight lines beside it.
void DrawSizedTriangleArrow(TDC& dc, const TRect& rect, bool down, int size, bool selected,
                            bool enabled, bool flat);
void DrawTriangleArrow(TDC& dc, const TRect& rect, bool down, bool enabled, bool selected,
                       bool flat);
