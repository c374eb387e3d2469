/*
 * Draws rectangles, edges, lines, polygons, images, clips and text through a borrowed QPainter.
 * Rectangles, borders, straight lines and single pixels come down to FillRect, which skips empty
 * rectangles. The object itself holds the line position, two forms of the font and a stack of
 * saved clips; the rest of the state lives in the painter. That painter must be active and outlive
 * the object, since the constructor saves its state and the destructor restores it.
 */
#include "look/dc.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <cstdlib>

#include "look/drawtextflags.h"
#include "look/textcache.h"
#include "platform/text/wintext.h"

namespace {

constexpr int kHuge = 1 << 24;

// Built from a size because QRect counts its own right and bottom as inside: Left 2 and Right 5
// give width 3, columns 2 to 4.
QRect Q(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

}  // namespace

TDC::TDC(QPainter& painter, QPoint windowOffset) : painter_(painter), windowOffset_(windowOffset) {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
  SetFont(painter.font());
}

// Gives the caller back its hints, clip and brush origin, even when a SaveClip was left unpaired.
TDC::~TDC() { painter_.restore(); }

void TDC::FillRect(const TRect& rect, TColor color) {
  if (rect.IsEmpty()) return;
  painter_.fillRect(Q(rect), ColorToQColor(color));
}

void TDC::FillPattern(const TRect& rect, const QImage& pattern) {
  if (rect.IsEmpty()) return;
  if (pattern.isNull()) return;
  // A surface at (5, 0) in its window gets the origin (-5, 0), so the pattern runs on without a
  // seam between neighbouring surfaces.
  painter_.setBrushOrigin(-windowOffset_);
  painter_.fillRect(Q(rect), QBrush(pattern));
}

void TDC::FillDither(const TRect& rect, TColor odd, TColor even) {
  QImage tile(2, 2, QImage::Format_RGB32);
  QRgb o = ColorToQColor(odd).rgb(), e = ColorToQColor(even).rgb();
  // Tile pixel (x, y) stands for the parity of window x + y: at windowOffset (1, 0), surface pixel
  // (0, 0) takes tile pixel (1, 0), which is odd.
  tile.setPixel(0, 0, e);
  tile.setPixel(1, 1, e);
  tile.setPixel(1, 0, o);
  tile.setPixel(0, 1, o);
  FillPattern(rect, tile);
}

void TDC::FrameRect(const TRect& rect, TColor color, int width) {
  if (rect.IsEmpty() || width <= 0) return;
  const TRect strips[] = {
      {rect.Left, rect.Top, rect.Left + width, rect.Bottom},
      {rect.Right - width, rect.Top, rect.Right, rect.Bottom},
      {rect.Left, rect.Top, rect.Right, rect.Top + width},
      {rect.Left, rect.Bottom - width, rect.Right, rect.Bottom},
  };
  // The cut matters when width exceeds a side: a strip of 5 in a rectangle 3 wide would spill over
  // the far edge.
  for (const TRect& strip : strips) FillRect(strip.Intersected(rect), color);
}

void TDC::DrawBorders(const TRect& rect, TColor topLeft, TColor bottomRight, unsigned sides,
                      int width) {
  if (rect.IsEmpty() || width <= 0) return;
  if (sides & BF_LEFT) FillRect({rect.Left, rect.Top, rect.Left + width, rect.Bottom}, topLeft);
  if (sides & BF_TOP) FillRect({rect.Left, rect.Top, rect.Right, rect.Top + width}, topLeft);
  // Right and bottom come last, so the top-right and bottom-left corners take bottomRight. Strips
  // are not cut to rect here, so width has to fit inside it.
  if (sides & BF_RIGHT)
    FillRect({rect.Right - width, rect.Top, rect.Right, rect.Bottom}, bottomRight);
  if (sides & BF_BOTTOM)
    FillRect({rect.Left, rect.Bottom - width, rect.Right, rect.Bottom}, bottomRight);
}

TRect TDC::DrawEdge(const TRect& rect, unsigned edge, unsigned flags) {
  TRect r = rect;
  if (r.IsEmpty()) return r;
  const unsigned sides = flags & BF_RECT;
  // Sides that were not asked for stay put, so the next ring and the returned rectangle still
  // touch them.
  auto shrink = [&] {
    if (sides & BF_LEFT) ++r.Left;
    if (sides & BF_TOP) ++r.Top;
    if (sides & BF_RIGHT) --r.Right;
    if (sides & BF_BOTTOM) --r.Bottom;
  };
  // If a raised and a sunken bit are both set, raised wins. Both rings on all four sides turn {0,
  // 0, 10, 10} into {2, 2, 8, 8}.
  if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
    if (edge & BDR_RAISEDOUTER)
      DrawBorders(r, cl3DLight, cl3DDkShadow, sides);
    else
      DrawBorders(r, clBtnShadow, clBtnHighlight, sides);
    shrink();
  }
  if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
    if (edge & BDR_RAISEDINNER)
      DrawBorders(r, clBtnHighlight, clBtnShadow, sides);
    else
      DrawBorders(r, cl3DDkShadow, cl3DLight, sides);
    shrink();
  }
  if (flags & BF_MIDDLE) FillRect(r, clBtnFace);
  return r;
}

