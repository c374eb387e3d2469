/*
 * Declares a look whose buttons don't move when pressed and whose frames have no light and dark
 * sides. The inline overrides supply sizes and simple frames; the larger paint methods are defined
 * in the source file. The virtual colour methods at the end are hooks: the paint methods ask them
 * for border and tab colours, so a derived look can change a colour and keep the drawing. Widths
 * returned here must match the rings those methods draw.
 */
#pragma once
// The ultra-flat look: single-pixel frames and highlight colours.
#include "look/lfpainter.h"

class TlkUltraFlatLookAndFeelPainter : public TlkCustomLookAndFeelPainter {
 public:
  TlkLookAndFeelStyle PainterStyle() const override { return lfsUltraFlat; }
  TColor DefaultColor(int slot) const override;
  int FrameWidth() const override { return 1; }
  void PaintFrame(TlkPaintCanvas& c, const TRect& r) const override { c.FrameRect(r, clBtnShadow); }
  // PaintButtonFrame draws two rings for the default button and one for the other states.
  int ButtonFrameWidth(TlkPaintButtonState state) const override {
    return state == cxbsDefault ? 2 : 1;
  }
  TColor ButtonFaceColor(TlkPaintButtonState state) const override;
  TRect ButtonFocusBounds(const TRect& r) const override;
  TRect GroupButtonFrameWidths(int count, int index) const override;
  TColor ButtonGlyphColor(TlkPaintButtonState state) const override;
  // Glyphs are drawn in their normal form whatever the state, which shows in ButtonGlyphColor
  // instead.
  TlkPaintButtonState ButtonGlyphState(TlkPaintButtonState) const override { return cxbsNormal; }
  int ButtonCaptionIndent() const override { return 2; }
  int ButtonPressedShift() const override { return 0; }
  void PaintButtonFrame(TlkPaintCanvas& c, const TRect& r,
                        TlkPaintButtonState state) const override;
  int TreeExpandButtonSize() const override { return 11; }
  void PaintTreeExpandButton(TlkPaintCanvas& c, const TRect& r, TColor color,
                             bool expanded) const override;
  // Hot has its own face and frame colours here, so buttons need a repaint when the pointer enters
  // or leaves.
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
  // Frames all four sides, unlike PaintFooterFrame, which draws just the right and bottom lines
  // that FooterSides names.
  void PaintFooterCellFrame(TlkPaintCanvas& c, const TRect& r) const override {
    c.FrameRect(r, FooterSeparatorColor());
  }
  QSize CloseButtonSize() const override { return {16, 15}; }
  void PaintGroupButton(TlkPaintCanvas& c, const TRect& r, TColor frameColor, int index, int count,
                        TlkPaintButtonState state) const override;
  void PaintGroupButtonFrame(TlkPaintCanvas& c, const TRect& r, bool hot,
                             bool pressed) const override {
    // Pressed wins over hot when both are set.
    c.FrameRect(r, pressed ? clBtnText : hot ? HotFrameColor() : clBtnShadow);
  }
  void PaintHeaderCellPlain(TlkPaintCanvas& c, const TRect& bounds, unsigned neighbours,
                            unsigned sides, TlkPaintButtonState state,
                            const TlkCellContent& content) const override;
  void PaintHeaderSectionFrame(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state,
                               unsigned sides) const override {
    // Using one colour for both halves of the border turns the bevel into a flat line.
    const TColor color = state == cxbsDisabled ? clBtnShadow : clBlack;
    c.DrawBorders(r, color, color, sides);
  }
  void PaintHeaderSectionFace(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state,
                              const TlkCellContent& content) const override;
  // Both edge colours are the same, so the triangle has no raised or sunken side.
  void PaintSortArrow(TlkPaintCanvas& c, const TRect& r, bool ascending) const override {
    SortTriangle(c, r, SortArrowSize(), ascending, clBtnShadow, clBtnShadow);
  }
  QSize ElementSize127() const override { return {12, 12}; }
  unsigned FooterSides() const override { return BF_RIGHT | BF_BOTTOM; }
  void PaintFilterDropDownButton(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state,
                                 bool active) const override;
  void PaintTabFrame(TlkPaintCanvas& c, const TRect& r, bool vertical, unsigned sides, int edge,
                     bool selected) const override;
  // Takes the thickness from the virtual TabFrameWidth, the same value by which PaintTabFrame
  // shortens horizontal tabs, so the two stay in step if a derived look changes it.
  void PaintTabsArea(TlkPaintCanvas& c, const TRect& r, bool vertical,
                     unsigned sides) const override {
    c.DrawBorders(r, TabFrameColor(), TabFrameColor(), sides, TabFrameWidth(vertical));
  }
  int TabFrameWidth(bool) const override { return 1; }
  void PaintScrollBarPart(TlkPaintCanvas& c, const TRect& r, bool horizontal,
                          TlkPaintButtonState state, TlkScrollBarPart part) const override;
  void PaintSplitter(TlkPaintCanvas& c, const TRect& r, bool horizontal,
                     const TlkDrawParams& params) const override;

  // Every state but normal gets the highlight border, disabled and default included.
  virtual TColor ButtonBorderColor(TlkPaintButtonState state) const {
    return state == cxbsNormal ? clBtnShadow : clHighlight;
  }
  virtual TColor TabFrameColor() const { return clBtnShadow; }
  // PaintTabFrame uses this for one edge of the selected tab: edge 0 when vertical, edge 1
  // otherwise.
  virtual TColor TabSideColor() const { return clBtnText; }
  virtual TColor HotFrameColor() const { return clHighlight; }
};
