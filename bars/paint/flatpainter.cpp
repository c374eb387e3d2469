/*
 * Chooses the sizes, brushes and colours of the flat look and paints its item faces, frames, check
 * marks, grips and separators. The checked, pressed and selected brushes are made from FlatColors
 * at each call, so no palette has to be refreshed when the system colours change. A glyph's state
 * is turned into a face by GetGlyphBrush and into a frame by DrawGlyphFrame, so a new state has to
 * be handled in both. Menu rows go through DrawMenuButtonWith, which draws the outer frame or
 * rings first and then fills the parts inside them from left to right.
 */
#include "bars/paint/flatpainter.h"
#include "bars/paint/flatcolors.h"

#include "bars/paint/drawing.h"
#include "bars/paint/enhancedpainter.h"
#include "bars/paint/painters.h"
#include "look/colormix.h"
#include "platform/style/syscolors.h"

int TbxBarItemControlFlatPainter::GetMenuTextIndent(const TbxPaintedItem& item) const {
  return item.Bar().IsMenu() ? item.Bar().GlyphColumnWidth() + 3 : 0;
}

bool TbxBarItemControlFlatPainter::HasShadow(const TbxPaintedBar& bar) const {
  return bar.IsMenu() || bar.DockingStyle() == dsNone;
}

// Takes half of the height left after 4 pixels, and rounds an odd result of 5 or more down to
// even: height 18 gives 7, then 6, while height 10 keeps its 3.
int TbxBarItemControlFlatPainter::GetExpandArrowSize(const TbxPaintedBar&, int height) const {
  int size = (height - 4) / 2;
  if (size >= 5 && size % 2 != 0) --size;
  return size;
}

TbxMenuMetrics TbxBarItemControlFlatPainter::CalcMenuMetrics(const TbxPaintedBar& menu,
                                                             int itemHeight) const {
  return TbxBarItemControlPainter::CalcMenuMetrics(menu, itemHeight + 1);
}

QSize TbxBarItemControlFlatPainter::CalcMenuSize(const TbxPaintedBar& menu, QSize content,
                                                 int itemHeight, bool expandButton) const {
  return MenuSize(menu, content, itemHeight, expandButton, 4, 3);
}

// The main menu and a borderless whole-row bar docked at the bottom take the plain button face.
// Other bars go through the virtual GetBarBrush, so overriding that one leaves these two kinds as
// they are.
TbxBrush TbxBarItemControlFlatPainter::GetToolbarBrush(const TbxPaintedBar& bar) const {
  const bool statusBarLike =
      bar.BorderStyle() == bbsNone && bar.DockingStyle() == dsBottom && bar.WholeRow();
  if (bar.IsMainMenu() || statusBarLike) return TbxBrush::System(COLOR_BTNFACE);
  return GetBarBrush(bar);
}

TbxBrush TbxBarItemControlFlatPainter::GetCheckedBrush(const TbxPaintedBar&) const {
  return TbxBrush::Solid(FlatColors().Light1);
}

TbxBrush TbxBarItemControlFlatPainter::GetPressedBrush(const TbxPaintedBar&) const {
  return TbxBrush::Solid(FlatColors().Light2);
}

TbxBrush TbxBarItemControlFlatPainter::GetSelectedBrush(const TbxPaintedBar&) const {
  return TbxBrush::Solid(GetFlatSelectionColor());
}

// The active flag is ignored: the caption has the inactive caption colour whether or not the form
// is active.
TColor TbxBarItemControlFlatPainter::GetCaptionColor(const TbxPaintedBar&, bool) const {
  return GetSysColor(COLOR_INACTIVECAPTION);
}

TColor TbxBarItemControlFlatPainter::GetCaptionButtonGlyphColor(const TbxPaintedBar&,
                                                                int state) const {
  return GetSysColor(state == 0 ? COLOR_CAPTIONTEXT : COLOR_BTNTEXT);
}

