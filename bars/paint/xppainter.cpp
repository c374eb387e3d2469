/*
 * Takes the themed look's sizes, brushes and colours from theme parts and draws its bars and
 * buttons with them. Measuring and drawing share parts, so the space reserved for a grip or close
 * button follows the theme. DrawGlyphFrame is the centre of button painting: it fills some menu
 * rows and menu bar items with plain colours and passes the rest to the theme, in the state that
 * ButtonState picks. Fallbacks for a missing theme come from the theme part functions, so the
 * methods here don't test for one.
 */
#include "bars/paint/xppainter.h"

#include <algorithm>

#include "bars/paint/painters.h"
#include "bars/paint/themeparts.h"
#include "look/colormix.h"
#include "platform/style/syscolors.h"

namespace {

// Part 0 and state 0 ask for the toolbar class as a whole rather than one of its parts.
TColor ToolbarColor() { return ThemeFillColor(tcToolBar, 0, 0, GetSysColor(COLOR_BTNFACE)); }

}  // namespace

// Measured on the horizontal bar's gripper but used for both directions: on a vertical bar
// DrawGrip takes it as the gripper's height.
int TbxBarItemControlXPPainter::GetGripWidth() const {
  return ThemePartSize(tcRebar, RP_GRIPPER, 1, TS_TRUE).width();
}

int TbxBarItemControlXPPainter::GetComboButtonWidth(const TbxPaintedBar&, int) const {
  return ThemePartSize(tcComboBox, CP_DROPDOWNBUTTON, 1, TS_TRUE).width();
}

int TbxBarItemControlXPPainter::GetEditHeightExtra() const {
  return ThemeContentMargins(tcEdit, EP_EDITTEXT, 1).width() + 5;
}

int TbxBarItemControlXPPainter::GetSeparatorSize() const {
  return ThemePartSize(tcToolBar, TP_SEPARATOR, 1, TS_MIN).width();
}

QSize TbxBarItemControlXPPainter::GetCaptionButtonSize() const {
  return ThemePartSize(tcWindow, WP_SMALLCLOSEBUTTON, 1, TS_TRUE);
}

QSize TbxBarItemControlXPPainter::GetSizeGripSize(const TbxPaintedManager&) const {
  return ThemePartSize(tcStatus, SP_GRIPPER, 0, TS_TRUE);
}

void TbxBarItemControlXPPainter::DrawSizeGripGlyph(const TbxPaintedBar& bar, TDC& dc,
                                                   const TRect& rect, const TbxBrush& brush) const {
  // The bar's background must be down first, as it shows through wherever the grip part is
  // transparent.
  bar.DrawBackground(dc, rect, brush);
  DrawThemePart(dc, tcStatus, SP_GRIPPER, 0, rect);
}

void TbxBarItemControlXPPainter::DrawGrip(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                                          const TbxBrush&) const {
  // Unlike the standard look, a bar without a grip gets no edge here either.
  if (!bar.ShowsGrip()) return;
  const TRect inner = rect.Inflated(-2, -2);
  // The grip is a single theme part, set in by the 2-pixel border and then the indent. With an
  // indent of 2 and a width of 5 it covers 4 to 9 from the leading edge of rect.
  const int start = GetGripIndent();
  if (bar.IsVertical())
    DrawThemePart(dc, tcRebar, RP_GRIPPERVERT, 1,
                  {inner.Left, inner.Top + start, inner.Right, inner.Top + start + GetGripWidth()});
  else
    DrawThemePart(
        dc, tcRebar, RP_GRIPPER, 1,
        {inner.Left + start, inner.Top, inner.Left + start + GetGripWidth(), inner.Bottom});
}

