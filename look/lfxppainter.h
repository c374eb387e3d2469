/*
 * Supplies measurements and drawing for buttons, check boxes, headers, footers, tabs and scroll
 * bars through overrides of the standard painter's methods. The class adds no fields and its
 * methods are const, so the inline measurements that depend on a theme handle ask for it again on
 * each call. Sort arrows and indicator cells go to the ultra-flat and flat painters instead. A
 * measuring method and its drawing method must draw on the same source, or the space laid out and
 * the picture will differ.
 */
#pragma once
// The native look: each element drawn as its part of the installed visual-style layer
// (thememanager.h), falling back to the standard look when the layer has no handle for it.
#include "look/lfstandardpainter.h"
#include "look/thememanager.h"

// A base method that is not overridden here keeps its standard result. Overrides that need the
// standard result call the base by its qualified name, because an unqualified call would come back
// to the override without end.
class TlkWinXPLookAndFeelPainter : public TlkStandardLookAndFeelPainter {
 public:
  TlkLookAndFeelStyle PainterStyle() const override { return lfsNative; }
  TColor DefaultColor(int slot) const override;
  void PaintArrowButton(TlkPaintCanvas& c, const TRect& r, bool asButton,
                        TlkArrowDirection direction, TlkPaintButtonState state) const override;
  void PaintButton(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state) const override;
  int FrameWidth() const override;
  void PaintFrame(TlkPaintCanvas& c, const TRect& r) const override;
  int ButtonFrameWidth(TlkPaintButtonState state) const override;
  TColor ButtonFaceColor(TlkPaintButtonState state) const override;
  TRect ButtonFocusBounds(const TRect& r) const override;
  TRect GroupButtonFrameWidths(int count, int index) const override;
  TColor ButtonGlyphColor(TlkPaintButtonState state) const override;
  int ButtonCaptionIndent() const override { return 2; }
  // Zero keeps the caption in place while the button is down, so a pressed look has to come from
  // the state given to the painting methods.
  int ButtonPressedShift() const override { return 0; }
  // The rectangle comes by value, so an implementation can shrink it while drawing without
  // changing the caller's copy.
  void PaintCaptionButton(TlkPaintCanvas& c, TRect r, TColor textColor, TColor color,
                          bool withFrame, TlkPaintButtonState state,
                          const QString& caption) const override;
  void PaintTreeExpandButton(TlkPaintCanvas& c, const TRect& r, TColor color,
                             bool expanded) const override;
  bool ExpandButtonPaintedFirst() const override { return false; }
  void PaintSmallExpandButton(TlkPaintCanvas& c, const TRect& r, TColor color, TColor frameColor,
                              bool expanded) const override;
  int TreeExpandButtonSize() const override;
  bool ButtonsTrackHot() const override { return true; }
  int CheckBoxFrameWidth() const override;
  void PaintCheckBoxFace(TlkPaintCanvas& c, const TRect& r, TColor markColor, bool checked,
                         TlkPaintButtonState state) const override;
  void PaintCheckBoxFrame(TlkPaintCanvas& c, const TRect& r,
                          TlkPaintButtonState state) const override;
  // Takes only a position, not a rectangle, so the caller cannot stretch the button through this
  // call.
  void PaintRadioButton(TlkPaintCanvas& c, int x, int y, TlkPaintButtonState state, bool checked,
                        bool focused, TColor backColor, bool selected) const override;
  void PaintHeaderCell(TlkPaintCanvas& c, const TRect& bounds, bool isRightmost,
                       unsigned neighbours, unsigned sides, TlkPaintButtonState state,
                       const TlkCellContent& content) const override;
  int HeaderFrameWidth() const override;
  bool HeaderTracksHot() const override { return true; }
  bool HeaderCellsPaintedFirst() const override { return false; }
  bool FooterCellsPaintedFirst() const override { return false; }
  // Empty on purpose for this look: PaintHeaderCell already receives the button state, so nothing
  // is laid over a pressed header afterwards.
  void PaintHeaderPressedOverlay(TlkPaintCanvas&, const TRect&) const override {}
  // A section is drawn as a header cell that is not the rightmost and has no neighbour bits set;
  // sides, state and content pass through unchanged.
  void PaintHeaderSection(TlkPaintCanvas& c, const TRect& r, unsigned sides,
                          TlkPaintButtonState state, const TlkCellContent& content) const override {
    // The fill must come first, since it covers the whole rectangle and would wipe out the cell if
    // it ran later.
    c.DC().FillRect(r, clBtnFace);
    PaintHeaderCell(c, r, false, 0, sides, state, content);
  }
  // The arrow and SortArrowSize both come from the ultra-flat painter, so the reserved space fits
  // the arrow drawn. Change the two together.
  void PaintSortArrow(TlkPaintCanvas& c, const TRect& r, bool ascending) const override {
    LookAndFeelPainter(lfUltraFlat).PaintSortArrow(c, r, ascending);
  }
  QSize SortArrowSize() const override { return LookAndFeelPainter(lfUltraFlat).SortArrowSize(); }
  // The state is ignored here and in HeaderSectionInnerBounds, so the content area does not move
  // when a section becomes hot or pressed.
  int HeaderSectionFrameWidth(TlkPaintButtonState) const override { return HeaderFrameWidth(); }
  TRect HeaderSectionInnerBounds(const TRect& r, TlkPaintButtonState) const override {
    // The negative amounts turn Inflated into a shrink: with a header frame width of 2 it receives
    // -2 and -2.
    return r.Inflated(-HeaderFrameWidth(), -HeaderFrameWidth());
  }
  void PaintFilterDropDownButton(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state,
                                 bool active) const override;
  QSize FilterCheckBoxSize() const override;
  // Constant, with no theme handle consulted.
  QSize ElementSize127() const override { return {15, 15}; }
  QSize PinButtonSize() const override;
  void PaintMoveButton(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state) const override;
  void PaintGroupToggleButton(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state,
                              bool expanded) const override;
  int GroupToggleButtonSize() const override;
  // The hit test has to match what PaintGroupToggleButton draws for the same rectangle, or clicks
  // and picture disagree.
  bool PointInGroupToggleButton(const TRect& r, QPoint p) const override;
  void PaintTabFrame(TlkPaintCanvas& c, const TRect& r, bool vertical, unsigned sides, int edge,
                     bool selected) const override;
  // Gives 1 with a tcTab handle and 0 without. TabExtraHeight and TabFrameWidth test the same
  // handle, so the three switch together, and a layout measured before the handle came or went
  // must be measured again.
  int TabExtraWidth() const override { return GetThemeHandle(tcTab) ? 1 : 0; }
  int TabExtraHeight() const override { return GetThemeHandle(tcTab) ? 1 : 0; }
  // With a handle the width is 1 for both orientations; vertical matters only to the standard
  // fallback.
  int TabFrameWidth(bool vertical) const override {
    return GetThemeHandle(tcTab) ? 1 : TlkStandardLookAndFeelPainter::TabFrameWidth(vertical);
  }
  void PaintPinButton(TlkPaintCanvas& c, const TRect& r, TColor color, bool pinned,
                      TlkPaintButtonState state) const override;
  // Goes to the flat painter whether or not the layer has a handle.
  void PaintIndicatorCell(TlkPaintCanvas& c, const TRect& r, int kind,
                          const TlkCellContent& content) const override {
    LookAndFeelPainter(lfFlat).PaintIndicatorCell(c, r, kind, content);
  }
  void PaintTab(TlkPaintCanvas& c, const TRect& r, const QString& caption, bool vertical,
                unsigned sides, TlkPaintButtonState state) const override;
  void PaintTabsArea(TlkPaintCanvas& c, const TRect& r, bool vertical,
                     unsigned sides) const override;
  void PaintFooterFrame(TlkPaintCanvas& c, const TRect& r) const override;
  void PaintFooterCell(TlkPaintCanvas& c, const TRect& r,
                       const TlkCellContent& content) const override;
  int FooterFrameWidth() const override {
    return GetThemeHandle(tcEdit) ? 1 : TlkStandardLookAndFeelPainter::FooterFrameWidth();
  }
  int FooterCellFrameWidth() const override;
  int FooterCellSpacing() const override {
    return GetThemeHandle(tcTrackBar) ? 1 : TlkStandardLookAndFeelPainter::FooterCellSpacing();
  }
  // Text through the layer in the part's look, with the cell's placement.
  void PaintThemedText(TlkPaintCanvas& c, HTHEME theme, int part, int state,
                       const TlkCellContent& content, const TRect& bounds) const;
  void PaintCloseButton(TlkPaintCanvas& c, const TRect& r,
                        TlkPaintButtonState state) const override;
  QSize CloseButtonSize() const override;
  // Draws a single part per call, so parts of one bar can be drawn in different states.
  void PaintScrollBarPart(TlkPaintCanvas& c, const TRect& r, bool horizontal,
                          TlkPaintButtonState state, TlkScrollBarPart part) const override;
  void PaintSplitter(TlkPaintCanvas& c, const TRect& r, bool horizontal,
                     const TlkDrawParams& params) const override;
};

// The push-button part's state for a painter state: default 5, else the same number.
int ThemedButtonState(TlkPaintButtonState state);
