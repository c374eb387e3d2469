#pragma once
// The three-dimensional look of the classic desktop controls.
#include "look/lfthreedpainter.h"

class TlkStandardLookAndFeelPainter : public TlkThreeDLookAndFeelPainter {
 public:
  TlkLookAndFeelStyle PainterStyle() const override { return lfsStandard; }
  TColor DefaultColor(int slot) const override;
  int FrameWidth() const override { return 2; }
  void PaintFrame(TlkPaintCanvas& c, const TRect& r) const override;
  int ButtonFrameWidth(TlkPaintButtonState state) const override {
    return state == cxbsDefault ? 3 : 2;
  }
  void PaintButtonFrame(TlkPaintCanvas& c, const TRect& r,
                        TlkPaintButtonState state) const override;
  int TreeExpandButtonSize() const override { return 12; }
  void PaintTreeExpandButton(TlkPaintCanvas& c, const TRect& r, TColor color,
                             bool expanded) const override;
  void PaintCheckBoxFrame(TlkPaintCanvas& c, const TRect& r,
                          TlkPaintButtonState state) const override;
  void PaintGroupToggleButton(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state,
                              bool expanded) const override {
    LookAndFeelPainter(lfFlat).PaintGroupToggleButton(c, r, state, expanded);
  }
  void PaintHeaderSectionFrame(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state,
                               unsigned sides) const override;
  int HeaderSectionFrameWidth(TlkPaintButtonState state) const override {
    return state == cxbsPressed ? 1 : 2;
  }
  void PaintCaptionWithArrows(TlkPaintCanvas& c, const TRect& r, unsigned neighbours, int arrows,
                              int sideWidth, const TlkCellContent& content) const override;
  void PaintScrollBarPart(TlkPaintCanvas& c, const TRect& r, bool horizontal,
                          TlkPaintButtonState state, TlkScrollBarPart part) const override;
  void PaintSplitter(TlkPaintCanvas& c, const TRect& r, bool horizontal,
                     const TlkDrawParams& params) const override;
};

// Lines on both long edges of a splitter in (first, second), then the rectangle grows by one at
// each end of its long axis and shrinks by one on each long edge.
TRect SplitterStep(TlkPaintCanvas& c, const TRect& r, bool horizontal, TColor first, TColor second);
// The arrow direction of a scroll-bar arrow button.
TlkArrowDirection ScrollArrowDirection(bool horizontal, TlkScrollBarPart part);
