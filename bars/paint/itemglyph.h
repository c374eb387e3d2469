#pragma once
// An item's image drawn over its cell with the state effects of the bars: the image's
// bottom-left pixel is its transparent colour; a disabled image is tinted in a shape colour or
// embossed (a flat silhouette in the flat looks); enabled images can be grey, faded while idle
// in the flat looks or raised with a shadow while hot; on a black button face images show in
// inverted colours. The image is stretched to ImageRect; nothing is drawn outside CellRect.
#include <QImage>

#include "bars/paint/brush.h"

struct TbxItemGlyph {
  TbxBrush BkBrush;
  TRect CellRect;
  TRect ImageRect;
  QImage Glyph;
  bool Enabled = true;
  bool Grayscale = false;
  bool FlatLook = false;
  bool Selected = false;
  bool Down = false;
  bool Pressed = false;
  bool RaiseHot = false;
  // Keep what the cell shows instead of filling it with BkBrush.
  bool CopyBackground = false;
  TColor ShapeColor = clNone;
};

void DrawItemGlyph(TDC& dc, const TbxItemGlyph& glyph);

// The colours of the image's pixels after tint, grey or fade (the transparent ones included).
QImage GlyphColorEffects(const TbxItemGlyph& glyph);
