// The base painter's drawing of bar and menu windows: captions, marks, size grips, menu
// frames, borders, separators and the expand glyph.
#include <QFontInfo>
#include <QFontMetrics>
#include <algorithm>

#include "bars/paint/drawing.h"
#include "bars/paint/painter.h"
#include "look/colormix.h"
#include "look/drawtextflags.h"
#include "platform/style/sysmetrics.h"

namespace {

// The small caption font; with the bar font's face unless the manager uses the system font,
// and never below 11 pixels then.
QFont CaptionFont(const TbxPaintedBar& bar) {
  QFont font = sysmetrics::SystemFont(TSystemFont::SmallCaption);
  if (bar.Manager().UsesSystemFont()) return font;
  font.setFamily(bar.Font().family());
  // QFontInfo reports the pixel size of the font actually matched; QFont::pixelSize would give -1
  // for a size set in points.
  if (QFontInfo(font).pixelSize() < 11) font.setPixelSize(11);
  return font;
}

}  // namespace

void TbxBarItemControlPainter::FillBarOwnerArea(const TbxPaintedBar& bar, TDC& dc) const {
  const TRect area = bar.OwnerArea();
  if (!area.IsEmpty()) FillWithBrush(dc, area, bar.OwnerBrush());
}

// State 0 blends into the caption by using its colour; 1 is drawn as selected and any other value
// as pressed, inside a one-pixel highlight frame.
void TbxBarItemControlPainter::DrawCaptionButtonBackground(const TbxPaintedBar& bar, TDC& dc,
                                                           const TRect& rect, int state) const {
  if (state == 0) {
    dc.FillRect(rect, GetCaptionColor(bar, bar.Manager().FormActive()));
    return;
  }
  DrawHighlightFrame(dc, rect);
  FillWithBrush(dc, rect.Inflated(-1, -1),
                state == 1 ? GetSelectedBrush(bar) : GetPressedBrush(bar));
}

TRect TbxBarItemControlPainter::GetCloseButtonRect(const TRect& caption) const {
  return {caption.Right - GetSmallCaptionHeight(), caption.Top, caption.Right, caption.Bottom};
}

TRect TbxBarItemControlPainter::GetCaptionMarkRect(const TbxPaintedBar&,
                                                   const TRect& caption) const {
  return {caption.Left, caption.Top, caption.Left + 13, caption.Bottom};
}

TRect TbxBarItemControlPainter::GetCaptionTextRect(const TbxPaintedBar& bar,
                                                   const TRect& caption) const {
  TRect text = caption;
  text.Left =
      bar.ShowsCaptionMark() ? GetCaptionMarkRect(bar, caption).Right + 3 : caption.Left + 2;
  return text;
}

void TbxBarItemControlPainter::DrawFloatingCaption(const TbxPaintedBar& bar, TDC& dc,
                                                   const TRect& rect, const TbxBrush& brush) const {
  if (rect.IsEmpty()) return;
  // Bottom is exclusive, so this paints the one-pixel row just below the caption.
  FillWithBrush(dc, {rect.Left, rect.Bottom, rect.Right, rect.Bottom + 1}, brush);
  // A full-width background must come before the close button, or it would cover it. Painters
  // without one fill just the part beside the button, further down.
  if (FillsCaptionBackground()) DrawCaptionBackground(bar, dc, rect, brush);
  TRect caption = rect;
  if (bar.ShowsCloseButton()) {
    const TRect close = GetCloseButtonRect(rect);
    caption.Right = close.Left;
    DrawCloseButton(bar, dc, close);
  }
  if (!FillsCaptionBackground())
    dc.FillRect(caption, GetCaptionColor(bar, bar.Manager().FormActive()));
  const QFont saved = dc.Font();
  dc.SetFont(CaptionFont(bar));
  const TRect text = GetCaptionTextRect(bar, caption);
  const int height = QFontMetrics(dc.Font()).height();
  // Centres one text line by the font's height: in a caption from 0 to 17, a 13-pixel font runs
  // from 2 to 15.
  TRect line{text.Left, (caption.Top + caption.Bottom - height) / 2, text.Right,
             (caption.Top + caption.Bottom - height) / 2 + height};
  dc.SaveClip();
  // DT_NOCLIP turns off DrawText's own clipping, so this clip is what cuts a long caption at the
  // close button.
  dc.IntersectClip(caption.Intersected(text));
  dc.DrawText(bar.Caption(), line, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP,
              GetCaptionTextColor(bar));
  dc.RestoreClip();
  dc.SetFont(saved);
  if (bar.ShowsCaptionMark()) DrawCaptionMark(bar, dc, GetCaptionMarkRect(bar, rect));
}

void TbxBarItemControlPainter::DrawMark(const TbxPaintedBar& bar, TDC& dc, const TRect& rect,
                                        const TbxBrush& brush) const {
  if (rect.IsEmpty()) return;
  DrawMarkBackground(bar, dc, rect, brush);
  DrawChevrons(bar, dc, rect);
}

void TbxBarItemControlPainter::DrawSizeGripGlyph(const TbxPaintedBar& bar, TDC& dc,
                                                 const TRect& rect, const TbxBrush& brush) const {
  bar.DrawBackground(dc, rect, brush);
  DrawTransparentSizeGrip(dc, rect);
}

void TbxBarItemControlPainter::DrawSizeGripBand(const TbxPaintedBar& bar, TDC& dc,
                                                const TRect& rect, const TbxBrush& brush) const {
  // The grip sits at the bottom with plain background above. In a band from 0 to 20 a 12-pixel
  // grip starts at 8; in one only 10 high, max holds the top at 0 and the upper strip is empty.
  const int top = std::max(rect.Top, rect.Bottom - GetSizeGripSize(bar.Manager()).height());
  DrawSizeGripGlyph(bar, dc, {rect.Left, top, rect.Right, rect.Bottom}, brush);
  bar.DrawBackground(dc, {rect.Left, rect.Top, rect.Right, top}, brush);
}

