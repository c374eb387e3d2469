// The flat look's drawing of bar and menu windows.
#include <algorithm>

#include "bars/paint/drawing.h"
#include "bars/paint/flatcolors.h"
#include "bars/paint/flatpainter.h"
#include "look/colormix.h"

namespace {

TColor FlatFrameColor() { return FlatColors().Shadow; }

}  // namespace

void TbxBarItemControlFlatPainter::DrawOpenMarkBackground(const TbxPaintedBar& bar, TDC& dc,
                                                          const TRect& rect) const {
  // The null item says that the frame is round the bar's mark. The inside is then filled with the
  // owner brush, the same one FillOwnerGap uses, so the mark runs into the open drop-down with no
  // edge between them.
  DrawAttachedFrame(bar, dc, rect, nullptr);
  FillWithBrush(dc, rect.Inflated(-1, -1), bar.OwnerBrush());
}

void TbxBarItemControlFlatPainter::DrawMarkBackground(const TbxPaintedBar& bar, TDC& dc,
                                                      const TRect& rect,
                                                      const TbxBrush& brush) const {
  // Mark state 2 means open and 1 hot; other values are drawn idle, with the given brush on the
  // ring and the bar's own background inside it.
  if (bar.MarkState() == 2) {
    DrawOpenMarkBackground(bar, dc, rect);
    return;
  }
  const bool hot = bar.MarkState() == 1;
  if (hot)
    DrawSelectionFrame(dc, rect);
  else
    FrameWithBrush(dc, rect, brush);
  if (hot)
    FillWithBrush(dc, rect.Inflated(-1, -1), GetSelectedBrush(bar));
  else
    bar.DrawBackground(dc, rect.Inflated(-1, -1), brush);
}

void TbxBarItemControlFlatPainter::DrawFloatingFrame(const TbxPaintedBar&, TDC& dc,
                                                     const TRect& rect, int clientLeft,
                                                     const TbxBrush& brush) const {
  dc.FrameRect(rect, FlatFrameColor());
  TRect frame = rect.Inflated(-1, -1);
  dc.FrameRect(frame, clBtnHighlight);
  // Adds brush rings until they meet the client area. With rect starting at 0 and clientLeft 4,
  // the shadow ring is at 0, the highlight ring at 1 and the loop draws rings at 2 and 3. The
  // IsEmpty test ends the loop when the window is too small to hold them all.
  while (frame.Left < clientLeft - 1 && !frame.IsEmpty()) {
    frame = frame.Inflated(-1, -1);
    FrameWithBrush(dc, frame, brush);
  }
}

void TbxBarItemControlFlatPainter::DrawCloseButton(const TbxPaintedBar& bar, TDC& dc,
                                                   const TRect& rect) const {
  const int state = bar.CloseButtonState();
  DrawCaptionButtonBackground(bar, dc, rect, state);
  // The width is made even and the height one less than it. A button 15 pixels wide leaves 15 - 6
  // = 9, cut to 8, and a height of 7.
  TRect cross = rect.Inflated(-3, -4);
  if (cross.Width() % 2 != 0) --cross.Right;
  cross.Bottom = cross.Top + cross.Width() - 1;
  const TColor color = GetCaptionButtonGlyphColor(bar, state);
  const int l = cross.Left, t = cross.Top, r = cross.Right, b = cross.Bottom;
  // Each stroke goes width - 1 pixels across and as many down or up, which keeps the diagonals at
  // exactly 45 degrees. The second line of each pair is shifted one pixel right to make the stroke
  // two pixels thick.
  dc.Line(l, t, r - 1, b, color);
  dc.Line(l + 1, t, r, b, color);
  dc.Line(l, b - 1, r - 1, t - 1, color);
  dc.Line(l + 1, b - 1, r, t - 1, color);
}

void TbxBarItemControlFlatPainter::DrawCaptionMark(const TbxPaintedBar& bar, TDC& dc,
                                                   const TRect& rect) const {
  // GetCaptionMarkRect leaves one pixel between the mark and the close button; this fills it with
  // the caption colour.
  if (bar.ShowsCloseButton())
    dc.FillRect({rect.Right, rect.Top, rect.Right + 1, rect.Bottom},
                GetCaptionColor(bar, bar.Manager().FormActive()));
  if (bar.MarkState() == 2)
    DrawOpenMarkBackground(bar, dc, rect);
  else
    DrawCaptionButtonBackground(bar, dc, rect, bar.MarkState());
  DrawMarkArrowGlyph(bar, dc, rect);
}

TRect TbxBarItemControlFlatPainter::GetCaptionMarkRect(const TbxPaintedBar& bar,
                                                       const TRect& caption) const {
  int right = caption.Right;
  if (bar.ShowsCloseButton()) right -= GetSmallCaptionHeight() + 1;
  // A square as high as the caption, cut on the left when the caption is too narrow. For a caption
  // from 0 to 100, 16 high, with a small caption height of 15, the close button and its gap take
  // 16, so the mark runs from 68 to 84.
  return {std::max(caption.Left, right - caption.Height()), caption.Top, right, caption.Bottom};
}

TRect TbxBarItemControlFlatPainter::GetCaptionTextRect(const TbxPaintedBar& bar,
                                                       const TRect& caption) const {
  TRect text = caption;
  text.Left += 2;
  if (bar.ShowsCaptionMark()) text.Right = GetCaptionMarkRect(bar, caption).Left;
  return text;
}

