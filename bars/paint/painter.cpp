#include "bars/paint/painter.h"

#include <QFontMetrics>

#include "bars/manager.h"
#include "barsext/look/colormix.h"
#include "barsext/look/drawtextflags.h"
#include "platform/syscolors.h"
#include "platform/sysmetrics.h"

int TbxBarItemControlPainter::GetMenuTextIndent(const TbxPaintedItem& item) const {
  return item.Bar().IsMenu() ? item.Bar().GlyphColumnWidth() + 1 : 0;
}

int TbxBarItemControlPainter::GetFloatingFrameWidth() const {
  return sysmetrics::GetSystemMetrics(SM_CXFRAME);
}

int TbxBarItemControlPainter::GetFloatingFrameHeight() const {
  return sysmetrics::GetSystemMetrics(SM_CYFRAME);
}

int TbxBarItemControlPainter::GetButtonArrowWidth(const TbxPaintedManager& manager) const {
  const int width = manager.ButtonArrowWidth() * (manager.UsesLargeIcons() ? 2 : 1);
  return width % 2 == 0 ? width + 1 : width;
}

int TbxBarItemControlPainter::GetLargeButtonArrowWidth(const TbxPaintedManager& manager) const {
  return manager.LargeButtonArrowWidth();
}

int TbxBarItemControlPainter::GetSmallCaptionHeight() const {
  return sysmetrics::GetSystemMetrics(SM_CYSMCAPTION);
}

QSize TbxBarItemControlPainter::GetCaptionButtonSize() const {
  const int side = GetSmallCaptionHeight();
  return {side, side};
}

QSize TbxBarItemControlPainter::GetSizeGripSize(const TbxPaintedManager&) const {
  return {sysmetrics::GetSystemMetrics(SM_CXHSCROLL), sysmetrics::GetSystemMetrics(SM_CYHSCROLL)};
}

TbxMenuMetrics TbxBarItemControlPainter::CalcMenuMetrics(const TbxPaintedBar& menu,
                                                         int itemHeight) const {
  TbxMenuMetrics metrics;
  metrics.ItemHeight = itemHeight;
  metrics.ArrowSize = itemHeight / 4 * 3 + 1;
  const int textHeight = QFontMetrics(menu.Font()).height();
  metrics.ExpandHeight = textHeight + 1;
  const int arrow = GetExpandArrowSize(menu, textHeight + 1);
  if (arrow % 2 != 0) metrics.ExpandHeight = 2 * arrow + 4;
  metrics.GlyphStretchBase = 19;
  return metrics;
}

QSize TbxBarItemControlPainter::CalcMenuSize(const TbxPaintedBar& menu, QSize content,
                                             int itemHeight, bool expandButton) const {
  const int width = content.width() == 0 ? 100 : content.width() + menu.BandWidth() + 6;
  int height = content.height();
  if (height < 3 || expandButton) height += itemHeight;
  height += 4;
  if (menu.DetachBarHeight() > 0) height += GetDetachBarHeight(menu);
  return {width, height};
}

TbxBrush TbxBarItemControlPainter::GetToolbarsBrush() const {
  return TbxBrush::Solid(TbxBarManager::GetFlatToolbarsColor());
}

TbxBrush TbxBarItemControlPainter::GetGlyphBrush(const TbxPaintedItem& item, TbxPaintType,
                                                 const TbxGlyphState&) const {
  return item.Bar().BarBrush();
}

TbxTextColors TbxBarItemControlPainter::GetTextColors(const TbxPaintedItem& item, TbxPaintType,
                                                      bool, bool, bool) const {
  return {item.Bar().BarBrush(), SystemColor(COLOR_BTNTEXT)};
}

TbxCaptionColors TbxBarItemControlPainter::GetCaptionColors(const TbxPaintedItem&, bool enabled,
                                                            bool selected, bool flatText) const {
  if (!enabled && !selected && !flatText)
    return {GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW)};
  TColor color = GetSysColor(COLOR_GRAYTEXT);
  if (enabled) color = GetSysColor(selected && !flatText ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
  return {color, color};
}

TbxCaptionColors TbxBarItemControlPainter::GetEditColors(const TbxPaintedItem& item) const {
  if (item.Enabled()) return {GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW)};
  return {GetSysColor(COLOR_GRAYTEXT), ColorToRGB(item.Bar().BarBrush().Color)};
}

TColor TbxBarItemControlPainter::GetFadedShapeColor(const TbxPaintedBar& bar) const {
  return bar.Manager().MakesDisabledImagesFaded() ? BlendColors(clBtnShadow, clWhite, 70) : clNone;
}

TColor TbxBarItemControlPainter::GetCaptionColor(const TbxPaintedBar&, bool active) const {
  return GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
}

TColor TbxBarItemControlPainter::GetCaptionTextColor(const TbxPaintedBar&) const {
  return GetSysColor(COLOR_CAPTIONTEXT);
}

TColor TbxBarItemControlPainter::GetCaptionButtonGlyphColor(const TbxPaintedBar&, int) const {
  return GetSysColor(COLOR_CAPTIONTEXT);
}

TColor TbxBarItemControlPainter::GetProgressBarColor() const {
  return GetSysColor(COLOR_HIGHLIGHT);
}

void TbxBarItemControlPainter::DrawCaption(const TbxPaintedItem& item, TDC& dc,
                                           std::string_view text, const TRect& rect, int alignment,
                                           bool enabled, bool selected, bool /*vertical*/,
                                           bool clip, bool flatText) const {
  unsigned flags = DT_SINGLELINE | DT_VCENTER;
  if (!clip) flags |= DT_NOCLIP;
  flags |= alignment == 1 ? DT_CENTER : alignment == 2 ? DT_RIGHT : DT_LEFT;
  const TbxCaptionColors colors =
      GetCaptionColors(item, enabled, selected, flatText && IsFlatLook());
  if (colors.Shadow != colors.Text) {
    TRect moved = rect.Offset(1, 1);
    dc.DrawText(text, moved, flags, colors.Text);
  }
  TRect place = rect;
  dc.DrawText(text, place, flags, colors.Shadow);
}
