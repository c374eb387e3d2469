// The flat look's drawing of the extended items.
#include "bars/paint/flatpainter.h"
#include "look/colormix.h"

// Frames from the outside in, one pixel further each time, and returns what is left for the
// content: width 2 on a 20 by 10 rectangle gives back 16 by 6, and width 0 gives back rect itself.
TRect TbxBarItemControlFlatPainter::DrawStaticBorder(const TbxPaintedItem&, TDC& dc,
                                                     const TRect& rect, int width, int) const {
  TRect inner = rect;
  for (int i = 0; i < width; ++i) {
    FrameWithBrush(dc, inner, GetStaticBorderBrush());
    inner = inner.Inflated(-1, -1);
  }
  return inner;
}

// A press shows only together with selected; without it the face takes the bar brush and no frame.
void TbxBarItemControlFlatPainter::DrawEditButton(const TbxPaintedItem& item, TDC& dc,
                                                  const TRect& rect, bool, bool selected,
                                                  bool pressed) const {
  const TbxPaintedBar& bar = item.Bar();
  if (selected) {
    DrawSelectionFrame(dc, rect);
    FillWithBrush(dc, rect.Inflated(-1, -1),
                  pressed ? GetPressedBrush(bar) : GetSelectedBrush(bar));
  } else {
    FillWithBrush(dc, rect, bar.BarBrush());
  }
}

void TbxBarItemControlFlatPainter::DrawSpinButton(const TbxPaintedItem& item, TDC& dc,
                                                  const TRect& rect,
                                                  const TbxSpinButton& button) const {
  const TRect face = SpinButtonFace(rect, button, 1);
  // The pressed kind has to match the kind being drawn, or a button of another kind would look
  // pressed too.
  DrawEditButton(item, dc, face, item.Enabled(), button.Selected,
                 button.Pressed && button.PressedKind == button.Kind);
  if (button.ArrowWidth < 1) return;
  TColor color = clBtnText;
  if (!item.Enabled())
    color = clBtnShadow;
  else if (button.Selected && IsBtnFaceWhite())
    color = clBtnFace;
  const std::array<QPoint, 3> points = SpinArrowPoints(face, button, false);
  dc.Polygon(points.data(), 3, color);
}

void TbxBarItemControlFlatPainter::DrawInPlaceSubItem(const TbxPaintedItem& item, TDC& dc,
                                                      const TRect& rect, bool selected,
                                                      bool expanded, int arrowSize) const {
  const TbxPaintedBar& bar = item.Bar();
  // The bottom row goes to the bar brush, so the band framed and filled below is one pixel shorter
  // than rect.
  FillWithBrush(dc, {rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom}, bar.BarBrush());
  const TRect band{rect.Left, rect.Top, rect.Right, rect.Bottom - 1};
  if (selected)
    DrawSelectionFrame(dc, band);
  else
    FrameWithBrush(dc, band, GetInPlaceSubItemBrush());
  FillWithBrush(dc, band.Inflated(-1, -1),
                selected ? GetSelectedBrush(bar) : GetInPlaceSubItemBrush());
  DrawCaption(item, dc, item.Caption(), {band.Left + 5, band.Top, band.Right, band.Bottom}, 0,
              item.Enabled(), selected, false, true, selected && !IsBtnFaceWhite());
  if (!item.Enabled()) return;
  // The arrow cell ends at the right edge and is as wide as the row is high, less arrowSize when
  // collapsed: height 20 with size 4 gives 20 pixels expanded and 16 collapsed.
  const TRect arrow{rect.Right - rect.Height() + (expanded ? 0 : arrowSize), rect.Top, rect.Right,
                    rect.Bottom};
  DrawArrow(dc, arrow, expanded, arrowSize, !selected || IsBtnFaceWhite(), true);
}