void TDC::InvertRect(const TRect& rect) {
  if (rect.IsEmpty()) return;
  painter_.save();
  // This mode flips the pixels already there and ignores the fill colour, so inverting the same
  // rectangle again brings the picture back.
  painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
  painter_.fillRect(Q(rect), Qt::black);
  painter_.restore();
}

void TDC::SetPixel(int x, int y, TColor color) { FillRect({x, y, x + 1, y + 1}, color); }

TColor TDC::GetPixel(int x, int y) const {
  auto* image = dynamic_cast<QImage*>(painter_.device());
  if (!image) return clNone;
  // The arguments are logical coordinates: under a translation by (10, 0), (2, 3) reads image
  // pixel (12, 3).
  QPoint p = painter_.transform().map(QPoint(x, y));
  if (!image->rect().contains(p)) return clNone;
  return QColorToColor(image->pixelColor(p));
}

void TDC::MoveTo(int x, int y) { position_ = {x, y}; }

void TDC::LineTo(int x, int y, TColor color) {
  Line(position_.x(), position_.y(), x, y, color);
  position_ = {x, y};
}

void TDC::Line(int x1, int y1, int x2, int y2, TColor color) {
  int dx = x2 - x1, dy = y2 - y1;
  if (dy == 0) {
    // Going left, the rectangle moves by one so that the start is painted and the end is not: from
    // 5 to 2 it covers columns 3, 4 and 5. Equal points give an empty rectangle.
    FillRect(dx > 0 ? TRect{x1, y1, x2, y1 + 1} : TRect{x2 + 1, y1, x1 + 1, y1 + 1}, color);
    return;
  }
  if (dx == 0) {
    FillRect(dy > 0 ? TRect{x1, y1, x1 + 1, y2} : TRect{x1, y2 + 1, x1 + 1, y1 + 1}, color);
    return;
  }
  // Bresenham's steps along the longer axis; the end point is not drawn.
  int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
  int ax = std::abs(dx), ay = std::abs(dy);
  int steps = std::max(ax, ay), err = 0, x = x1, y = y1;
  QColor c = ColorToQColor(color);
  // err gathers the shorter distance, and a side step follows once it reaches half the longer one.
  // From (0, 0) to (4, 2) the pixels are (0, 0), (1, 1), (2, 1) and (3, 2).
  for (int i = 0; i < steps; ++i) {
    painter_.fillRect(QRect(x, y, 1, 1), c);
    if (ax >= ay) {
      x += sx;
      err += ay;
      if (2 * err >= ax) y += sy, err -= ax;
    } else {
      y += sy;
      err += ax;
      if (2 * err >= ay) x += sx, err -= ay;
    }
  }
}

void TDC::Polygon(const QPoint* points, int count, TColor color) {
  if (count < 2) return;
  QColor c = ColorToQColor(color);
  painter_.save();
  // Width 0 makes a cosmetic pen, one pixel wide under any scale. The outline adds the right and
  // bottom edge pixels that the fill leaves out.
  painter_.setPen(QPen(c, 0));
  painter_.setBrush(c);
  painter_.drawPolygon(points, count);
  painter_.restore();
}

void TDC::DrawImage(int x, int y, const QImage& image) { painter_.drawImage(x, y, image); }

// The flag is kept beside the region because an empty region alone could mean either no clipping
// or nothing visible.
void TDC::SaveClip() { clips_.push_back({painter_.hasClipping(), painter_.clipRegion()}); }

void TDC::RestoreClip() {
  if (clips_.empty()) return;
  TClip clip = clips_.back();
  clips_.pop_back();
  if (clip.Enabled)
    painter_.setClipRegion(clip.Region);
  else
    painter_.setClipping(false);
}

void TDC::IntersectClip(const TRect& rect) {
  // An empty rect has to hide everything; the zero-size rectangle keeps crossed edges from
  // reaching the painter as a negative size.
  painter_.setClipRect(rect.IsEmpty() ? QRect(0, 0, 0, 0) : Q(rect), Qt::IntersectClip);
}

