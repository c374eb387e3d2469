/*
 * Supplies the colours, brushes and button faces of this look, largely by picking entries from the
 * table that Office11Colors() returns. An item's state flags go to GlyphFacePlan, which chooses
 * between a gradient and a plain face and asks GetButtonGradientColors for ordinary button
 * colours; DrawGlyphFrame paints that plan and adds the frame. The dock, gradient and mark helpers
 * serve the class's toolbar drawing as well. Where the look changes just one detail, a method
 * takes the flat painter's result and adjusts it.
 */
#include "bars/paint/office11painter.h"

#include <algorithm>

#include "look/colormix.h"
#include "look/office11colors.h"
#include "look/office11drawing.h"
#include "platform/style/syscolors.h"

namespace {

const TOffice11Colors& Colors() { return Office11Colors(); }
TbxBrush Of(TColor color) { return TbxBrush::Solid(color); }

}  // namespace

TbxBrush TbxBarItemControlOffice11Painter::MenuBrush() { return Of(Colors().MenuColor); }

// GetTextColors follows the same rule: outside the Luna schemes a selected, pressed button's text
// takes the system highlight text colour.
bool TbxBarItemControlOffice11Painter::HighlightsDownButtonText() const {
  return !IsLunaColorSchemeActive();
}

// Rules out all but menus and quick toolbars; for those the flat painter still has the last word.
bool TbxBarItemControlOffice11Painter::HasShadow(const TbxPaintedBar& bar) const {
  if (!bar.IsMenu() && !bar.IsQuickToolbar()) return false;
  return TbxBarItemControlFlatPainter::HasShadow(bar);
}

int TbxBarItemControlOffice11Painter::GetEditCaptionWidth(const TbxPaintedItem& item,
                                                          int textWidth) const {
  const int width = TbxBarItemControlFlatPainter::GetEditCaptionWidth(item, textWidth);
  // In a menu the caption also spans the glyph column and one pixel more: 80 with a column of 24
  // gives 105.
  return item.Bar().IsMenu() ? width + item.Bar().GlyphColumnWidth() + 1 : width;
}

TbxMenuMetrics TbxBarItemControlOffice11Painter::CalcMenuMetrics(const TbxPaintedBar& menu,
                                                                 int itemHeight) const {
  TbxMenuMetrics metrics = TbxBarItemControlFlatPainter::CalcMenuMetrics(menu, itemHeight);
  // Replaces just the expand button's height, which follows the bitmap with 2 pixels to spare; the
  // other metrics stay as the flat painter computed them.
  metrics.ExpandHeight = Office11Bitmaps().SubMenuExpand.height() + 2;
  return metrics;
}

TbxBrush TbxBarItemControlOffice11Painter::GetToolbarsBrush() const {
  return Of(Colors().LightColor);
}
TbxBrush TbxBarItemControlOffice11Painter::GetCheckedBrush(const TbxPaintedBar&) const {
  return Of(Colors().CheckedColor);
}
TbxBrush TbxBarItemControlOffice11Painter::GetPressedBrush(const TbxPaintedBar&) const {
  return Of(Colors().DownColor);
}
TbxBrush TbxBarItemControlOffice11Painter::GetSelectedBrush(const TbxPaintedBar&) const {
  return Of(Colors().SelectedColor);
}
TbxBrush TbxBarItemControlOffice11Painter::GetStaticBorderBrush() const {
  return Of(Colors().MenuBorderColor);
}
TbxBrush TbxBarItemControlOffice11Painter::GetMenuSeparatorBrush(const TbxPaintedBar&) const {
  return Of(Colors().SeparatorDarkColor);
}
TbxBrush TbxBarItemControlOffice11Painter::GetInPlaceSubItemBrush() const {
  return Of(Colors().EdgeColor);
}
TColor TbxBarItemControlOffice11Painter::GetCaptionColor(const TbxPaintedBar&, bool) const {
  return Colors().FloatingBarCaptionColor;
}
TColor TbxBarItemControlOffice11Painter::GetCaptionTextColor(const TbxPaintedBar&) const {
  return Colors().FloatingBarCaptionTextColor;
}
// States other than 1 and 2 take the caption's text colour.
TColor TbxBarItemControlOffice11Painter::GetCaptionButtonGlyphColor(const TbxPaintedBar&,
                                                                    int state) const {
  if (state == 1) return Colors().FloatingBarButtonColor1;
  if (state == 2) return Colors().FloatingBarButtonColor2;
  return Colors().FloatingBarCaptionTextColor;
}
TColor TbxBarItemControlOffice11Painter::GetFadedShapeColor(const TbxPaintedBar&) const {
  // Entry 0 is the one GetMarkColors uses for mark state 0.
  return Colors().ChevronColor1[0];
}
TColor TbxBarItemControlOffice11Painter::GetCalendarHeaderColor() const {
  return Colors().PanelColor;
}

