// The Office-2003 look's drawing of bar and menu windows.
#include "bars/paint/itemglyph.h"
#include "bars/paint/office11painter.h"
#include "bars/paint/painters.h"
#include "look/colormix.h"
#include "look/office11colors.h"
#include "look/office11drawing.h"

namespace {

const TOffice11Colors& Colors() { return Office11Colors(); }

}  // namespace

// An empty owner area draws nothing. DrawMenuFrame calls this after drawing its border, so the
// fill covers the border's pixels wherever the two overlap.
void TbxBarItemControlOffice11Painter::FillBarOwnerArea(const TbxPaintedBar& bar, TDC& dc) const {
  const TRect area = bar.OwnerArea();
  if (!area.IsEmpty()) dc.FillRect(area, Colors().MenuColor);
}

void TbxBarItemControlOffice11Painter::DrawCaptionButtonBackground(const TbxPaintedBar&, TDC& dc,
                                                                   const TRect& rect,
                                                                   int state) const {
  if (state == 0) {
    dc.FillRect(rect, Colors().FloatingBarCaptionColor);
    return;
  }
  // The frame keeps the outermost pixel, so the face is filled 1 pixel in. State 1 takes
  // HotColor1, any other nonzero state HotColor2.
  FrameOffice11HighlightRect(dc, rect);
  dc.FillRect(rect.Inflated(-1, -1), state == 1 ? Colors().HotColor1 : Colors().HotColor2);
}

void TbxBarItemControlOffice11Painter::DrawFloatingFrame(const TbxPaintedBar& bar, TDC& dc,
                                                         const TRect& rect, int clientLeft,
                                                         const TbxBrush& brush) const {
  if (bar.IsQuickCustomizingMenu()) {
    dc.FrameRect(rect, Colors().MenuBorderColor);
    TRect ring = rect;
    // The border has already used one pixel of the frame, hence the - 1: with rect.Left 0 and
    // clientLeft 3, two rings follow, at insets 1 and 2.
    for (int i = 0; i < clientLeft - rect.Left - 1; ++i) {
      ring = ring.Inflated(-1, -1);
      FrameWithBrush(dc, ring, brush);
    }
    return;
  }
  // This 2-pixel frame and the single ring inside it make up the 3 pixels that
  // GetFloatingFrameWidth and GetFloatingFrameHeight report; change them together.
  dc.FrameRect(rect, Colors().FloatingBarBorderColor1, 2);
  const TRect third = rect.Inflated(-2, -2);
  if (third.IsEmpty()) return;
  dc.FrameRect(third, Colors().FloatingBarBorderColor2);
  // Putting the ring's corners back to the outer colour makes it look rounded, so this has to
  // follow the ring. Right and Bottom are exclusive, hence the - 1.
  for (const QPoint corner :
       {QPoint(third.Left, third.Top), QPoint(third.Right - 1, third.Top),
        QPoint(third.Left, third.Bottom - 1), QPoint(third.Right - 1, third.Bottom - 1)})
    dc.SetPixel(corner.x(), corner.y(), Colors().FloatingBarBorderColor1);
}

void TbxBarItemControlOffice11Painter::DrawFloatingCaption(const TbxPaintedBar& bar, TDC& dc,
                                                           const TRect& rect,
                                                           const TbxBrush&) const {
  // The caller's brush is ignored: the base draws the caption on this look's own floating-bar
  // colour.
  TbxBarItemControlPainter::DrawFloatingCaption(bar, dc, rect,
                                                TbxBrush::Solid(Colors().FloatingBarColor));
}

void TbxBarItemControlOffice11Painter::DrawSizeGripBand(const TbxPaintedBar& bar, TDC& dc,
                                                        const TRect& rect,
                                                        const TbxBrush& brush) const {
  if (bar.Manager().ThemesAvailable())
    BarPainter(TbxPainterKind::XP).DrawSizeGripBand(bar, dc, rect, brush);
  else
    TbxBarItemControlFlatPainter::DrawSizeGripBand(bar, dc, rect, brush);
}

void TbxBarItemControlOffice11Painter::DrawMenuBackground(const TbxPaintedBar& menu, TDC& dc,
                                                          const TRect& rect, const TbxBrush& brush,
                                                          bool rare) const {
  if (menu.HasBackgroundPicture()) {
    TbxBarItemControlFlatPainter::DrawMenuBackground(menu, dc, rect, brush, rare);
    return;
  }
  const TColor color1 = rare ? Colors().MenuRareBandColor1 : Colors().MenuBandColor1;
  const TColor color2 = rare ? Colors().MenuRareBandColor2 : Colors().MenuBandColor2;
  const int band = menu.GlyphColumnWidth();
  dc.SaveClip();
  dc.IntersectClip(rect);
  // The gradient is laid over the whole glyph column from x = 0, not from rect.Left, and the clip
  // cuts it to rect. A repaint that starts at x = 10 thus gets the same colours there as a full
  // one.
  FillMidpointGradientRect(dc, {0, rect.Top, band, rect.Bottom}, color1, color2, true);
  FillWithBrush(dc, {band, rect.Top, rect.Right, rect.Bottom}, brush);
  dc.RestoreClip();
}

