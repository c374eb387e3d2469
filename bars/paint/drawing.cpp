#include "bars/paint/drawing.h"

void DrawHighlightFrame(TDC& dc, const TRect& rect) { dc.FrameRect(rect, clHighlight); }