// Returns a system colour index, not a colour. On a white button face a hot mark (state 1) gets
// COLOR_BTNFACE, which means white chevrons.
int TbxBarItemControlFlatPainter::GetChevronColorIndex(const TbxPaintedBar& bar) const {
  return IsBtnFaceWhite() && bar.MarkState() == 1 ? COLOR_BTNFACE : COLOR_BTNTEXT;
}

// The idle case is settled first, so down has no effect unless the item is also selected. On a
// white button face a selected item takes the pressed brush and highlight text even when it is not
// down.
TbxTextColors TbxBarItemControlFlatPainter::GetTextColors(const TbxPaintedItem& item, TbxPaintType,
                                                          bool, bool selected, bool down) const {
  const TbxPaintedBar& bar = item.Bar();
  if (!selected) return {bar.BarBrush(), SystemColor(COLOR_BTNTEXT)};
  if (down || IsBtnFaceWhite()) return {GetPressedBrush(bar), SystemColor(COLOR_HIGHLIGHTTEXT)};
  return {GetSelectedBrush(bar), SystemColor(COLOR_BTNTEXT)};
}

TbxTextColors TbxBarItemControlFlatPainter::GetComboColors(const TbxPaintedItem& item,
                                                           TbxPaintType type, bool enabled,
                                                           bool selected, bool down) const {
  TbxTextColors colors =
      TbxBarItemControlPainter::GetComboColors(item, type, enabled, selected, down);
  if (type == ptMenu && !selected) colors.Brush = item.Bar().BackgroundBrush();
  // Applied last, so the shadow colour replaces whatever text colour the base chose, also for a
  // selected item.
  if (!enabled) colors.Text = SystemColor(COLOR_BTNSHADOW);
  return colors;
}

// The first match wins, so the order of the tests matters. Selected with Down gives the pressed
// brush, Selected alone the selected one and Down alone the checked one, while Pressed alone falls
// through to the idle brushes.
TbxBrush TbxBarItemControlFlatPainter::GetGlyphBrush(const TbxPaintedItem& item, TbxPaintType type,
                                                     const TbxGlyphState& state) const {
  const TbxPaintedBar& bar = item.Bar();
  // Comes before the other states so that the glyph takes the same brush that FillOwnerGap puts in
  // the gap to the open drop-down.
  if ((state.Selected || state.Pressed || state.Down) && state.DropDown2 && state.Down)
    return bar.OwnerBrush();
  if (state.Selected && (state.Pressed || state.Down)) return GetPressedBrush(bar);
  if (state.Selected) return GetSelectedBrush(bar);
  if (state.Down) return GetCheckedBrush(bar);
  if (type != ptMenu || state.Static) return bar.BarBrush();
  return GetToolbarsBrush();
}

void TbxBarItemControlFlatPainter::DrawCheckMark(const TbxPaintedItem& item, TDC& dc, int x, int y,
                                                 int scale) const {
  TColor color = SystemColor(COLOR_BTNSHADOW);
  if (item.Enabled()) color = IsBtnFaceWhite() || IsBtnFaceBlackTextNotWhite() ? clWhite : clBlack;
  // Repeats the tick one row lower each time to give it thickness. At scale 1 the first pass goes
  // from (x + 1, y + 2) down to (x + 3, y + 4) and up to (x + 8, y - 1), and the second pass does
  // the same one row below.
  for (int k = 0; k < 2 * scale; ++k) {
    dc.MoveTo(x + scale, y + k + 2 * scale);
    dc.LineTo(x + 3 * scale, y + k + 4 * scale, color);
    dc.LineTo(x + 8 * scale, y + k - scale, color);
  }
}

void TbxBarItemControlFlatPainter::DrawSelectionFrame(TDC& dc, const TRect& rect) const {
  if (IsBtnFaceBlack() || IsBtnFaceBlackTextNotWhite())
    dc.FrameRect(rect, clHighlightText);
  else
    DrawHighlightFrame(dc, rect);
}

