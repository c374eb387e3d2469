#pragma once
// The commands list in the flat look: entries on the window colour beside a button-face glyph
// column, selected entries in the flat selection colour inside the highlight frame, and no
// focus rectangle. The Office-2003 look keeps this structure with its own colours.
#include "barsext/customize/formpainter.h"

class TbxBarCustomizingFormFlatPainter : public TbxBarCustomizingFormPainter {
 public:
  TColor GetBackgroundColor(bool selected) const override;
  void DrawButtonItem(TDC& dc, const TRect& rect, bool selected, const std::string& caption,
                      const TbxBarItem& item) const override;
  void DrawEditItem(TDC& dc, const TRect& rect, bool selected, const std::string& caption,
                    const TbxBarItem& item) const override;
  TColor GetTextColor(bool selected) const override;

 protected:
  virtual void FillGlyphColumn(TDC& dc, const TRect& column) const;
  // The glyph over the column's colour, raised when selected.
  void DrawColumnGlyph(TDC& dc, const TRect& column, bool selected, const TbxBarItem& item,
                       const QImage& glyph) const override;
  virtual void DrawHighlightFrameOn(TDC& dc, const TRect& rect) const;
  // The frame of an unselected drop-down part and of an unselected edit box.
  virtual TColor DropDownFrameColor() const;
  virtual TColor EditBoxFrameColor() const;
  // The frame and face of a combo's button.
  virtual TColor ComboButtonFrameColor() const;
  virtual TColor ComboButtonFaceColor(bool selected) const;
  // Whether edit entries keep the glyph column, and the caption part's widening and indent.
  virtual bool EditShowsGlyphColumn() const { return false; }
  virtual int EditCaptionPadding() const { return 11; }
  virtual int EditCaptionIndent() const { return 5; }
};
