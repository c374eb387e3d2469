// The themed look's docks, bar backgrounds, separators, marks, MDI buttons, drop-down frames and
// menu frames.
#include <algorithm>

#include "bars/paint/backgroundfill.h"
#include "bars/paint/painters.h"
#include "bars/paint/themeddropdown.h"
#include "bars/paint/themeparts.h"
#include "bars/paint/xppainter.h"

namespace {

// The edge lines of one dock row: rows and columns across a dock at the top or bottom, down a
// dock at a side.
void DrawDockRowLines(TDC& dc, const TbxPaintedDock& dock, const TbxPaintedDockRow& row,
                      TbxBarItemControlXPPainter::TDockRowLines lines) {
  const QSize size = dock.ClientSize();
  // Both positions are inside the row: a row that starts at 26 and is 26 thick has its lines at 26
  // and 51.
  const int first = row.Start, last = row.Start + row.Size - 1;
  // Draws a line one pixel thick over the full length of the dock. On a vertical dock the rows lie
  // side by side, so the position is an x coordinate there and a y coordinate otherwise.
  auto line = [&](int at, TColor color) {
    if (dock.IsVertical())
      dc.FillRect({at, 0, at + 1, size.height()}, color);
    else
      dc.FillRect({0, at, size.width(), at + 1}, color);
  };
  // An empty row would put its last line before its first one: start 10 and size 0 give 9, a pixel
  // of the row before.
  if (row.Size <= 0) return;
  if (lines.Highlight) line(first, clBtnHighlight);
  // Drawn second, so in a row one pixel thick, where both lines fall on the same place, the shadow
  // covers the highlight.
  if (lines.Shadow) line(last, clBtnShadow);
}

}  // namespace

void TbxBarItemControlXPPainter::DrawDockBackground(const TbxPaintedDock& dock, TDC& dc,
                                                    const TRect& dest, const TRect& source,
                                                    const TbxBrush&) const {
  // Paints the whole client area in the dock's own coordinates, face first and lines over it. The
  // lines become part of the cached picture, so a change of rows shows only after that picture is
  // painted anew.
  auto paint = [&](TDC& cacheDc, const TRect& all) {
    DrawThemePart(cacheDc, tcRebar, 0, 1, all);
    const std::vector<TbxPaintedDockRow> rows = dock.Rows();
    const int count = static_cast<int>(rows.size());
    for (int i = 0; i < count; ++i)
      DrawDockRowLines(cacheDc, dock, rows[i],
                       DockRowLines(dock.DockingStyle(), i, count, rows[i].Borderless));
  };
  // Only the top left corner of the source is passed on; the size of the copied piece comes from
  // dest.
  DrawFromCache(dc, dock.BackgroundCache(), dock.ClientSize(), paint, dest,
                {source.Left, source.Top});
}

void TbxBarItemControlXPPainter::DrawBarControlBackground(const TbxPaintedBar& bar, TDC& dc,
                                                          const TRect& dest, const TRect& source,
                                                          const TRect& bounds,
                                                          const TbxBrush&) const {
  // The cached picture starts at 0, 0 while source is given in the coordinates of bounds, so the
  // corner of bounds is taken off: with bounds at 3 and source at 10, copying starts at 7.
  DrawFromCache(dc, bar.BackgroundCache(), {bounds.Width(), bounds.Height()},
                [](TDC& cacheDc, const TRect& all) { DrawThemePart(cacheDc, tcStatus, 0, 0, all); },
                dest, {source.Left - bounds.Left, source.Top - bounds.Top});
}

void TbxBarItemControlXPPainter::DrawSeparator(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                                               const TbxBrush& brush, bool horizontalLine) const {
  // Comes first because theme parts may be partly transparent, and the bar has to show through
  // them.
  bar.DrawBackground(dc, rect, brush);
  // The names look swapped but are right: the theme's TP_SEPARATORVERT is meant for vertical
  // toolbars, where the separator is a horizontal line.
  DrawThemePart(dc, tcToolBar, horizontalLine ? TP_SEPARATORVERT : TP_SEPARATOR, 1, rect);
}

void TbxBarItemControlXPPainter::DrawMarkBackground(const TbxPaintedBar& bar, TDC& dc,
                                                    const TRect& rect,
                                                    const TbxBrush& brush) const {
  bar.DrawBackground(dc, rect, brush);
  TRect button = rect;
  // On a bar without a border the face is kept two pixels off the edges along the bar: a
  // horizontal bar's mark of 11 by 22 gets a face of 11 by 18.
  if (bar.BorderStyle() == bbsNone)
    button = bar.IsVertical() ? rect.Inflated(-2, 0) : rect.Inflated(0, -2);
  // Normal, hot and pressed are consecutive theme states, so mark states 0, 1 and 2 can be added
  // to the first. The clamp keeps a larger value from reaching the disabled state that follows.
  DrawThemePart(dc, tcToolBar, TP_BUTTON, TS_NORMAL + std::clamp(bar.MarkState(), 0, 2), button);
}

