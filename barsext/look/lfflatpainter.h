/*
 * Supplies the measures and the drawing of one look by overriding the base painter, whose defaults
 * for many of these are zero sizes and empty methods. Nothing is stored: the state, the sides and
 * the rectangle come with each call, so one instance can serve many controls. Simple edges are
 * drawn inline, and a few elements are handed to the standard painter. The width queries have to
 * agree with what the matching paint methods draw, as callers may lay out by them.
 */
#pragma once
// The flat look: one-pixel raised and sunken edges.
#include "barsext/look/lfpainter.h"

class TlkFlatLookAndFeelPainter : public TlkCustomLookAndFeelPainter {
 public:
  TlkLookAndFeelStyle PainterStyle() const override { return lfsFlat; }
  int FrameWidth() const override { return 1; }
  void PaintFrame(TlkPaintCanvas& c, const TRect& r) const override { c.DrawEdge(r, true, true); }
  // The default button gets one pixel more than the rest: 2 for cxbsDefault, 1 for normal, hot,
  // pressed and disabled.
  int ButtonFrameWidth(TlkPaintButtonState state) const override {
    return state == cxbsDefault ? 2 : 1;
  }
  int ButtonCaptionIndent() const override { return 1; }
  int ButtonPressedShift() const override { return 1; }
  void PaintButtonFrame(TlkPaintCanvas& c, const TRect& r,
                        TlkPaintButtonState state) const override;
  // An odd size has a middle pixel, here with five on each side, so a centred sign can be
  // symmetrical.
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
  // The flags are the opposite of those in PaintFooterCellFrame, which sets the footer's edge
  // apart from the edges of its cells.
  void PaintFooterFrame(TlkPaintCanvas& c, const TRect& r) const override {
    c.DrawEdge(r, false, false);
  }
  void PaintFooterCellFrame(TlkPaintCanvas& c, const TRect& r) const override {
    c.DrawEdge(r, true, true);
  }
  void PaintHeaderSectionFrame(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state,
                               unsigned sides) const override {
    // Pressing swaps the two colours, which turns the edge inside out; hot and disabled sections
    // look like normal ones.
    if (state == cxbsPressed) return c.DrawBorders(r, clBtnShadow, clBtnHighlight, sides);
    c.DrawBorders(r, clBtnHighlight, clBtnShadow, sides);
  }
  void PaintSortArrow(TlkPaintCanvas& c, const TRect& r, bool ascending) const override {
    SortTriangle(c, r, SortArrowSize(), ascending, clBtnHighlight, clBtnShadow);
  }
  void PaintFilterDropDownButton(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state,
                                 bool active) const override {
    // This and the next two methods rely on the standard painter doing its own drawing; if it
    // passed the call back here, the two would recurse without end.
    LookAndFeelPainter(lfStandard).PaintFilterDropDownButton(c, r, state, active);
  }
  void PaintMoveGlyph(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state) const override {
    LookAndFeelPainter(lfStandard).PaintMoveGlyph(c, r, state);
  }
  void PaintTabFrame(TlkPaintCanvas& c, const TRect& r, bool vertical, unsigned sides, int edge,
                     bool selected) const override {
    LookAndFeelPainter(lfStandard).PaintTabFrame(c, r, vertical, sides, edge, selected);
  }
  // The orientation is ignored: only the given sides decide where the edge is drawn.
  void PaintTabsArea(TlkPaintCanvas& c, const TRect& r, bool, unsigned sides) const override {
    c.DrawEdge(r, false, false, sides);
  }
  int TabFrameWidth(bool) const override { return 1; }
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
