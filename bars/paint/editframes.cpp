// Each look's caption part and frame of an edit item, drop-down button of a combo item and
// border of its drop-down list.
#include "bars/paint/office11painter.h"
#include "bars/paint/painters.h"
#include "bars/paint/standardpainter.h"
#include "bars/paint/themeparts.h"
#include "bars/paint/xppainter.h"
#include "look/colormix.h"
#include "look/office11colors.h"
#include "look/office11drawing.h"
#include "platform/style/edgeflags.h"

namespace {

// State numbers of the Windows theme part EP_EDITTEXT; they are passed on as they are, so they
// must keep these values.
constexpr int ETS_NORMAL = 1;
constexpr int ETS_DISABLED = 4;
constexpr int ETS_READONLY = 6;

// The one-pixel column just outside rect, which the combo buttons paint along with their own
// frame.
TRect ColumnLeftOf(const TRect& rect) { return {rect.Left - 1, rect.Top, rect.Left, rect.Bottom}; }

// Disabled wins over read-only when an item is both.
int EditThemeState(const TbxPaintedItem& item) {
  if (!item.Enabled()) return ETS_DISABLED;
  return item.IsReadOnlyEdit() ? ETS_READONLY : ETS_NORMAL;
}

}  // namespace

// The width is forced to be odd so that the triangle is symmetric about a single middle column. A
// button 16 wide and 18 high at the origin gives 8, raised to 9, at x = (16 - 9) / 2 = 3 and y =
// (18 - 4) / 2 = 7.
void TbxBarItemControlPainter::DrawComboArrow(TDC& dc, const TRect& button, TColor color) const {
  int width = button.Width() / 2;
  if (width % 2 == 0) ++width;
  DrawDownTriangle(dc, (button.Left + button.Right - width) / 2,
                   (button.Top + button.Bottom - width / 2) / 2, width, color);
}

// Splits rect from the left into caption, gap and edit, and returns the edit part for the frame.
// With rect.Left 0 and textWidth 40 the caption ends at 42, the gap at 46, and the edit starts
// there. Selection shows in menus alone, and the gap keeps the bar brush even then.
TRect TbxBarItemControlPainter::DrawEditCaption(const TbxPaintedItem& item, TDC& dc,
                                                const TRect& rect, TbxPaintType type, bool selected,
                                                std::string_view text, int textWidth) const {
  const TbxPaintedBar& bar = item.Bar();
  const bool menu = type == ptMenu;
  const TRect caption{rect.Left, rect.Top, rect.Left + textWidth + 2, rect.Bottom};
  DrawItemBackground(item, dc, caption, selected && menu ? GetSelectedBrush(bar) : bar.BarBrush(),
                     menu && (selected || item.RarelyUsed()));
  DrawCaption(item, dc, text, caption, 2, item.Enabled(), selected && menu, false, true, false);
  const TRect gap{caption.Right, rect.Top, caption.Right + 4, rect.Bottom};
  DrawItemBackground(item, dc, gap, bar.BarBrush(), menu && item.RarelyUsed());
  return {gap.Right, rect.Top, rect.Right, rect.Bottom};
}

// Draws two nested one-pixel frames and returns what lies inside both. The outer one is sunken
// when active and an item frame otherwise; the inner one turns to the highlight colour when the
// item is disabled.
TRect TbxBarItemControlPainter::DrawEditFrame(const TbxPaintedItem& item, TDC& dc,
                                              const TRect& rect, TbxPaintType, bool active) const {
  const TbxBrush brush = item.Bar().BarBrush();
  TRect area = rect;
  if (active)
    area = dc.DrawEdge(area, BDR_SUNKENOUTER, BF_RECT);
  else {
    DrawItemFrame(item, dc, area, brush, item.RarelyUsed());
    area = area.Inflated(-1, -1);
  }
  const bool enabled = item.Enabled();
  DrawItemFrame(item, dc, area, enabled ? brush : TbxBrush::System(COLOR_BTNHIGHLIGHT),
                !(enabled && !item.RarelyUsed() && !active));
  return area.Inflated(-1, -1);
}

