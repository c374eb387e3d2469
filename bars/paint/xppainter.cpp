#include "bars/paint/xppainter.h"

#include <algorithm>

#include "bars/paint/painters.h"
#include "barsext/look/colormix.h"
#include "barsext/look/thememanager.h"
#include "platform/syscolors.h"

namespace {

// Theme parts and states the themed look uses.
enum : int {
  RP_GRIPPER = 1,
  RP_GRIPPERVERT = 2,
  CP_DROPDOWNBUTTON = 1,
  EP_EDITTEXT = 1,
  PP_BAR = 1,
  PP_CHUNK = 3,
  SP_GRIPPER = 3,
  TP_BUTTON = 1,
  TP_SPLITBUTTON = 3,
  TP_SEPARATOR = 5,
  TP_SEPARATORVERT = 6,
  WP_SMALLCLOSEBUTTON = 19,
  TS_NORMAL = 1,
  TS_HOT = 2,
  TS_PRESSED = 3,
  TS_DISABLED = 4,
  TS_CHECKED = 5,
  TMT_FILLCOLOR = 3802,
};

QSize PartSize(TThemeClassId cls, int part, int state, TThemeSize kind) {
  QSize size;
  TVisualStyle* style = InstalledVisualStyle();
  const HTHEME theme = GetThemeHandle(cls);
  if (style && theme) style->GetThemePartSize(theme, part, state, nullptr, kind, size);
  return size;
}

// What a 100 by 100 rectangle loses to the part's content margins, across (x) and down (y).
QSize ContentMargins(TThemeClassId cls, int part, int state) {
  TVisualStyle* style = InstalledVisualStyle();
  const HTHEME theme = GetThemeHandle(cls);
  const QRect bounds(0, 0, 100, 100);
  QRect content = bounds;
  if (style && theme) style->GetThemeBackgroundContentRect(theme, part, state, bounds, content);
  return {100 - content.width(), 100 - content.height()};
}

TColor ThemeColor(TThemeClassId cls, int part, int state, TColor fallback) {
  TVisualStyle* style = InstalledVisualStyle();
  const HTHEME theme = GetThemeHandle(cls);
  TColor color = fallback;
  if (!style || !theme || style->GetThemeColor(theme, part, state, TMT_FILLCOLOR, color) != S_OK)
    return fallback;
  return color;
}

void DrawPart(TDC& dc, TThemeClassId cls, int part, int state, const TRect& rect) {
  TVisualStyle* style = InstalledVisualStyle();
  const HTHEME theme = GetThemeHandle(cls);
  if (style && theme && !rect.IsEmpty())
    style->DrawThemeBackground(theme, dc.Painter(), part, state, rect.ToQRect(), nullptr);
}

TColor ToolbarColor() { return ThemeColor(tcToolBar, 0, 0, GetSysColor(COLOR_BTNFACE)); }

}  // namespace

int TbxBarItemControlXPPainter::GetGripWidth() const {
  return PartSize(tcRebar, RP_GRIPPER, 1, TS_TRUE).width();
}

int TbxBarItemControlXPPainter::GetComboButtonWidth(const TbxPaintedBar&, int) const {
  return PartSize(tcComboBox, CP_DROPDOWNBUTTON, 1, TS_TRUE).width();
}

int TbxBarItemControlXPPainter::GetEditHeightExtra() const {
  return ContentMargins(tcEdit, EP_EDITTEXT, 1).width() + 5;
}

int TbxBarItemControlXPPainter::GetSeparatorSize() const {
  return PartSize(tcToolBar, TP_SEPARATOR, 1, TS_MIN).width();
}

QSize TbxBarItemControlXPPainter::GetCaptionButtonSize() const {
  return PartSize(tcWindow, WP_SMALLCLOSEBUTTON, 1, TS_TRUE);
}

QSize TbxBarItemControlXPPainter::GetSizeGripSize(const TbxPaintedManager&) const {
  return PartSize(tcStatus, SP_GRIPPER, 0, TS_TRUE);
}

void TbxBarItemControlXPPainter::DrawSizeGripGlyph(const TbxPaintedBar& bar, TDC& dc,
                                                   const TRect& rect, const TbxBrush& brush) const {
  bar.DrawBackground(dc, rect, brush);
  DrawPart(dc, tcStatus, SP_GRIPPER, 0, rect);
}

