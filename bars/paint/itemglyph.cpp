/*
 * Paints an item's picture into its cell. DrawItemGlyph clips to the cell, fills the background,
 * reads the transparent key colour and then draws one or two layers built by Layer.
 * GlyphColorEffects recolours every pixel without regard to transparency, so DrawItemGlyph masks
 * the result afterwards with the untouched original. Pixels travel as 32-bit values whose top byte
 * is forced to 0xFF before a comparison, because that byte carries no meaning in an RGB32 image.
 */
#include "bars/paint/itemglyph.h"

#include "look/colormix.h"
#include "platform/core/muldiv.h"
#include "platform/style/syscolors.h"

namespace {

// `shape` must already be a plain RGB value, since its bytes are read directly; GlyphColorEffects
// resolves system colours first.
QRgb Tint(QRgb pixel, TColor shape) {
  // The weights go to the blue, green and red bytes in this order.
  const int lum = (77 * qBlue(pixel) + 151 * qGreen(pixel) + 28 * qRed(pixel)) / 256;
  // 16320 is 64 * 255, so v is three quarters brightness and one quarter white: black gives 63,
  // white 255.
  const int v = (192 * lum + 16320) / 256;
  // Three parts shape to one part v. With a shape channel of 0, a black pixel gives 15 and a white
  // one 63, so the picture stays readable inside the tint.
  auto channel = [v](int c) { return (192 * c + 64 * v) / 256; };
  return qRgb(channel(GetRValue(shape)), channel(GetGValue(shape)), channel(GetBValue(shape)));
}

QRgb Gray(QRgb pixel) {
  const int g = (qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3;
  return qRgb(g, g, g);
}

QRgb Fade(QRgb pixel) {
  // Moves each channel 30 % of the way to white: 55 becomes 55 + 60 = 115, and 255 stays as it is.
  auto channel = [](int c) { return c + MulDiv(255 - c, 3, 10); };
  return qRgb(channel(qRed(pixel)), channel(qGreen(pixel)), channel(qBlue(pixel)));
}

QRgb Invert(QRgb pixel) { return qRgb(255 - qRed(pixel), 255 - qGreen(pixel), 255 - qBlue(pixel)); }

// The pixels of an image in 32-bit form (alpha in the top byte), by row.
const QRgb* Row(const QImage& image, int y) {
  // The cast holds for formats of four bytes a pixel, so callers convert the image first.
  return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}
// scanLine detaches shared pixel data, so writing through this row leaves other copies of the
// image unchanged.
QRgb* Row(QImage& image, int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); }

// An image of `size` that shows `color` (or the source pixel) where `inShape` holds.
template <typename InShape, typename Color>
QImage Layer(const QImage& source, const QSize& size, InShape inShape, Color color) {
  // Fast scaling picks existing pixels and mixes none. Smooth scaling would blend the key colour
  // into the edges, and the exact comparisons in `inShape` would miss it.
  const QImage scaled = source.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                            .convertToFormat(QImage::Format_ARGB32);
  QImage layer(size, QImage::Format_ARGB32);
  if (scaled.isNull() || layer.isNull()) return {};
  // A new QImage holds undefined pixels, and the loop writes just those inside the shape.
  layer.fill(Qt::transparent);
  for (int y = 0; y < size.height(); ++y) {
    const QRgb* from = Row(scaled, y);
    QRgb* to = Row(layer, y);
    for (int x = 0; x < size.width(); ++x)
      if (inShape(from[x])) to[x] = color(from[x]) | 0xFF000000u;
  }
  return layer;
}

QRgb Rgb(TColor color) { return ColorToQColor(color).rgb(); }

// The shape of a disabled picture: the button shadow on a light face; on a dark face, where the
// shadow is near black, halfway between the face and the button text.
QRgb DisabledShape() {
  const TColor face = ColorToRGB(clBtnFace), text = ColorToRGB(clBtnText);
  // Equal lightness counts as a light face and takes the button shadow.
  if (ColorToQColor(face).lightness() >= ColorToQColor(text).lightness()) return Rgb(clBtnShadow);
  return Rgb(BlendColors(face, text, 50));
}

}  // namespace