void TbxBarItemControlPainter::DrawMenuFrame(const TbxPaintedBar& menu, TDC& dc,
                                             const TRect& rect) const {
  if (rect.IsEmpty()) return;
  // The left line stops a pixel short at the bottom and the top one at the right, leaving those
  // corners to the raised edge.
  dc.FillRect({rect.Left, rect.Top, rect.Left + 1, rect.Bottom - 1}, clBtnFace);
  dc.FillRect({rect.Left + 1, rect.Top, rect.Right - 1, rect.Top + 1}, clBtnFace);
  dc.DrawEdge(rect, BDR_RAISEDOUTER, BF_BOTTOM | BF_RIGHT);
  if (menu.DetachBarHeight() == 0) return;
  TRect inner = rect.Inflated(-1, -1);
  dc.DrawEdge(inner, BDR_RAISEDINNER, BF_LEFT | BF_TOP | BF_RIGHT);
  inner = inner.Inflated(-1, -1);
  // The band starts two pixels inside rect. With a detach bar height of 10 and rect.Top at 0, it
  // spans 2 to 11, and its coloured inside 3 to 10.
  const TRect band{inner.Left, inner.Top, inner.Right, inner.Top + GetDetachBarHeight(menu) - 1};
  dc.FrameRect(band, clBtnFace);
  DrawDetachBar(menu, dc, band.Inflated(-1, -1));
}

TRect TbxBarItemControlPainter::DrawMenuBorder(const TbxPaintedBar& menu, TDC& dc,
                                               const TRect& rect, const TbxBrush& brush) const {
  TRect border = rect;
  // With a detach bar the top edge is pushed two pixels above rect.
  if (menu.DetachBarHeight() > 0) border.Top -= 2;
  border = dc.DrawEdge(border, BDR_RAISEDINNER, BF_RECT);
  // The frame is drawn on the rectangle DrawEdge returned, and the caller gets that same one, not
  // one shrunk inside the frame.
  FrameWithBrush(dc, border, brush);
  return border;
}

void TbxBarItemControlPainter::DrawDetachBar(const TbxPaintedBar& menu, TDC& dc,
                                             const TRect& rect) const {
  dc.FillRect(rect, SystemColor(menu.DetachBarHot() ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
}

// Gives the strip directly above the item and, through brush, what to paint it with. The start of
// a rare run takes precedence over the rarely used indent: with rect.Top 50 and a separator height
// of 6, its row is 43 to 50 instead of 44 to 50.
TRect TbxBarItemControlPainter::MenuSeparatorRow(const TbxPaintedItem& item, const TRect& rect,
                                                 int extraIndent, bool startsRareRun,
                                                 TbxBrush& brush) const {
  const TbxPaintedBar& menu = item.Bar();
  TRect row{rect.Left, rect.Top - GetMenuSeparatorHeight(), rect.Right, rect.Top};
  brush = menu.BarBrush();
  if (startsRareRun) {
    row.Top -= 1;
    brush = menu.BackgroundBrush();
  } else if (item.RarelyUsed()) {
    row.Left -= extraIndent;
  }
  return row;
}

TRect TbxBarItemControlPainter::DrawMenuGroupSeparator(const TbxPaintedItem& item, TDC& dc,
                                                       const TRect& rect, int extraIndent,
                                                       bool startsRareRun) const {
  TbxBrush brush;
  const TRect row = MenuSeparatorRow(item, rect, extraIndent, startsRareRun, brush);
  const bool solid = item.RarelyUsed() && !startsRareRun;
  const int indent = GetMenuSeparatorIndent();
  // Four strips are painted around the line, so its own rectangle is not filled. A row from 40 to
  // 50 keeps 4 pixels above and below, putting the line at 44 to 46.
  const TRect line = row.Inflated(-indent, -4);
  DrawItemBackground(item, dc, {row.Left, row.Top, row.Right, line.Top}, brush, solid);
  DrawItemBackground(item, dc, {row.Left, line.Bottom, row.Right, row.Bottom}, brush, solid);
  DrawItemBackground(item, dc, {row.Left, line.Top, line.Left, line.Bottom}, brush, solid);
  DrawItemBackground(item, dc, {line.Right, line.Top, row.Right, line.Bottom}, brush, solid);
  dc.DrawEdge(line, EDGE_ETCHED, BF_TOP);
  return row;
}

void TbxBarItemControlPainter::DrawExpandGlyph(const TbxPaintedBar& menu, TDC& dc,
                                               const TRect& rect, int expandHeight,
                                               bool selected) const {
  const int n = GetExpandArrowSize(menu, expandHeight);
  if (n <= 0) return;
  const TColor color = IsBtnFaceWhite() && selected ? clBtnFace : clBtnText;
  const int x = (rect.Left + rect.Right - n - 1) / 2;
  const int top = rect.Top + (expandHeight - 2 * n) / 2;
  for (int i = 0; i < n; ++i) {
    // The strokes form two stacked chevrons. With n 4 and top 4, y is 4, 5, then 8, 9: the second
    // half skips n / 2 rows, which the first chevron's point occupies.
    const int y = top + i + (i >= n / 2 ? n / 2 : 0);
    dc.MoveTo(x, y);
    dc.LineTo(x + n / 2, y + n / 2, color);
    // LineTo leaves out its end point, so the target lies one step past the last pixel wanted: for
    // n 4 the stroke ends at x + 4, y.
    dc.LineTo(x + n + 1, y - 1, color);
  }
}