void TbxBarItemControlXPPainter::DrawGrip(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                                          const TbxBrush&) const {
  if (!bar.ShowsGrip()) return;
  const TRect inner = rect.Inflated(-2, -2);
  const int start = GetGripIndent();
  if (bar.IsVertical())
    DrawPart(dc, tcRebar, RP_GRIPPERVERT, 1,
             {inner.Left, inner.Top + start, inner.Right, inner.Top + start + GetGripWidth()});
  else
    DrawPart(dc, tcRebar, RP_GRIPPER, 1,
             {inner.Left + start, inner.Top, inner.Left + start + GetGripWidth(), inner.Bottom});
}

void TbxBarItemControlXPPainter::DrawCaptionBackground(const TbxPaintedBar& bar, TDC& dc,
                                                       const TRect& rect, const TbxBrush&) const {
  dc.FillRect(
      rect, SystemColor(bar.Manager().FormActive() ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
}

void TbxBarItemControlXPPainter::DrawCloseButton(const TbxPaintedBar& bar, TDC& dc,
                                                 const TRect& rect) const {
  DrawPart(dc, tcWindow, WP_SMALLCLOSEBUTTON, TS_NORMAL + std::clamp(bar.CloseButtonState(), 0, 2),
           rect);
}

int TbxBarItemControlXPPainter::GetButtonHeightExtra() const {
  return ContentMargins(tcToolBar, TP_SPLITBUTTON, 1).height();
}

int TbxBarItemControlXPPainter::GetMenuSeparatorHeight() const {
  return PartSize(tcToolBar, TP_SEPARATORVERT, 1, TS_TRUE).height();
}

int TbxBarItemControlXPPainter::GetProgressBarMargin() const {
  return ContentMargins(tcProgress, PP_BAR, 0).width() +
         PartSize(tcProgress, PP_CHUNK, 0, TS_TRUE).height();
}

TbxBrush TbxBarItemControlXPPainter::GetBarBrush(const TbxPaintedBar&) const {
  return TbxBrush::Solid(ToolbarColor());
}

TbxBrush TbxBarItemControlXPPainter::GetGlyphBrush(const TbxPaintedItem& item, TbxPaintType type,
                                                   const TbxGlyphState& state) const {
  if (state.Selected && state.NoGlyph && type == ptMenu && !state.Down)
    return GetSelectedBrush(item.Bar());
  return item.Bar().BarBrush();
}

TColor TbxBarItemControlXPPainter::GetFadedShapeColor(const TbxPaintedBar&) const {
  return BlendColors(ToolbarColor(), clBtnShadow, 70);
}

TColor TbxBarItemControlXPPainter::GetProgressBarColor() const {
  return ThemeColor(tcProgress, PP_CHUNK, 0, TbxBarItemControlPainter::GetProgressBarColor());
}

int TbxBarItemControlXPPainter::ButtonState(bool enabled, const TbxGlyphState& state) {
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
  if (type == ptMenu && state.NoGlyph && (state.Selected || item.RarelyUsed()) && !state.Down) {
    FillWithBrush(dc, rect, brush);
    return;
  }
  item.Bar().DrawBackground(dc, rect, brush);
  if (HighlightsMenuBarSubItems(item)) {
    if (state.Pressed || state.Selected || (state.Down && type != ptMenu))
      dc.FillRect(rect, SystemColor(COLOR_HIGHLIGHT));
    return;
  }
  DrawPart(dc, tcToolBar, state.DropDown2 ? TP_SPLITBUTTON : TP_BUTTON,
           ButtonState(item.Enabled(), state), rect);
}

void TbxBarItemControlXPPainter::DrawCheckMark(const TbxPaintedItem& item, TDC& dc, int x, int y,
                                               int scale) const {
  BarPainter(TbxPainterKind::Flat).DrawCheckMark(item, dc, x, y, scale);
}

TbxBarItemControlXPPainter::TDockRowLines TbxBarItemControlXPPainter::DockRowLines(
    TbxBarDockingStyle dock, int row, int rows, bool borderless) {
  if (borderless) return {};
  const bool first = row == 0;
  const bool last = row == rows - 1;
  TDockRowLines lines{true, true};
  if (first && (dock == dsTop || dock == dsLeft)) lines.Highlight = false;
  if (last && (dock == dsTop || dock == dsBottom || dock == dsRight)) lines.Shadow = false;
  return lines;
}