void TbxBarItemControlXPPainter::DrawChevrons(const TbxPaintedBar& bar, TDC& dc,
                                              const TRect& rect) const {
  BarPainter(TbxPainterKind::Flat).DrawChevrons(bar, dc, rect);
}

void TbxBarItemControlXPPainter::DrawFloatingFrame(const TbxPaintedBar& bar, TDC& dc,
                                                   const TRect& rect, int clientLeft,
                                                   const TbxBrush& brush) const {
  BarPainter(TbxPainterKind::Flat).DrawFloatingFrame(bar, dc, rect, clientLeft, brush);
}

TRect TbxBarItemControlXPPainter::GetMarkRectBase(const TbxPaintedBar& bar) const {
  // The box comes from the same painter as the chevrons, so the two fit each other; only the face
  // behind them is themed.
  return BarPainter(TbxPainterKind::Flat).GetMarkRectBase(bar);
}

void TbxBarItemControlXPPainter::DrawMDIButton(const TbxPaintedBar& bar, int kind, bool hot,
                                               bool pressed, TDC& dc, const TRect& rect) const {
  // Indexed by kind: 0 minimizes, 1 restores and 2 closes.
  constexpr int parts[] = {WP_MDIMINBUTTON, WP_MDIRESTOREBUTTON, WP_MDICLOSEBUTTON};
  int state = TS_NORMAL;
  // Disabled wins over the mouse, and pressed counts only while the button is hot, so one held
  // down with the mouse moved away is drawn as normal.
  if (!bar.MDIButtonEnabled(kind))
    state = TS_DISABLED;
  else if (hot)
    state = pressed ? TS_PRESSED : TS_HOT;
  bar.DrawBackground(dc, rect, bar.BackgroundBrush());
  DrawThemePart(dc, tcWindow, parts[std::clamp(kind, 0, 2)], state, rect);
}

int TbxBarItemControlXPPainter::GetDropDownNonClientHeight() const {
  // Taken from the same parts that DrawDropDownNonClient draws with, so the reserved height and
  // the drawn band agree.
  return ThemedDropDownParts().BandHeight;
}

TbxDropDownFrameHits TbxBarItemControlXPPainter::DrawDropDownNonClient(
    TDC& dc, TbxDropDownFrame frame) const {
  return DrawDropDownFrameWith(dc, frame, ThemedDropDownParts());
}

void TbxBarItemControlXPPainter::DrawMenuFrame(const TbxPaintedBar& menu, TDC& dc,
                                               const TRect& rect) const {
  dc.FrameRect(rect, clBtnShadow);
  if (menu.DetachBarHeight() == 0) return;
  const TRect inner = rect.Inflated(-1, -1);
  // One pixel higher than GetDetachBarHeight, to hold the menu-coloured frame. A detach bar of 7
  // gives 8 there and a band of 9 here; the frame takes one pixel at the top and bottom, which
  // leaves the 7 for DrawDetachBar.
  const TRect band{inner.Left, inner.Top, inner.Right, inner.Top + GetDetachBarHeight(menu) + 1};
  FrameWithBrush(dc, band, GetMenuBrush(menu));
  DrawDetachBar(menu, dc, band.Inflated(-1, -1));
}

TRect TbxBarItemControlXPPainter::DrawMenuBorder(const TbxPaintedBar& menu, TDC& dc,
                                                 const TRect& rect, const TbxBrush&) const {
  FrameWithBrush(dc, rect, GetMenuBrush(menu));
  // The rectangle left inside the one-pixel border, for the caller to go on with.
  return rect.Inflated(-1, -1);
}

TRect TbxBarItemControlXPPainter::DrawMenuGroupSeparator(const TbxPaintedItem& item, TDC& dc,
                                                         const TRect& rect, int,
                                                         bool startsRareRun) const {
  // The separator lies above the item's own rectangle: an item with its top at 40 and a separator
  // height of 6 uses 34 to 40. The extra indent is ignored, so the row spans the item's full
  // width.
  const TRect row{rect.Left, rect.Top - GetMenuSeparatorHeight(), rect.Right, rect.Top};
  // The separator that opens a run of rarely used items is painted like that of an ordinary item;
  // those further inside the run share the rare items' background.
  DrawItemBackground(item, dc, row, item.Bar().BackgroundBrush(),
                     item.RarelyUsed() && !startsRareRun);
  DrawThemePart(dc, tcToolBar, TP_SEPARATORVERT, 1, row);
  return row;
}
