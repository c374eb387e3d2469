#pragma once
// Drawing routines the bar painters share.
#include "barsext/look/dc.h"

// A one-pixel frame in the highlight colour.
void DrawHighlightFrame(TDC& dc, const TRect& rect);
