#pragma once
// The check images of the check-list box: one strip of 6 columns by 3 rows of cells, numbered
// row by row from 0, drawn with a widget's style. Row by kind (check boxes, radio buttons,
// check marks); columns unchecked, checked, grayed while enabled, then the same disabled.
#include <QImage>

#include "controls/auxlistmodel.h"

class QWidget;

namespace auxctrls {

enum TCheckKind { ckCheckBoxes, ckRadioButtons, ckCheckMarks };

inline constexpr int kCheckStripColumns = 6;
inline constexpr int kCheckStripRows = 3;

int CheckCellIndex(TCheckKind kind, TCheckBoxState state, bool enabled);
// Cells of at least 16 x 13 pixels, larger when the style's indicators are.
QImage DrawCheckStrip(const QWidget& widget);

}  // namespace auxctrls