// The ring, the column to its left and the face are painted separately, and the arrow comes last,
// on top of the face. The raised or sunken edge needs an item that is both selected and enabled;
// otherwise the ring is a plain one, in the highlight colour when enabled and the bar brush when
// disabled.
void TbxBarItemControlStandardPainter::DrawComboButton(const TbxPaintedItem& item, TDC& dc,
                                                       const TRect& button, TbxPaintType type,
                                                       bool selected, bool droppedDown) const {
  const bool enabled = item.Enabled();
  const TbxTextColors colors = GetComboColors(item, type, enabled, selected, droppedDown);
  TbxBrush frame = item.Bar().BarBrush();
  if (selected && enabled)
    dc.DrawEdge(button, droppedDown ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  else {
    if (enabled) frame = TbxBrush::System(COLOR_BTNHIGHLIGHT);
    FrameWithBrush(dc, button, frame);
  }
  FillWithBrush(dc, ColumnLeftOf(button), frame);
  TRect inner = button.Inflated(-1, -1);
  FillWithBrush(dc, inner, colors.Brush);
  // The shift comes after the face is filled, so the arrow alone moves and no strip of the face is
  // left unpainted.
  if (droppedDown) inner = inner.Offset(1, 1);
  if (enabled) {
    DrawComboArrow(dc, inner, colors.Text);
    return;
  }
  // The highlight copy, one pixel down-right, must go first: the shadow arrow then covers all but
  // its lower right rim, which gives the embossed look.
  DrawComboArrow(dc, inner.Offset(1, 1), clBtnHighlight);
  DrawComboArrow(dc, inner, clBtnShadow);
}

// Unlike the base version, the width comes from GetEditCaptionWidth and already holds the space
// before the edit; the text gives up its last five pixels for it. Outside menus a selected caption
// looks like an unselected one.
TRect TbxBarItemControlFlatPainter::DrawEditCaption(const TbxPaintedItem& item, TDC& dc,
                                                    const TRect& rect, TbxPaintType type,
                                                    bool selected, std::string_view text,
                                                    int textWidth) const {
  const TbxPaintedBar& bar = item.Bar();
  const bool selectedInMenu = selected && type == ptMenu;
  const TRect area{rect.Left, rect.Top, rect.Left + GetEditCaptionWidth(item, textWidth),
                   rect.Bottom};
  TRect fill = area;
  if (selectedInMenu) {
    // The frame reaches one column past area, so its right side falls on the first column of the
    // returned edit rectangle. That is why fill is inset on the left, top and bottom but runs up
    // to area.Right.
    DrawSelectionFrame(dc, {area.Left, area.Top, area.Right + 1, area.Bottom});
    fill = {area.Left + 1, area.Top + 1, area.Right, area.Bottom - 1};
  }
  // A look that draws the rare band itself keeps it under the caption.
  const bool rare = item.RarelyUsed() && !DrawsRareItemBand();
  DrawItemBackground(item, dc, fill, selectedInMenu ? GetSelectedBrush(bar) : bar.BarBrush(),
                     type == ptMenu && (selected || rare));
  DrawCaption(item, dc, text, {fill.Left, fill.Top, fill.Right - 5, fill.Bottom}, 2, item.Enabled(),
              selectedInMenu, false, true, !IsBtnFaceWhite());
  return {area.Right, rect.Top, rect.Right, rect.Bottom};
}

// The order of the tests matters: active wins over everything, and a menu item takes the menu
// background even when disabled, so the shadow frame is left to disabled items outside menus. The
// returned rectangle is one pixel in whichever frame is drawn, so the edit does not move when the
// item becomes active.
TRect TbxBarItemControlFlatPainter::DrawEditFrame(const TbxPaintedItem& item, TDC& dc,
                                                  const TRect& rect, TbxPaintType type,
                                                  bool active) const {
  const TbxPaintedBar& bar = item.Bar();
  if (active)
    DrawSelectionFrame(dc, rect);
  else if (type == ptMenu)
    FrameWithBrush(dc, rect, bar.BackgroundBrush());
  else if (item.Enabled())
    DrawItemFrame(item, dc, rect, bar.BarBrush(), false);
  else
    FrameWithBrush(dc, rect, TbxBrush::System(COLOR_BTNSHADOW));
  return rect.Inflated(-1, -1);
}

// When selected, the frame lies one pixel outside button, over the column to its left as well, and
// the face fills the whole button. Otherwise the ring takes the outer pixel of button and the
// column is filled separately. The arrow shifts for an open list in the unselected case alone.
void TbxBarItemControlFlatPainter::DrawComboButton(const TbxPaintedItem& item, TDC& dc,
                                                   const TRect& button, TbxPaintType type,
                                                   bool selected, bool droppedDown) const {
  const bool enabled = item.Enabled();
  const TbxTextColors colors = GetComboColors(item, type, enabled, selected, droppedDown);
  TRect inner = button;
  if (selected) {
    DrawSelectionFrame(dc, button.Inflated(1, 1));
    FillWithBrush(dc, inner, colors.Brush);
  } else {
    const TbxBrush frame = enabled ? TbxBrush::System(COLOR_BTNHIGHLIGHT) : item.Bar().BarBrush();
    FrameWithBrush(dc, button, frame);
    FillWithBrush(dc, ColumnLeftOf(button), frame);
    inner = button.Inflated(-1, -1);
    FillWithBrush(dc, inner, colors.Brush);
    if (droppedDown) inner = inner.Offset(1, 1);
  }
  DrawComboArrow(dc, inner, colors.Text);
}

// Here disabled is tested before the menu type, the reverse of the flat look, so a disabled item
// in a menu gets the disabled text colour as its frame.
TRect TbxBarItemControlOffice11Painter::DrawEditFrame(const TbxPaintedItem& item, TDC& dc,
                                                      const TRect& rect, TbxPaintType type,
                                                      bool active) const {
  if (active)
    FrameOffice11HighlightRect(dc, rect);
  else if (!item.Enabled())
    FrameRectWithColor(dc, rect, Office11Colors().DisabledTextColor);
  else if (type == ptMenu)
    dc.FrameRect(rect, Office11Colors().LightColor);
  else
    DrawItemFrame(item, dc, rect, item.Bar().BarBrush(), false);
  return rect.Inflated(-1, -1);
}

// Selected, the open state shows through the gradient, which is chosen with droppedDown, and the
// arrow stays put. Unselected, the arrow shifts by one pixel instead. A disabled button uses its
// face brush for the ring and the left column too.
void TbxBarItemControlOffice11Painter::DrawComboButton(const TbxPaintedItem& item, TDC& dc,
                                                       const TRect& button, TbxPaintType type,
                                                       bool selected, bool droppedDown) const {
  const bool enabled = item.Enabled();
  const TbxTextColors colors = GetComboColors(item, type, enabled, selected, droppedDown);
  TRect inner = button.Inflated(-1, -1);
  if (selected) {
    FrameOffice11HighlightRect(dc, button.Inflated(1, 1));
    TColor color1 = clNone, color2 = clNone;
    GetButtonGradientColors(item, droppedDown, selected, color1, color2);
    FillGradientRect(dc, button, color1, color2, false);
  } else {
    const TbxBrush frame = enabled ? TbxBrush::System(COLOR_WINDOW) : colors.Brush;
    FrameWithBrush(dc, button, frame);
    FillWithBrush(dc, ColumnLeftOf(button), frame);
    if (type == ptMenu && enabled)
      dc.FillRect(inner, Office11Colors().LightColor);
    else
      DrawItemBackground(item, dc, inner, colors.Brush, !enabled);
    if (droppedDown) inner = inner.Offset(1, 1);
  }
  DrawComboArrow(dc, inner, colors.Text);
}

// No selection frame is drawn here, so the background covers the whole caption area without an
// inset, and five pixels stay free between the text and the edit.
TRect TbxBarItemControlXPPainter::DrawEditCaption(const TbxPaintedItem& item, TDC& dc,
                                                  const TRect& rect, TbxPaintType type,
                                                  bool selected, std::string_view text,
                                                  int textWidth) const {
  const TbxPaintedBar& bar = item.Bar();
  const bool menu = type == ptMenu;
  const TRect area{rect.Left, rect.Top, rect.Left + GetEditCaptionWidth(item, textWidth),
                   rect.Bottom};
  DrawItemBackground(item, dc, area, selected && menu ? GetSelectedBrush(bar) : bar.BarBrush(),
                     menu && (selected || item.RarelyUsed()));
  DrawCaption(item, dc, text, {area.Left, area.Top, area.Right - 5, area.Bottom}, 2, item.Enabled(),
              selected && menu, false, true, false);
  return {area.Right, rect.Top, rect.Right, rect.Bottom};
}

// The theme decides how thick the border is, so the returned content rectangle has no fixed inset.
// An idle, enabled edit outside menus shows no border: its rim is painted as bar background.
TRect TbxBarItemControlXPPainter::DrawEditFrame(const TbxPaintedItem& item, TDC& dc,
                                                const TRect& rect, TbxPaintType type,
                                                bool active) const {
  const int state = EditThemeState(item);
  const TRect content = ThemeContentRect(tcEdit, EP_EDITTEXT, state, rect);
  dc.SaveClip();
  // Excluding the content limits either drawing below to the rim, so what the edit itself shows is
  // not painted over.
  dc.ExcludeClip(content);
  if (active || !item.Enabled() || type == ptMenu)
    DrawThemePart(dc, tcEdit, EP_EDITTEXT, state, rect);
  else
    DrawItemBackground(item, dc, rect, item.Bar().BarBrush(), item.RarelyUsed());
  dc.RestoreClip();
  return content;
}

void TbxBarItemControlXPPainter::DrawComboButton(const TbxPaintedItem& item, TDC& dc,
                                                 const TRect& button, TbxPaintType, bool selected,
                                                 bool droppedDown) const {
  // The combo button states of Windows themes: 1 normal, 2 hot, 3 pressed, 4 disabled. The tests
  // run from strongest to weakest, so an open list shows as pressed even while selected, and a
  // disabled item ignores both flags.
  int state = 1;
  if (!item.Enabled())
    state = 4;
  else if (droppedDown)
    state = 3;
  else if (selected)
    state = 2;
  DrawThemePart(dc, tcComboBox, CP_DROPDOWNBUTTON, state, button);
}

// EDGE_RAISED combines an outer and an inner edge and is two pixels thick, the same as the two
// nested frames of the flat and Office 11 borders.
void TbxBarItemControlStandardPainter::DrawDropDownListBorder(TDC& dc, const TRect& rect) const {
  dc.DrawEdge(rect, EDGE_RAISED, BF_RECT);
}

void TbxBarItemControlFlatPainter::DrawDropDownListBorder(TDC& dc, const TRect& rect) const {
  dc.FrameRect(rect, clBtnShadow);
  dc.FrameRect(rect.Inflated(-1, -1), clWindow);
}

void TbxBarItemControlOffice11Painter::DrawDropDownListBorder(TDC& dc, const TRect& rect) const {
  dc.FrameRect(rect, Office11Colors().MenuBorderColor);
  dc.FrameRect(rect.Inflated(-1, -1), Office11Colors().MenuColor);
}

// Borrowed from the flat painter, so a change to the flat border shows here as well.
void TbxBarItemControlXPPainter::DrawDropDownListBorder(TDC& dc, const TRect& rect) const {
  BarPainter(TbxPainterKind::Flat).DrawDropDownListBorder(dc, rect);
}