QImage GlyphColorEffects(const TbxItemGlyph& g) {
  // A null glyph stays null here; its height is 0, so the loop is skipped and a null image is
  // returned.
  QImage image = g.Glyph.convertToFormat(QImage::Format_RGB32);
  const TColor shape = g.ShapeColor == clNone ? clNone : ColorToRGB(g.ShapeColor);
  // Disabled and Grayscale are tested before the fade in the loop as well, so a picture gets at
  // most one of the three effects.
  const bool fade = g.Enabled && g.FlatLook && !g.Selected && !g.Down && !g.Grayscale;
  for (int y = 0; y < image.height(); ++y) {
    QRgb* row = Row(image, y);
    for (int x = 0; x < image.width(); ++x) {
      QRgb pixel = row[x] | 0xFF000000u;
      if (!g.Enabled)
        pixel = Tint(pixel, shape);
      else if (g.Grayscale)
        pixel = Gray(pixel);
      else if (fade)
        pixel = Fade(pixel);
      row[x] = pixel;
    }
  }
  return image;
}

void DrawItemGlyph(TDC& dc, const TbxItemGlyph& g) {
  if (g.CellRect.IsEmpty()) return;
  // Each return below this point has to restore the clip first.
  dc.SaveClip();
  dc.IntersectClip(g.CellRect);
  if (!g.CopyBackground) FillWithBrush(dc, g.CellRect, g.BkBrush);
  if (g.Glyph.isNull() || g.ImageRect.IsEmpty()) {
    dc.RestoreClip();
    return;
  }
  const QSize size(g.ImageRect.Width(), g.ImageRect.Height());
  const QImage original = g.Glyph.convertToFormat(QImage::Format_RGB32);
  if (original.isNull()) {  // no memory for it
    dc.RestoreClip();
    return;
  }
  // Taken from the original because the effects change the colours, the key pixel's included.
  const QRgb key = Row(original, original.height() - 1)[0] | 0xFF000000u;
  QPoint at(g.ImageRect.Left, g.ImageRect.Top);
  // A disabled picture without a shape colour goes to the silhouette branch, so Tint isn't reached
  // from here with clNone.
  if (g.ShapeColor != clNone || g.Enabled) {
    // Where the original shows the key stays transparent after the colour effects too.
    QImage effects = GlyphColorEffects(g).convertToFormat(QImage::Format_ARGB32);
    // If the effects image came back null its size differs, and with 0 rows the mask loop doesn't
    // touch its missing pixels.
    const int rows = effects.size() == original.size() ? original.height() : 0;
    for (int y = 0; y < rows; ++y) {
      const QRgb* from = Row(original, y);
      QRgb* to = Row(effects, y);
      for (int x = 0; x < original.width(); ++x)
        to[x] = (from[x] | 0xFF000000u) == key ? 0 : to[x] | 0xFF000000u;
    }
    if (g.FlatLook && g.RaiseHot && g.Selected && !g.Pressed) {
      const QRgb bk = Rgb(g.BkBrush.Color);
      const QRgb shadow = Rgb(clBtnShadow);
      // This layer covers the whole rectangle: key pixels are painted in the background colour,
      // the others in the shadow colour.
      dc.DrawImage(at.x() + 1, at.y() + 1,
                   Layer(
                       original, size, [](QRgb) { return true; },
                       [&](QRgb p) { return (p | 0xFF000000u) == key ? bk : shadow; }));
      // The shadow went one pixel down and right and the picture now goes one up and left, which
      // leaves them two pixels apart.
      at -= QPoint(1, 1);
    }
    const bool inverted = IsBtnFaceBlack() && !g.Grayscale && !(g.FlatLook && g.Selected);
    dc.DrawImage(at.x(), at.y(),
                 Layer(
                     effects, size, [](QRgb p) { return qAlpha(p) != 0; },
                     [inverted](QRgb p) { return inverted ? Invert(p) : p; }));
  } else {
    // White counts as background along with the key, so white parts of the picture leave gaps in
    // the silhouette.
    auto shape = [key](QRgb p) {
      p |= 0xFF000000u;
      return p != qRgb(255, 255, 255) && p != key;
    };
    // The highlight goes down first; the silhouette then covers all but its lower right edge,
    // which gives the embossed look.
    if (!g.FlatLook) {
      const QRgb highlight = Rgb(clBtnHighlight);
      dc.DrawImage(at.x() + 1, at.y() + 1,
                   Layer(original, size, shape, [highlight](QRgb) { return highlight; }));
    }
    const QRgb disabled = DisabledShape();
    dc.DrawImage(at.x(), at.y(),
                 Layer(original, size, shape, [disabled](QRgb) { return disabled; }));
  }
  dc.RestoreClip();
}
