#pragma once
// Drawing routines the bar painters share: the highlight frame and the triangle arrows of
// drop-down buttons and sub-menu items.
#include <array>

#include "look/dc.h"

enum TbxCaptionGlyph : int { cgMinimize = 0, cgRestore = 1, cgClose = 2 };
// The glyph of a caption control centred in face (a square of an even size 4 pixels smaller),
// one pixel down-right when pushed; an inactive one is embossed: a highlight copy one pixel
// down-right under the glyph in the shadow colour.
void DrawCaptionGlyph(TDC& dc, const TRect& face, TbxCaptionGlyph kind, bool pushed, bool inactive,
                      TColor glyph = clBtnText);
// The classic caption control: a raised (sunken when pushed) button face, or a plain face when
// flat, with its glyph; the close glyph is a cross of two-pixel diagonals.
void DrawCaptionControl(TDC& dc, const TRect& rect, TbxCaptionGlyph kind, bool pushed, bool flat,
                        bool inactive, TColor glyph = clBtnText);
// The classic size grip over what rect already shows: its face pixels are left out.
void DrawTransparentSizeGrip(TDC& dc, const TRect& rect);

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
