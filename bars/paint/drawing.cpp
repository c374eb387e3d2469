/*
 * Draws the small marks of bars and captions: caption glyphs, size grips and triangle arrows. The
 * caption functions go from the button's edge to the glyph's strokes, and the arrow functions from
 * a size to three corner points to the polygon. Positions are worked out from the rect passed in,
 * and nothing is kept between calls.
 */
#include "bars/paint/drawing.h"

#include <algorithm>

#include "look/colormix.h"
#include "look/sizegrip.h"

namespace {

// The glyph's strokes in a square of side n (even) at (x, y).
void CaptionGlyphStrokes(TDC& dc, TbxCaptionGlyph kind, int x, int y, int n, TColor color) {
  switch (kind) {
    case cgMinimize:
      dc.FillRect({x, y + n - 2, x + n - 2, y + n}, color);
      break;
    case cgRestore: {
      const TRect back{x + 2, y, x + n, y + n - 2}, front{x, y + 2, x + n - 2, y + n};
      dc.SaveClip();
      // The front window's area is excluded while the back one is drawn, so the back frame does
      // not show through the hollow front.
      dc.ExcludeClip(front);
      dc.FrameRect(back, color);
      dc.FillRect({back.Left, back.Top + 1, back.Right, back.Top + 2}, color);
      dc.RestoreClip();
      dc.FrameRect(front, color);
      dc.FillRect({front.Left, front.Top + 1, front.Right, front.Top + 2}, color);
      break;
    }
    case cgClose:
      // Each diagonal is drawn twice, one pixel apart, to make it thicker.
      for (int d = 0; d < 2; ++d) {
        dc.Line(x + d, y, x + d + n, y + n, color);
        dc.Line(x + d, y + n - 1, x + d + n, y - 1, color);
      }
      break;
  }
}

}  // namespace

void DrawCaptionGlyph(TDC& dc, const TRect& face, TbxCaptionGlyph kind, bool pushed, bool inactive,
                      TColor glyph) {
  // Leaves two pixels on each side and rounds down to an even side, as the strokes expect: a 16 by
  // 13 face gives 9, then 8. Faces too small for a side of 2 stay without a glyph.
  int n = std::min(face.Width(), face.Height()) - 4;
  if (n < 2) return;
  if (n % 2 != 0) --n;
  int x = (face.Left + face.Right - n) / 2, y = (face.Top + face.Bottom - n) / 2;
  if (pushed) ++x, ++y;
  if (!inactive) {
    CaptionGlyphStrokes(dc, kind, x, y, n, glyph);
    return;
  }
  // The highlight copy goes first, one pixel down and right, so the shadow copy covers it and
  // leaves an embossed rim.
  CaptionGlyphStrokes(dc, kind, x + 1, y + 1, n, clBtnHighlight);
  CaptionGlyphStrokes(dc, kind, x, y, n, clBtnShadow);
}

void DrawCaptionControl(TDC& dc, const TRect& rect, TbxCaptionGlyph kind, bool pushed, bool flat,
                        bool inactive, TColor glyph) {
  TRect face = rect;
  if (flat)
    dc.FillRect(face, clBtnFace);
  else
    face = dc.DrawEdge(rect, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
  DrawCaptionGlyph(dc, face, kind, pushed, inactive, glyph);
}

void DrawTransparentSizeGrip(TDC& dc, const TRect& rect) {
  if (rect.IsEmpty()) return;
  QImage grip =
      ClassicSizeGrip({rect.Width(), rect.Height()}, 3).convertToFormat(QImage::Format_ARGB32);
  // This colour has full alpha, so it matches the opaque face pixels of the converted grip;
  // setting them to 0 makes them transparent and the bar behind shows through.
  const QRgb face = ColorToQColor(clBtnFace).rgb();
  for (int y = 0; y < grip.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(grip.scanLine(y));
    for (int x = 0; x < grip.width(); ++x)
      if (line[x] == face) line[x] = 0;
  }
  dc.DrawImage(rect.Left, rect.Top, grip);
}

void DrawHighlightFrame(TDC& dc, const TRect& rect) { dc.FrameRect(rect, clHighlight); }

// A down arrow in a rect 20 wide gives n = 12 and size 5. The minimum of 3 holds even where the
// rect is too small for it.
int TriangleArrowSize(const TRect& rect, bool down) {
  const int n = down ? rect.Width() - 8 : rect.Height() - 6;
  int size = (n - 1) / 2;
  if (n % 2 != 0) ++size;
  return std::max(size, 3);
}

// The triangle is s pixels deep and 2 * s - 1 wide at its base. In a 20 by 20 rect with s = 5, the
// down arrow gets (5, 7), (13, 7) and the tip (9, 11).
std::array<QPoint, 3> TriangleArrowPoints(const TRect& rect, bool down, int s) {
  if (down) {
    const int x = (rect.Left + rect.Right - 2 * s + 1) / 2;
    const int y = (rect.Top + rect.Bottom - s) / 2;
    return {QPoint(x, y), QPoint(x + 2 * s - 2, y), QPoint(x + s - 1, y + s - 1)};
  }
  const int x = (rect.Left + rect.Right - s) / 2;
  const int y = (rect.Top + rect.Bottom - 2 * s + 1) / 2;
  return {QPoint(x, y), QPoint(x, y + 2 * s - 2), QPoint(x + s - 1, y + s - 1)};
}

void DrawSizedTriangleArrow(TDC& dc, const TRect& rect, bool down, int s, bool selected,
                            bool enabled, bool flat) {
  TColor color = clBtnText;
  // Disabled wins over selected, so a disabled arrow keeps the shadow colour on a highlighted
  // item.
  if (!enabled)
    color = clBtnShadow;
  else if (selected)
    color = IsBtnFaceWhite() ? clBtnFace : clHighlightText;
  const std::array<QPoint, 3> points = TriangleArrowPoints(rect, down, s);
  dc.Polygon(points.data(), 3, color);
  if (enabled || flat) return;
  // Relies on the first point being the top-left corner in both directions. The two highlight
  // lines run beside the lower right slope and give a disabled arrow its embossed look, which flat
  // ones go without.
  const int x = points[0].x(), y = points[0].y();
  if (down) {
    dc.Line(x + s, y + s - 1, x + 2 * s - 1, y, clBtnHighlight);
    dc.Line(x + s, y + s, x + 2 * s, y, clBtnHighlight);
  } else {
    dc.Line(x + s - 1, y + s, x, y + 2 * s - 1, clBtnHighlight);
    dc.Line(x + s, y + s, x, y + 2 * s, clBtnHighlight);
  }
}

void DrawTriangleArrow(TDC& dc, const TRect& rect, bool down, bool enabled, bool selected,
                       bool flat) {
  // The two functions take selected and enabled in opposite order; as both are bool, a mix-up
  // would compile.
  DrawSizedTriangleArrow(dc, rect, down, TriangleArrowSize(rect, down), selected, enabled, flat);
}
