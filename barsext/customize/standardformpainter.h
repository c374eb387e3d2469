#pragma once
// The commands list in the standard look: the base drawing with a dotted focus rectangle.
#include "barsext/customize/formpainter.h"

class TbxBarCustomizingFormStandardPainter : public TbxBarCustomizingFormPainter {
 public:
  void DrawFocusRect(TDC& dc, const TRect& rect, const TbxBarItem& item) const override;
};
