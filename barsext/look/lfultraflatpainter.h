/*
 * Supplies the measures and colours of a look built from plain frames, where the state of a button
 * shows in its colours instead of in raised or sunken edges. Border, tab and hot colours are
 * virtual queries of their own, so a derived look can replace a colour by overriding one of them,
 * provided the paint method asks for it.
 */
#pragma once
// The ultra-flat look: single-pixel frames and highlight colours.
#include "barsext/look/lfpainter.h"

class TlkUltraFlatLookAndFeelPainter : public TlkCustomLookAndFeelPainter {
 public:
  TlkLookAndFeelStyle PainterStyle() const override { return lfsUltraFlat; }
  TColor DefaultColor(int slot) const override;
  int FrameWidth() const override { return 1; }
  void PaintFrame(TlkPaintCanvas& c, const TRect& r) const override { c.FrameRect(r, clBtnShadow); }
  int ButtonFrameWidth(TlkPaintButtonState state) const override {
    return state == cxbsDefault ? 2 : 1;
  }
  TColor ButtonFaceColor(TlkPaintButtonState state) const override;
  TRect ButtonFocusBounds(const TRect& r) const override;
  TRect GroupButtonFrameWidths(int count, int index) const override;
  TColor ButtonGlyphColor(TlkPaintButtonState state) const override;
  // Glyphs are treated as normal in each state; a difference between states can still come from
  // ButtonGlyphColor, which receives the real one.
  TlkPaintButtonState ButtonGlyphState(TlkPaintButtonState) const override { return cxbsNormal; }
  int ButtonCaptionIndent() const override { return 2; }
  // The caption stays in place when pressed, unlike in the flat look, which shifts it by one
  // pixel.
  int ButtonPressedShift() const override { return 0; }
  void PaintButtonFrame(TlkPaintCanvas& c, const TRect& r,
                        TlkPaintButtonState state) const override;
  int TreeExpandButtonSize() const override { return 11; }
  void PaintTreeExpandButton(TlkPaintCanvas& c, const TRect& r, TColor color,
                             bool expanded) const override;
  bool ButtonsTrackHot() const override { return true; }
  void PaintCheckBoxFrame(TlkPaintCanvas& c, const TRect& r,
                          TlkPaintButtonState state) const override;
  void PaintHeaderFrame(TlkPaintCanvas& c, const TRect& r, unsigned neighbours,
                        unsigned sides) const override;
  unsigned HeaderSidesFor(unsigned neighbours) const override;
  int HeaderFrameWidth() const override { return 1; }
  QSize SortArrowSize() const override { return {7, 8}; }
  int FooterFrameWidth() const override { return 1; }
  int FooterCellFrameWidth() const override { return 1; }
  int FooterCellSpacing() const override { return 2; }
  void PaintFooterFrame(TlkPaintCanvas& c, const TRect& r) const override;
  void PaintFooterCellFrame(TlkPaintCanvas& c, const TRect& r) const override {
    // The colour comes from the virtual query, clBtnShadow unless a derived class overrides it, so
    // such a class recolours the cell frames without repainting them itself.
    c.FrameRect(r, FooterSeparatorColor());
  }
  QSize CloseButtonSize() const override { return {16, 15}; }
  void PaintScrollBarPart(TlkPaintCanvas& c, const TRect& r, bool horizontal,
                          TlkPaintButtonState state, TlkScrollBarPart part) const override;
  void PaintSplitter(TlkPaintCanvas& c, const TRect& r, bool horizontal,
                     const TlkDrawParams& params) const override;

  // Only cxbsNormal gets the shadow colour. The default, hot, pressed and disabled states share
  // the highlight colour, so the border alone does not tell them apart.
  virtual TColor ButtonBorderColor(TlkPaintButtonState state) const {
    return state == cxbsNormal ? clBtnShadow : clHighlight;
  }
  virtual TColor TabFrameColor() const { return clBtnShadow; }
  virtual TColor TabSideColor() const { return clBtnText; }
  virtual TColor HotFrameColor() const { return clHighlight; }
};