void TbxBarItemControlFlatPainter::DrawGlyphFrame(const TbxPaintedItem& item, TDC& dc,
                                                  const TbxBrush& brush, bool fits,
                                                  const TRect& rect, TbxPaintType type,
                                                  const TbxGlyphState& state) const {
  // A menu glyph that is merely selected gets no selection frame here, because DrawMenuButtonWith
  // has already framed the whole row.
  if (state.Down || (state.Selected && type != ptMenu)) {
    if (state.Down && state.DropDown1)
      DrawAttachedFrame(item.Bar(), dc, rect, &item);
    else
      DrawSelectionFrame(dc, rect);
  } else if (fits) {
    // Down is already ruled out by the branch above, so what makes the frame solid here is a
    // selected menu glyph, a pressed glyph or a rarely used item.
    const bool solid = state.Down || state.Selected || state.Pressed || item.RarelyUsed();
    DrawItemFrame(item, dc, rect, brush, solid);
  }
}

void TbxBarItemControlFlatPainter::DrawAttachedFrame(const TbxPaintedBar& bar, TDC& dc,
                                                     const TRect& rect,
                                                     const TbxPaintedItem* item) const {
  // The gap is filled first and then cut out of the clip, so the frame cannot draw a line across
  // the opening. An empty gap leaves the clip alone and the frame closed. The clip has to be
  // restored before returning, or later drawing on the same dc would still skip the gap.
  const TRect gap = bar.OpenedDropDownGap();
  FillOwnerGap(bar, dc, rect, gap, item);
  dc.SaveClip();
  if (!gap.IsEmpty()) dc.ExcludeClip(gap);
  FrameOwnerArea(bar, dc, rect);
  dc.RestoreClip();
}

void TbxBarItemControlFlatPainter::FrameOwnerArea(const TbxPaintedBar&, TDC& dc,
                                                  const TRect& rect) const {
  dc.FrameRect(rect, FlatColors().Shadow);
}

void TbxBarItemControlFlatPainter::DrawSeparatorLine(TDC& dc, const TRect& line,
                                                     bool horizontalLine) const {
  if (horizontalLine)
    dc.FillRect({line.Left, line.Top, line.Right, line.Top + 1}, clBtnShadow);
  else
    dc.FillRect({line.Left, line.Top, line.Left + 1, line.Bottom}, clBtnShadow);
}

void TbxBarItemControlFlatPainter::DrawGrip(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                                            const TbxBrush& brush) const {
  dc.FrameRect(rect, clBtnFace);
  TRect inner = rect.Inflated(-1, -1);
  // Only the four corner pixels of the second ring are set; the rest of that ring keeps what was
  // painted before.
  if (!inner.IsEmpty()) {
    dc.SetPixel(inner.Left, inner.Top, clBtnFace);
    dc.SetPixel(inner.Right - 1, inner.Top, clBtnFace);
    dc.SetPixel(inner.Left, inner.Bottom - 1, clBtnFace);
    dc.SetPixel(inner.Right - 1, inner.Bottom - 1, clBtnFace);
  }
  inner = inner.Inflated(-1, -1);
  if (!bar.ShowsGrip()) return;
  const int start = GetGripIndent();
  const bool vertical = bar.IsVertical();
  // The grip starts GetGripIndent() past the leading edge and keeps 3 pixels from either side. On
  // a horizontal bar with rect from 0 to 24 vertically, inner runs from 2 to 22 and the grip from
  // 5 to 19, which makes 14 stripes, 7 of them in the shadow colour. A vertical bar swaps the
  // axes.
  const TRect grip = vertical ? TRect{inner.Left + 3, inner.Top + start, inner.Right - 3,
                                      inner.Top + start + GetGripWidth()}
                              : TRect{inner.Left + start, inner.Top + 3,
                                      inner.Left + start + GetGripWidth(), inner.Bottom - 3};
  // Stripes across the grip's length: every other row (or column) in the shadow colour.
  const int length = vertical ? grip.Width() : grip.Height();
  for (int i = 0; i < length; ++i) {
    const TRect stripe = vertical ? TRect{grip.Left + i, grip.Top, grip.Left + i + 1, grip.Bottom}
                                  : TRect{grip.Left, grip.Top + i, grip.Right, grip.Top + i + 1};
    if (i % 2 == 0)
      dc.FillRect(stripe, clBtnShadow);
    else
      FillWithBrush(dc, stripe, brush);
  }
}