void TbxBarItemControlFlatPainter::DrawMenuFrame(const TbxPaintedBar& menu, TDC& dc,
                                                 const TRect& rect) const {
  dc.FrameRect(rect, FlatFrameColor());
  // Comes after the frame, so the frame line cannot paint over what is filled here.
  FillBarOwnerArea(menu, dc);
  if (menu.DetachBarHeight() == 0) return;
  const TRect inner = rect.Inflated(-1, -1);
  // Skips the window-coloured top row and then adds the detach bar's height. If the menu reports 6
  // and inner starts at 1, the bar covers 2 to 9, as GetDetachBarHeight gives 7.
  const int bottom = inner.Top + 1 + GetDetachBarHeight(menu);
  dc.FillRect({inner.Left, inner.Top, inner.Right, inner.Top + 1}, clWindow);
  dc.FillRect({inner.Left, inner.Top + 1, inner.Left + 1, bottom}, clWindow);
  dc.FillRect({inner.Right - 1, inner.Top + 1, inner.Right, bottom}, clWindow);
  DrawDetachBar(menu, dc, {inner.Left + 1, inner.Top + 1, inner.Right - 1, bottom});
}

// Paints the outer ring in the menu brush and the first column inside it in the given brush. The
// rectangle returned still includes that column, so the caller may draw over it.
TRect TbxBarItemControlFlatPainter::DrawMenuBorder(const TbxPaintedBar& menu, TDC& dc,
                                                   const TRect& rect, const TbxBrush& brush) const {
  FrameWithBrush(dc, rect, GetMenuBrush(menu));
  const TRect inner = rect.Inflated(-1, -1);
  FillWithBrush(dc, {inner.Left, inner.Top, inner.Left + 1, inner.Bottom}, brush);
  return inner;
}

void TbxBarItemControlFlatPainter::DrawDetachBar(const TbxPaintedBar& menu, TDC& dc,
                                                 const TRect& rect) const {
  const bool hot = menu.DetachBarHot();
  TRect band = rect;
  if (hot) {
    DrawSelectionFrame(dc, band);
    band = band.Inflated(-1, -1);
  }
  FillWithBrush(dc, band, hot ? GetSelectedBrush(menu) : GetToolbarsBrush());
  // Centres stripes 33 pixels wide: in a bar from 0 to 133 they start at (133 - 33) / 2 = 50.
  const int left = (rect.Left + rect.Right - 33) / 2;
  const TColor stripe = hot ? clBtnText : clBtnShadow;
  // The rows are counted from rect and not from the shrunken band, so the stripes stay in place
  // when the bar turns hot. A bar 7 pixels high starting at 0 gets them in rows 1, 3 and 5.
  for (int y = rect.Top + 1; y < rect.Bottom - 1; y += 2)
    dc.FillRect({left, y, left + 33, y + 1}, stripe);
}

TRect TbxBarItemControlFlatPainter::DrawMenuGroupSeparator(const TbxPaintedItem& item, TDC& dc,
                                                           const TRect& rect, int extraIndent,
                                                           bool startsRareRun) const {
  const TbxPaintedBar& menu = item.Bar();
  TbxBrush brush;
  const TRect row = MenuSeparatorRow(item, rect, extraIndent, startsRareRun, brush);
  const int column = row.Left + menu.GlyphColumnWidth();
  FillWithBrush(dc, {row.Left, row.Top, column, row.Bottom}, GetToolbarsBrush());
  // The part beside the glyph column has to match the items around it, and rarely used items lie
  // on the menu's background brush instead of the item brush.
  const TbxBrush items =
      item.RarelyUsed() ? menu.BackgroundBrush() : AdjustMenuItemBrush(menu, menu.BarBrush());
  FillWithBrush(dc, {column, row.Top, row.Right, row.Bottom}, items);
  const int y = (row.Top + row.Bottom) / 2;
  FillWithBrush(dc, {column + GetMenuSeparatorIndent(), y, row.Right, y + 1},
                GetMenuSeparatorBrush(menu));
  return row;
}

// An idle button gets no face or frame here, just the strip to its left. That strip continues the
// glyph column, so it is painted in the hot state too. The brush passed in is ignored.
void TbxBarItemControlFlatPainter::DrawExpandButton(const TbxPaintedBar& menu, TDC& dc,
                                                    const TRect& rect, const TbxBrush&) const {
  if (menu.ExpandButtonHot()) {
    DrawSelectionFrame(dc, rect);
    FillWithBrush(dc, rect.Inflated(-1, -1), GetSelectedBrush(menu));
  }
  FillWithBrush(dc, {rect.Left - 1, rect.Top, rect.Left, rect.Bottom}, GetToolbarsBrush());
}

void TbxBarItemControlFlatPainter::DrawMDIButton(const TbxPaintedBar& bar, int kind, bool hot,
                                                 bool pressed, TDC& dc, const TRect& rect) const {
  if (hot || pressed) {
    TbxBrush face = hot ? GetSelectedBrush(bar) : bar.BarBrush();
    if (pressed) face = hot ? GetPressedBrush(bar) : GetCheckedBrush(bar);
    // The face covers only the inside; the outer ring is left for the selection frame, which is
    // drawn last, after the glyph.
    FillWithBrush(dc, rect.Inflated(-1, -1), face);
  } else {
    bar.DrawBackground(dc, rect, bar.BackgroundBrush());
  }
  // The clamp keeps the cast within the values 0 to 2, so kind 5 would draw glyph 2, while the
  // enabled state is asked for the kind as passed.
  DrawCaptionGlyph(dc, rect.Inflated(-1, -1), static_cast<TbxCaptionGlyph>(std::clamp(kind, 0, 2)),
                   false, !bar.MDIButtonEnabled(kind));
  if (hot || pressed) DrawSelectionFrame(dc, rect);
}
