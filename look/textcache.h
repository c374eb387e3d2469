#pragma once
// What the drawing kit keeps of the texts it draws, so that a text drawn again is neither laid
// out nor shaped: its measured size, and its pixels as QPainter drew them in one colour, cut to
// what they cover. Pixels are copied only where the copy is exact: a whole-pixel translation onto
// a 32-bit raster surface, drawn over at full opacity, a font without antialiasing and pixels that
// came out all opaque or untouched; anything else is drawn by QPainter as before. Entries are
// keyed by everything that shapes them; the cache empties when it grows past its bound.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

// One text as the kit hands it to QPainter::drawText. The font has every property resolved (as
// the painter resolves it for its device), so that it draws alike on any surface.
struct TTextDraw {
  QFont Font;
  QString Text;
  int Flags = 0;  // Qt::AlignmentFlag | Qt::TextFlag
  QRect Place;
  bool Clipped = false;  // to Place's clip rectangle below
  QRect Clip;
  QColor Color;
};

namespace textcache {

// QFontMetrics(font).size(flags, text); given a width, the size of its bounding rectangle in a
// box of that width.
QSize Measure(const QFont& font, int flags, const QString& text, int boxWidth = 0);
// QFontMetrics(font).horizontalAdvance(text).
int Advance(const QFont& font, const QString& text);
// What the painter draws of `font` (the font it would use, every property resolved).
QFont Resolved(QPainter& painter, const QFont& font);
// The pixels QPainter::drawText gives for the text, from the cache where they copy exactly.
void Draw(QPainter& painter, const TTextDraw& text);

}  // namespace textcache
