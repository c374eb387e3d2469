#pragma once
// The place a container item keeps for its widget while it has none: a frame and a diagonal
// hatch in the button-shadow colour over what is drawn there already (the bar's background).
#include "look/dc.h"
#include "look/rect.h"

void DrawContainerPlaceholder(TDC& dc, const TRect& rect);
