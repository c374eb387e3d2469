/*
 * Draws a strip of check box images on first use and paints item boxes from it. Each style takes
 * four square cells; the first two, unchecked and checked, are drawn and the other two stay in the
 * key colour. Painting copies one cell and puts the item's background in place of that colour.
 */
#include "flatcombo/checkboxstrip.h"

#include <QPainter>
#include <array>

#include "look/lfpainter.h"
#include "platform/style/sysmetrics.h"

namespace {

constexpr int kCell = 18;
constexpr int kStyles = 14;
constexpr QRgb kTransparent = 0xFFFF00FF;

// Frame and mark colours of the styles; odd styles cross, even ones tick.
constexpr std::array<QRgb, 7> kInk = {0xFF000000, 0xFF000080, 0xFF008000, 0xFF800000,
                                      0xFF808000, 0xFF800080, 0xFF008080};

void DrawCell(QPainter& p, int style, bool checked) {
  const int left = (4 * style + (checked ? 1 : 0)) * kCell;
  const QColor ink = QColor::fromRgb(kInk[style % 7]);
  const bool rounded = style >= 7;
  p.setPen(ink);
  p.setBrush(Qt::white);
  // The outline adds a pixel to the 13 given here, so the box covers 2 to 15 of the cell's 18 and
  // leaves a margin in the key colour.
  const QRect box(left + 2, 2, kCell - 5, kCell - 5);
  if (rounded)
    p.drawRoundedRect(box, 3, 3);
  else
    p.drawRect(box);
  if (!checked) return;
  QPen pen(ink, 2);
  p.setPen(pen);
  if (style % 2 == 0) {
    const QPoint tick[] = {{left + 5, 9}, {left + 8, 12}, {left + 13, 5}};
    p.drawPolyline(tick, 3);
  } else {
    p.drawLine(left + 5, 5, left + 12, 12);
    p.drawLine(left + 12, 5, left + 5, 12);
  }
}

QImage MakeStrip() {
  QImage strip(4 * kStyles * kCell, kCell, QImage::Format_ARGB32);
  strip.fill(kTransparent);
  QPainter p(&strip);
  for (int style = 0; style < kStyles; ++style) {
    DrawCell(p, style, false);
    DrawCell(p, style, true);
  }
  return strip;
}

}  // namespace

const QImage& CheckBoxStrip() {
  static const QImage strip = MakeStrip();
  return strip;
}

int CheckBoxStyleCount() {
  const QImage& strip = CheckBoxStrip();
  // Cells are as wide as the strip is high: 1008 / (4 * 18) gives 14 styles.
  return strip.height() > 0 ? strip.width() / (4 * strip.height()) : 0;
}

int SystemCheckSize() { return sysmetrics::GetSystemMetrics(SM_CXMENUCHECK); }

int CustomCheckSize() {
  return CheckBoxStrip().isNull() ? SystemCheckSize() : CheckBoxStrip().height();
}

void PaintItemCheckBox(TDC& dc, const TRect& square, int style, bool checked, TColor background) {
  if (style <= 0) {
    TlkPaintCanvas canvas(dc);
    LookAndFeelPainter(lfStandard).PaintCheckBox(canvas, square, cxbsNormal, checked);
    return;
  }
  const QImage& strip = CheckBoxStrip();
  const int size = square.Width();
  // Styles count from 1 here but from 0 in the strip: style 3, checked, starts at (4 * 2 + 1) * 18
  // = 162.
  QImage cell = strip.copy((4 * (style - 1) + (checked ? 1 : 0)) * strip.height(), 0, size, size);
  // The bottom left pixel lies in the first cell's margin, so it holds the key colour.
  const QRgb transparent = strip.pixel(0, strip.height() - 1);
  const QRgb back = ColorToQColor(background).rgb();
  for (int y = 0; y < cell.height(); ++y)
    for (int x = 0; x < cell.width(); ++x)
      if (cell.pixel(x, y) == transparent) cell.setPixel(x, y, back);
  dc.DrawImage(square.Left, square.Top, cell);
}