TbxCaptionColors TbxBarItemControlOffice11Painter::GetEditColors(const TbxPaintedItem& item) const {
  if (item.Enabled()) return {Colors().TextColor, GetSysColor(COLOR_WINDOW)};
  return {Colors().DisabledTextColor, GetSysColor(COLOR_BTNFACE)};
}

// Disabled goes before selected. A selected caption takes the light text unless `flatText` is set,
// which keeps the normal colour; both returned colours are the same.
TbxCaptionColors TbxBarItemControlOffice11Painter::GetCaptionColors(const TbxPaintedItem&,
                                                                    bool enabled, bool selected,
                                                                    bool flatText) const {
  TColor text = Colors().DisabledTextColor;
  if (enabled && selected && !flatText)
    text = IsBtnFaceWhite() ? clWhite : Colors().LightTextColor;
  else if (enabled)
    text = Colors().TextColor;
  return {text, text};
}

// The tests run in order: a disabled item ignores the other flags, and an unselected one keeps the
// bar's brush even when it is down. Just a selected item gets the pressed or selected brush.
TbxTextColors TbxBarItemControlOffice11Painter::GetTextColors(const TbxPaintedItem& item,
                                                              TbxPaintType, bool enabled,
                                                              bool selected, bool down) const {
  const TbxPaintedBar& bar = item.Bar();
  if (!enabled) return {TbxBrush::System(COLOR_BTNFACE), Colors().DisabledTextColor};
  if (!selected) return {bar.BarBrush(), Colors().TextColor};
  TColor text = Colors().TextColor;
  // A white button face is tested first and gives white text in all schemes, before the highlight
  // text for pressed items is considered.
  if (IsBtnFaceWhite())
    text = clWhite;
  else if (down && !IsLunaColorSchemeActive())
    text = GetSysColor(COLOR_HIGHLIGHTTEXT);
  return {down ? GetPressedBrush(bar) : GetSelectedBrush(bar), text};
}

// Keeps the text colour of GetTextColors but ranks the brushes differently: selected beats down,
// and down counts without selection too. An enabled combo that is both takes the pressed text
// colour on the selected brush.
TbxTextColors TbxBarItemControlOffice11Painter::GetComboColors(const TbxPaintedItem& item,
                                                               TbxPaintType type, bool enabled,
                                                               bool selected, bool down) const {
  TbxTextColors colors = GetTextColors(item, type, enabled, selected, down);
  if (enabled && selected)
    colors.Brush = GetSelectedBrush(item.Bar());
  else if (enabled && down)
    colors.Brush = GetPressedBrush(item.Bar());
  return colors;
}

// The first matching state wins: selected with pressed or down, selected alone, down alone, then
// idle. An idle glyph in a menu takes the background brush unless it is static; others take the
// bar's brush.
TbxBrush TbxBarItemControlOffice11Painter::GetGlyphBrush(const TbxPaintedItem& item,
                                                         TbxPaintType type,
                                                         const TbxGlyphState& state) const {
  const TbxPaintedBar& bar = item.Bar();
  // Selected and down together with DropDown2 gives the owner brush; selected and pressed without
  // Down gives the pressed brush whatever DropDown2 says.
  if (state.Selected && (state.Pressed || state.Down))
    return state.DropDown2 && state.Down ? bar.OwnerBrush() : GetPressedBrush(bar);
  if (state.Selected) return GetSelectedBrush(bar);
  if (state.Down) return GetCheckedBrush(bar);
  if (type != ptMenu || state.Static) return bar.BarBrush();
  return bar.BackgroundBrush();
}

void TbxBarItemControlOffice11Painter::DrawGripDots(TDC& dc, const TRect& rect,
                                                    bool vertical) const {
  DrawOffice11GripDots(dc, rect, vertical);
}

// Right and bottom docks come out in one flat colour, the first and the second of the pair
// respectively; the others run from the first to the second.
void TbxBarItemControlOffice11Painter::GetDockGradientColors(TbxBarDockingStyle dock,
                                                             TColor& color1, TColor& color2) {
  color1 = Colors().DockColor1;
  color2 = Colors().DockColor2;
  if (dock == dsRight) color2 = color1;
  if (dock == dsBottom) color1 = color2;
}