void TbxBarItemControlOffice11Painter::DrawMenuFrame(const TbxPaintedBar& menu, TDC& dc,
                                                     const TRect& rect) const {
  dc.FrameRect(rect, Colors().MenuBorderColor);
  FillBarOwnerArea(menu, dc);
  if (menu.DetachBarHeight() == 0) return;
  const TRect inner = rect.Inflated(-1, -1);
  // GetDetachBarHeight adds 5 to the menu's own value. Two rows above and one below are plain menu
  // colour, so a DetachBarHeight of 6 gives a band of 11 rows and a bar of 8.
  const TRect band{inner.Left, inner.Top, inner.Right, inner.Top + GetDetachBarHeight(menu)};
  const TColor color = Colors().MenuColor;
  dc.FrameRect(band, color);
  dc.FillRect({band.Left, band.Top, band.Right, band.Top + 2}, color);
  DrawDetachBar(menu, dc, {band.Left + 1, band.Top + 2, band.Right - 1, band.Bottom - 1});
}

TRect TbxBarItemControlOffice11Painter::DrawMenuBorder(const TbxPaintedBar& menu, TDC& dc,
                                                       const TRect& rect, const TbxBrush&) const {
  const TColor color = Colors().MenuColor;
  if (menu.HasBackgroundPicture() || menu.BandWidth() != 0) {
    dc.FrameRect(rect, color);
  } else {
    // Without a picture or a side band the left edge borders the glyph column, so it takes the
    // column's first gradient colour. It skips the first and last row, which belong to the top and
    // bottom edges.
    dc.DrawBorders(rect, color, color, BF_TOP | BF_RIGHT | BF_BOTTOM);
    dc.FillRect({rect.Left, rect.Top + 1, rect.Left + 1, rect.Bottom - 1}, Colors().MenuBandColor1);
  }
  return rect.Inflated(-1, -1);
}

void TbxBarItemControlOffice11Painter::DrawDetachBar(const TbxPaintedBar& menu, TDC& dc,
                                                     const TRect& rect) const {
  const bool hot = menu.DetachBarHot();
  TRect dots = rect;
  if (hot) {
    FrameOffice11HighlightRect(dc, dots);
    dots = dots.Inflated(-1, -1);
    FillWithBrush(dc, dots, GetSelectedBrush(menu));
  } else {
    dc.FillRect(dots, Colors().MediumColor);
  }
  // The 2 added when idle makes up for the frame that shrinks the hot bar, so the dots stay put as
  // the state changes. For a width of 102, idle starts them at 104 / 4 = 26 and hot at 1 + 100 / 4
  // = 26; both start 2 rows down.
  const int quarter = (dots.Width() + (hot ? 0 : 2)) / 4;
  DrawGripDots(dc, dots.Inflated(-quarter, hot ? -1 : -2), false);
}

void TbxBarItemControlOffice11Painter::DrawExpandGlyph(const TbxPaintedBar& menu, TDC& dc,
                                                       const TRect& rect, int, bool) const {
  const QImage& bitmap = Office11Bitmaps().SubMenuExpand;
  const TRect inner = rect.Inflated(-1, -1);
  if (bitmap.isNull() || inner.IsEmpty()) return;
  TbxItemGlyph glyph;
  glyph.BkBrush = menu.BackgroundBrush();
  glyph.ImageRect = Bounds((inner.Left + inner.Right - bitmap.width()) / 2, inner.Top,
                           bitmap.width(), bitmap.height());
  // The cell is only the part of the bitmap's place that lies within inner, which matters when the
  // bitmap is larger than the button.
  glyph.CellRect = glyph.ImageRect.Intersected(inner);
  glyph.Glyph = bitmap;
  DrawItemGlyph(dc, glyph);
}

void TbxBarItemControlOffice11Painter::DrawMarkBackground(const TbxPaintedBar& bar, TDC& dc,
                                                          const TRect& rect,
                                                          const TbxBrush& brush) const {
  TColor color1, color2, shade1, shade2;
  GetMarkColors(bar, color1, color2, shade1, shade2);
  const bool vertical = bar.IsVertical();
  if (IsPlainBar(bar)) {
    FillMidpointGradientRect(dc, rect, color1, color2, vertical);
    return;
  }
  // The box below grows by 2 pixels on both sides across the bar, so a rect with no extent in that
  // direction would still paint 4 pixels.
  if (rect.IsEmpty()) return;
  const TRect strip = vertical ? TRect{rect.Left, rect.Top, rect.Right, rect.Top + 2}
                               : TRect{rect.Left, rect.Top, rect.Left + 2, rect.Bottom};
  bar.DrawBackground(dc, strip, brush);
  const TRect box = vertical ? TRect{rect.Left - 2, strip.Bottom, rect.Right + 2, rect.Bottom}
                             : TRect{strip.Right, rect.Top - 2, rect.Right, rect.Bottom + 2};
  FillMidpointGradientRect(dc, box, color1, color2, vertical);
  // This pixel lies in the strip's second row or column, so it must be set after the strip's
  // background. It mixes the mark's shade half and half with the bar's gradient 2 pixels further
  // across the bar.
  const QPoint corner =
      vertical ? QPoint(rect.Left, rect.Top + 1) : QPoint(rect.Left + 1, rect.Top);
  const QPoint along = corner + (vertical ? QPoint(2, 0) : QPoint(0, 2));
  dc.SetPixel(corner.x(), corner.y(), BlendColors(shade1, BarGradientColorAt(bar, along), 50));
}
