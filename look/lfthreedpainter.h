/*
 * Adds no fields, just metrics and paint overrides, and leaves the rest to the base painter or a
 * derived look. The frame widths are constants apart from the paint code, so a change to an edge's
 * thickness has to be made in both places.
 */
#pragma once
// What the standard and the flat looks share: raised and sunken one-pixel edges round headers,
// footers and tab rows, their sort arrows, filter buttons and move glyphs.
#include "look/lfpainter.h"

class TlkThreeDLookAndFeelPainter : public TlkCustomLookAndFeelPainter {
 public:
  int ButtonCaptionIndent() const override { return 1; }
  int ButtonPressedShift() const override { return 1; }
  void PaintHeaderFrame(TlkPaintCanvas& c, const TRect& r, unsigned neighbours,
                        unsigned sides) const override;
  int HeaderFrameWidth() const override { return 1; }
  QSize SortArrowSize() const override { return {8, 7}; }
  int FooterFrameWidth() const override { return 1; }
  int FooterCellFrameWidth() const override { return 1; }
  int FooterCellSpacing() const override { return 1; }
  void PaintFooterFrame(TlkPaintCanvas& c, const TRect& r) const override;
  void PaintFooterCellFrame(TlkPaintCanvas& c, const TRect& r) const override;
  // Takes its size from the virtual SortArrowSize, so a derived look that overrides the size also
  // resizes the arrow drawn here.
  void PaintSortArrow(TlkPaintCanvas& c, const TRect& r, bool ascending) const override {
    SortTriangle(c, r, SortArrowSize(), ascending, clBtnHighlight, clBtnShadow);
  }
  void PaintFilterDropDownButton(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state,
                                 bool active) const override;
  void PaintMoveGlyph(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state) const override;
  void PaintTabFrame(TlkPaintCanvas& c, const TRect& r, bool vertical, unsigned sides, int edge,
                     bool selected) const override;
  // Draws just the edges named in sides; the orientation makes no difference here.
  void PaintTabsArea(TlkPaintCanvas& c, const TRect& r, bool, unsigned sides) const override {
    c.DrawEdge(r, false, false, sides);
  }
  int TabFrameWidth(bool) const override { return 1; }
};
