// The Office-2003 look's docks, toolbar backgrounds, rounded frames and chevrons.
#include "bars/paint/backgroundfill.h"
#include "bars/paint/office11frame.h"
#include "bars/paint/office11painter.h"
#include "bars/paint/painters.h"
#include "look/colormix.h"
#include "look/office11colors.h"
#include "look/office11drawing.h"

namespace {

const TOffice11Colors& Colors() { return Office11Colors(); }

// The mark's triangle at (x, y): a line across, then a small triangle below it (beside it on a
// vertical bar).
void DrawMarkTriangle(TDC& dc, int x, int y, bool vertical, TColor color) {
  // Two empty pixels separate the line from the triangle's base, and the tip lies 5 pixels from
  // the line: to the right on a vertical bar, downwards on a horizontal one.
  if (vertical) {
    dc.FillRect({x, y, x + 1, y + 5}, color);
    const QPoint points[3] = {{x + 3, y}, {x + 3, y + 4}, {x + 5, y + 2}};
    dc.Polygon(points, 3, color);
  } else {
    dc.FillRect({x, y, x + 5, y + 1}, color);
    const QPoint points[3] = {{x, y + 3}, {x + 4, y + 3}, {x + 2, y + 5}};
    dc.Polygon(points, 3, color);
  }
}

// One of the two small arrows of hidden items at (x, y), pointing along the bar.
void DrawChevronArrow(TDC& dc, int x, int y, bool vertical, TColor color) {
  // The second point is the tip when vertical, one pixel below the base; otherwise the base is the
  // vertical side and the tip lies one pixel to its right.
  const QPoint points[3] = {{x, y}, {x + 1, y + 1}, vertical ? QPoint(x + 2, y) : QPoint(x, y + 2)};
  dc.Polygon(points, 3, color);
}

}  // namespace

// Gives the dock's colour under a point of the bar, for the blended pixels of the frame. The
// gradient runs left to right, so just x counts: a point at x = 5 in a bar placed at 100 reads the
// dock's colour at 105. Without a dock there is no width to measure against, and the first colour
// is returned.
TColor TbxBarItemControlOffice11Painter::DockColorAt(const TbxPaintedBar& bar, QPoint point) {
  const TbxPaintedDock* dock = bar.Dock();
  TColor color1, color2;
  GetDockGradientColors(dock ? dock->DockingStyle() : bar.DockingStyle(), color1, color2);
  if (!dock) return color1;
  const QSize size = dock->ClientSize();
  return GetGradientColorAt({0, 0, size.width(), size.height()},
                            point.x() + bar.PositionInDock().x(), color1, color2, true);
}

// The gradient is made for the dock's whole client size and `source` selects the piece to copy, so
// parts painted separately join without a seam. The brush is ignored.
void TbxBarItemControlOffice11Painter::DrawDockBackground(const TbxPaintedDock& dock, TDC& dc,
                                                          const TRect& dest, const TRect& source,
                                                          const TbxBrush&) const {
  TColor color1, color2;
  GetDockGradientColors(dock.DockingStyle(), color1, color2);
  DrawFromCache(
      dc, dock.BackgroundCache(), dock.ClientSize(),
      [&](TDC& cacheDc, const TRect& all) { FillGradientRect(cacheDc, all, color1, color2, true); },
      dest, {source.Left, source.Top});
}

void TbxBarItemControlOffice11Painter::DrawDockedBarBackground(const TbxPaintedBar& bar, TDC& dc,
                                                               const TRect& dest,
                                                               const TRect& source,
                                                               const TbxBrush& brush) const {
  // Main menus, borderless bars and bars with a picture have no gradient of their own here, so the
  // flat painter handles them.
  if (IsPlainBar(bar) || bar.HasBackgroundPicture()) {
    TbxBarItemControlFlatPainter::DrawDockedBarBackground(bar, dc, dest, source, brush);
    return;
  }
  dc.SaveClip();
  dc.IntersectClip(dest);
  // The gradient belongs to the whole bar and is shifted so that `source` lands on `dest`; the
  // clip cuts out the piece. With source.Left = 50 and dest.Left = 0 it starts at -50. Stretching
  // it over `dest` instead would restart the gradient in each piece.
  FillMidpointGradientRect(
      dc, BarGradientRect(bar).Offset(dest.Left - source.Left, dest.Top - source.Top),
      Colors().BarColor1, Colors().BarColor2, bar.IsVertical());
  dc.RestoreClip();
}

