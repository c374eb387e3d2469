#pragma once
// The Office-2003 drawing routines: gradients, frames, grip dots and arrows in the colour set of
// office11colors.h.
#include <vector>

#include "look/dc.h"

// One band of a stepped gradient: [Start, End) along the gradient's axis, in one colour.
struct TGradientBand {
  int Start;
  int End;
  TColor Color;
};

// The bands FillGradientRect paints: up to 256 of them over the extent, from color1 to color2.
std::vector<TGradientBand> GradientBands(const TRect& rect, TColor color1, TColor color2,
                                         bool horizontal);
void FillGradientRect(TDC& dc, const TRect& rect, TColor color1, TColor color2, bool horizontal);
// The colour of the band that holds `pos`.
TColor GetGradientColorAt(const TRect& rect, int pos, TColor color1, TColor color2,
                          bool horizontal);
// One-pixel bands bending through the colour set's midpoint percentage at the middle.
void FillMidpointGradientRect(TDC& dc, const TRect& rect, TColor color1, TColor color2,
                              bool horizontal);

void FillRectWithColor(TDC& dc, const TRect& rect, TColor color);
void FrameRectWithColor(TDC& dc, const TRect& rect, TColor color);
// The selected-item frame; in the highlight-text colour on a black button face.
void FrameOffice11HighlightRect(TDC& dc, const TRect& rect);
void DrawOffice11GripDots(TDC& dc, const TRect& rect, bool vertical);
// A filled triangle of `size` pointing down, else right, centred in rect.
void DrawOffice11Arrow(TDC& dc, const TRect& rect, bool down, int size, bool selected,
                       bool enabled);
// The arrow's size from the rectangle (at least 3).
int Office11ArrowSize(const TRect& rect, bool down);
void DrawOffice11ArrowInRect(TDC& dc, const TRect& rect, bool down, bool enabled, bool selected);
