/*
 * Wraps the visual-style layer so that painters need not test for themes themselves. The functions
 * look up the installed style and the class handle on each call and ask the style only when both
 * exist; otherwise the value prepared beforehand goes back, or nothing is drawn. ThemePartImage
 * draws through DrawThemePart, so without themes it returns the plain background.
 */
#include "bars/paint/themeparts.h"

#include <QPainter>

namespace {

enum : int { TMT_FILLCOLOR = 3802 };

}  // namespace

QSize ThemePartSize(TThemeClassId cls, int part, int state, TThemeSize kind) {
  QSize size;
  TVisualStyle* style = InstalledVisualStyle();
  const HTHEME theme = GetThemeHandle(cls);
  if (style && theme) style->GetThemePartSize(theme, part, state, nullptr, kind, size);
  return size;
}

QSize ThemeContentMargins(TThemeClassId cls, int part, int state) {
  TVisualStyle* style = InstalledVisualStyle();
  const HTHEME theme = GetThemeHandle(cls);
  const QRect bounds(0, 0, 100, 100);
  QRect content = bounds;
  if (style && theme) style->GetThemeBackgroundContentRect(theme, part, state, bounds, content);
  // Both sides count together: a content rectangle from 3 to 97 across gives 6.
  return {100 - content.width(), 100 - content.height()};
}

TRect ThemeContentRect(TThemeClassId cls, int part, int state, const TRect& rect) {
  TVisualStyle* style = InstalledVisualStyle();
  const HTHEME theme = GetThemeHandle(cls);
  QRect content = rect.ToQRect();
  if (style && theme && !rect.IsEmpty())
    style->GetThemeBackgroundContentRect(theme, part, state, rect.ToQRect(), content);
  return TRect::FromQRect(content);
}

TColor ThemeFillColor(TThemeClassId cls, int part, int state, TColor fallback) {
  TVisualStyle* style = InstalledVisualStyle();
  const HTHEME theme = GetThemeHandle(cls);
  // The style writes into a copy. If it reports anything but S_OK, the copy is dropped and the
  // caller's fallback returned.
  TColor color = fallback;
  if (!style || !theme || style->GetThemeColor(theme, part, state, TMT_FILLCOLOR, color) != S_OK)
    return fallback;
  return color;
}

void DrawThemePart(TDC& dc, TThemeClassId cls, int part, int state, const TRect& rect) {
  TVisualStyle* style = InstalledVisualStyle();
  const HTHEME theme = GetThemeHandle(cls);
  if (style && theme && !rect.IsEmpty())
    style->DrawThemeBackground(theme, dc.Painter(), part, state, rect.ToQRect(), nullptr);
}

QImage ThemePartImage(TThemeClassId cls, int part, int state, QSize size, TColor background) {
  // Negative sizes become 0, which makes a null image; it is returned before a QPainter could be
  // opened on it. RGB32 has no transparency, hence the fill before drawing.
  QImage image(size.expandedTo({0, 0}), QImage::Format_RGB32);
  if (image.isNull()) return image;
  image.fill(ColorToQColor(background));
  QPainter painter(&image);
  TDC dc(painter);
  DrawThemePart(dc, cls, part, state, {0, 0, size.width(), size.height()});
  return image;
}