void TbxBarItemControlOffice11Painter::DrawUndockedBarBackground(const TbxPaintedBar& bar, TDC& dc,
                                                                 const TRect& dest,
                                                                 const TRect& source,
                                                                 const TbxBrush& brush) const {
  if (bar.IsQuickCustomizingMenu() || bar.HasBackgroundPicture()) {
    TbxBarItemControlFlatPainter::DrawUndockedBarBackground(bar, dc, dest, source, brush);
    return;
  }
  dc.SaveClip();
  dc.IntersectClip(dest);
  // Shifted and clipped as for a docked bar, but laid over the client area and running top to
  // bottom whatever the bar's direction.
  FillGradientRect(dc, bar.ClientRect().Offset(dest.Left - source.Left, dest.Top - source.Top),
                   Colors().BarColor1, Colors().BarColor2, false);
  dc.RestoreClip();
}

// Themes decide at each call: with them the XP painter draws the control's background, otherwise
// the flat one does.
void TbxBarItemControlOffice11Painter::DrawBarControlBackground(const TbxPaintedBar& bar, TDC& dc,
                                                                const TRect& dest,
                                                                const TRect& source,
                                                                const TRect& bounds,
                                                                const TbxBrush& brush) const {
  if (bar.Manager().ThemesAvailable())
    BarPainter(TbxPainterKind::XP).DrawBarControlBackground(bar, dc, dest, source, bounds, brush);
  else
    TbxBarItemControlFlatPainter::DrawBarControlBackground(bar, dc, dest, source, bounds, brush);
}

// A main menu gets 2 pixels on each side across its length and none at its ends. DrawFrameAndGrip
// paints these strips with the dock's background, so the two widths have to change together.
QMargins TbxBarItemControlOffice11Painter::GetDockedBarBorders(
    const TbxPaintedBar& bar, TbxBarDockingStyle dockingStyle) const {
  if (!bar.IsMainMenu())
    return TbxBarItemControlFlatPainter::GetDockedBarBorders(bar, dockingStyle);
  if (dockingStyle == dsLeft || dockingStyle == dsRight) return {2, 0, 2, 0};
  return {0, 2, 0, 2};
}

// Grows the base rectangle by one pixel on each side across the bar and by two at its trailing
// end, to reach into the frame: {189, 2, 200, 24} on a top dock becomes {189, 1, 202, 25}. Plain
// bars and bars that aren't docked keep the base rectangle.
TRect TbxBarItemControlOffice11Painter::GetMarkRect(const TbxPaintedBar& bar) const {
  TRect rect = GetMarkRectBase(bar);
  if (IsPlainBar(bar)) return rect;
  switch (bar.DockingStyle()) {
    case dsLeft:
    case dsRight:
      return {rect.Left - 1, rect.Top, rect.Right + 1, rect.Bottom + 2};
    case dsTop:
    case dsBottom:
      return {rect.Left, rect.Top - 1, rect.Right + 2, rect.Bottom + 1};
    default:
      return rect;
  }
}

void TbxBarItemControlOffice11Painter::DrawGrip(const TbxPaintedBar& bar, TDC& dc,
                                                const TRect& rect, const TbxBrush& brush) const {
  if (rect.IsEmpty()) return;
  // The frame's corners and the grip dots stay within the window however small it is.
  dc.SaveClip();
  dc.IntersectClip(rect);
  // This returns early for a bar without a grip, so the clip is saved and restored round the call,
  // not inside it.
  DrawFrameAndGrip(bar, dc, rect, brush);
  dc.RestoreClip();
}

