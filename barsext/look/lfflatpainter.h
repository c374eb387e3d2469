#pragma once
// The flat look: one-pixel raised and sunken edges.
#include "barsext/look/lfpainter.h"

class TlkFlatLookAndFeelPainter : public TlkCustomLookAndFeelPainter {
 public:
  TlkLookAndFeelStyle PainterStyle() const override { return lfsFlat; }
  int FrameWidth() const override { return 1; }
  void PaintFrame(TlkPaintCanvas& c, const TRect& r) const override { c.DrawEdge(r, true, true); }
  int ButtonFrameWidth(TlkPaintButtonState state) const override {
    return state == cxbsDefault ? 2 : 1;
  }
  int ButtonCaptionIndent() const override { return 1; }
  int ButtonPressedShift() const override { return 1; }
  void PaintButtonFrame(TlkPaintCanvas& c, const TRect& r,
                        TlkPaintButtonState state) const override;
  int TreeExpandButtonSize() const override { return 11; }
  void PaintTreeExpandButton(TlkPaintCanvas& c, const TRect& r, TColor color,
                             bool expanded) const override;
  void PaintCheckBoxFrame(TlkPaintCanvas& c, const TRect& r,
                          TlkPaintButtonState state) const override;
  void PaintHeaderFrame(TlkPaintCanvas& c, const TRect& r, unsigned neighbours,
                        unsigned sides) const override;
  int HeaderFrameWidth() const override { return 1; }
  QSize SortArrowSize() const override { return {8, 7}; }
  int FooterFrameWidth() const override { return 1; }
  int FooterCellFrameWidth() const override { return 1; }
  int FooterCellSpacing() const override { return 1; }
  void PaintFooterFrame(TlkPaintCanvas& c, const TRect& r) const override {
    c.DrawEdge(r, false, false);
  }
  void PaintFooterCellFrame(TlkPaintCanvas& c, const TRect& r) const override {
    c.DrawEdge(r, true, true);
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
