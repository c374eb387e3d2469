/*
 * Swaps the frames and frame widths of the inherited look for thinner ones and leaves the
 * remaining painting to the base class. A width and the method that draws the frame belong
 * together: the shared painting code shrinks a rectangle by the width and fills what is left, so a
 * change to one needs the same change to the other.
 */
#pragma once
// The flat look: one-pixel raised and sunken edges.
#include "look/lfthreedpainter.h"

class TlkFlatLookAndFeelPainter : public TlkThreeDLookAndFeelPainter {
 public:
  TlkLookAndFeelStyle PainterStyle() const override { return lfsFlat; }
  int FrameWidth() const override { return 1; }
  void PaintFrame(TlkPaintCanvas& c, const TRect& r) const override { c.DrawEdge(r, true, true); }
  // PaintCaptionButton fills the face inside this width after the frame is drawn, so a value
  // smaller than the painted frame would let the face cover it.
  int ButtonFrameWidth(TlkPaintButtonState state) const override {
    return state == cxbsDefault ? 2 : 1;
  }
  void PaintButtonFrame(TlkPaintCanvas& c, const TRect& r,
                        TlkPaintButtonState state) const override;
  int TreeExpandButtonSize() const override { return 11; }
  void PaintTreeExpandButton(TlkPaintCanvas& c, const TRect& r, TColor color,
                             bool expanded) const override;
  void PaintCheckBoxFrame(TlkPaintCanvas& c, const TRect& r,
                          TlkPaintButtonState state) const override;
  void PaintHeaderSectionFrame(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state,
                               unsigned sides) const override {
    // Pressing swaps light and dark, on the requested sides alone.
    if (state == cxbsPressed) return c.DrawBorders(r, clBtnShadow, clBtnHighlight, sides);
    c.DrawBorders(r, clBtnHighlight, clBtnShadow, sides);
  }
  void PaintScrollBarPart(TlkPaintCanvas& c, const TRect& r, bool horizontal,
                          TlkPaintButtonState state, TlkScrollBarPart part) const override;
  void PaintSplitter(TlkPaintCanvas& c, const TRect& r, bool horizontal,
                     const TlkDrawParams& params) const override;
};

// The flat and ultra-flat scroll-bar parts: arrow buttons and the thumb as caption buttons of
// `painter`, the page areas in the dither patterns.
void PaintCaptionScrollBarPart(const TlkCustomLookAndFeelPainter& painter, TlkPaintCanvas& c,
                               const TRect& r, bool horizontal, TlkPaintButtonState state,
                               TlkScrollBarPart part);
