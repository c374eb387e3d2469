/*
 * Takes the shapes of the ultra-flat look and changes the colours, the header cells and the expand
 * buttons. Header cells go back to the sequence of TlkCustomLookAndFeelPainter, frame first and
 * content after, with both steps overridden here. Separators, footer lines, tab frames and sort
 * arrows draw on the same virtual header colours, so overriding one of those recolours them
 * together.
 */
#pragma once
// The Office-2003 look: the ultra-flat look in the colours of the Office-2003 colour set.
#include "look/lfultraflatpainter.h"

class TlkOffice11LookAndFeelPainter : public TlkUltraFlatLookAndFeelPainter {
 public:
  TlkLookAndFeelStyle PainterStyle() const override { return lfsOffice11; }
  TColor DefaultColor(int slot) const override;
  TColor HotFrameColor() const override;
  void PaintContent(TlkPaintCanvas& c, const TRect& bounds, bool solid,
                    const TlkCellContent& content, TlkPaintButtonState state) const override;
  void PaintFrame(TlkPaintCanvas& c, const TRect& r) const override;
  TColor ButtonFaceColor(TlkPaintButtonState state) const override;
  TColor ButtonGlyphColor(TlkPaintButtonState state) const override;
  void PaintButtonFrame(TlkPaintCanvas& c, const TRect& r,
                        TlkPaintButtonState state) const override;
  // The shared plus and minus bitmaps, their corners blended into what lies under them.
  void PaintTreeExpandButton(TlkPaintCanvas& c, const TRect& r, TColor color,
                             bool expanded) const override;
  // The button mixes the pixels under its corners into its image, so the background has to be
  // there before it.
  bool ExpandButtonPaintedFirst() const override { return false; }
  // The same bitmap serves as the small button, so the frame colour goes unused and both sizes
  // must agree.
  void PaintSmallExpandButton(TlkPaintCanvas& c, const TRect& r, TColor color, TColor,
                              bool expanded) const override {
    PaintTreeExpandButton(c, r, color, expanded);
  }
  // Has to match the bitmaps, whose far corners are addressed at index 10.
  int TreeExpandButtonSize() const override { return 11; }
  int SmallExpandButtonSize() const override { return TreeExpandButtonSize(); }
  TColor CheckBoxFaceColor(TlkPaintButtonState state) const override;
  void PaintHeaderCell(TlkPaintCanvas& c, const TRect& bounds, bool isRightmost,
                       unsigned neighbours, unsigned sides, TlkPaintButtonState state,
                       const TlkCellContent& content) const override {
    // Names the root class to step over the ultra-flat version of the cell.
    TlkCustomLookAndFeelPainter::PaintHeaderCell(c, bounds, isRightmost, neighbours, sides, state,
                                                 content);
  }
  void PaintHeaderFrame(TlkPaintCanvas& c, const TRect& r, unsigned neighbours,
                        unsigned sides) const override;
  // With all four sides drawn whatever the neighbours, HeaderOuterBounds finds no side left over
  // and does not widen the cell.
  unsigned HeaderSidesFor(unsigned) const override { return BF_RECT; }
  bool HeaderTracksHot() const override { return true; }
  TColor FooterSeparatorColor() const override { return HeaderDarkLineColor(); }
  void PaintScrollBarPart(TlkPaintCanvas& c, const TRect& r, bool horizontal,
                          TlkPaintButtonState state, TlkScrollBarPart part) const override;
  void PaintHeaderSection(TlkPaintCanvas& c, const TRect& r, unsigned sides,
                          TlkPaintButtonState state, const TlkCellContent& content) const override {
    // Neighbours of 0 give both side lines their outer-edge form. The overlay must follow the
    // cell, or the face would cover it.
    PaintHeaderCell(c, r, false, 0, sides, state, content);
    if (state == cxbsPressed) PaintHeaderPressedOverlay(c, r);
  }
  void PaintSortArrow(TlkPaintCanvas& c, const TRect& r, bool ascending) const override {
    SortTriangle(c, r, SortArrowSize(), ascending, HeaderLightLineColor(), HeaderDarkLineColor());
  }
  void PaintCaptionWithArrows(TlkPaintCanvas& c, const TRect& r, unsigned neighbours, int arrows,
                              int sideWidth, const TlkCellContent& content) const override;
  void PaintNavigationFrame(TlkPaintCanvas& c, const TRect& r) const override {
    c.FrameRect(r, DefaultColor(42));
  }
  TColor ButtonBorderColor(TlkPaintButtonState state) const override;
  TColor TabFrameColor() const override { return HeaderDarkLineColor(); }

  // PaintContent and PaintHeaderFrame both read face and shade from here, which keeps the gradient
  // and the ends of the separators in step.
  virtual TColor HeaderShadeColor() const;
  virtual TColor HeaderDarkLineColor() const;
  virtual TColor HeaderLightLineColor() const;
  virtual TColor HeaderFaceColor() const;
};
