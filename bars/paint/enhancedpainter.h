#pragma once
// The enhanced look: the standard look with one-finger grips and a mark button at the end of
// toolbars.
#include "bars/paint/standardpainter.h"

class TbxBarItemControlEnhancedPainter : public TbxBarItemControlStandardPainter {
 public:
  int GetGripIndent() const override { return 1; }
  int GetGripAreaSize() const override { return GetGripIndent() + GetGripWidth() + 2; }
  int GetMenuSeparatorIndent() const override { return 12; }
  bool ShowsToolbarMark() const override { return true; }
  TRect GetMarkRectBase(const TbxPaintedBar& bar) const override { return TrailingMarkRect(bar); }
  void DrawGrip(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                const TbxBrush& brush) const override;
  void DrawChevronGlyph(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                        int pos) const override;
  void DrawChevrons(const TbxPaintedBar& bar, TDC& dc, const TRect& rect) const override;
  void DrawMarkBackground(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                          const TbxBrush& brush) const override;
  // The mark's triangle in `colorIndex`, then the chevrons of this look: what the flat look
  // shows too, in its own colour.
  void DrawChevronsIn(const TbxPaintedBar& bar, TDC& dc, const TRect& rect, int colorIndex) const;
};
