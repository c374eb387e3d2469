// The standard look's mark box, MDI buttons and the borders of rarely used runs in menus.
#include "bars/paint/drawing.h"
#include "bars/paint/standardpainter.h"

TRect TbxBarItemControlStandardPainter::GetMarkRectBase(const TbxPaintedBar& bar) const {
  const TRect client = bar.ClientRect();
  switch (bar.DockingStyle()) {
    case dsLeft:
    case dsRight:
      return {client.Right - 9, client.Bottom - 11, client.Right, client.Bottom};
    // The box lies on its side here, 11 wide and 9 high, at the top right. A client area of 200 by
    // 26 from the origin gives left 189, top 0, right 200, bottom 9.
    case dsTop:
    case dsBottom:
      return {client.Right - 11, client.Top, client.Right, client.Top + 9};
    default:
      return GetCaptionMarkRect(bar, bar.CaptionRect());
  }
}

void TbxBarItemControlStandardPainter::DrawMDIButton(const TbxPaintedBar& bar, int kind, bool hot,
                                                     bool pressed, TDC& dc,
                                                     const TRect& rect) const {
  // The clamp keeps the cast in range: a kind below 0 is drawn as glyph 0, one above 2 as glyph 2.
  const auto glyph = static_cast<TbxCaptionGlyph>(std::clamp(kind, 0, 2));
  // A pressed button looks pushed only while it is also hot.
  const bool pushed = hot && pressed;
  const bool flat =
      glyph == cgClose && bar.Manager().FlatCloseButton() && bar.AllowsFlatCloseButton();
  if (!flat) {
    DrawCaptionControl(dc, rect, glyph, pushed, false, !bar.MDIButtonEnabled(kind));
    return;
  }
  // The clip holds the control one pixel inside rect and so keeps the outer ring free for the
  // edge. It must be restored before DrawEdge, or that edge would be clipped away.
  dc.SaveClip();
  dc.IntersectClip(rect.Inflated(-1, -1));
  DrawCaptionControl(dc, rect, glyph, pushed, true, !bar.MDIButtonEnabled(kind));
  dc.RestoreClip();
  dc.DrawEdge(rect, pushed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
}

void TbxBarItemControlStandardPainter::DrawMenuItemBorder(const TbxPaintedItem& item, TDC& dc,
                                                          const TRect& rect, int index,
                                                          int indent) const {
  const TbxPaintedBar& menu = item.Bar();
  const bool rare = item.RarelyUsed();
  const int left = rect.Left - indent, right = rect.Right + 2;
  if (item.StartsUsageRun()) {
    const TRect separator = item.SeparatorRect();
    // A rare run, or one without a separator, puts its line just above the row; other runs put it
    // above the separator. With the row at 40 and the separator at 34, that is 39 or 33.
    const int top = (separator.IsEmpty() || rare ? rect.Top : separator.Top) - 1;
    dc.FillRect({left, top, rect.Right + 1, top + 1},
                SystemColor(rare ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
  }
  if (!rare) return;
  const TbxBrush brush = menu.BackgroundBrush();
  // Fills the same pixel line as a rare run's separator line above, so it has to come after that
  // line and covers it.
  if (index == 0 && menu.DetachBarHeight() == 0) {
    FillWithBrush(dc, {left, rect.Top - 1, right, rect.Top}, brush);
    dc.SetPixel(right - 1, rect.Top - 1, clBtnHighlight);
  }
  FillWithBrush(dc, {left, rect.Top, rect.Left, rect.Bottom}, brush);
  FillWithBrush(dc, {rect.Right, rect.Top, right, rect.Bottom}, brush);
  // The last shown row also fills the strip below itself, so the rare background reaches the
  // client bottom.
  if (index != menu.ShownItemCount() - 1) return;
  const int bottom = menu.ClientRect().Bottom;
  FillWithBrush(dc, {left, rect.Bottom, right, bottom}, brush);
  if (indent != 0 && bottom > rect.Bottom) dc.SetPixel(left, bottom - 1, clBtnHighlight);
}