// Plain bars are drawn without the bar gradient and the rounded frame, so the docked background,
// the mark's place and the chevron offsets all depend on this test.
bool TbxBarItemControlOffice11Painter::IsPlainBar(const TbxPaintedBar& bar) {
  return bar.BorderStyle() == bbsNone || bar.IsMainMenu();
}

// Leaves one pixel out on each side across a docked bar: a 200 by 26 window at the top gives {0,
// 1, 200, 25}. The docked background is filled over this same rectangle, so a change here moves
// both the fill and the colours read by BarGradientColorAt.
TRect TbxBarItemControlOffice11Painter::BarGradientRect(const TbxPaintedBar& bar) {
  const QSize size = bar.WindowSize();
  const TRect window{0, 0, size.width(), size.height()};
  switch (bar.DockingStyle()) {
    case dsTop:
    case dsBottom:
      return window.Inflated(0, -1);
    case dsLeft:
    case dsRight:
      return window.Inflated(-1, 0);
    default:
      return window;
  }
}

// The gradient runs across the bar, so a vertical bar is measured by x and a horizontal one by y.
TColor TbxBarItemControlOffice11Painter::BarGradientColorAt(const TbxPaintedBar& bar,
                                                            QPoint point) {
  const bool vertical = bar.IsVertical();
  return GetGradientColorAt(BarGradientRect(bar), vertical ? point.x() : point.y(),
                            Colors().BarColor1, Colors().BarColor2, vertical);
}

void TbxBarItemControlOffice11Painter::GetMarkColors(const TbxPaintedBar& bar, TColor& color1,
                                                     TColor& color2, TColor& shade1,
                                                     TColor& shade2) {
  // The state indexes the colour arrays below, so values outside 0 to 2 are pulled in: -1 reads
  // entry 0 and 5 reads entry 2.
  const int state = std::clamp(bar.MarkState(), 0, 2);
  color1 = Colors().ChevronColor1[state];
  color2 = Colors().ChevronColor2[state];
  shade1 = Colors().ChevronShadeColor1[state];
  shade2 = Colors().ChevronShadeColor2[state];
}

// Equal colours give a flat face, as in the quick customizing menu. Elsewhere a button that is
// selected and pressed or down runs the down gradient backwards, from DownColor2 to DownColor1,
// which sets it apart from one that is down but not selected.
void TbxBarItemControlOffice11Painter::GetButtonGradientColors(const TbxPaintedItem& item,
                                                               bool pressedOrDown, bool selected,
                                                               TColor& color1, TColor& color2) {
  const TOffice11Colors& c = Colors();
  if (item.Bar().IsQuickCustomizingMenu()) {
    color1 = color2 = pressedOrDown ? c.LightColor : c.HotColor1;
  } else if (!pressedOrDown) {
    color1 = c.HotColor1;
    color2 = c.HotColor2;
  } else if (selected) {
    color1 = c.DownColor2;
    color2 = c.DownColor1;
  } else if (c.DownColor1 == c.DownColor2) {
    color1 = color2 = c.CheckedColor;
  } else {
    color1 = c.DownColor1;
    color2 = c.DownColor2;
  }
}

bool TbxBarItemControlOffice11Painter::UsesDroppedButtonColors(const TbxPaintedItem& item) {
  return !item.Bar().IsQuickCustomizingMenu() &&
         (item.IsSubItem() || item.IsDropDownMenuAttached());
}

// Decides how a face is filled; DrawGlyphFrame does the painting. Down items that open something
// come first, in menus too. Other active items get a gradient outside menus, while in menus they
// are marked Solid and filled with the brush.
TbxFacePlan TbxBarItemControlOffice11Painter::GlyphFacePlan(const TbxPaintedItem& item,
                                                            TbxPaintType type,
                                                            const TbxGlyphState& state) const {
  TbxFacePlan plan;
  // On a vertical bar the gradient runs left to right, across the bar.
  plan.Horizontal = type == ptVertical;
  if (state.Down && UsesDroppedButtonColors(item)) {
    plan.Gradient = true;
    plan.Color1 = Colors().DroppedButtonColor1;
    plan.Color2 = Colors().DroppedButtonColor2;
  } else if (type != ptMenu && (state.Down || state.Selected || state.Pressed)) {
    plan.Gradient = true;
    GetButtonGradientColors(item, state.Pressed || state.Down, state.Selected, plan.Color1,
                            plan.Color2);
  } else {
    plan.Solid = state.Down || state.Selected || state.Pressed;
  }
  return plan;
}

void TbxBarItemControlOffice11Painter::DrawSelectionFrame(TDC& dc, const TRect& rect) const {
  FrameOffice11HighlightRect(dc, rect);
}