void TbxBarItemControlXPPainter::DrawCaptionBackground(const TbxPaintedBar& bar, TDC& dc,
                                                       const TRect& rect, const TbxBrush&) const {
  dc.FillRect(
      rect, SystemColor(bar.Manager().FormActive() ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
}

void TbxBarItemControlXPPainter::DrawCloseButton(const TbxPaintedBar& bar, TDC& dc,
                                                 const TRect& rect) const {
  // States 0, 1 and 2 become TS_NORMAL, TS_HOT and TS_PRESSED. The clamp stops a larger value from
  // reaching TS_DISABLED.
  DrawThemePart(dc, tcWindow, WP_SMALLCLOSEBUTTON,
                TS_NORMAL + std::clamp(bar.CloseButtonState(), 0, 2), rect);
}

int TbxBarItemControlXPPainter::GetButtonHeightExtra() const {
  // The top and bottom content margins of a split button together.
  return ThemeContentMargins(tcToolBar, TP_SPLITBUTTON, 1).height();
}

int TbxBarItemControlXPPainter::GetMenuSeparatorHeight() const {
  return ThemePartSize(tcToolBar, TP_SEPARATORVERT, 1, TS_TRUE).height();
}

int TbxBarItemControlXPPainter::GetProgressBarMargin() const {
  return ThemeContentMargins(tcProgress, PP_BAR, 0).width() +
         ThemePartSize(tcProgress, PP_CHUNK, 0, TS_TRUE).height();
}

TbxBrush TbxBarItemControlXPPainter::GetBarBrush(const TbxPaintedBar&) const {
  return TbxBrush::Solid(ToolbarColor());
}

TbxBrush TbxBarItemControlXPPainter::GetGlyphBrush(const TbxPaintedItem& item, TbxPaintType type,
                                                   const TbxGlyphState& state) const {
  // Matches the plain-fill branch of DrawGlyphFrame, which paints the row with the brush it is
  // given. Change the two conditions together, or a selected row may lose its colour.
  if (state.Selected && state.NoGlyph && type == ptMenu && !state.Down)
    return GetSelectedBrush(item.Bar());
  return item.Bar().BarBrush();
}

TColor TbxBarItemControlXPPainter::GetFadedShapeColor(const TbxPaintedBar&) const {
  return BlendColors(ToolbarColor(), clBtnShadow, 70);
}

TColor TbxBarItemControlXPPainter::GetProgressBarColor() const {
  // The base class is named in the call to get its colour as the fallback; an unqualified call
  // would come back here without end.
  return ThemeFillColor(tcProgress, PP_CHUNK, 0, TbxBarItemControlPainter::GetProgressBarColor());
}

int TbxBarItemControlXPPainter::ButtonState(bool enabled, const TbxGlyphState& state) {
  // The order sets the priority: a checked button under the mouse stays TS_CHECKED and does not
  // turn TS_HOT, but pressing it shows TS_PRESSED. A disabled item ignores all the flags.
  if (!enabled) return TS_DISABLED;
  if (state.Pressed) return TS_PRESSED;
  if (state.Down) return TS_CHECKED;
  if (state.Selected) return TS_HOT;
  return TS_NORMAL;
}

void TbxBarItemControlXPPainter::DrawGlyphFrame(const TbxPaintedItem& item, TDC& dc,
                                                const TbxBrush& brush, bool, const TRect& rect,
                                                TbxPaintType type,
                                                const TbxGlyphState& state) const {
  // Selected or rarely used menu rows without a glyph are only filled with the passed brush. Being
  // down takes a row out of this branch, so that it gets a themed face below.
  if (type == ptMenu && state.NoGlyph && (state.Selected || item.RarelyUsed()) && !state.Down) {
    FillWithBrush(dc, rect, brush);
    return;
  }
  // Comes before both ways of drawing below: the theme face may be partly transparent, and a
  // highlighted item with no active state shows nothing but this background.
  item.Bar().DrawBackground(dc, rect, brush);
  if (HighlightsMenuBarSubItems(item)) {
    // Down alone does not highlight an item in a menu; there it has to be pressed or selected as
    // well.
    if (state.Pressed || state.Selected || (state.Down && type != ptMenu))
      dc.FillRect(rect, SystemColor(COLOR_HIGHLIGHT));
    return;
  }
  DrawThemePart(dc, tcToolBar, state.DropDown2 ? TP_SPLITBUTTON : TP_BUTTON,
                ButtonState(item.Enabled(), state), rect);
}

void TbxBarItemControlXPPainter::DrawCheckMark(const TbxPaintedItem& item, TDC& dc, int x, int y,
                                               int scale) const {
  // The mark is left to the flat painter, so a change to its tick shows in this look too.
  BarPainter(TbxPainterKind::Flat).DrawCheckMark(item, dc, x, y, scale);
}

// Chooses the lines between and around the rows of a dock. Two rows at the top give row 0 only a
// shadow and row 1 only a highlight; a single row there gets neither.
TbxBarItemControlXPPainter::TDockRowLines TbxBarItemControlXPPainter::DockRowLines(
    TbxBarDockingStyle dock, int row, int rows, bool borderless) {
  if (borderless) return {};
  const bool first = row == 0;
  const bool last = row == rows - 1;
  TDockRowLines lines{true, true};
  // At the left the first row loses its highlight but the last keeps its shadow. At the bottom and
  // right it is the other way round, and rows in between keep both lines.
  if (first && (dock == dsTop || dock == dsLeft)) lines.Highlight = false;
  if (last && (dock == dsTop || dock == dsBottom || dock == dsRight)) lines.Shadow = false;
  return lines;
}