void TDC::ExcludeClip(const TRect& rect) {
  if (rect.IsEmpty()) return;
  // With clipping off there is no region to subtract from, so this one stands in. Its side of 2^25
  // is well within int.
  const QRect everywhere(-kHuge, -kHuge, 2 * kHuge, 2 * kHuge);
  // A painter whose clipping was switched off ignores a region set next unless a rectangle
  // switches it on first.
  if (!painter_.hasClipping()) painter_.setClipRect(everywhere);
  painter_.setClipRegion(painter_.clipRegion().subtracted(QRegion(Q(rect))));
}

void TDC::SetFont(const QFont& font) {
  // Measuring uses font_ and drawing uses crispFont_, so the two must change together.
  font_ = font;
  QFont crisp = font;
  crisp.setStyleStrategy(QFont::NoAntialias);
  crispFont_ = textcache::Resolved(painter_, crisp);
}

QSize TDC::TextExtent(const QString& text, bool prefixes) const {
  if (text.isEmpty()) return {0, 0};
  const int flags = Qt::TextSingleLine | (prefixes ? Qt::TextShowMnemonic : 0);
  return {textcache::Measure(font_, flags, text).width(), QFontMetrics(font_).height()};
}

int TDC::DrawText(std::string_view win1251, TRect& rect, unsigned flags, TColor color) {
  return DrawText(wintext::ToQt(win1251), rect, flags, color);
}

int TDC::DrawText(const QString& source, TRect& rect, unsigned flags, TColor color) {
  // Returns before DT_CALCRECT is looked at: for empty text rect keeps its old edges.
  if (source.isEmpty()) return 0;
  const bool prefixes = !(flags & DT_NOPREFIX);
  const bool single = flags & DT_SINGLELINE;
  QString text = source;
  int qtFlags =
      prefixes ? ((flags & DT_HIDEPREFIX) ? Qt::TextHideMnemonic : Qt::TextShowMnemonic) : 0;
  if (flags & DT_EXPANDTABS) qtFlags |= Qt::TextExpandTabs;
  if (single)
    qtFlags |= Qt::TextSingleLine;
  else if (flags & DT_WORDBREAK)
    qtFlags |= Qt::TextWordWrap;
  if ((flags & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)) &&
      textcache::Measure(font_, qtFlags, text).width() > rect.Width()) {
    if (prefixes) {  // the elided text loses its marks
      // Doubled marks are parked as character 1 while single ones go: "A&&B &C" becomes "A&B C".
      // The mnemonic flags must then go too, or the remaining "&" would be taken for a mark.
      text = QString(text).replace("&&", QString(QChar(1))).remove('&').replace(QChar(1), "&");
      qtFlags &= ~(Qt::TextShowMnemonic | Qt::TextHideMnemonic);
    }
    Qt::TextElideMode mode = (flags & DT_PATH_ELLIPSIS) ? Qt::ElideMiddle : Qt::ElideRight;
    text = QFontMetrics(font_).elidedText(text, mode, std::max(rect.Width(), 0));
  }
  // Measured after eliding, since the text may have changed. Wrapped text gets the width of rect,
  // at least 1.
  const QSize size = textcache::Measure(
      font_, qtFlags, text, (qtFlags & Qt::TextWordWrap) ? std::max(rect.Width(), 1) : 0);
  if (flags & DT_CALCRECT) {
    rect.Right = rect.Left + size.width();
    rect.Bottom = rect.Top + size.height();
    return size.height();
  }
  int x = rect.Left, y = rect.Top;
  // In a rect from 10 to 110, text 40 wide starts at 40 when centred and at 70 when right-aligned.
  if (flags & DT_CENTER)
    x = (rect.Left + rect.Right - size.width()) / 2;
  else if (flags & DT_RIGHT)
    x = rect.Right - size.width();
  if (single && (flags & DT_VCENTER))
    y = (rect.Top + rect.Bottom - size.height()) / 2;
  else if (single && (flags & DT_BOTTOM))
    y = rect.Bottom - size.height();
  // The box is only as large as the text, so this alignment matters for the shorter lines of a
  // multi-line text.
  const int align = (flags & DT_CENTER)  ? Qt::AlignHCenter
                    : (flags & DT_RIGHT) ? Qt::AlignRight
                                         : Qt::AlignLeft;
  textcache::Draw(painter_, {crispFont_, text, qtFlags | align | Qt::AlignTop,
                             QRect(x, y, size.width(), size.height()), !(flags & DT_NOCLIP),
                             Q(rect), ColorToQColor(color)});
  return size.height();
}

void UseIntegerDeviceScale() {
  // A scale of 1.25 becomes 1 and 1.5 becomes 2.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}