void TbxBarItemControlOffice11Painter::FrameOwnerArea(const TbxPaintedBar&, TDC& dc,
                                                      const TRect& rect) const {
  dc.FrameRect(rect, Colors().MenuBorderColor);
}

void TbxBarItemControlOffice11Painter::DrawGlyphFrame(const TbxPaintedItem& item, TDC& dc,
                                                      const TbxBrush& brush, bool fits,
                                                      const TRect& rect, TbxPaintType type,
                                                      const TbxGlyphState& state) const {
  // A selected menu item without a glyph gets just the brush, with neither face nor frame, unless
  // it is down.
  if (type == ptMenu && state.Selected && state.NoGlyph && !state.Down) {
    FillWithBrush(dc, rect, brush);
    return;
  }
  const TbxFacePlan face = GlyphFacePlan(item, type, state);
  if (face.Gradient)
    FillGradientRect(dc, rect, face.Color1, face.Color2, face.Horizontal);
  else
    DrawItemBackground(item, dc, rect, brush, face.Solid);
  // Selection alone earns this frame outside menus; in a menu the item must be down. An item with
  // an open drop-down takes the attached frame before the highlight frame is considered.
  if (state.Down || (state.Selected && type != ptMenu)) {
    if (state.Down && state.DropDown1)
      DrawAttachedFrame(item.Bar(), dc, rect, &item);
    else if (state.Selected || item.IsButtonDown())
      FrameOffice11HighlightRect(dc, rect);
    else
      dc.FrameRect(rect, Colors().MenuBorderColor);
  } else if (fits) {
    DrawItemFrame(item, dc, rect, brush, face.Solid);
  }
}

// Draws an etched line: the light stroke lies one pixel below or right of the dark one and is
// shifted one pixel along it. In a rect 100 wide, the dark stroke covers 3 to 95 and the light one
// 4 to 96. The background goes first, since it would cover both.
void TbxBarItemControlOffice11Painter::DrawSeparator(const TbxPaintedBar& bar, TDC& dc,
                                                     const TRect& rect, const TbxBrush& brush,
                                                     bool horizontalLine) const {
  bar.DrawBackground(dc, rect, brush);
  const int t = GetSeparatorLineOffset();
  const TColor dark = Colors().SeparatorDarkColor;
  const TColor light = Colors().SeparatorLightColor;
  if (horizontalLine) {
    const int y = rect.Top + t;
    dc.FillRect({rect.Left + 3, y, rect.Right - 4, y + 1}, dark);
    dc.FillRect({rect.Left + 4, y + 1, rect.Right - 3, y + 2}, light);
  } else {
    const int x = rect.Left + t;
    dc.FillRect({x, rect.Top + 3, x + 1, rect.Bottom - 4}, dark);
    dc.FillRect({x + 1, rect.Top + 4, x + 2, rect.Bottom - 3}, light);
  }
}

// Picks the end of the dropped button's gradient that the gap touches. A gap wider than high lies
// above or below the item and is compared by its top, otherwise by its left. For an item {0, 0,
// 20, 22} and a gap {1, 21, 19, 22}, 21 lies beyond the middle at 11, so the second colour is
// used.
TColor TbxBarItemControlOffice11Painter::OwnerGapColor(const TRect& itemRect, const TRect& gap) {
  const bool beyondMiddle = gap.Width() > gap.Height()
                                ? gap.Top > (itemRect.Top + itemRect.Bottom) / 2
                                : gap.Left > (itemRect.Left + itemRect.Right) / 2;
  return beyondMiddle ? Colors().DroppedButtonColor2 : Colors().DroppedButtonColor1;
}

// `item` may be null; the flat painter then fills the gap, as it does for items that don't use the
// dropped colours.
void TbxBarItemControlOffice11Painter::FillOwnerGap(const TbxPaintedBar& bar, TDC& dc,
                                                    const TRect& itemRect, const TRect& gap,
                                                    const TbxPaintedItem* item) const {
  if (item && UsesDroppedButtonColors(*item))
    dc.FillRect(gap, OwnerGapColor(itemRect, gap));
  else
    TbxBarItemControlFlatPainter::FillOwnerGap(bar, dc, itemRect, gap, item);
}

// Leaves the drawing to DrawMenuButtonWith, giving it the bar's own brush and `selected` a second
// time as the last argument.
void TbxBarItemControlOffice11Painter::DrawMenuButton(const TbxPaintedItem& item, TDC& dc,
                                                      const TRect& rect, bool selected,
                                                      bool showGlyph, bool down) const {
  DrawMenuButtonWith(item, dc, rect, selected, showGlyph, down, item.Bar().BarBrush(), false,
                     selected);
}
