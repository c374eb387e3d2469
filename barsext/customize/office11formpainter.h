#pragma once
// The commands list in the Office-2003 look: the flat structure in the colours of the
// Office-2003 colour set, with a gradient glyph column that edit entries keep too.
#include "barsext/customize/flatformpainter.h"

class TbxBarCustomizingFormOffice11Painter : public TbxBarCustomizingFormFlatPainter {
 public:
  TColor GetBackgroundColor(bool selected) const override;
  TColor GetTextColor(bool selected) const override;

 protected:
  void FillGlyphColumn(TDC& dc, const TRect& column) const override;
  // The glyph over the column as filled.
  void DrawColumnGlyph(TDC& dc, const TRect& column, bool selected, const TbxBarItem& item,
                       const QImage& glyph) const override;
  void DrawHighlightFrameOn(TDC& dc, const TRect& rect) const override;
  TColor DropDownFrameColor() const override;
  TColor EditBoxFrameColor() const override;
  TColor ComboButtonFrameColor() const override { return clWindow; }
  TColor ComboButtonFaceColor(bool selected) const override;
  bool EditShowsGlyphColumn() const override { return true; }
  int EditCaptionPadding() const override { return 16; }
  int EditCaptionIndent() const override { return 10; }
};