// Draws the main menu's two edge strips or, for a single border, the rounded frame planned by
// Office11BarFrame; other borders get neither. The grip follows in all cases if the bar shows one.
// Areas are painted before the single pixels that round them off.
void TbxBarItemControlOffice11Painter::DrawFrameAndGrip(const TbxPaintedBar& bar, TDC& dc,
                                                        const TRect& rect,
                                                        const TbxBrush& brush) const {
  const bool vertical = bar.IsVertical();
  // Names the flat painter's version outright, because this class's override would paint the bar's
  // gradient on a bar that isn't plain.
  auto dockBackground = [&](const TRect& r) {
    TbxBarItemControlFlatPainter::DrawDockedBarBackground(bar, dc, r, r, brush);
  };
  // The plan counts from (0, 0), so each point and rectangle is moved to the corner of `rect`.
  auto at = [&](QPoint p) { return QPoint(rect.Left, rect.Top) + p; };
  if (bar.IsMainMenu()) {
    if (vertical) {
      dockBackground({rect.Left, rect.Top, rect.Left + 2, rect.Bottom});
      dockBackground({rect.Right - 2, rect.Top, rect.Right, rect.Bottom});
    } else {
      dockBackground({rect.Left, rect.Top, rect.Right, rect.Top + 2});
      dockBackground({rect.Left, rect.Bottom - 2, rect.Right, rect.Bottom});
    }
  } else if (bar.BorderStyle() == bbsSingle) {
    const TbxOffice11BarFrame frame =
        Office11BarFrame({rect.Width(), rect.Height()}, vertical, bar.ShowsMark());
    const TColor shadow = Colors().BarShadowColor;
    TColor mark1, mark2, shade1, shade2;
    GetMarkColors(bar, mark1, mark2, shade1, shade2);
    for (const TRect& r : frame.Dock) dockBackground(r.Offset(rect.Left, rect.Top));
    for (const TRect& r : frame.Bar) {
      const TRect moved = r.Offset(rect.Left, rect.Top);
      // Destination and source are the same, so the gradient isn't shifted and fits the rest of
      // the bar.
      DrawDockedBarBackground(bar, dc, moved, moved, brush);
    }
    // The blends are worked out from the colours at that very point, because both backgrounds vary
    // over the window; one fixed mixed colour would stand out along the edge.
    for (const QPoint p : frame.DockBarBlend)
      dc.SetPixel(at(p).x(), at(p).y(),
                  BlendColors(DockColorAt(bar, at(p)), BarGradientColorAt(bar, at(p)), 50));
    for (const QPoint p : frame.DockShadowBlend)
      dc.SetPixel(at(p).x(), at(p).y(), BlendColors(DockColorAt(bar, at(p)), shadow, 50));
    for (const TRect& r : frame.Shadow) dc.FillRect(r.Offset(rect.Left, rect.Top), shadow);
    // Every strip shows its part of one gradient laid over the whole MarkBox. Filling the strips
    // one by one would restart the gradient in each.
    for (const TRect& strip : frame.MarkFrame) {
      dc.SaveClip();
      dc.IntersectClip(strip.Offset(rect.Left, rect.Top));
      FillMidpointGradientRect(dc, frame.MarkBox.Offset(rect.Left, rect.Top), mark1, mark2,
                               vertical);
      dc.RestoreClip();
    }
    for (const QPoint p : frame.MarkColor) dc.SetPixel(at(p).x(), at(p).y(), mark2);
    for (const QPoint p : frame.MarkBarBlend)
      dc.SetPixel(at(p).x(), at(p).y(), BlendColors(mark2, BarGradientColorAt(bar, at(p)), 50));
    for (const QPoint p : frame.MarkShadowBlend)
      dc.SetPixel(at(p).x(), at(p).y(), BlendColors(mark2, shadow, 50));
    // Painted after the other parts, so on a bar so small that they overlap the corners still show
    // the dock.
    for (const QPoint p : frame.Corners) dockBackground(Bounds(at(p).x(), at(p).y(), 1, 1));
  }
  if (!bar.ShowsGrip()) return;
  const TRect inner = rect.Inflated(-2, -2);
  const int start = GetGripIndent(), width = GetGripWidth();
  // The grip begins `start` pixels along the inner area and keeps 3 pixels from its sides. For a
  // horizontal `rect` from 0 to 26 in height, the inner area runs from 2 to 24 and the grip from 5
  // to 21.
  const TRect grip =
      vertical
          ? TRect{inner.Left + 3, inner.Top + start, inner.Right - 3, inner.Top + start + width}
          : TRect{inner.Left + start, inner.Top + 3, inner.Left + start + width, inner.Bottom - 3};
  // The dots line up across the bar, hence the opposite direction.
  DrawGripDots(dc, grip, !vertical);
}

void TbxBarItemControlOffice11Painter::DrawChevrons(const TbxPaintedBar& bar, TDC& dc,
                                                    const TRect& rect) const {
  const bool plain = IsPlainBar(bar), vertical = bar.IsVertical();
  // On a plain horizontal bar these move the triangle and the arrows 2 pixels left and 1 up.
  const int f = plain ? 2 : 0, g = plain ? 1 : 0;
  // Positions count back from the trailing end. For a horizontal bar that isn't plain and a rect
  // of {189, 0, 202, 26}, the triangle starts at (196, 18) and the arrows at (195, 3) and (199,
  // 3).
  const QPoint triangle = vertical ? QPoint(rect.Right - g - 8, rect.Bottom - f - 6)
                                   : QPoint(rect.Right - f - 6, rect.Bottom - g - 8);
  const QPoint arrows = vertical ? QPoint(rect.Left - f + 3, rect.Bottom - g - 7)
                                 : QPoint(rect.Right - f - 7, rect.Top - g + 3);
  const QPoint second = vertical ? QPoint(0, 4) : QPoint(4, 0);
  // The light copy goes first, one pixel down and right; the dark one then covers most of it and
  // leaves a light edge. In the other order the light copy would cut into the dark glyph.
  for (const int shift : {1, 0}) {
    const TColor color = shift ? Colors().ChevronArrowLightColor : Colors().ChevronArrowDarkColor;
    const QPoint d(shift, shift);
    DrawMarkTriangle(dc, triangle.x() + shift, triangle.y() + shift, vertical, color);
    // The triangle is drawn for every bar, the arrows just when items are hidden.
    if (!bar.HasHiddenItems()) continue;
    for (const QPoint p : {arrows + d, arrows + second + d})
      DrawChevronArrow(dc, p.x(), p.y(), vertical, color);
  }
}