void TbxBarItemControlFlatPainter::DrawMenuButton(const TbxPaintedItem& item, TDC& dc,
                                                  const TRect& rect, bool selected, bool showGlyph,
                                                  bool down) const {
  DrawMenuButtonWith(item, dc, rect, selected, showGlyph, down, GetToolbarsBrush(),
                     item.RarelyUsed(), true);
}

void TbxBarItemControlFlatPainter::DrawMenuButtonWith(const TbxPaintedItem& item, TDC& dc,
                                                      const TRect& rect, bool selected,
                                                      bool showGlyph, bool down,
                                                      const TbxBrush& columnBrush, bool ringSolid,
                                                      bool fillSolid) const {
  const TbxPaintedBar& bar = item.Bar();
  if (selected) {
    DrawSelectionFrame(dc, rect);
  } else {
    // The two rings share one pixel column, so no double line shows between them: at left 0 and
    // height 22 the glyph column covers 0 to 23 and the text ring starts at 22.
    const TRect column{rect.Left, rect.Top, rect.Left + rect.Height() + 1, rect.Bottom};
    DrawItemFrame(item, dc, column, columnBrush, ringSolid);
    DrawItemFrame(item, dc, {column.Right - 1, rect.Top, rect.Right, rect.Bottom}, bar.BarBrush(),
                  ringSolid);
  }
  const TRect inner = rect.Inflated(-1, -1);
  // The inside is split without gaps. With left 0 and height 22, the glyph square covers 1 to 21,
  // the strip after it 21 to 23, the text area starts at 23 and the caption at 31.
  const TRect square{inner.Left, inner.Top, inner.Left + inner.Height(), inner.Bottom};
  TbxGlyphState state;
  state.Selected = selected;
  state.Down = down;
  DrawGlyph(item, dc, square, nullptr, ptMenu, !showGlyph, state, false);
  const TbxBrush selectedBrush = GetSelectedBrush(bar);
  DrawItemBackground(item, dc, {square.Right, inner.Top, square.Right + 2, inner.Bottom},
                     selected ? selectedBrush : columnBrush, fillSolid);
  const TRect text{square.Right + 2, inner.Top, inner.Right, inner.Bottom};
  DrawItemBackground(item, dc, text, selected ? selectedBrush : bar.BarBrush(), fillSolid);
  DrawCaption(item, dc, item.Caption(), {text.Left + 8, text.Top, text.Right, text.Bottom}, 0,
              item.Enabled(), selected, false, true, !IsBtnFaceWhite());
}

void TbxBarItemControlFlatPainter::FillOwnerGap(const TbxPaintedBar& bar, TDC& dc, const TRect&,
                                                const TRect& gap, const TbxPaintedItem*) const {
  FillWithBrush(dc, gap, bar.OwnerBrush());
}

void TbxBarItemControlFlatPainter::DrawChevrons(const TbxPaintedBar& bar, TDC& dc,
                                                const TRect& rect) const {
  // The cast is not checked at run time, so it relies on BarPainter returning an enhanced painter
  // for this kind.
  static_cast<const TbxBarItemControlEnhancedPainter&>(BarPainter(TbxPainterKind::Enhanced))
      .DrawChevronsIn(bar, dc, rect, GetChevronColorIndex(bar));
}

TRect TbxBarItemControlFlatPainter::DrawLoweredFrame(TDC& dc, const TRect& rect) const {
  dc.FrameRect(rect, clBtnShadow);
  return rect.Inflated(-1, -1);
}
