/*
 * Draws for the painters through a device context it refers to but does not own, keeping its own
 * brush, pen and font settings. Fills and frames share the brush colour, and the framing methods
 * leave it changed for whatever is drawn next. Text is measured and positioned in DrawText and
 * then handed to Output, with the canvas font put into the context first so that measuring and
 * drawing agree.
 */
#include "look/paintcanvas.h"

#include "look/drawtextflags.h"
#include "platform/text/wintext.h"

namespace {

// Rounds down for negative values too: -1 over 8 gives -1, where plain division gives 0.
int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

unsigned TextFlagsToDrawTextFlags(unsigned flags) {
  // Left and top alignment have no entry because DT_LEFT and DT_TOP are zero.
  static constexpr struct {
    unsigned From, To;
  } kMap[] = {
      {tfAlignRight, DT_RIGHT},           {tfAlignHCenter, DT_CENTER},
      {tfAlignBottom, DT_BOTTOM},         {tfAlignVCenter, DT_VCENTER},
      {tfSingleLine, DT_SINGLELINE},      {tfDontClip, DT_NOCLIP},
      {tfExpandTabs, DT_EXPANDTABS},      {tfWordBreak, DT_WORDBREAK | DT_EDITCONTROL},
      {tfEndEllipsis, DT_END_ELLIPSIS},   {tfCalcRect, DT_CALCRECT},
      {tfPathEllipsis, DT_PATH_ELLIPSIS},
  };
  // The prefix flag has the opposite sense: DrawText interprets ampersands unless told not to,
  // while the painters must ask for it.
  unsigned result = (flags & tfShowPrefix) ? 0u : unsigned{DT_NOPREFIX};
  for (const auto& m : kMap)
    if (flags & m.From) result |= m.To;
  return result;
}

void TlkPaintCanvas::SetBrushColor(TColor color) {
  if (brushColor_ != color) brushColor_ = color;
}

void TlkPaintCanvas::Polygon(const QPoint* points, int count) {
  dc_.Polygon(points, count, brushColor_);
  if (penColor_ != brushColor_)
    for (int i = 0; i < count; ++i) {
      const QPoint& a = points[i];
      const QPoint& b = points[(i + 1) % count];
      dc_.Line(a.x(), a.y(), b.x(), b.y(), penColor_);
    }
}

void TlkPaintCanvas::FillRect(const TRect& rect, const QImage* bitmap) {
  if (rect.IsEmpty()) return;
  // A null image has no width or height to divide by below.
  if (!bitmap || bitmap->isNull()) {
    dc_.FillRect(rect, brushColor_);
    return;
  }
  const int w = bitmap->width(), h = bitmap->height();
  // Tiles lie at multiples of the bitmap's size from the origin, also left of and above it.
  for (int row = FloorDiv(rect.Top, h); row <= FloorDiv(rect.Bottom - 1, h); ++row)
    for (int col = FloorDiv(rect.Left, w); col <= FloorDiv(rect.Right - 1, w); ++col) {
      const TRect tile = Bounds(col * w, row * h, w, h);
      // The bitmap is cropped to the part inside rect, so neighbouring rectangles filled
      // separately continue one pattern. With 8-pixel tiles, a rectangle from 5 to 20 gets pieces
      // 5 to 8, 8 to 16 and 16 to 20.
      const TRect part = tile.Intersected(rect);
      if (part.IsEmpty()) continue;
      dc_.Painter().drawImage(
          QPoint(part.Left, part.Top), *bitmap,
          QRect(part.Left - tile.Left, part.Top - tile.Top, part.Width(), part.Height()));
    }
}

void TlkPaintCanvas::FrameRect(const TRect& rect, TColor color, unsigned sides, int width) {
  if (rect.IsEmpty()) return;
  if (color != clDefault) SetBrushColor(color);
  const TRect strips[] = {
      {rect.Left, rect.Top, rect.Left + width, rect.Bottom},
      {rect.Right - width, rect.Top, rect.Right, rect.Bottom},
      {rect.Left, rect.Top, rect.Right, rect.Top + width},
      {rect.Left, rect.Bottom - width, rect.Right, rect.Bottom},
  };
  // Must match the order of strips, as one index serves both arrays.
  const unsigned order[] = {BF_LEFT, BF_RIGHT, BF_TOP, BF_BOTTOM};
  for (int i = 0; i < 4; ++i)
    if (sides & order[i]) dc_.FillRect(strips[i].Intersected(rect), brushColor_);
}

void TlkPaintCanvas::FillRectWithBorder(const TRect& rect, const TlkDrawParams& params,
                                        int borderWidth, TColor borderColor, unsigned sides) {
  // The frame comes first because it may change the brush colour, which is set to the background
  // colour before the fill. Just the sides that were drawn narrow the inner rectangle.
  FrameRect(rect, borderColor, sides, borderWidth);
  TRect inner = rect;
  if (sides & BF_LEFT) inner.Left += borderWidth;
  if (sides & BF_TOP) inner.Top += borderWidth;
  if (sides & BF_RIGHT) inner.Right -= borderWidth;
  if (sides & BF_BOTTOM) inner.Bottom -= borderWidth;
  SetBrushColor(params.Color);
  FillRect(inner, params.Bitmap);
}

void TlkPaintCanvas::DrawBorders(const TRect& rect, TColor topLeft, TColor bottomRight,
                                 unsigned sides, int width) {
  dc_.DrawBorders(rect, topLeft, bottomRight, sides, width);
}

void TlkPaintCanvas::DrawEdge(const TRect& rect, bool sunken, bool outer, unsigned sides) {
  if (sunken)
    outer ? DrawBorders(rect, clBtnShadow, clBtnHighlight, sides)
          : DrawBorders(rect, cl3DDkShadow, cl3DLight, sides);
  else
    outer ? DrawBorders(rect, cl3DLight, cl3DDkShadow, sides)
          : DrawBorders(rect, clBtnHighlight, clBtnShadow, sides);
}

QSize TlkPaintCanvas::TextExtent(const QString& text) const {
  dc_.SetFont(font_);
  return dc_.TextExtent(text);
}

void TlkPaintCanvas::DrawText(std::string_view win1251, const TRect& rect, unsigned flags,
                              bool enabled) {
  DrawText(wintext::ToQt(win1251), rect, flags, enabled);
}

void TlkPaintCanvas::Output(const QString& text, TRect rect, unsigned dtFlags, TColor color,
                            bool plain) {
  if (plain) {  // placed here already: drawn at its top-left
    // Keeping these flags would align the text a second time. Text too large for the rectangle was
    // not moved, so it starts at the left or top edge.
    dtFlags &= ~(DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM);
  }
  dc_.DrawText(text, rect, dtFlags, color);
}

void TlkPaintCanvas::DrawText(const QString& text, TRect rect, unsigned flags, bool enabled) {
  if (text.isEmpty()) return;
  dc_.SetFont(font_);
  const bool plain =
      (flags & tfSingleLine) && !(flags & (tfShowPrefix | tfEndEllipsis | tfPathEllipsis));
  const QSize size = dc_.TextExtent(text, flags & tfShowPrefix);
  if (size.width() < rect.Width() && size.height() < rect.Height()) flags |= tfDontClip;
  // Disabled text is drawn twice, one pixel apart, so right and bottom alignment leave room for
  // the second copy. Text 30 wide, right-aligned in 0 to 100, starts at 69 and its shifted copy
  // ends at 100.
  const int less = enabled ? 0 : 1;
  if (plain) {
    if (size.width() < rect.Width()) {
      if (flags & tfAlignRight)
        rect.Left = rect.Right - size.width() - less;
      else if (flags & tfAlignHCenter)
        rect.Left = (rect.Left + rect.Right - size.width()) / 2;
    }
    if (size.height() < rect.Height()) {
      if (flags & tfAlignBottom)
        rect.Top = rect.Bottom - size.height() - less;
      else if (flags & tfAlignVCenter)
        rect.Top = (rect.Top + rect.Bottom - size.height()) / 2;
    }
  } else if (!(flags & tfSingleLine) && (flags & (tfAlignBottom | tfAlignVCenter))) {
    // DT_VCENTER and DT_BOTTOM work only on single lines, so wrapped text is measured first in a
    // rectangle of no height, without being drawn, and its top is then computed from the measured
    // height.
    TRect measure{rect.Left, rect.Top, rect.Right - less, rect.Top};
    dc_.DrawText(text, measure, TextFlagsToDrawTextFlags(flags | tfCalcRect) & ~DT_VCENTER,
                 fontColor_);
    const int height = measure.Height();
    rect.Top = (flags & tfAlignBottom) ? rect.Bottom - height - less
                                       : (rect.Top + rect.Bottom - height) / 2;
  }
  const unsigned dtFlags = TextFlagsToDrawTextFlags(flags);
  // The highlight copy must come first so that the shadow-coloured text lies over it.
  if (!enabled) Output(text, rect.Offset(1, 1), dtFlags, clBtnHighlight, plain);
  Output(text, rect, dtFlags, enabled ? fontColor_ : clBtnShadow, plain);
}
