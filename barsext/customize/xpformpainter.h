#pragma once
// The commands list in the XP look: the base colours, themed parts from the visual-style layer
// (the hot toolbar button behind a drop-down arrow and a selected button's glyph, the edit
// border and combo button of edit entries) and a focus rectangle beside the glyph column.
#include "barsext/customize/formpainter.h"

class TbxBarCustomizingFormXPPainter : public TbxBarCustomizingFormPainter {
 public:
  void DrawEditItem(TDC& dc, const TRect& rect, bool selected, const std::string& caption,
                    const TbxBarItem& item) const override;
  void DrawFocusRect(TDC& dc, const TRect& rect, const TbxBarItem& item) const override;

 protected:
  void DrawDropDownPart(TDC& dc, TRect part, bool selected) const override;
  void DrawColumnGlyph(TDC& dc, const TRect& column, bool selected, const TbxBarItem& item,
                       const QImage& glyph) const override;
};
