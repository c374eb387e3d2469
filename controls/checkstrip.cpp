/*
 * Paints every combination of check kind, state and enabled flag into one transparent image, using
 * the widget's own style. DrawCheckStrip sizes the cells and walks the combinations,
 * CheckCellIndex gives each its place, and DrawCell paints it. Readers of the strip must find
 * cells through the same CheckCellIndex and the column and row constants, or they get the wrong
 * picture.
 */
#include "controls/checkstrip.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>

namespace auxctrls {

namespace {

constexpr TCheckBoxState kStates[] = {cbUnchecked, cbChecked, cbGrayed};

QStyle::State ButtonState(TCheckBoxState state, bool enabled) {
  QStyle::State result = enabled ? QStyle::State_Enabled : QStyle::State_None;
  if (state == cbChecked) return result | QStyle::State_On;
  if (state == cbGrayed) return result | QStyle::State_NoChange;
  return result | QStyle::State_Off;
}

void DrawCell(QPainter& painter, const QWidget& widget, QRect cell, TCheckKind kind,
              TCheckBoxState state, bool enabled) {
  QStyle* style = widget.style();
  QStyleOptionButton option;
  option.initFrom(&widget);
  // initFrom copies the widget's own condition, so the colour group and the state are replaced to
  // suit the cell; a disabled widget still gets proper enabled cells.
  option.palette.setCurrentColorGroup(enabled ? QPalette::Active : QPalette::Disabled);
  option.state = ButtonState(state, enabled);
  const int width = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, &widget);
  const int height = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, &widget);
  // Centres the indicator in its cell: 13 pixels in a cell of 16 start at offset 1.
  option.rect = QRect(cell.left() + (cell.width() - width) / 2,
                      cell.top() + (cell.height() - height) / 2, width, height);
  switch (kind) {
    case ckCheckBoxes:
      style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, &widget);
      break;
    case ckRadioButtons:
      // A radio button has no third state: grayed shows unchecked.
      if (state == cbGrayed) option.state = ButtonState(cbUnchecked, enabled);
      style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter, &widget);
      break;
    case ckCheckMarks:
      // A mark alone in the text colour (styles draw menu marks in the highlighted text's);
      // grayed is the mark in the disabled text colour.
      if (state == cbUnchecked) break;
      option.palette.setColor(
          QPalette::HighlightedText,
          option.palette.color(
              enabled && state == cbChecked ? QPalette::Active : QPalette::Disabled,
              QPalette::Text));
      // Grayed must be drawn as a set mark, so its NoChange bit gives way to On; the colour chosen
      // above tells the two apart.
      option.state = (option.state & ~QStyle::State_NoChange) | QStyle::State_On;
      style->drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &option, &painter, &widget);
      break;
  }
}

}  // namespace

int CheckCellIndex(TCheckKind kind, TCheckBoxState state, bool enabled) {
  // Relies on the enum values counting from 0. A disabled, checked radio button is 1 * 6 + 3 + 1 =
  // 10, that is row 1, column 4.
  return int(kind) * kCheckStripColumns + (enabled ? 0 : 3) + int(state);
}

QImage DrawCheckStrip(const QWidget& widget) {
  const QStyle* style = widget.style();
  const int width =
      std::max(16, style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &widget) + 3);
  const int height = std::max(13, style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, &widget));
  QImage strip(width * kCheckStripColumns, height * kCheckStripRows,
               QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, and cells such as the unchecked mark are never painted.
  strip.fill(Qt::transparent);
  QPainter painter(&strip);
  for (const TCheckKind kind : {ckCheckBoxes, ckRadioButtons, ckCheckMarks})
    for (const bool enabled : {true, false})
      for (const TCheckBoxState state : kStates) {
        const int index = CheckCellIndex(kind, state, enabled);
        // With cells of 16 x 13, index 10 lands at x = 4 * 16 = 64 and y = 1 * 13 = 13.
        const QRect cell(index % kCheckStripColumns * width, index / kCheckStripColumns * height,
                         width, height);
        DrawCell(painter, widget, cell, kind, state, enabled);
      }
  return strip;
}

}  // namespace auxctrls
