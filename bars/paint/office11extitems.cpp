// The Office-2003 look's faces of the small buttons inside edit items and its progress indent.
#include "bars/paint/office11painter.h"
#include "look/office11colors.h"

// `selected` is tested first, so it decides the face even when `enabled` is false, and `pressed`
// has an effect just while selected. Each face fills the inside one pixel in, which keeps the
// frame visible.
void TbxBarItemControlOffice11Painter::DrawEditButton(const TbxPaintedItem& item, TDC& dc,
                                                      const TRect& rect, bool enabled,
                                                      bool selected, bool pressed) const {
  const TbxPaintedBar& bar = item.Bar();
  const TRect inner = rect.Inflated(-1, -1);
  if (selected) {
    DrawSelectionFrame(dc, rect);
    FillWithBrush(dc, inner, pressed ? GetPressedBrush(bar) : GetSelectedBrush(bar));
  } else if (enabled) {
    FrameWithBrush(dc, rect, bar.BarBrush());
    dc.FillRect(inner, Office11Colors().LightColor);
  } else {
    dc.FrameRect(rect, Office11Colors().DisabledTextColor);
    dc.FillRect(inner, clBtnFace);
  }
}

// A menu item without an image starts its progress bar after the glyph column; in other cases the
// indent is 0.
int TbxBarItemControlOffice11Painter::GetProgressBarIndent(const TbxPaintedItem& item) const {
  const TbxPaintedBar& bar = item.Bar();
  return bar.IsMenu() && item.Image().isNull() ? bar.GlyphColumnWidth() : 0;
}
