#pragma once
// The place a container item keeps for its widget while it has none: a frame and a diagonal
// hatch in the button-shadow colour over what is drawn there already (the bar's background).
#include "barsext/look/dc.h"
#include "barsext/look/rect.h"

void DrawContainerPlaceholder(TDC& dc, const TRect& rect);
